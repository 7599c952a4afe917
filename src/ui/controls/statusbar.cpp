#include "ui/controls/statusbar.h"

#include <QPainter>

#include "ui/controls/fonts.h"

StatusBar::StatusBar(QWidget* parent, const QRect& geometry) : QWidget(parent) {
    setGeometry(geometry);
    setFont(fonts::tahoma(11));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusBar::setText(int panel, const QString& text) {
    if (texts_[panel] == text) return;
    texts_[panel] = text;
    update(panelRect(panel));
}

QRect StatusBar::panelRect(int panel) const {
    int left = 0;
    for (int i = 0; i < panel; ++i) left += kWidths[i];
    const int width = panel < 4 ? kWidths[panel] : this->width() - left;
    return {left, 0, width, height()};
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    p.setFont(font());
    for (int i = 0; i < kPanels; ++i) {
        // Panels are separated by two pixels and sunk by one.
        const QRect box = panelRect(i).adjusted(0, 2, -2, 0).adjusted(0, 0, -1, -1);
        p.setPen(shadow);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(light);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
        p.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
        // The longest texts take nearly the whole panel ("Additional trials: 3"
        // is 88 of its 90 pixels), so the text may run over the panel's frame.
        const QRect textBox = panelRect(i).adjusted(1, 2, 0, 0);
        p.drawText(
            textBox,
            Qt::TextDontClip | Qt::AlignVCenter | (i == 4 ? Qt::AlignHCenter : Qt::AlignLeft),
            texts_[i]);
    }
}
