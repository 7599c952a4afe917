#pragma once
// A picture control: shows one image at its size, opaque, transparent (the
// colour of the image's bottom-left pixel left out) or stretched to the
// control. Pixels are never smoothed, so the pixel art stays crisp at any
// device pixel ratio.

#include <QImage>
#include <QWidget>

class Picture : public QWidget {
    Q_OBJECT
public:
    enum class Mode { opaque, transparent, stretched };

    explicit Picture(QWidget* parent, QImage image = {}, Mode mode = Mode::opaque);
    // A picture made by `make` only when first painted or asked for, so that
    // the large pictures of windows that may never show cost nothing at
    // start-up. The caller gives it its size.
    using Maker = const QImage& (*)();
    Picture(QWidget* parent, Maker make, Mode mode);

    const QImage& image() const;
    // Replaces the picture and repaints.
    void setImage(QImage image);
    // Direct access for drawing into the picture; call changed() afterwards.
    QImage& canvas() {
        make();
        return image_;
    }
    void changed(const QRect& area);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void prepareMasked() const;
    void make() const;

    mutable QImage image_;
    mutable QImage masked_;  // the transparent rendering, made once per picture
    Mode mode_;
    mutable Maker maker_ = nullptr;
};
