#pragma once
// A bevel: a frame painted along its rectangle up to its last row and
// column: raised or etched (two outlines, one pixel apart) or a sunken box.
// It takes no input.

#include <QWidget>

class QPainter;

// A one-pixel outline of box, filled rather than stroked, so that every
// pixel up to the box's last row and column is painted, on whole pixels at
// every scale: the left column and the top row but its last pixel in one
// colour, the rest in the other.
void paintOutline(QPainter& painter, const QRect& box, const QColor& topLeft,
                  const QColor& bottomRight);

class Bevel : public QWidget {
public:
    enum class Shape { raisedFrame, etchedFrame, sunkenBox };
    Bevel(QWidget* parent, const QRect& geometry, Shape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};
