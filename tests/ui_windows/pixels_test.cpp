// What the windows paint, read back pixel by pixel: the bevels up to their
// edges, the pictures and bevels crisp at whole device pixel ratios, the colours of the about box's
// texts, the bold of the rules, and the plain button of the message boxes.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "fixture.h"
#include "ui/app.h"
#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/picture.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"
#include "windows_fixture.h"

namespace {

QImage shotOf(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool onOutline(const QRect& box, QPoint p) {
    return box.contains(p) && (p.x() == box.left() || p.x() == box.right() || p.y() == box.top() ||
                               p.y() == box.bottom());
}

// The colour a bevel of the given size paints at p, nothing off its lines.
// Raised and etched frames are two outlines one pixel apart, the upper-left one
// on top: light over dark for raised, dark over light for etched. A sunken
// box is one outline, dark along the top and left, light along the bottom and
// right.
std::optional<QColor> bevelPixel(Bevel::Shape shape, QSize size, QPoint p, const QColor& light,
                                 const QColor& dark) {
    const QRect whole(QPoint(), size);
    if (shape == Bevel::Shape::sunkenBox) {
        if (!onOutline(whole, p)) return std::nullopt;
        const bool topLeft = p.x() == 0 || (p.y() == 0 && p.x() < whole.right());
        return topLeft ? dark : light;
    }
    const bool raised = shape == Bevel::Shape::raisedFrame;
    if (onOutline(whole.adjusted(0, 0, -1, -1), p)) return raised ? light : dark;
    if (onOutline(whole.adjusted(1, 1, 0, 0), p)) return raised ? dark : light;
    return std::nullopt;
}

struct BevelCase {
    const char* name;  // WINDOW.CONTROL
    Bevel::Shape shape;
};

}  // namespace

TEST_F(SecondaryWindows, bevelsAreDrawnToTheirLastRowAndColumn) {
    using Shape = Bevel::Shape;
    const BevelCase cases[] = {
        {"Form1.Bevel1", Shape::raisedFrame},   {"form2.Bevel1", Shape::etchedFrame},
        {"gover.Bevel1", Shape::etchedFrame},   {"exiter.Bevel1", Shape::etchedFrame},
        {"exiter1.Bevel1", Shape::etchedFrame}, {"rules.Bevel1", Shape::etchedFrame},
        {"aboutbox1.Bevel2", Shape::sunkenBox}, {"aboutbox1.Bevel1", Shape::sunkenBox},
        {"aboutbox1.Bevel3", Shape::sunkenBox},
    };
    for (const BevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bevel* bevel = uiwindows::control<Bevel>(c.name);
        ASSERT_NE(bevel, nullptr);
        QWidget* parent = bevel->parentWidget();
        const QImage shot = shotOf(parent);
        const QColor light = bevel->palette().color(QPalette::Light);
        const QColor dark = bevel->palette().color(QPalette::Dark);
        ASSERT_NE(light, dark);
        const QRect box = bevel->geometry();
        int compared = 0;
        int wrong = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const std::optional<QColor> expected =
                    bevelPixel(c.shape, box.size(), {x, y}, light, dark);
                const QPoint at = box.topLeft() + QPoint(x, y);
                // Controls painted over the bevel (the bevel takes no mouse: not found here).
                if (!expected || parent->childAt(at)) continue;
                ++compared;
                if (shot.pixel(at) != expected->rgb()) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << "at " << x << ", " << y << ": "
                                      << shot.pixelColor(at).name().toStdString() << " for "
                                      << expected->name().toStdString();
                }
            }
        EXPECT_GT(compared, box.width() + box.height());
        EXPECT_EQ(wrong, 0) << "of " << compared << " pixels";
    }
}

// On a desktop scaled by a whole factor, and with --scale, every picture and
// bevel of every window, hidden tiles included, shows each of its pixels as
// a block of that many device pixels square: nothing smoothed.
TEST_F(SecondaryWindows, picturesAndBevelsStayCrispAtWholeDevicePixelRatios) {
    int pictures = 0;
    int bevels = 0;
    for (QWidget* window : uiwindows::allWindows())
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool picture = dynamic_cast<Picture*>(control) != nullptr;
            const bool bevel = dynamic_cast<Bevel*>(control) != nullptr;
            if (!picture && !bevel) continue;
            pictures += picture;
            bevels += bevel;
            const QImage plain = uiwindows::renderedAt(control, 1);
            for (const int ratio : {2, 3}) {
                SCOPED_TRACE(QStringLiteral("%1: %2 at (%3, %4), ratio %5")
                                 .arg(window->windowTitle(),
                                      QLatin1String(control->metaObject()->className()))
                                 .arg(control->x())
                                 .arg(control->y())
                                 .arg(ratio)
                                 .toStdString());
                EXPECT_EQ(uiwindows::renderedAt(control, ratio),
                          plain.scaled(plain.size() * ratio, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation));
            }
        }
    // The search found them all: the main window's tiles, playfield and hero,
    // the secondary windows' pictures, and the nine bevels of the table above.
    EXPECT_GE(pictures, 18);
    EXPECT_GE(bevels, 9);
}

