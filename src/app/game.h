#pragma once
// The application core: one running game, apart from any toolkit. It holds
// what the game is at any moment (which windows are up and which holds the
// keyboard, whether the main window is enabled, the status panels, the
// playfield picture, the hero, the check marks, each window's focused
// button, the program's end) and decides what every input does. Its front
// end (app/frontend.h) shows it and hands it the input as commands.
//
// Every entry runs to its end on the caller's thread and may be entered
// again from within a modal box or a blocking wait, as a window system's
// message loop would.

#include <array>
#include <optional>
#include <string>

#include "app/frontend.h"
#include "app/layout.h"
#include "app/names.h"
#include "game/host.h"
#include "gfx/image.h"
#include "sound/players.h"

namespace app {

// The picture of a tile of the rules.
const gfx::Image& tilePicture(game::Tile tile);

class Game final : public game::Host {
public:
    // Told of every input the game handled, for writing the game down as a
    // replay script (app/recorder.h): a command after it ran, a button after
    // its handler ran (and whether Escape pressed it), a close after its
    // handlers (a new game's clock readings go before it), a tick and a
    // click before they run (a click's message box waits while the timers
    // tick on).
    class Observer {
    public:
        virtual void commandRan(Command) {}
        virtual void buttonPressed(Window, int /*button*/, bool /*byEscape*/) {}
        virtual void closed(Window) {}
        virtual void ticking(Timer) {}
        // At (x, y) of the playfield picture.
        virtual void clickingPlayfield(int /*x*/, int /*y*/) {}
        virtual void clickingHero() {}

    protected:
        ~Observer() = default;
    };

    // Its keys are read from tables (the real ones unless a test changes a copy).
    explicit Game(Frontend& frontend, const layout::Tables& tables = layout::kTables);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- Start-up ---------------------------------------------------------
    // Opens the main window's five effects, lays out the first game (its
    // create event) and opens the victory tune, in that order. A file that
    // cannot be opened stops it there: its error is shown and the program
    // has ended; the text is returned. With keepGoing the start-up goes on
    // past it (windows made for looking at them).
    enum class OnMissingSound { stop, keepGoing };
    std::optional<std::string> start(OnMissingSound missing = OnMissingSound::stop);
    // The main window is up and holds the keyboard.
    void mainWindowShown();

    // --- Input --------------------------------------------------------------
    // A menu command, or a hidden command by its key: acts only while the
    // main window is enabled.
    void command(Command command);
    // A key that reached window `at` (the one holding the keyboard), from
    // every front end alike: the main window's commands come first (their
    // keys in the tables), then the window's own use of it (focus, Enter,
    // Escape, access letters). mods: kShift | kCtrl | kAlt | kKeypad.
    void key(Window at, Key key, unsigned mods = 0);
    // A button clicked; nothing if its window is not up.
    void press(Window window, int button);
    // A close request from the window system (close box, Alt+F4); nothing if
    // the window is not up.
    void closeRequest(Window window);
    // A mouse click at (x, y) of the main window's client area: on the hero,
    // which lies over the playfield, or on the playfield; elsewhere nothing.
    void clickAt(int x, int y);
    // Mouse clicks on the playfield at (x, y) of its picture (anywhere but
    // the hero) and on the hero.
    void clickPlayfield(int x, int y);
    void clickHero();
    // A tick of a timer; a disabled one does nothing.
    void tick(Timer timer);
    // The front end moved a window's focus itself (a click on a button) or
    // the window system gave a window the keyboard.
    void buttonFocused(Window window, int button);
    void windowActivated(Window window);

    void setObserver(Observer* observer) { observer_ = observer; }

    // --- What the game is -------------------------------------------------
    bool ended() const { return ended_; }
    bool isShown(Window window) const { return shown_[index(window)]; }
    bool mainWindowEnabled() const { return mainEnabled_; }
    const std::string& panel(int panel) const { return panels_[std::size_t(panel)]; }
    const gfx::Image& playfield() const { return playfield_; }
    int heroLeft() const override { return heroLeft_; }
    int heroTop() const override { return heroTop_; }
    bool heroVisible() const { return heroVisible_; }
    bool timerEnabled(Timer timer) const { return timers_[index(timer)]; }
    bool checked(Command command) const;
    // The focused button of a window (-1: none yet).
    int focusedButton(Window window) const { return focus_[index(window)]; }
    bool commandKeysBound() const { return commandKeysBound_; }
    // The main window may take the keyboard back: the game goes on, the main
    // window is enabled, and no box nor other window of the game is up.
    bool mainWindowMayTakeKeyboard() const;
    // The window that holds the keyboard, for a front end without a window
    // system to tell: the one last shown or given it, else the last
    // secondary window up in their order, else the main window.
    Window keyboardWindow();
    // The replay's state block (docs/replay-protocol.md).
    std::string dump() const;

    // --- game::Host (the rules act through these) --------------------------
    void setHeroLeft(int left) override;
    void setHeroTop(int top) override;
    void showHero() override;
    void hideHero() override;
    void setPanel(game::Panel panel, std::string_view text) override;
    bool panelReads(game::Panel panel, std::string_view text) const override;
    void drawTile(game::Tile tile, int row, int col) override;
    void bindCommandKeys() override;
    int clockReading() override;
    void chooseMusic(int number) override;
    void openMusic() override;
    void playMusic() override;
    void stopMusic() override;
    void startEffect(game::Effect effect) override;
    void waitWhileEffectPlays(game::Effect effect) override;
    void sleep(int ms) override;
    void disableMainWindow() override;
    void repaintMainWindow() override;
    void showVictoryWindow() override;
    void showGameOverWindow() override;
    bool bulletTimerEnabled() const override;
    void setBulletTimerEnabled(bool enabled) override;

private:
    static constexpr std::size_t index(Window w) { return static_cast<std::size_t>(w); }
    static constexpr std::size_t index(Timer t) { return static_cast<std::size_t>(t); }
    class Turn;

    // The handlers, one for each way in.
    void newGameRoutine();     // the main window's create event
    void anotherLabyrinth();   // Game > Another labyrinth, F2
    void resetPlayfield();
    void newGame();            // a way back into play with a new game
    void enableMainWindow();   // a way back into play with the same game
    void showWindow(Window window);
    void hideWindow(Window window);
    void closeWindow(Window window);  // its close handlers, then hidden
    void pressButton(Window window, int button, bool byEscape = false);
    void runButton(Window window, int button);
    void moveFocus(Window window, int step);
    void setMainEnabled(bool enabled);
    void message(std::string_view text);
    void keyboardBackToMainWindow();
    void endProgram();
    bool anySecondaryShown() const;

    Frontend& frontend_;
    sound::Players players_;
    const layout::Tables& tables_;
    Observer* observer_ = nullptr;
    std::array<bool, kWindows> shown_{};
    std::array<int, kWindows> focus_;
    std::optional<Window> active_;
    bool started_ = false;
    bool mainEnabled_ = true;
    bool ended_ = false;
    std::array<std::string, game::kPanels> panels_;
    gfx::Image playfield_;
    int heroLeft_;
    int heroTop_;
    bool heroVisible_ = true;
    std::array<bool, kTimers> timers_ = {true, false, true};
    bool commandKeysBound_ = false;
    // The way back into play gives the main window the keyboard once the
    // outermost entry has finished, so that the window that goes is gone.
    int depth_ = 0;
    int modal_ = 0;
    bool keyboardWanted_ = false;
};

}  // namespace app
