/*
 * Draws a row of outlined text panels. setText stores a text and requests a repaint of its panel,
 * and paintEvent draws from the stored texts; both rely on panelRect for the geometry.
 */
#include "ui/controls/statusbar.h"

#include <QPainter>

#include "ui/controls/bevel.h"
#include "ui/controls/layout_builder.h"

StatusBar::StatusBar(QWidget* parent, const QRect& geometry) : QWidget(parent) {
    setGeometry(geometry);
    setFont(controls::font(app::layout::kStatusBarFont));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusBar::setText(int panel, const QString& text) {
    // An unchanged text costs no repaint. The index is unchecked and must lie from 0 to kPanels -
    // 1.
    if (texts_[panel] == text) return;
    texts_[panel] = text;
    update(panelRect(panel));
}

QRect StatusBar::panelRect(int panel) const {
    int left = 0;
    for (int i = 0; i < panel; ++i) left += kWidths[i];
    // The last panel takes what is left: after widths of 100 and 50, a bar 400 wide leaves it 250.
    const int width = panel < kPanels - 1 ? kWidths[panel] : this->width() - left;
    return {left, 0, width, height()};
}

QRect StatusBar::frameRect(int panel) const {
    // Leaves gaps above and to the right: a panel of 100 by 20 gets a frame of 98 by 18.
    return panelRect(panel).adjusted(0, 2, -2, 0);
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The bar takes no input (it is disabled) yet looks as every other
    // control: the colours of the active group, the bevels' dark grey.
    const QPalette& colours = palette();
    p.fillRect(rect(), colours.color(QPalette::Active, QPalette::Button));
    const QColor shadow = colours.color(QPalette::Active, QPalette::Dark);
    const QColor light = colours.color(QPalette::Active, QPalette::Light);
    p.setFont(font());
    for (int i = 0; i < kPanels; ++i) {
        paintOutline(p, frameRect(i), shadow, light);
        p.setPen(colours.color(QPalette::Active, QPalette::ButtonText));
        // Inside its frame, which no text reaches into.
        p.setClipRect(frameRect(i).adjusted(1, 1, -1, -1));
        const QRect textBox = panelRect(i).adjusted(kTextInset, 2, 0, 0);
        const bool centred = app::layout::kPanels[i].align == app::layout::Panel::Align::centre;
        p.drawText(textBox, Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft),
                   texts_[i]);
        // Otherwise the next panel's outline would be clipped away.
        p.setClipping(false);
    }
}
