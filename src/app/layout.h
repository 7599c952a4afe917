#pragma once
// How each window looks: its caption, client size, frame and colours, and its
// controls in the order the window makes them (later ones lie over earlier
// ones, and the buttons take the focus in that order), with their kinds,
// places, texts, fonts, colours and pictures; the main window's menu bar and
// status bar. Plain data that every front end builds its windows from; the
// controls carry their system names (app/names.h), as the windows do.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/names.h"

namespace gfx {
class Image;
}

namespace app::layout {

struct Rect {
    int left, top, width, height;
};
struct Size {
    int width, height;
};

struct Colour {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Colour, Colour) = default;
};

enum class Face { msSansSerif, tahoma, fixedsys, timesNewRoman, comicSans };
struct Font {
    Face face;
    int pixels;  // character height
    bool bold = false;
};
// Every window's own font; its controls take it unless they name another.
inline constexpr Font kWindowFont{Face::msSansSerif, 11};

enum class Kind {
    label,       // text on an opaque rectangle of the window's background
    staticText,  // a one-line text on the window's own colour
    pushButton,
    noButton,            // the stock "&No" with its red circle-and-slash glyph
    yesButton,           // the stock "&Yes" with its green check mark
    picture,             // at its own size, opaque
    transparentPicture,  // at its own size, its bottom-left pixel's colour left out
    stretchedPicture,    // stretched over the control
    etchedFrame,         // a bevel along the whole client area
    raisedFrame,
    sunkenBox,
    statusBar,  // the main window's status bar (kPanels)
};
constexpr bool isButton(Kind kind) {
    return kind == Kind::pushButton || kind == Kind::noButton || kind == Kind::yesButton;
}

// The pictures a control shows; the front end takes their pixels from gfx
// (gfx/tiles.h), playfield being the game's own picture.
enum class Picture {
    none,
    face,
    gate,
    key,
    wall,
    pistol,
    bullet,
    hero,
    victoryPicture,
    aboutPicture,
    playfield
};

// What makes a picture's pixels (gfx/tiles.h), each made when first asked
// for; none for Picture::none and Picture::playfield, the game's own.
using PictureMaker = const gfx::Image& (*)();
PictureMaker pictureMaker(Picture picture);

// The glyphs of the stock Yes and No buttons, kGlyphSize pixels square at
// one unit a pixel: the strokes that draw them, antialiased, at any scale.
inline constexpr int kGlyphSize = 16;
struct Point {
    double x, y;
};
struct Stroke {
    Colour colour;
    double width;
    bool round;                     // round caps and joins; else square caps, bevelled joins
    bool ellipse;                   // the ellipse in the box of points' two corners
    std::span<const Point> points;  // else a line through them
};
// Kind::noButton's and Kind::yesButton's; none for the other kinds.
std::span<const Stroke> stockGlyph(Kind kind);

struct Control {
    Kind kind;
    std::string_view name;  // objectName
    Rect box;
    std::string_view text = {};  // exact; buttons' captions carry their access letters
    Picture picture = Picture::none;
    std::optional<Font> font = {};          // if not the window's
    std::optional<Colour> textColour = {};  // if not the window's
    std::optional<Colour> background = {};  // if not the window's
    // Drawn at its own size and enlarged pixel for pixel at every scale, as
    // the pictures are: for faces that are bitmaps of one size or whose bold
    // is only in their bitmaps, which scaled would lose their look.
    bool bitmapLook = false;
    bool isDefault = false;      // the button Enter presses while no other has the focus
    bool isCancel = false;       // the button Escape presses, wherever the focus is
    std::string_view hint = {};  // a tooltip
    bool hintShown = true;       // false: the hint is kept, its tooltip switched off
    bool enabled = true;
};

enum class Frame {
    main,    // single border, system menu, Minimize and close box; no Maximize
    dialog,  // caption bar without buttons, no system menu
    tool,    // small caption bar with a close box only
};

struct Window {
    app::Window which;
    std::string_view caption;
    Size client;
    Frame frame;
    bool staysOnTop;
    std::optional<Colour> background;  // none: the system's button face
    std::optional<Colour> text;        // none: the system's window text
    std::span<const Control> controls;
};

inline constexpr std::string_view kTitle = "Kestrel-Mazes";

// In app::Window's order. It and kMenus are made before any code runs, so
// that other statics may read them.
extern const std::array<Window, kWindows> kWindowLayouts;
inline const Window& of(app::Window which) {
    return kWindowLayouts[static_cast<std::size_t>(which)];
}

// The main window's menu bar (objectName MainMenu1): its menus left to
// right. An item without a command is a separator.
struct MenuItem {
    std::string_view name;
    std::string_view caption = {};
    std::optional<Command> command = {};
    std::optional<Key> shortcut = {};
    bool checkable = false;  // shows its switch with a check mark
};
struct Menu {
    std::string_view name;
    std::string_view caption;
    std::span<const MenuItem> items;
};
inline constexpr std::string_view kMenuBarName = "MainMenu1";
extern const std::array<Menu, 3> kMenus;

// The commands in no menu, answering to their key alone once a game has
// bound them (captioned by their names).
struct HiddenCommand {
    Command command;
    Key key;
};
inline constexpr std::array<HiddenCommand, 5> kHiddenCommands = {{{Command::up, Key::up},
                                                                  {Command::down, Key::down},
                                                                  {Command::left, Key::left},
                                                                  {Command::right, Key::right},
                                                                  {Command::fire, Key::space}}};

// The tables the keys are read from, for every front end: the menus'
// shortcuts and the hidden commands' keys act in the main window, and each
// window's default and cancel buttons and its buttons' access letters in
// that window. The game reads the real ones (kTables); a test may hand it a
// changed copy.
struct Tables {
    std::span<const Window> windows;  // in app::Window's order
    std::span<const Menu> menus;
    std::span<const HiddenCommand> hiddenCommands;

    // The command a key chooses: a menu item's shortcut, else a hidden
    // command's key once the hidden ones are bound.
    std::optional<Command> shortcut(Key key, bool hiddenBound) const;
    // A window's button (its index in tab order, app::buttons) that Enter
    // presses while none has the focus, that Escape presses, or whose access
    // letter is key; -1 for none.
    int defaultButton(app::Window window) const;
    int cancelButton(app::Window window) const;
    int accessButton(app::Window window, Key key) const;
};
extern const Tables kTables;

// The key of a caption's access letter (the letter after its ampersand),
// if the game has one for it.
std::optional<Key> accessKey(std::string_view caption);

// The status bar's panels, left to right, in its own font; the last takes
// the rest of the bar.
struct Panel {
    int width;  // 0: the rest of the bar
    enum class Align { left, centre } align;
};
inline constexpr std::array<Panel, 5> kPanels = {{{90, Panel::Align::left},
                                                  {75, Panel::Align::left},
                                                  {70, Panel::Align::left},
                                                  {90, Panel::Align::left},
                                                  {0, Panel::Align::centre}}};
inline constexpr Font kStatusBarFont{Face::tahoma, 11};

}  // namespace app::layout
