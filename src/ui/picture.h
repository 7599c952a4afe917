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

    const QImage& image() const { return image_; }
    // Replaces the picture and repaints.
    void setImage(QImage image);
    // Direct access for drawing into the picture; call changed() afterwards.
    QImage& canvas() { return image_; }
    void changed(const QRect& area);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void prepareMasked();

    QImage image_;
    QImage masked_;  // the transparent rendering, made once per picture
    Mode mode_;
};