// Each panel a sunken frame in the bevels' colours down to the bar's last
// row, two plain columns between panels, and every text inside its frame
// ("Additional trials: 3" is the tightest).
TEST(PictureControl, showsPixelsItDoesNotOwnAsTheyAreDrawn) {
    gfx::Image pixels(32, 16, gfx::kBlack);
    QWidget window;
    auto* picture = new Picture(&window);
    picture->resize(32, 16);
    picture->showPixels(pixels);
    EXPECT_EQ(picture->image().constBits(), pixels.bytes());
    pixels.setPixel(20, 5, gfx::kRed);
    picture->changed({20, 5, 1, 1});
    const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(20, 5), gfx::kRed);
    EXPECT_EQ(shown.pixel(21, 5), gfx::kBlack);
}

TEST_F(SecondaryWindows, statusBarPanelsAreSunkenFramesHoldingTheirTexts) {
    ASSERT_EQ(main->panelText(3), "Additional trials: 3");
    for (const std::string& fault : uiwindows::statusBarFaults(main->statusBar, 1))
        ADD_FAILURE() << fault;
}

TEST_F(SecondaryWindows, aboutBoxTextsPaintInTheirColours) {
    const struct {
        const char* name;
        QColor colour;
    } cases[] = {
        {"aboutbox1.StaticText1", QColor(0, 0, 255)},
        {"aboutbox1.StaticText7", QColor(0, 0, 128)},
        {"aboutbox1.StaticText9", QColor(128, 0, 0)},
    };
    const QImage shot = shotOf(about);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel* text = uiwindows::control<QLabel>(c.name);
        ASSERT_NE(text, nullptr);
        int inColour = 0;
        int black = 0;
        const QRect box = text->geometry();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                inColour += pixel == c.colour.rgb();
                black += pixel == qRgb(0, 0, 0);
            }
        EXPECT_GT(inColour, 20);
        EXPECT_EQ(black, 0);
    }
}

namespace {

// How much of a text's colour a picture holds: the green of the yellow
// letters, which neither of the rules' backgrounds (dark blue, red) has.
double yellowInk(const QImage& image, const QRect& box) {
    double ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) ink += image.pixelColor(x, y).greenF();
    return ink;
}

}  // namespace

// Bold shows in the pixels: each line holds far more ink than the same text
// in the windows' regular face.
TEST_F(SecondaryWindows, rulesLinesAreBoldInTheirPixels) {
    const QImage shot = shotOf(rules);
    const QList<QLabel*> lines = rules->findChildren<QLabel*>();
    ASSERT_EQ(lines.size(), 17);
    for (QLabel* line : lines) {
        SCOPED_TRACE(line->text().toStdString());
        QLabel regular(line->text(), rules);
        regular.setFont(fonts::msSansSerif(11));
        regular.setPalette(line->palette());
        regular.setBackgroundRole(line->backgroundRole());
        regular.setAutoFillBackground(true);
        regular.setAlignment(line->alignment());
        regular.resize(line->size());
        const double bold = yellowInk(shot, line->geometry());
        const double plain = yellowInk(shotOf(&regular), regular.rect());
        ASSERT_GT(plain, 0);
        EXPECT_GT(bold, 1.3 * plain);
    }
}

namespace {

// Glyphs on the buttons of dialogs, as desktop themes under X have them.
class ButtonGlyphs : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

TEST_F(SecondaryWindows, messageBoxesHaveAPlainOkButton) {
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new ButtonGlyphs(style));
    ui::setBoxesPrinted(false);
    for (const auto show : {&ui::showMessage, &ui::showError}) {
        QStringList buttons;
        bool glyph = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                glyph = !button->icon().isNull();
            }
            box->button(QMessageBox::Ok)->click();
        });
        show(QStringLiteral("Hey"));
        EXPECT_EQ(buttons, QStringList{"OK"});
        EXPECT_FALSE(glyph);
    }
    ui::setBoxesPrinted(true);
    QApplication::setStyle(style);
}
