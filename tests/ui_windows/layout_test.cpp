// Frames, controls, texts and pictures of the six windows, against the
// layouts of the original.

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QWindow>

#include "app/replay_protocol.h"
#include "fixture.h"
#include "gfx/tiles.h"
#include "ui/controls/bevel.h"
#include "ui/controls/picture.h"
#include "ui/find.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"
#include "windows_fixture.h"

namespace {

// A control as WINDOW.CONTROL by objectNames.
struct Control {
    std::string name;
    // Position and size in the parent's coordinates, since the tests compare it with geometry().
    QRect box;
    // Written as text() returns it, so an access letter keeps its ampersand here, as in "&No".
    QString text;  // empty for pictures and bevels
};

// The two exit questions share one layout, so the rows are written once and the window's
// objectName is put before each control's name.
void addExitQuestion(std::vector<Control>& table, const std::string& window) {
    const std::vector<Control> rows = {
        {window + ".Bevel1", {0, 0, 309, 124}, {}},
        {window + ".Label1", {90, 30, 128, 13}, "Do you really want to quit ?"},
        {window + ".Image1", {27, 27, 16, 16}, {}},
        {window + ".Image2", {267, 27, 16, 16}, {}},
        {window + ".BitBtn1", {69, 70, 75, 25}, "&No"},
        {window + ".yes", {165, 70, 75, 25}, "&Yes"},
    };
    table.insert(table.end(), rows.begin(), rows.end());
}

// Builds the expected state that everyControlAtItsPlaceWithItsTextFittingItsBox walks through. A
// control added, moved or reworded in a window needs the same change here.
std::vector<Control> everyControl() {
    std::vector<Control> table = {
        {"form2.Image1", {16, 8, 428, 189}, {}},
        {"form2.Bevel1", {0, 0, 454, 207}, {}},
        {"form2.Label1", {96, 48, 264, 16}, "You have solved the maze puzzle !"},
        {"form2.Label2", {112, 80, 232, 16}, "How about another labyrinth ?"},
        {"form2.Button1", {60, 112, 161, 33}, "OK, I'll play"},
        {"form2.Button2", {236, 112, 161, 33}, "No, thanks, I'll exit the program"},

        {"gover.Bevel1", {0, 0, 347, 139}, {}},
        {"gover.Label1", {24, 17, 300, 55}, "GAME OVER"},
        {"gover.Button1", {88, 97, 75, 25}, "Exit program"},
        {"gover.Button2", {184, 97, 75, 25}, "Play again"},

        {"aboutbox1.Bevel2", {3, 8, 225, 257}, {}},
        {"aboutbox1.Bevel1", {236, 8, 377, 257}, {}},
        {"aboutbox1.Bevel3", {4, 282, 609, 73}, {}},
        {"aboutbox1.Label1", {248, 208, 120, 13}, "I want you to play it now !"},
        {"aboutbox1.Image2", {33, 310, 16, 16}, {}},
        {"aboutbox1.ProgramIcon", {569, 310, 16, 16}, {}},
        {"aboutbox1.Image1", {41, 24, 150, 199}, {}},
        {"aboutbox1.StaticText1", {343, 64, 162, 33}, "are greeting you"},
        {"aboutbox1.StaticText2",
         {248, 112, 322, 17},
         "In a very far past there was a small computer, called Kestrel-48..."},
        {"aboutbox1.StaticText3",
         {248, 136, 336, 17},
         "Now it is forgotten by almost everybody. But Tamberline remembers it !"},
        {"aboutbox1.StaticText4",
         {248, 160, 318, 17},
         "At the first time this game was created for that little weak computer,"},
        {"aboutbox1.StaticText5",
         {248, 184, 219, 17},
         "but now it works under Windows on the IBM !"},
        {"aboutbox1.Button1", {288, 306, 59, 25}, "Play !"},
        {"aboutbox1.StaticText7", {347, 27, 154, 27}, "KESTREL - MAZES"},
        {"aboutbox1.StaticText8", {396, 224, 186, 17}, "Kestrel-Mazes team, 2026"},
        {"aboutbox1.StaticText9", {16, 232, 198, 21}, "kestrel-mazes@example.org"},
        {"aboutbox1.StaticText6", {432, 240, 150, 17}, "engine modified on 16.02.2004"},

        {"rules.Bevel1", {0, 0, 552, 366}, {}},
        {"rules.Label3",
         {15, 21, 436, 13},
         "You control the main hero of the game, who is represented by a happy face ("},
        {"rules.Image6", {453, 19, 16, 16}, {}},
        {"rules.Label16", {471, 21, 9, 13}, ")."},
        {"rules.Label1", {15, 45, 213, 13}, "Your primary objective is to reach the"},
        {"rules.Image1", {239, 42, 64, 16}, {}},
        {"rules.Label2", {311, 45, 79, 13}, "of a labyrinth."},
        {"rules.Label6", {15, 69, 232, 13}, "You cannot exit if you don't have a key ("},
        {"rules.Image3", {253, 67, 16, 16}, {}},
        {"rules.Label4", {276, 69, 152, 13}, "). So you MUST pick it up."},
        {"rules.Label7", {15, 93, 222, 13}, "Don't touch the walls of the labyrinth ( "},
        {"rules.Image4", {236, 91, 32, 16}, {}},
        {"rules.Label5", {271, 93, 134, 13}, ") since they are deadly."},
        {"rules.Label15", {15, 117, 207, 13}, "You can pick up and use the pistol ("},
        {"rules.Image2", {227, 117, 16, 16}, {}},
        {"rules.Label17", {247, 117, 219, 13}, ") to destroy walls if it is necessary, but"},
        {"rules.Label14", {15, 141, 190, 13}, "it is loaded only with two bullets ("},
        {"rules.Image5", {208, 141, 16, 16}, {}},
        {"rules.Label18",
         {227, 142, 295, 13},
         ") and fires only from down to up, so use it rationally."},
        {"rules.Label9", {15, 165, 250, 13}, "The key cannot be shot - it stops the bullet."},
        {"rules.Label8", {15, 189, 258, 13}, "If you are standing near the corner of a wall ("},
        {"rules.Image7", {283, 187, 16, 16}, {}},
        {"rules.Image8", {300, 203, 32, 16}, {}},
        {"rules.Label10", {343, 189, 193, 13}, "), the wall cannot kill you. Use it !"},
        {"rules.Label12", {116, 237, 321, 13}, "Press CURSOR KEYS to move and SPACEBAR to shoot."},
        {"rules.Label11", {335, 301, 211, 13}, "Kestrel-48 graphics is reproduced."},
        {"rules.Button1", {84, 328, 385, 25}, "Play !"},
    };
    // Two separate windows with identical contents: each gets its own rows, so a change made to
    // only one of them is noticed.
    addExitQuestion(table, "exiter");
    addExitQuestion(table, "exiter1");
    return table;
}

// Labels and buttons have no common base class that offers text(), so both are tried in turn.
// Other widgets give a null string, which equals the empty text in their table row.
QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

// The width the text needs inside its control; an ampersand marks the
// access letter and takes no room.
void expectTextFits(const Control& c, const QWidget* widget) {
    // Measures what is painted: "&Yes" is measured as "Yes", otherwise the ampersand's width would
    // count as needed room.
    QString shown = c.text;
    shown.remove('&');
    const int needed = widget->fontMetrics().horizontalAdvance(shown);
    // A push button loses room to its frame and margins, so its text is held against the contents
    // rectangle of the current style. Other widgets are held against the whole box.
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        // Copies the button's rectangle, font metrics and state into the option. Without this the
        // style would work out the contents from an empty rectangle.
        option.initFrom(button);
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // An icon takes room beside the text: its width plus 4 pixels. A button without one needs
        // the text's width alone.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        EXPECT_LE(needed + glyph, inside.width());
    } else {
        // Uses the table's box rather than the widget's own, so text that fits only because a
        // widget has grown still fails. The height check allows for one line of text.
        EXPECT_LE(needed, c.box.width());
        EXPECT_LE(widget->fontMetrics().height(), c.box.height());
    }
}

}  // namespace

