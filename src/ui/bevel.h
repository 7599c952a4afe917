#pragma once
// A bevel: a frame painted along its rectangle, raised, etched or sunken.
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
