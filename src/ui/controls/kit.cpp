/*
 * Makes labels, buttons and pictures at fixed rectangles and gives a window its frame, size, font
 * and colours. The public functions are thin: label and staticText share text(), stockButton adds
 * an icon to what pushButton makes, and the picture functions differ in the pixel source and mode
 * they hand to Picture. Widgets are created with their parent, which deletes them by Qt's
 * ownership rule, so callers get plain pointers. A window must be set up before its labels are
 * made, because a label takes over its parent's background role as it stands at that moment.
 */
#include "ui/controls/kit.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "app/layout.h"
#include "ui/controls/fonts.h"
#include "ui/controls/picture.h"

namespace {

// A stock button's glyph, painted from its strokes at one and two pixels a
// unit.
QIcon paintedGlyph(app::layout::Kind kind) {
    // The icon carries the glyph in two sizes, so on a dense screen Qt can pick the larger one
    // instead of enlarging the smaller.
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(app::layout::kGlyphSize * scale, app::layout::kGlyphSize * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Strokes stay in glyph units at both sizes: a pen 2 units wide covers 4 pixels at scale
        // 2.
        painter.scale(scale, scale);
        for (const app::layout::Stroke& stroke : app::layout::stockGlyph(kind)) {
            const QColor colour(stroke.colour.red, stroke.colour.green, stroke.colour.blue);
            painter.setPen(stroke.round ? QPen(colour, stroke.width, Qt::SolidLine, Qt::RoundCap,
                                               Qt::RoundJoin)
                                        : QPen(colour, stroke.width));
            QList<QPointF> points;
            for (const app::layout::Point& p : stroke.points) points.append({p.x, p.y});
            // An ellipse's two points are opposite corners of its bounding box, so such a stroke
            // needs at least two.
            if (stroke.ellipse)
                painter.drawEllipse(QRectF(points[0], points[1]));
            else if (points.size() == 2)
                painter.drawLine(points[0], points[1]);
            else
                painter.drawPolyline(points.data(), int(points.size()));
        }
        // Painting has to end before the pixmap is shared with the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QLabel* text(QWidget* parent, const QRect& box, const QString& text, bool opaque) {
    // Plain text keeps characters such as < from being read as markup. When opaque is false the
    // label fills nothing, and what lies beneath shows through.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(box);
    label->setBackgroundRole(parent->backgroundRole());
    label->setAutoFillBackground(opaque);
    return label;
}

// Paints a label at one pixel to each of its own, then enlarges that pixel
// for pixel to the device's scale.
class BitmapLook : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps QLabel from painting over the enlarged text; at a ratio of 1 or less
    // the label paints itself as usual. The unchecked cast requires that the filter is installed
    // on labels only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || label->devicePixelRatio() <= 1) return false;
        // The image is sized in the label's own pixels: at a ratio of 2, a label of 100 by 20 is
        // drawn into 100 by 20 pixels, each of which then covers 2 by 2 on the device.
        QImage own(label->size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is read below.
            QPainter painter(&own);
            painter.setFont(label->font());
            label->style()->drawItemText(&painter, label->contentsRect(), label->alignment(),
                                         label->palette(), label->isEnabled(), label->text(),
                                         label->foregroundRole());
        }
        QPainter painter(label);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(label->rect(), own);
        return true;
    }
};

}  // namespace

namespace controls {

// Call this before the window is shown, since setWindowFlags hides a visible one.
// CustomizeWindowHint turns off the default title bar hints, so the window asks for just those
// named here.
void setUpWindow(QWidget* window, const char* name, const QString& caption, Frame frame,
                 StaysOnTop onTop, QSize client) {
    window->setObjectName(QString::fromLatin1(name));
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags |= frame == Frame::dialog ? Qt::Dialog : Qt::Tool | Qt::WindowCloseButtonHint;
    if (onTop == StaysOnTop::yes) flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    window->setFixedSize(client);
    window->setFont(fonts::msSansSerif(11));
    window->setBackgroundRole(QPalette::Button);
    window->setAutoFillBackground(true);
    // Every window lives to the end of the program; closing one only hides it.
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

void keepBitmapLook(QLabel* label) {
    // The label owns the filter, which therefore lasts as long as the label does.
    label->installEventFilter(new BitmapLook(label));
}

QLabel* label(QWidget* parent, const QRect& box, const QString& caption) {
    return text(parent, box, caption, true);
}

QLabel* staticText(QWidget* parent, const QRect& box, const QString& caption) {
    return text(parent, box, caption, false);
}

QPushButton* pushButton(QWidget* parent, const char* name, const QRect& box, const QString& caption,
                        std::function<void()> onClick) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(box);
    // In a QDialog, Enter then presses whichever of these buttons has the focus.
    button->setAutoDefault(true);
    // An empty function is not connected, as calling one would throw. With parent as the context,
    // the connection ends when parent is destroyed.
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, parent,
                         [handler = std::move(onClick)] { handler(); });
    return button;
}

QPushButton* stockButton(QWidget* parent, const char* name, const QRect& box,
                         const QString& caption, Stock stock, std::function<void()> onClick) {
    QPushButton* button = pushButton(parent, name, box, caption, std::move(onClick));
    button->setIcon(paintedGlyph(stock == Stock::no ? app::layout::Kind::noButton
                                                    : app::layout::Kind::yesButton));
    button->setIconSize({16, 16});
    return button;
}

namespace {

// Overrides the size Picture took from its image; a picture still to be made gets its size only
// here.
Picture* placed(Picture* control, const QRect& box) {
    control->setGeometry(box);
    return control;
}

Picture::Mode pictureMode(bool transparent) {
    return transparent ? Picture::Mode::transparent : Picture::Mode::opaque;
}

}  // namespace

Picture* picture(QWidget* parent, const QRect& box, const gfx::Image& image, bool transparent) {
    return placed(new Picture(parent, image, pictureMode(transparent)), box);
}

// Passes the function on without calling it, so no pixels are made yet.
Picture* picture(QWidget* parent, const QRect& box, const gfx::Image& (*make)(), bool transparent) {
    return placed(new Picture(parent, make, pictureMode(transparent)), box);
}

Picture* stretchedPicture(QWidget* parent, const QRect& box, const gfx::Image& image) {
    return placed(new Picture(parent, image, Picture::Mode::stretched), box);
}

}  // namespace controls
