#pragma once
// A bevel: a frame painted along its rectangle up to its last row and
// column: raised or etched (two outlines, one pixel apart) or a sunken box.
// It takes no input.

#include <QWidget>

class Bevel : public QWidget {
public:
    enum class Shape { raisedFrame, etchedFrame, sunkenBox };
    Bevel(QWidget* parent, const QRect& geometry, Shape shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};
