/*
 * Paints a bevel from filled one-pixel strips in the palette's light and dark colours; every shape
 * goes through paintOutline.
 */
#include "ui/controls/bevel.h"

#include <QPainter>

void paintOutline(QPainter& p, const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
    p.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
    // One pixel short, which leaves the upper-right corner to the right column: in a box 10 wide
    // from 0, this row fills 0 to 8 and column 9 is the other colour.
    p.fillRect(box.left(), box.top(), box.width() - 1, 1, topLeft);
    p.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
    // Starts one pixel in, so the lower-left corner keeps the left column's colour.
    p.fillRect(box.left() + 1, box.bottom(), box.width() - 1, 1, bottomRight);
}

Bevel::Bevel(QWidget* parent, const QRect& geometry, Shape shape) : QWidget(parent), shape_(shape) {
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    auto outline = [&p](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        paintOutline(p, box, topLeft, bottomRight);
    };
    // The frames are two outlines one pixel apart, the upper-left one drawn last.
    const QRect inner = rect().adjusted(1, 1, 0, 0);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    switch (shape_) {
        case Shape::raisedFrame:
            outline(inner, dark, dark);
            outline(outer, light, light);
            break;
        case Shape::etchedFrame:
            outline(inner, light, light);
            outline(outer, dark, dark);
            break;
        case Shape::sunkenBox:
            // A single outline, so it takes the whole rectangle.
            outline(rect(), dark, light);
            break;
    }
}