// The whole frame is pinned for each window: a wrong flag changes which buttons the title bar
// offers or whether the window can fall behind others.
TEST_F(SecondaryWindows, framesCaptionsAndClientSizes) {
    struct Frame {
        app::Window which;
        const char* caption;
        // The size without the title bar and borders, which is what QWidget::size() reports.
        QSize client;
        Qt::WindowType type;
        bool stayOnTop;
    };
    const Frame frames[] = {
        {app::Window::victory, "Kestrel-Mazes", {454, 207}, Qt::Dialog, false},
        {app::Window::gameOver, "You lose!", {347, 139}, Qt::Dialog, false},
        {app::Window::exitAfterGame, "Exiting the program", {309, 124}, Qt::Dialog, true},
        {app::Window::closeQuestion, "Exiting the program", {309, 124}, Qt::Dialog, true},
        {app::Window::about, "About", {618, 360}, Qt::Tool, true},
        {app::Window::rules, "Rules of the game", {552, 366}, Qt::Tool, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(app::name(f.which));
        const QWidget* window = uiwindows::window(f.which);
        EXPECT_EQ(window->windowTitle(), f.caption);
        EXPECT_EQ(window->size(), f.client);
        // Equal minimum and maximum sizes are what keep the user from resizing the window;
        // checking size() alone would let a resizable window pass.
        EXPECT_EQ(window->minimumSize(), f.client);
        EXPECT_EQ(window->maximumSize(), f.client);
        // The type is compared as a whole because Qt::Tool contains the bits of Qt::Dialog: a test
        // for the Dialog flag alone would also accept a tool window.
        EXPECT_EQ(window->windowType(), f.type);
        const Qt::WindowFlags flags = window->windowFlags();
        // This hint switches off Qt's default title bar decorations, so each wanted part, the
        // title included, has to be asked for by its own flag.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        // Dialog frames have no button and no system menu; tool windows a
        // close box only (which Qt backs with a system menu hint).
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), f.type == Qt::Tool);
        // Comparing two truth values checks both directions: the hint must be present on tool
        // windows and absent on dialogs.
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), f.type == Qt::Tool);
        // The mask joins several bits, and a single one left in the flags makes the result
        // nonzero. testFlag() with the joined mask would miss a lone minimize button.
        EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), f.stayOnTop);
    }
}

