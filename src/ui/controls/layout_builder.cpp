/*
 * Turns the layout data of app::layout into live widgets. setUpWindow dresses the window, then
 * buildControls makes each control through make() and lays the layout's optional font, colours,
 * hint and states over it; madeControl finds the results again by name. That order matters,
 * because labels take over the window's background role when they are made. Pictures go through
 * pictureControl, which decides whether their pixels are borrowed, made at once or made at first
 * need.
 */
#include "ui/controls/layout_builder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "gfx/tiles.h"
#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/controls/picture.h"
#include "ui/controls/statusbar.h"

namespace controls {
namespace {

namespace layout = app::layout;

QColor qcolour(layout::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

// Changes one role in a copy of the current palette, so colours set earlier for other roles are
// kept.
void setColour(QWidget* control, QPalette::ColorRole role, layout::Colour colour) {
    QPalette palette = control->palette();
    palette.setColor(role, qcolour(colour));
    control->setPalette(palette);
}

// The large pictures, of windows that may never show, are made only when
// first painted.
bool madeWhenShown(layout::Picture picture) {
    return picture == layout::Picture::victoryPicture || picture == layout::Picture::aboutPicture;
}

// The playfield is borrowed from the caller, so playfield must not be null when the layout holds
// that picture. Other pictures come from a maker function.
QWidget* pictureControl(QWidget* parent, const layout::Control& control,
                        const gfx::Image* playfield) {
    const QRect box(control.box.left, control.box.top, control.box.width, control.box.height);
    if (control.picture == layout::Picture::playfield) {
        Q_ASSERT(playfield);
        auto* shown = new Picture(parent);
        shown->showPixels(*playfield);
        shown->setGeometry(box);
        return shown;
    }
    const Picture::Maker make = layout::pictureMaker(control.picture);
    Q_ASSERT(make);
    // Tested before madeWhenShown, so a stretched picture is made at once whichever picture it is.
    if (control.kind == layout::Kind::stretchedPicture)
        return stretchedPicture(parent, box, make());
    const bool transparent = control.kind == layout::Kind::transparentPicture;
    // Hands over the function itself; the line below calls it and hands over its result.
    if (madeWhenShown(control.picture)) return picture(parent, box, make, transparent);
    return picture(parent, box, make(), transparent);
}

// buildControls uses the result without a null check, so a new Kind needs a case here.
QWidget* make(QWidget* parent, const layout::Control& control, const gfx::Image* playfield) {
    const QRect box(control.box.left, control.box.top, control.box.width, control.box.height);
    // The copy guarantees the closing zero that the kit's const char* parameters need.
    const std::string name(control.name);
    switch (control.kind) {
        case layout::Kind::label:
            return label(parent, box, qtext(control.text));
        case layout::Kind::staticText:
            return staticText(parent, box, qtext(control.text));
        case layout::Kind::pushButton:
            return pushButton(parent, name.c_str(), box, qtext(control.text));
        case layout::Kind::noButton:
            return stockButton(parent, name.c_str(), box, qtext(control.text), Stock::no);
        case layout::Kind::yesButton:
            return stockButton(parent, name.c_str(), box, qtext(control.text), Stock::yes);
        case layout::Kind::picture:
        case layout::Kind::transparentPicture:
        case layout::Kind::stretchedPicture:
            return pictureControl(parent, control, playfield);
        case layout::Kind::etchedFrame:
            return new Bevel(parent, box, Bevel::Shape::etchedFrame);
        case layout::Kind::raisedFrame:
            return new Bevel(parent, box, Bevel::Shape::raisedFrame);
        case layout::Kind::sunkenBox:
            return new Bevel(parent, box, Bevel::Shape::sunkenBox);
        case layout::Kind::statusBar:
            return new StatusBar(parent, box);
    }
    return nullptr;
}

}  // namespace

QString qtext(std::string_view text) {
    // The length is passed along, so the text need not end in a zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Bold has an effect only for the two faces whose functions take it.
QFont font(const layout::Font& font) {
    switch (font.face) {
        case layout::Face::msSansSerif:
            return fonts::msSansSerif(font.pixels, font.bold);
        case layout::Face::tahoma:
            return fonts::tahoma(font.pixels);
        case layout::Face::fixedsys:
            return fonts::fixedsys(font.pixels);
        case layout::Face::timesNewRoman:
            return fonts::timesNewRoman(font.pixels, font.bold);
        case layout::Face::comicSans:
            return fonts::comicSans(font.pixels);
    }
    return {};
}

// Starts from the kit's setup, then replaces its font and, if the layout names a background, its
// button-face colour.
void setUpWindow(QWidget* window, const layout::Window& layout) {
    const std::string name(app::name(layout.which));
    setUpWindow(window, name.c_str(), qtext(layout.caption),
                layout.frame == layout::Frame::tool ? Frame::tool : Frame::dialog,
                layout.staysOnTop ? StaysOnTop::yes : StaysOnTop::no,
                {layout.client.width, layout.client.height});
    window->setFont(font(layout::kWindowFont));
    if (layout.background) {
        // The colour goes into the Window role, not Button, because children inherit the roles set
        // here and a changed Button would recolour the faces of the buttons too.
        setColour(window, QPalette::Window, *layout.background);
        window->setBackgroundRole(QPalette::Window);
    }
    if (layout.text) setColour(window, QPalette::WindowText, *layout.text);
}

void buildControls(QWidget* parent, const layout::Window& layout, const gfx::Image* playfield) {
    const bool ownColours = layout.background || layout.text;
    for (const layout::Control& control : layout.controls) {
        QWidget* made = make(parent, control, playfield);
        // Set through qtext, the same conversion madeControl uses for its search, so the two names
        // match.
        made->setObjectName(qtext(control.name));
        if (control.font) made->setFont(font(*control.font));
        // The role is asked of the widget because it differs: a label's background role is Window
        // on a window with its own background, but Button on one without.
        if (control.textColour) setColour(made, made->foregroundRole(), *control.textColour);
        if (control.background) setColour(made, made->backgroundRole(), *control.background);
        // The cast is unchecked, so a layout may ask for bitmapLook only on the two label kinds.
        if (control.bitmapLook) keepBitmapLook(static_cast<QLabel*>(made));
        if (!control.hint.empty()) {
            // A hint that is not to pop up is still offered to assistive tools as the description.
            if (control.hintShown)
                made->setToolTip(qtext(control.hint));
            else
                made->setAccessibleDescription(qtext(control.hint));
        }
        if (!control.enabled) made->setEnabled(false);
        if (isButton(control.kind)) {
            // Valid as long as isButton accepts only kinds for which make() returns a QPushButton.
            auto* button = static_cast<QPushButton*>(made);
            if (control.isDefault) button->setDefault(true);
            // A button keeps its ordinary look on a window of its own colours.
            if (ownColours) {
                // The window's colours reach the button by inheritance, so the application's own
                // are set on it explicitly. A text colour given to the button above survives,
                // being in the ButtonText role.
                QPalette ordinary = button->palette();
                for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
                    ordinary.setColor(role, QApplication::palette().color(role));
                button->setPalette(ordinary);
            }
        }
    }
}

// Looks at direct children only, so pass the same parent that buildControls was given. The
// assertion works in debug builds alone; elsewhere an unknown name returns null.
QWidget* madeControl(QWidget* parent, std::string_view name) {
    auto* control = parent->findChild<QWidget*>(qtext(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control);
    return control;
}

}  // namespace controls
