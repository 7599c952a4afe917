/*
 * Paints a bevel with one-pixel pen lines, taking its light and dark colours from the palette and
 * letting mouse events through.
 */
#include "ui/bevel.h"

#include <QPainter>

Bevel::Bevel(QWidget* parent, const QRect& geometry, Shape shape) : QWidget(parent), shape_(shape) {
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    auto frame = [&p](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        // The second colour is drawn later, so it takes the lower-left and upper-right corners.
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    switch (shape_) {
        case Shape::raisedFrame:
            frame(r, light, dark);
            break;
        case Shape::sunkenBox:
            frame(r, dark, light);
            break;
        case Shape::etchedFrame:
            // For a widget 100 wide, the dark box spans columns 0 to 97 and the light one 1 to 98,
            // covering it where they cross.
            frame(r.adjusted(0, 0, -1, -1), dark, dark);
            frame(r.adjusted(1, 1, 0, 0), light, light);
            break;
    }
}