// Works from the table towards the windows, so a missing or misplaced control fails, while a
// widget that has no row is not noticed.
TEST_F(SecondaryWindows, everyControlAtItsPlaceWithItsTextFittingItsBox) {
    for (const Control& c : everyControl()) {
        SCOPED_TRACE(c.name);
        const QWidget* widget = uiwindows::control(c.name);
        // A missing control ends the test here, because the next lines read through the pointer;
        // the rows after it are then not checked.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), c.box);
        EXPECT_EQ(textOf(widget), c.text);
        // Pictures and bevels have no text to measure.
        if (!c.text.isEmpty()) expectTextFits(c, widget);
    }
}

// Keeps keyboard focus on the buttons, so that tabbing through a window cannot stop at a label or
// a picture.
TEST_F(SecondaryWindows, onlyTheButtonsTakeTheFocus) {
    for (const auto& [name, window] : uiwindows::secondaryWindows()) {
        SCOPED_TRACE(name);
        for (QWidget* child : window->findChildren<QWidget*>()) {
            // Each child is checked both ways: a push button that refuses focus fails just as a
            // label that accepts it does. The search is recursive, so nested widgets count too.
            const bool button = qobject_cast<QPushButton*>(child) != nullptr;
            EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, button)
                << child->metaObject()->className();
        }
    }
}

