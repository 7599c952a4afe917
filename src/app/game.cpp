#include "app/game.h"

#include <algorithm>

#include "game/rules.h"
#include "game/state.h"
#include "gfx/playfield.h"
#include "sound/effects.h"
#include "sound/players.h"

namespace app {

namespace {

// The texts of the main window's stored layout; the first new game replaces
// them before the window is first shown.
constexpr std::array<std::string_view, game::kPanels> kLayoutPanels = {
    "Key: none.", "Pistol: none.", "Bullets: 0", "Additional trials: 3",
    "Kestrel-Mazes by Tamberline"};

// The playfield and the hero in the main window's client area.
constexpr gfx::Rect kPlayfieldArea{game::kFieldLeft, game::kFieldTop, gfx::kPlayfieldWidth,
                                   gfx::kPlayfieldHeight};
constexpr int kHeroSize = game::kCellSize;

}  // namespace

namespace {

constexpr unsigned kHeld = kShift | kCtrl | kAlt;  // the keypad is no modifier here

}  // namespace

// One entry into the game, from the front end. The way back into play hands
// the main window the keyboard as the outermost entry ends.
class Game::Turn {
public:
    explicit Turn(Game& game) : game_(game) { ++game_.depth_; }
    ~Turn() {
        if (--game_.depth_ == 0 && game_.keyboardWanted_) game_.keyboardBackToMainWindow();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    Game& game_;
};

Game::Game(Frontend& frontend, const layout::Tables& tables)
    : frontend_(frontend),
      players_(frontend.soundDevice()),
      tables_(tables),
      playfield_(gfx::blankPlayfield()),
      heroLeft_(game::heroLeftFor(game::kStartCol)),
      heroTop_(game::heroTopFor(game::kStartRow)) {
    focus_.fill(-1);
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i] = kLayoutPanels[i];
}

// --- Start-up ----------------------------------------------------------------

std::optional<std::string> Game::start(OnMissingSound missing) {
    const Turn turn(*this);
    started_ = true;
    std::string error;
    const auto open = [&](std::size_t first, std::size_t end) {
        for (std::size_t entry = first; entry < end; ++entry)
            if (!players_.openAtStartUp(entry, error)) return false;
        return true;
    };
    // Loading the main window's layout opens its effects; its create event
    // is the first new game.
    if (!open(0, sound::kMainWindowEffects)) {
        if (missing == OnMissingSound::stop) {
            ended_ = true;
            return error;
        }
    }
    newGameRoutine();
    if (!open(sound::kMainWindowEffects, sound::kEffectFiles.size()) &&
        missing == OnMissingSound::stop) {
        ended_ = true;
        return error;
    }
    return std::nullopt;
}

void Game::mainWindowShown() {
    active_ = Window::main;
}

// --- Input -----------------------------------------------------------------

void Game::command(Command command) {
    const Turn turn(*this);
    if (ended_ || !mainEnabled_) return;
    switch (command) {
        case Command::anotherLabyrinth:
            anotherLabyrinth();
            break;
        case Command::exit:
            setMainEnabled(false);
            showWindow(Window::closeQuestion);
            break;
        case Command::sounds:
            game::state.soundOn = !game::state.soundOn;
            frontend_.setChecked(Command::sounds, game::state.soundOn);
            break;
        case Command::music:
            game::state.musicOn = !game::state.musicOn;
            frontend_.setChecked(Command::music, game::state.musicOn);
            players_.musicSwitched(game::state.musicOn);
            break;
        case Command::rules:
            setMainEnabled(false);
            showWindow(Window::rules);
            break;
        case Command::about:
            setMainEnabled(false);
            showWindow(Window::about);
            break;
        case Command::up:
            game::moveUp(*this);
            break;
        case Command::down:
            game::moveDown(*this);
            break;
        case Command::left:
            game::moveLeft(*this);
            break;
        case Command::right:
            game::moveRight(*this);
            break;
        case Command::fire:
            game::fire(*this);
            break;
    }
    if (observer_) observer_->commandRan(command);
}

void Game::key(Window at, Key key, unsigned mods) {
    const Turn turn(*this);
    if (ended_) return;
    const bool plain = (mods & kHeld) == 0;
    // The main window's commands act on their plain keys wherever the
    // keyboard is, before the window's own use of the key, while the main
    // window is enabled. The hidden ones only once a new game bound them.
    if (plain && mainEnabled_) {
        if (const auto shortcut = tables_.shortcut(key, commandKeysBound_)) {
            command(*shortcut);
            return;
        }
    }
    if (at == Window::main || !isShown(at) || buttons(at).count == 0) return;
    const int focused = focus_[index(at)];
    switch (key) {
        case Key::tab:
            if ((mods & (kCtrl | kAlt)) == 0) moveFocus(at, (mods & kShift) ? -1 : 1);
            break;
        case Key::up:
        case Key::left:
            if (plain) moveFocus(at, -1);
            break;
        case Key::down:
        case Key::right:
            if (plain) moveFocus(at, 1);
            break;
        case Key::enter:
            // The focused button; with none, the default.
            if (!plain) break;
            if (focused >= 0)
                pressButton(at, focused);
            else if (const int button = tables_.defaultButton(at); button >= 0)
                pressButton(at, button);
            break;
        case Key::space:
            if ((mods & (kCtrl | kAlt)) == 0 && focused >= 0) pressButton(at, focused);
            break;
        case Key::escape:
            // The cancel button, wherever the focus is.
            if (const int button = tables_.cancelButton(at); plain && button >= 0)
                pressButton(at, button, true);
            break;
        default:
            // An access letter: with Alt wherever the focus is, alone while a
            // button has it.
            if ((mods & (kCtrl | kShift)) || (!(mods & kAlt) && focused < 0)) break;
            if (const int button = tables_.accessButton(at, key); button >= 0)
                pressButton(at, button);
            break;
    }
}

void Game::press(Window window, int button) {
    const Turn turn(*this);
    if (ended_ || !isShown(window) || button < 0 || button >= buttons(window).count) return;
    pressButton(window, button);
}

void Game::closeRequest(Window window) {
    const Turn turn(*this);
    if (ended_) return;
    if (window == Window::main) {
        // The main window never closes: the close box asks instead, and the
        // main window stays enabled.
        showWindow(Window::closeQuestion);
    } else if (isShown(window)) {
        closeWindow(window);
    }
    if (observer_) observer_->closed(window);
}

void Game::clickAt(int x, int y) {
    const Turn turn(*this);
    if (ended_ || !mainEnabled_) return;
    const auto inside = [x, y](const gfx::Rect& r) {
        return x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom();
    };
    // The hero lies over the playfield.
    if (heroVisible_ && inside({heroLeft_, heroTop_, kHeroSize, kHeroSize}))
        clickHero();
    else if (inside(kPlayfieldArea))
        clickPlayfield(x - kPlayfieldArea.left(), y - kPlayfieldArea.top());
}

void Game::clickPlayfield(int x, int y) {
    const Turn turn(*this);
    if (ended_ || !mainEnabled_) return;
    if (observer_) observer_->clickingPlayfield(x, y);
    setPanel(game::Panel::messages, "Kestrel didn't have an MS mouse");
    message("Hey, Kestrel-48 didn't have a Microsoft compatible mouse!");
    keyboardWanted_ = true;
}

void Game::clickHero() {
    const Turn turn(*this);
    if (ended_ || !mainEnabled_) return;
    if (observer_) observer_->clickingHero();
    setPanel(game::Panel::messages, "Kestrel did NOT have an MS mouse");
    message("Hey, Kestrel-48 didn NOT have a Microsoft compatible mouse!");
    keyboardWanted_ = true;
}

void Game::tick(Timer timer) {
    const Turn turn(*this);
    if (ended_ || !timerEnabled(timer)) return;
    if (observer_) observer_->ticking(timer);
    switch (timer) {
        case Timer::rules:
            game::ruleCheck(*this);
            break;
        case Timer::bullet:
            game::bulletTick(*this);
            break;
        case Timer::music:
            players_.musicLoop(game::state.musicOn);
            break;
    }
}

void Game::buttonFocused(Window window, int button) {
    if (button >= -1 && button < buttons(window).count) focus_[index(window)] = button;
}

void Game::windowActivated(Window window) {
    active_ = window;
}

// --- What the game is ------------------------------------------------------

bool Game::checked(Command command) const {
    if (command == Command::sounds) return game::state.soundOn;
    if (command == Command::music) return game::state.musicOn;
    return false;
}

bool Game::mainWindowMayTakeKeyboard() const {
    return !ended_ && mainEnabled_ && modal_ == 0 && !anySecondaryShown();
}

Window Game::keyboardWindow() {
    if (active_ && (*active_ == Window::main || isShown(*active_))) return *active_;
    Window next = Window::main;
    for (Window window : kSecondaryWindows)
        if (isShown(window)) next = window;
    active_ = next;
    return next;
}

// --- The handlers ----------------------------------------------------------

void Game::newGameRoutine() {
    game::newGame(*this);
}

void Game::anotherLabyrinth() {
    resetPlayfield();
    newGameRoutine();
}

void Game::resetPlayfield() {
    gfx::resetPlayfield(playfield_);
    frontend_.playfieldChanged(playfield_.rect());
}

void Game::newGame() {
    resetPlayfield();
    newGameRoutine();
    setMainEnabled(true);
    keyboardWanted_ = true;
}

// Behind a window that leaves the main window enabled (the close box's exit
// question) the game may have been won or lost meanwhile: the main window
// stays disabled until that window is answered. The same while the exit
// question of a finished game is up: the game is over until its "No".
void Game::enableMainWindow() {
    for (Window window : {Window::victory, Window::gameOver, Window::exitAfterGame})
        if (isShown(window)) return;
    setMainEnabled(true);
    keyboardWanted_ = true;
}

void Game::showWindow(Window window) {
    const std::size_t i = index(window);
    const bool showing = !shown_[i];
    // The first time, the first button in tab order has the focus; later the
    // one that had it when the window was last closed.
    if (focus_[i] < 0 && buttons(window).count > 0) focus_[i] = 0;
    shown_[i] = true;
    active_ = window;
    frontend_.showWindow(window);
    if (focus_[i] >= 0) frontend_.focusButton(window, focus_[i]);
    if (showing && window == Window::victory) players_.victoryShown(game::state.musicOn);
}

void Game::hideWindow(Window window) {
    const std::size_t i = index(window);
    if (!shown_[i]) return;
    shown_[i] = false;
    if (active_ == window) active_.reset();
    frontend_.hideWindow(window);
    if (window == Window::victory) players_.victoryHidden();
}

void Game::closeWindow(Window window) {
    switch (window) {
        case Window::main:
        case Window::victory:
        case Window::gameOver:
            // No close box and no close handler: a close the window system
            // still sends (Alt+F4) is refused, or the main window would stay
            // disabled with no way back.
            return;
        case Window::exitAfterGame:
            // However it closes, the way back is a new game.
            newGame();
            break;
        case Window::closeQuestion:
            enableMainWindow();
            break;
        case Window::about:
            enableMainWindow();
            frontend_.bringMainWindowForward();
            active_ = Window::main;
            break;
        case Window::rules:
            // Unlike the about window, the main window is not brought forward.
            enableMainWindow();
            break;
    }
    hideWindow(window);
}

void Game::pressButton(Window window, int button, bool byEscape) {
    runButton(window, button);
    if (observer_) observer_->buttonPressed(window, button, byEscape);
}

void Game::runButton(Window window, int button) {
    switch (window) {
        case Window::main:
            return;
        case Window::victory:
            if (button == 0) {  // "OK, I'll play"
                hideWindow(window);
                newGame();
            } else {  // "No, thanks, I'll exit the program"
                showWindow(Window::exitAfterGame);
                hideWindow(window);
            }
            return;
        case Window::gameOver:
            hideWindow(window);
            if (button == 0)  // "Exit program"
                showWindow(Window::exitAfterGame);
            else  // "Play again"
                newGame();
            return;
        case Window::exitAfterGame:
        case Window::closeQuestion:
            if (button == 1) {  // "Yes"
                endProgram();
                return;
            }
            closeWindow(window);
            // The main window is enabled twice on this way; the second time
            // changes nothing.
            if (window == Window::closeQuestion) enableMainWindow();
            return;
        case Window::about:
        case Window::rules:
            closeWindow(window);  // "Play !"
            return;
    }
}

void Game::moveFocus(Window window, int step) {
    const int count = buttons(window).count;
    int& focused = focus_[index(window)];
    focused = focused < 0 ? 0 : ((focused + step) % count + count) % count;
    frontend_.focusButton(window, focused);
}

void Game::setMainEnabled(bool enabled) {
    mainEnabled_ = enabled;
    frontend_.setMainWindowEnabled(enabled);
}

void Game::message(std::string_view text) {
    ++modal_;
    frontend_.showMessage(text);
    --modal_;
}

void Game::keyboardBackToMainWindow() {
    keyboardWanted_ = false;
    if (!mainWindowMayTakeKeyboard()) return;
    active_ = Window::main;
    frontend_.giveMainWindowTheKeyboard();
}

void Game::endProgram() {
    if (ended_) return;
    ended_ = true;
    frontend_.endProgram();
    // Every window goes; the victory window's hiding stops its tune.
    for (Window window : kSecondaryWindows)
        if (isShown(window)) {
            shown_[index(window)] = false;
            if (window == Window::victory) players_.victoryHidden();
        }
    active_.reset();
}

bool Game::anySecondaryShown() const {
    return std::any_of(kSecondaryWindows.begin(), kSecondaryWindows.end(),
                       [this](Window window) { return isShown(window); });
}

}  // namespace app
