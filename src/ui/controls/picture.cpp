/*
 * Paints one image whose pixels the control owns, borrows or has made on demand. shown_ points at
 * those pixels, image_ is a view over them and masked_ a copy with the key colour cleared;
 * viewPixels rebuilds both and must follow each change of shown_. A pending maker is run by make()
 * at first need, or dropped when setImage or showPixels supplies something else.
 */
#include "ui/controls/picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "gfx/qt/convert.h"

Picture::Picture(QWidget* parent, gfx::Image image, Mode mode)
    : QWidget(parent), own_(std::move(image)), mode_(mode) {
    if (!own_.isNull()) resize(own_.width(), own_.height());
    setAttribute(Qt::WA_OpaquePaintEvent, mode_ != Mode::transparent);
    viewPixels();
}

Picture::Picture(QWidget* parent, Maker make, Mode mode)
    : QWidget(parent), mode_(mode), maker_(make) {
    setAttribute(Qt::WA_OpaquePaintEvent, mode_ != Mode::transparent);
}

void Picture::make() const {
    if (!maker_) return;
    // Only the address is kept. Clearing maker_ then makes sure it runs once.
    shown_ = &maker_();
    maker_ = nullptr;
    viewPixels();
}

void Picture::viewPixels() const {
    image_ = gfx::qt::view(*shown_);
    prepareMasked();
}

const QImage& Picture::image() const {
    make();
    // The canvas may have been given new pixels since.
    if (image_.constBits() != shown_->bytes()) viewPixels();
    return image_;
}

void Picture::setImage(gfx::Image image) {
    maker_ = nullptr;
    own_ = std::move(image);
    shown_ = &own_;
    viewPixels();
    update();
}

void Picture::showPixels(const gfx::Image& pixels) {
    maker_ = nullptr;
    own_ = {};
    shown_ = &pixels;
    viewPixels();
    update();
}

gfx::Image& Picture::canvas() {
    make();
    // Borrowed pixels are copied before drawing, so the lender's picture stays unchanged; later
    // calls return the same copy.
    if (shown_ != &own_) {
        own_ = *shown_;
        shown_ = &own_;
        viewPixels();
    }
    return own_;
}

void Picture::changed(const gfx::Rect& area) {
    update(gfx::qt::rect(area));
}

void Picture::prepareMasked() const {
    masked_ = {};
    if (mode_ != Mode::transparent || image_.isNull()) return;
    masked_ = image_.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison: with a key of 0xFF00FF00, a pixel of 0x0000FF00 matches
    // too.
    const QRgb key = image_.pixel(0, image_.height() - 1);
    for (int y = 0; y < masked_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < masked_.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
}

void Picture::paintEvent(QPaintEvent* event) {
    const QImage& shown = image();
    if (shown.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    switch (mode_) {
        case Mode::opaque:
            // Source and target are the same rectangle, so only the damaged part is redrawn,
            // unscaled.
            painter.drawImage(event->rect(), shown, event->rect());
            break;
        case Mode::transparent:
            painter.drawImage(QPoint(0, 0), masked_);
            break;
        case Mode::stretched:
            painter.drawImage(rect(), shown);
            break;
    }
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Releasing the button outside the control cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(at)) emit clicked(at);
    QWidget::mouseReleaseEvent(event);
}