// What the replay and the end of the program find by name is there under it:
// every window, every button and every command of the main window carries the
// name of its member.
TEST_F(SecondaryWindows, everyWindowButtonAndCommandIsFoundByItsName) {
    EXPECT_EQ(ui::windowNamed("Form1"), main);
    const std::pair<QWidget*, QAbstractButton*> buttons[] = {
        {victory, victory->playButton},
        {victory, victory->exitButton},
        {gameOver, gameOver->exitButton},
        {gameOver, gameOver->playAgainButton},
        {exitAfterGame, exitAfterGame->noButton},
        {exitAfterGame, exitAfterGame->yesButton},
        {closeQuestion, closeQuestion->noButton},
        {closeQuestion, closeQuestion->yesButton},
        {about, about->playButton},
        {rules, rules->playButton}};
    // Collects each window once, in the order of the rows above.
    std::vector<QWidget*> windows;
    for (const auto& [window, button] : buttons) {
        // Only the previous entry is compared, so the rows of one window must stay next to each
        // other. The ten buttons then give six windows; a window split over two places would be
        // listed twice.
        if (windows.empty() || windows.back() != window) windows.push_back(window);
        // Forms the same kind of path as the table's names, such as "exiter.yes".
        const std::string path = (window->objectName() + '.' + button->objectName()).toStdString();
        EXPECT_EQ(ui::buttonNamed(path), button) << path;
    }
    // Vectors compare element by element, so the order matters as well as the members: new rows
    // above must follow the order of ui::secondaryWindows().
    EXPECT_EQ(ui::secondaryWindows(), windows);
    // Also shows that the names are distinct: if the two exit questions shared an objectName, one
    // name could not lead to both windows.
    for (QWidget* window : windows)
        EXPECT_EQ(ui::windowNamed(window->objectName().toStdString()), window);
    // The replay's names, one by one.
    for (std::string_view path : replay::kButtons)
        EXPECT_NE(ui::buttonNamed(path), nullptr) << path;
    for (const replay::MenuItem& m : replay::kMenuItems)
        EXPECT_NE(ui::commandNamed(m.command), nullptr) << m.item;

    const std::pair<const char*, app::Command> commands[] = {
        {"Newlabyrinth1", app::Command::anotherLabyrinth},
        {"Exit1", app::Command::exit},
        {"Sound1", app::Command::sounds},
        {"Music1", app::Command::music},
        {"Rulesofthegame1", app::Command::rules},
        {"About1", app::Command::about},
        {"mmUp", app::Command::up},
        {"mmDown", app::Command::down},
        {"mmLeft", app::Command::left},
        {"mmRight", app::Command::right},
        {"mmFire", app::Command::fire}};
    for (const auto& [name, command] : commands) {
        // Must come before the comparison, where two null pointers would be equal and a command
        // missing on both sides would pass.
        ASSERT_NE(main->command(command), nullptr) << name;
        EXPECT_EQ(ui::commandNamed(name), main->command(command)) << name;
    }
}

