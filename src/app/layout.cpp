/*
 * Constant tables describe the seven windows, their controls and the main window's menus, and the
 * functions below them answer questions about those tables. The control arrays feed
 * kWindowLayouts, which is joined with the menus and hidden commands in kTables, the set that key
 * lookups start from. Order carries meaning throughout: a window's enum value is its row number,
 * and a control's position decides what it covers and, for a button, its tab index. Keys go
 * through Tables::shortcut for commands and through the three button lookups for a window's
 * buttons. The two functions at the end turn a control's kind or picture into something to draw.
 */
#include "app/layout.h"

#include "gfx/tiles.h"

namespace app::layout {
namespace {

constexpr Colour kDarkBlue{0, 0, 160};
constexpr Colour kYellow{255, 255, 0};
constexpr Colour kRed{255, 0, 0};

// The playfield leaves 4 pixels on each side of the 520 by 360 frame and holds 32 by 22 cells of
// 16 pixels. The hero at (484, 324) is (480, 320) inside it, which is column 30, row 20 counted
// from 0, one cell in from the right and bottom edges. It must follow the playfield here or the
// playfield would cover it.
constexpr Control kMainControls[] = {
    {.kind = Kind::raisedFrame, .name = "Bevel1", .box = {0, 0, 520, 360}},
    // Its hint is kept, but its tooltip is switched off, so it never shows.
    {.kind = Kind::picture,
     .name = "playfield",
     .box = {4, 4, 512, 352},
     .picture = Picture::playfield,
     .hint = "Only keyboard can save you !",
     .hintShown = false},
    // Where the hero starts; the game moves it.
    {.kind = Kind::picture,
     .name = "hero",
     .box = {484, 324, 16, 16},
     .picture = Picture::hero,
     .hint = "Is that your face ?"},
    // It takes no mouse input.
    {.kind = Kind::statusBar,
     .name = "StatusBar1",
     .box = {0, 360, 521, 17},
     .font = kStatusBarFont,
     .enabled = false},
};

constexpr Font kFixedsys{Face::fixedsys, 13};

// The picture comes first so that the labels and buttons lie over it. Neither button is marked
// default or cancel, so both of those lookups give -1 for this window.
constexpr Control kVictoryControls[] = {
    {.kind = Kind::transparentPicture,
     .name = "Image1",
     .box = {16, 8, 428, 189},
     .picture = Picture::victoryPicture},
    {.kind = Kind::etchedFrame, .name = "Bevel1", .box = {0, 0, 454, 207}},
    {.kind = Kind::label,
     .name = "Label1",
     .box = {96, 48, 264, 16},
     .text = "You have solved the maze puzzle !",
     .font = kFixedsys,
     .bitmapLook = true},
    {.kind = Kind::label,
     .name = "Label2",
     .box = {112, 80, 232, 16},
     .text = "How about another labyrinth ?",
     .font = kFixedsys,
     .bitmapLook = true},
    {.kind = Kind::pushButton,
     .name = "Button1",
     .box = {60, 112, 161, 33},
     .text = "OK, I'll play"},
    {.kind = Kind::pushButton,
     .name = "Button2",
     .box = {236, 112, 161, 33},
     .text = "No, thanks, I'll exit the program"},
};

// Button1 has index 0 here and means exit, while index 0 in the victory window means play again.
// Code that acts on an index therefore has to know the window too.
constexpr Control kGameOverControls[] = {
    {.kind = Kind::etchedFrame, .name = "Bevel1", .box = {0, 0, 347, 139}},
    {.kind = Kind::label,
     .name = "Label1",
     .box = {24, 17, 300, 55},
     .text = "GAME OVER",
     .font = Font{Face::timesNewRoman, 48, true}},
    {.kind = Kind::pushButton, .name = "Button1", .box = {88, 97, 75, 25}, .text = "Exit program"},
    {.kind = Kind::pushButton, .name = "Button2", .box = {184, 97, 75, 25}, .text = "Play again"},
};

// Both exit questions (exiter and exiter1) look alike in every detail.
constexpr Control kExitControls[] = {
    {.kind = Kind::etchedFrame, .name = "Bevel1", .box = {0, 0, 309, 124}},
    {.kind = Kind::label,
     .name = "Label1",
     .box = {90, 30, 128, 13},
     .text = "Do you really want to quit ?"},
    {.kind = Kind::transparentPicture,
     .name = "Image1",
     .box = {27, 27, 16, 16},
     .picture = Picture::face},
    {.kind = Kind::transparentPicture,
     .name = "Image2",
     .box = {267, 27, 16, 16},
     .picture = Picture::face},
    {.kind = Kind::noButton,
     .name = "BitBtn1",
     .box = {69, 70, 75, 25},
     .text = "&No",
     .isCancel = true},
    {.kind = Kind::yesButton,
     .name = "yes",
     .box = {165, 70, 75, 25},
     .text = "&Yes",
     .isDefault = true},
};

// The three sunken boxes are listed first because the texts and pictures sit on top of them. The
// static texts after Button1 do not affect its index, which is 0.
constexpr Control kAboutControls[] = {
    {.kind = Kind::sunkenBox, .name = "Bevel2", .box = {3, 8, 225, 257}},
    {.kind = Kind::sunkenBox, .name = "Bevel1", .box = {236, 8, 377, 257}},
    {.kind = Kind::sunkenBox, .name = "Bevel3", .box = {4, 282, 609, 73}},
    {.kind = Kind::label,
     .name = "Label1",
     .box = {248, 208, 120, 13},
     .text = "I want you to play it now !"},
    {.kind = Kind::picture, .name = "Image2", .box = {33, 310, 16, 16}, .picture = Picture::face},
    {.kind = Kind::picture,
     .name = "ProgramIcon",
     .box = {569, 310, 16, 16},
     .picture = Picture::face},
    {.kind = Kind::picture,
     .name = "Image1",
     .box = {41, 24, 150, 199},
     .picture = Picture::aboutPicture},
    {.kind = Kind::staticText,
     .name = "StaticText1",
     .box = {343, 64, 162, 33},
     .text = "are greeting you",
     .font = Font{Face::comicSans, 21},
     .textColour = Colour{0, 0, 255}},
    {.kind = Kind::staticText,
     .name = "StaticText2",
     .box = {248, 112, 322, 17},
     .text = "In a very far past there was a small computer, called Kestrel-48..."},
    {.kind = Kind::staticText,
     .name = "StaticText3",
     .box = {248, 136, 336, 17},
     .text = "Now it is forgotten by almost everybody. But Tamberline remembers it !"},
    {.kind = Kind::staticText,
     .name = "StaticText4",
     .box = {248, 160, 318, 17},
     .text = "At the first time this game was created for that little weak computer,"},
    {.kind = Kind::staticText,
     .name = "StaticText5",
     .box = {248, 184, 219, 17},
     .text = "but now it works under Windows on the IBM !"},
    {.kind = Kind::pushButton, .name = "Button1", .box = {288, 306, 59, 25}, .text = "Play !"},
    {.kind = Kind::staticText,
     .name = "StaticText7",
     .box = {347, 27, 154, 27},
     .text = "KESTREL - MAZES",
     .font = Font{Face::comicSans, 16},
     .textColour = Colour{0, 0, 128}},
    {.kind = Kind::staticText,
     .name = "StaticText8",
     .box = {396, 224, 186, 17},
     .text = "Kestrel-Mazes team, 2026"},
    {.kind = Kind::staticText,
     .name = "StaticText9",
     .box = {16, 232, 198, 21},
     .text = "kestrel-mazes@example.org",
     .font = Font{Face::timesNewRoman, 15},
     .textColour = Colour{128, 0, 0}},
    {.kind = Kind::staticText,
     .name = "StaticText6",
     .box = {432, 240, 150, 17},
     .text = "engine modified on 16.02.2004"},
};

// The rules' lines: bold, yellow on the window's dark blue.
constexpr Control line(std::string_view name, Rect box, std::string_view text) {
    // No colours are set, so the line takes the text and background colours of whichever window
    // holds it. The name and text are views, so callers must pass strings that outlive the table,
    // as literals do.
    return {.kind = Kind::label,
            .name = name,
            .box = box,
            .text = text,
            .font = Font{Face::msSansSerif, 11, true},
            .bitmapLook = true};
}
// The kind is a parameter because the walls are stretched to 32 by 16, while the other pictures
// are shown at their own size with one colour left out.
constexpr Control tile(Kind kind, std::string_view name, Rect box, Picture picture) {
    return {.kind = kind, .name = name, .box = box, .picture = picture};
}

// Line by line from the top, left to right; Image4 covers the last pixel
// column of Label7.
constexpr Control kRulesControls[] = {
    {.kind = Kind::etchedFrame, .name = "Bevel1", .box = {0, 0, 552, 366}},
    line("Label3", {15, 21, 436, 13},
         "You control the main hero of the game, who is represented by a happy face ("),
    tile(Kind::transparentPicture, "Image6", {453, 19, 16, 16}, Picture::face),
    line("Label16", {471, 21, 9, 13}, ")."),
    line("Label1", {15, 45, 213, 13}, "Your primary objective is to reach the"),
    tile(Kind::transparentPicture, "Image1", {239, 42, 64, 16}, Picture::gate),
    line("Label2", {311, 45, 79, 13}, "of a labyrinth."),
    line("Label6", {15, 69, 232, 13}, "You cannot exit if you don't have a key ("),
    tile(Kind::transparentPicture, "Image3", {253, 67, 16, 16}, Picture::key),
    line("Label4", {276, 69, 152, 13}, "). So you MUST pick it up."),
    line("Label7", {15, 93, 222, 13}, "Don't touch the walls of the labyrinth ( "),
    tile(Kind::stretchedPicture, "Image4", {236, 91, 32, 16}, Picture::wall),
    line("Label5", {271, 93, 134, 13}, ") since they are deadly."),
    line("Label15", {15, 117, 207, 13}, "You can pick up and use the pistol ("),
    tile(Kind::transparentPicture, "Image2", {227, 117, 16, 16}, Picture::pistol),
    line("Label17", {247, 117, 219, 13}, ") to destroy walls if it is necessary, but"),
    line("Label14", {15, 141, 190, 13}, "it is loaded only with two bullets ("),
    tile(Kind::transparentPicture, "Image5", {208, 141, 16, 16}, Picture::bullet),
    line("Label18", {227, 142, 295, 13}, ") and fires only from down to up, so use it rationally."),
    line("Label9", {15, 165, 250, 13}, "The key cannot be shot - it stops the bullet."),
    line("Label8", {15, 189, 258, 13}, "If you are standing near the corner of a wall ("),
    tile(Kind::transparentPicture, "Image7", {283, 187, 16, 16}, Picture::face),
    tile(Kind::stretchedPicture, "Image8", {300, 203, 32, 16}, Picture::wall),
    line("Label10", {343, 189, 193, 13}, "), the wall cannot kill you. Use it !"),
    {.kind = Kind::label,
     .name = "Label12",
     .box = {116, 237, 321, 13},
     .text = "Press CURSOR KEYS to move and SPACEBAR to shoot.",
     .font = Font{Face::msSansSerif, 11, true},
     .background = kRed,
     .bitmapLook = true},
    line("Label11", {335, 301, 211, 13}, "Kestrel-48 graphics is reproduced."),
    // It keeps the ordinary look of a button on the dark blue.
    {.kind = Kind::pushButton, .name = "Button1", .box = {84, 328, 385, 25}, .text = "Play !"},
};

// N3 has no command and so acts as a separator. Tables::shortcut tests for a command first and
// passes over it.
constexpr MenuItem kGameItems[] = {
    {.name = "Newlabyrinth1",
     .caption = "&Another labyrinth",
     .command = Command::anotherLabyrinth,
     .shortcut = Key::f2},
    {.name = "N3"},
    {.name = "Exit1", .caption = "&Exit", .command = Command::exit},
};
// The check marks show the switches as they are (on at every start).
constexpr MenuItem kOptionsItems[] = {
    {.name = "Sound1", .caption = "&Sounds", .command = Command::sounds, .checkable = true},
    {.name = "Music1", .caption = "DOOM &Music", .command = Command::music, .checkable = true},
};
constexpr MenuItem kHelpItems[] = {
    {.name = "Rulesofthegame1",
     .caption = "&Rules of the game",
     .command = Command::rules,
     .shortcut = Key::f1},
    {.name = "N4"},
    {.name = "About1", .caption = "&About", .command = Command::about},
};

}  // namespace

// Lookups go by position and do not consult the first field, so a row must stay at its enum value:
// gameOver is 2 and sits in row 2. The empty braces leave background and text colours to the
// system; the rules window alone sets its own. Both exit questions point at the same control
// array, so a change there alters both.
constinit const std::array<Window, kWindows> kWindowLayouts = {{
    {app::Window::main, kTitle, {521, 377}, Frame::main, false, {}, {}, kMainControls},
    {app::Window::victory, kTitle, {454, 207}, Frame::dialog, false, {}, {}, kVictoryControls},
    {app::Window::gameOver,
     "You lose!",
     {347, 139},
     Frame::dialog,
     false,
     {},
     {},
     kGameOverControls},
    {app::Window::exitAfterGame,
     "Exiting the program",
     {309, 124},
     Frame::dialog,
     true,
     {},
     {},
     kExitControls},
    {app::Window::closeQuestion,
     "Exiting the program",
     {309, 124},
     Frame::dialog,
     true,
     {},
     {},
     kExitControls},
    {app::Window::about, "About", {618, 360}, Frame::tool, true, {}, {}, kAboutControls},
    {app::Window::rules,
     "Rules of the game",
     {552, 366},
     Frame::tool,
     false,
     kDarkBlue,
     kYellow,
     kRulesControls},
}};

// This order is also the search order of Tables::shortcut, so if two items shared a key, the one
// further left, or higher in the same menu, would win.
constinit const std::array<Menu, 3> kMenus = {{
    {"N1", "&Game", kGameItems},
    {"Options1", "&Options", kOptionsItems},
    {"N2", "&Help", kHelpItems},
}};

// These are spans over the arrays, not copies. A changed set of tables needs arrays of its own
// that live as long as the Tables object using them.
constinit const Tables kTables = {kWindowLayouts, kMenus, kHiddenCommands};

// Menu items take precedence over hidden commands. Key::f2 gives anotherLabyrinth whatever
// hiddenBound says, while Key::up gives Command::up if hiddenBound is true and nothing otherwise.
std::optional<Command> Tables::shortcut(Key key, bool hiddenBound) const {
    // An item without a shortcut cannot match, since an empty optional is unequal to every key.
    for (const Menu& menu : menus)
        for (const MenuItem& item : menu.items)
            if (item.command && item.shortcut == key) return item.command;
    if (hiddenBound)
        for (const HiddenCommand& hidden : hiddenCommands)
            if (hidden.key == key) return hidden.command;
    return std::nullopt;
}

namespace {

// The index in tab order of the first of a window's buttons that matches.
template <class Match>
int buttonWhere(std::span<const Control> controls, Match match) {
    // Counts the buttons passed so far, not the controls.
    int index = 0;
    for (const Control& control : controls) {
        // Skipping other kinds before counting keeps the result in step with the button names in
        // app/names.h. In kExitControls the frame, label and two pictures are passed over, so
        // BitBtn1 is 0 and yes is 1.
        if (!isButton(control.kind)) continue;
        if (match(control)) return index;
        ++index;
    }
    return -1;
}

}  // namespace

// The window's value indexes the span without a bounds check, so a substituted table needs a row
// for every window asked about. With kTables the exit questions give 1, their Yes button, and the
// other windows give -1.
int Tables::defaultButton(app::Window window) const {
    return buttonWhere(windows[std::size_t(window)].controls,
                       [](const Control& c) { return c.isDefault; });
}
// The exit questions give 0 here, their No button, so Escape declines and Enter accepts.
int Tables::cancelButton(app::Window window) const {
    return buttonWhere(windows[std::size_t(window)].controls,
                       [](const Control& c) { return c.isCancel; });
}
// A caption without a usable access letter yields an empty optional, which equals no key. For the
// exit questions letterN gives 0 and letterY gives 1.
int Tables::accessButton(app::Window window, Key key) const {
    return buttonWhere(windows[std::size_t(window)].controls,
                       [key](const Control& c) { return accessKey(c.text) == key; });
}

// Only the first ampersand counts. "&No" gives letterN in either case of the letter, while "&Exit"
// gives nothing because Key has no E.
std::optional<Key> accessKey(std::string_view caption) {
    const std::size_t amp = caption.find('&');
    // The npos test must stand by itself: npos + 1 wraps to 0, which would pass the size test and
    // make the caption's first letter its access key. The second test rejects an ampersand at the
    // very end.
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return std::nullopt;
    switch (caption[amp + 1]) {
        case 'N':
        case 'n':
            return Key::letterN;
        case 'Y':
        case 'y':
            return Key::letterY;
        default:
            return std::nullopt;
    }
}

namespace {

constexpr Colour kGlyphRed{200, 0, 0}, kGlyphGreen{0, 128, 0};
// A circle with a slash, and a check mark.
constexpr Point kNoCircle[] = {{2, 2}, {14, 14}}, kNoSlash[] = {{4.5, 4.5}, {11.5, 11.5}};
// The stroke goes down to its corner at (6, 12) and then up to the right, with y growing
// downwards.
constexpr Point kYesTick[] = {{2.5, 8.5}, {6.0, 12.0}, {13.5, 3.5}};
// The circle has its centre at (8, 8) and a radius of 6. The slash ends about 4.95 from that
// centre, and its square caps add half the width, 1, so it just meets the circle's line.
constexpr Stroke kNoGlyph[] = {{kGlyphRed, 2.0, false, true, kNoCircle},
                               {kGlyphRed, 2.0, false, false, kNoSlash}};
// Round caps and joins soften the ends of the tick and its corner.
constexpr Stroke kYesGlyph[] = {{kGlyphGreen, 2.5, true, false, kYesTick}};

}  // namespace

// The span refers to constant arrays at namespace scope, so a caller may keep it. Other kinds give
// an empty span, which can be looped over without a test.
std::span<const Stroke> stockGlyph(Kind kind) {
    switch (kind) {
        case Kind::noButton:
            return kNoGlyph;
        case Kind::yesButton:
            return kYesGlyph;
        default:
            return {};
    }
}

// Hands back the function's address without calling it, so choosing a picture makes no pixels.
// Callers must test for null before calling the result.
PictureMaker pictureMaker(Picture picture) {
    switch (picture) {
        case Picture::face:
            return &gfx::face;
        case Picture::gate:
            return &gfx::gate;
        case Picture::key:
            return &gfx::key;
        case Picture::wall:
            return &gfx::wall;
        case Picture::pistol:
            return &gfx::pistol;
        case Picture::bullet:
            return &gfx::bullet;
        case Picture::hero:
            return &gfx::hero;
        case Picture::victoryPicture:
            return &gfx::victoryPicture;
        case Picture::aboutPicture:
            return &gfx::aboutPicture;
        // Both values are named instead of using a default, so a compiler that checks enum
        // switches can point out a newly added picture.
        case Picture::none:
        case Picture::playfield:
            break;
    }
    return nullptr;
}

}  // namespace app::layout
