#include "ui/controls/picture.h"

#include <QMouseEvent>
#include <QPainter>

Picture::Picture(QWidget* parent, QImage image, Mode mode)
    : QWidget(parent), image_(std::move(image)), mode_(mode) {
    if (!image_.isNull()) resize(image_.size());
    setAttribute(Qt::WA_OpaquePaintEvent, mode_ != Mode::transparent);
    prepareMasked();
}

Picture::Picture(QWidget* parent, Maker make, Mode mode)
    : QWidget(parent), mode_(mode), maker_(make) {
    setAttribute(Qt::WA_OpaquePaintEvent, mode_ != Mode::transparent);
}

void Picture::make() const {
    if (!maker_) return;
    image_ = maker_();
    maker_ = nullptr;
    prepareMasked();
}

const QImage& Picture::image() const {
    make();
    return image_;
}

void Picture::setImage(QImage image) {
    maker_ = nullptr;
    image_ = std::move(image);
    prepareMasked();
    update();
}

void Picture::changed(const QRect& area) {
    update(area);
}

void Picture::prepareMasked() const {
    masked_ = {};
    if (mode_ != Mode::transparent || image_.isNull()) return;
    masked_ = image_.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image_.pixel(0, image_.height() - 1);
    for (int y = 0; y < masked_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < masked_.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
}

void Picture::paintEvent(QPaintEvent* event) {
    make();
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    switch (mode_) {
        case Mode::opaque:
            painter.drawImage(event->rect(), image_, event->rect());
            break;
        case Mode::transparent:
            painter.drawImage(QPoint(0, 0), masked_);
            break;
        case Mode::stretched:
            painter.drawImage(rect(), image_);
            break;
    }
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