namespace {

// How a source pixel reaches the window: copied as it is, copied except for the key colour, or
// scaled to the control's box.
enum class Drawn { opaque, transparent, stretched };

struct PictureCase {
    const char* name;  // WINDOW.CONTROL
    // Held by reference, so the image has to outlive the case.
    const gfx::Image& source;
    Drawn drawn;
};

// Compares every pixel of the window's picture where no other control covers
// it: a transparent picture shows the window's colour where its source has
// the colour of its bottom-left pixel.
void expectPictureOnWindow(const PictureCase& c) {
    // The ASSERT below leaves only this function, so after a missing picture the calling loop goes
    // on to the next case.
    const Picture* control = uiwindows::control<Picture>(c.name);
    ASSERT_NE(control, nullptr);
    QWidget* window = control->window();
    // Grabs the whole window rather than the control, because the background behind a transparent
    // picture belongs to the window. RGB32 gives every pixel full alpha, as QColor::rgb() does, so
    // the values can be compared directly.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = window->palette().color(window->backgroundRole()).rgb();
    const QRgb key = c.source.pixel(0, c.source.height() - 1);
    // Used below as window coordinates, which holds for controls placed directly in the window.
    const QRect box = control->geometry();
    int compared = 0;
    int wrong = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            const QPoint at = box.topLeft() + QPoint(x, y);
            // childAt() returns the topmost child, so points under another control are skipped. In
            // form2, Label1 lies over Image1, and the point (100, 50) belongs to the label.
            if (window->childAt(at) != control) continue;
            // Whole-number division picks the nearest source column to the left: for a 16-pixel
            // source in a 32-pixel box, x = 5 gives 80 / 32 = 2, and x = 31 gives 15, still
            // inside. Unstretched pictures are read one to one, so their source must be at least
            // as large as the box.
            const int sx = c.drawn == Drawn::stretched ? x * c.source.width() / box.width() : x;
            const int sy = c.drawn == Drawn::stretched ? y * c.source.height() / box.height() : y;
            QRgb expected = c.source.pixel(sx, sy);
            // Applies to every pixel of the key colour, wherever it lies in the picture, not just
            // to the corner the key was read from.
            if (c.drawn == Drawn::transparent && expected == key) expected = background;
            ++compared;
            if (shot.pixel(at) != expected) ++wrong;
        }
    // Without this, a picture wholly covered by other controls would pass with nothing compared.
    EXPECT_GT(compared, 0);
    // Mismatches are counted and reported once, so a wrong picture gives one message instead of
    // one for each pixel.
    EXPECT_EQ(wrong, 0) << "of " << compared << " pixels";
}

}  // namespace

// The way of drawing belongs to the control and not to the tile: the same face is transparent in
// the exit questions and the rules but opaque in the about box.
TEST_F(SecondaryWindows, picturesShowTheirTilesOnTheWindowColour) {
    const PictureCase cases[] = {
        {"form2.Image1", gfx::victoryPicture(), Drawn::transparent},
        {"exiter.Image1", gfx::face(), Drawn::transparent},
        {"exiter1.Image2", gfx::face(), Drawn::transparent},
        {"aboutbox1.Image2", gfx::face(), Drawn::opaque},
        {"aboutbox1.ProgramIcon", gfx::face(), Drawn::opaque},
        {"aboutbox1.Image1", gfx::aboutPicture(), Drawn::opaque},
        {"rules.Image6", gfx::face(), Drawn::transparent},
        {"rules.Image1", gfx::gate(), Drawn::transparent},
        {"rules.Image3", gfx::key(), Drawn::transparent},
        {"rules.Image4", gfx::wall(), Drawn::stretched},
        {"rules.Image2", gfx::pistol(), Drawn::transparent},
        {"rules.Image5", gfx::bullet(), Drawn::transparent},
        {"rules.Image7", gfx::face(), Drawn::transparent},
        {"rules.Image8", gfx::wall(), Drawn::stretched},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectPictureOnWindow(c);
    }
}

// Checks the colours as set in the palettes; whether the letters come out bold in the pixels is
// tested separately.
TEST_F(SecondaryWindows, rulesAreYellowOnDarkBlueWithOneLineOnRed) {
    const QColor darkBlue(0, 0, 160);
    EXPECT_EQ(rules->palette().color(rules->backgroundRole()), darkBlue);
    for (QLabel* line : rules->findChildren<QLabel*>()) {
        SCOPED_TRACE(line->text().toStdString());
        // A label fills its background only with this switched on. Without it the background
        // colour checked below would be set but never painted.
        EXPECT_TRUE(line->autoFillBackground());
        EXPECT_TRUE(line->font().bold());
        EXPECT_EQ(line->palette().color(line->foregroundRole()), QColor(255, 255, 0));
        // Label12, the line about the cursor keys and the spacebar, is the one exception; the
        // other labels blend into the window.
        EXPECT_EQ(line->palette().color(line->backgroundRole()),
                  line->objectName() == "Label12" ? QColor(255, 0, 0) : darkBlue);
    }
}
