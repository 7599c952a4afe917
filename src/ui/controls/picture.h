#pragma once
// A picture control: shows one image at its size, opaque, transparent (the
// colour of the image's bottom-left pixel left out) or stretched to the
// control. Pixels are never smoothed, so the pixel art stays crisp at any
// device pixel ratio.

#include <QImage>
#include <QWidget>

#include "gfx/image.h"

class Picture : public QWidget {
    Q_OBJECT
public:
    enum class Mode { opaque, transparent, stretched };

    explicit Picture(QWidget* parent, gfx::Image image = {}, Mode mode = Mode::opaque);
    // A picture made by `make` only when first painted or asked for, so that
    // the large pictures of windows that may never show cost nothing at
    // start-up. make returns a picture that lives as long as the program,
    // shown without a copy. The caller gives the control its size.
    using Maker = const gfx::Image& (*)();
    Picture(QWidget* parent, Maker make, Mode mode);
    // What the control shows: a view over its pixels.
    const QImage& image() const;
    // Replaces the picture and repaints.
    void setImage(gfx::Image image);
    // Shows pixels that another owns and draws into, without a copy: they
    // must outlive the control, and changed() tells it what they changed.
    void showPixels(const gfx::Image& pixels);
    // The pixels, for drawing into; call changed() afterwards.
    gfx::Image& canvas();
    void changed(const gfx::Rect& area);

signals:
    // A left click, at that point of the picture.
    void clicked(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void make() const;
    void viewPixels() const;
    void prepareMasked() const;

    gfx::Image own_;
    mutable const gfx::Image* shown_ = &own_;  // own_ or the maker's picture
    mutable QImage image_;                     // a view over *shown_
    mutable QImage masked_;                    // the transparent rendering, made once per picture
    Mode mode_;
    mutable Maker maker_ = nullptr;
};
