// The browser edition's front end: the application core in WebAssembly, the
// page (web/*.js) as its view. The game decides; the page shows what it is
// told through the calls below (web/view.js) and hands back its input
// through the exported km_* functions. Waits (a message box, the death pause) yield
// to the browser and go on when it calls back (Asyncify).

#include "web/page.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/frontend.h"
#include "app/game.h"
#include "app/layout.h"
#include "game/state.h"
#include "gfx/tiles.h"
#include "platform/input/buttons.h"
#include "platform/os/clock.h"
#include "sound/device.h"
#include "sound/effects.h"

namespace {

// clang-format off
// The page's view (Module.view, web/view.js): the only way the game reaches
// the page.
EM_JS(void, jsShowWindow, (int window, int shown), { Module.view.showWindow(window, shown); });
EM_JS(void, jsMainWindowForward, (), { Module.view.mainWindowForward(); });
EM_JS(void, jsMainEnabled, (int enabled), { Module.view.setMainEnabled(enabled); });
EM_JS(void, jsFocusButton, (int window, int button), { Module.view.focusButton(window, button); });
EM_JS(void, jsSetPanel, (int panel, const char* text, int length), {
    Module.view.setPanel(panel, UTF8ToString(text, length));
});
EM_JS(void, jsPlayfield, (const std::uint8_t* bytes, int width, int height, int x, int y, int w, int h), {
    Module.view.playfield(HEAPU8.subarray(bytes, bytes + width * height * 4), width, height, x, y, w, h);
});
EM_JS(void, jsHero, (int left, int top, int visible), { Module.view.hero(left, top, visible); });
EM_JS(void, jsChecked, (int command, int checked), { Module.view.setChecked(command, checked); });
EM_JS(void, jsTimer, (int timer, int enabled), { Module.view.setTimer(timer, enabled); });
EM_JS(void, jsBox, (int error, const char* text, int length), {
    Module.view.box(error, UTF8ToString(text, length));
});
EM_JS(int, jsBoxOpen, (), { return Module.view.boxOpen(); });
EM_JS(void, jsEnd, (), { Module.view.end(); });
EM_JS(int, jsSound, (const char* player, const char* op, const char* file), {
    return Module.view.sound(UTF8ToString(player), UTF8ToString(op), UTF8ToString(file));
});
EM_JS(double, jsDateNow, (), { return Date.now(); });
// A wait begins (1) or ends (0). The page hears of the end only once the
// game has gone back to the browser with no wait under way, so that a run of
// short sleeps (an effect's wait) is one wait there.
EM_JS(void, jsWaiting, (int waiting), {
    Module.waits = (Module.waits || 0) + (waiting ? 1 : -1);
    if (waiting) {
        if (!Module.blockedShown) Module.view.blocked(1);
        Module.blockedShown = true;
        return;
    }
    setTimeout(() => {
        if (Module.waits || !Module.blockedShown) return;
        Module.blockedShown = false;
        Module.view.blocked(0);
    });
});
// clang-format on

// How many waits that yield to the browser are under way. Only one can be
// (Asyncify keeps one suspended call): a wait within another, such as a
// death pause under an open message box, holds the page instead.
int yielding = 0;

// Waits until done() or the time runs out; the page takes no input
// meanwhile, as a blocked window would not.
template <class Done>
void blockingWait(double ms, Done done) {
    const double until = emscripten_get_now() + ms;
    if (yielding > 0) {
        while (!done() && emscripten_get_now() < until) {
        }
        return;
    }
    ++yielding;
    jsWaiting(1);
    while (!done() && emscripten_get_now() < until)
        emscripten_sleep(
            static_cast<unsigned>(std::min(5.0, std::max(0.0, until - emscripten_get_now()))));
    jsWaiting(0);
    --yielding;
}

// Readings a watched recording gives the clock, next in turn.
std::deque<int> queuedReadings;

// The page's clock: the one the page was given (a test's, a recorded
// game's), else the real one; its sleeps let the browser run meanwhile.
class PageClock final : public platform::os::Clock {
public:
    explicit PageClock(int fixedMs) : fixedMs_(fixedMs) {}
    int msSinceMidnightUtc() override {
        if (!queuedReadings.empty()) {
            fixedMs_ = queuedReadings.front();
            queuedReadings.pop_front();
        }
        if (fixedMs_ >= 0) return fixedMs_;
        return static_cast<int>(static_cast<std::int64_t>(jsDateNow()) % 86'400'000);
    }
    std::int64_t nowMs() override { return static_cast<std::int64_t>(emscripten_get_now()); }
    void sleep(int ms) override {
        blockingWait(ms, [] { return false; });
    }

private:
    int fixedMs_;
};

// A player of the page's audio (web/sound.js), by its player's name: each
// call hands the page one command; the game decides the rest
// (sound::Players).
class PagePlayer final : public sound::Player {
public:
    void name(std::string player) { name_ = std::move(player); }

    bool open(const std::string& file, std::string& /*error: the page has no reason*/) override {
        file_ = file;
        open_ = run("open") != 0;
        return open_;
    }
    bool isOpen() const override { return open_; }
    void play() override { run("play"); }
    void stop() override { run("stop"); }
    void pause() override { run("pause"); }
    void resume() override { run("resume"); }
    void rewind() override { run("rewind"); }
    std::int64_t position() const override { return run("position"); }
    std::int64_t length() const override { return run("length"); }
    bool isPlaying() const override { return run("playing") != 0; }

private:
    int run(const char* op) const { return jsSound(name_.c_str(), op, file_.c_str()); }

    std::string name_;
    std::string file_;
    bool open_ = false;
};

// The effects and the victory tune by their players' names, the music as
// "music".
class PageSounds final : public sound::Device {
public:
    PageSounds() {
        for (std::size_t entry = 0; entry < sound::kEffectFiles.size(); ++entry)
            players_[entry].name(std::string(sound::kEffectFiles[entry].player));
        players_[sound::kMusicPlayer].name("music");
    }
    sound::Player& player(std::size_t which) override { return players_[which]; }

private:
    std::array<PagePlayer, sound::kPlayers> players_;
};

class PageFrontend final : public app::Frontend {
public:
    void attach(app::Game& game) { game_ = &game; }

    sound::Device& soundDevice() override { return sounds_; }
    void showWindow(app::Window window) override { jsShowWindow(int(window), 1); }
    void hideWindow(app::Window window) override { jsShowWindow(int(window), 0); }
    void bringMainWindowForward() override { jsMainWindowForward(); }
    void giveMainWindowTheKeyboard() override { jsMainWindowForward(); }
    void setMainWindowEnabled(bool enabled) override { jsMainEnabled(enabled); }
    void focusButton(app::Window window, int button) override {
        jsFocusButton(int(window), button);
    }
    void setPanel(int panel, std::string_view text) override {
        jsSetPanel(panel, text.data(), int(text.size()));
    }
    void playfieldChanged(const gfx::Rect& area) override {
        if (holdDrawing_) return;
        const gfx::Image& field = game_->playfield();
        jsPlayfield(field.bytes(), field.width(), field.height(), area.x, area.y, area.width,
                    area.height);
    }
    void moveHero(int left, int top) override { jsHero(left, top, game_->heroVisible()); }
    void setHeroVisible(bool visible) override {
        jsHero(game_->heroLeft(), game_->heroTop(), visible);
    }
    void setChecked(app::Command command, bool checked) override {
        jsChecked(int(command), checked);
    }
    void setTimerEnabled(app::Timer timer, bool enabled) override { jsTimer(int(timer), enabled); }
    void repaintMainWindow() override {
        // The canvas shows each change as it is drawn; a moment lets the
        // browser paint it.
        blockingWait(1, [] { return false; });
    }
    void showMessage(std::string_view text) override { box(false, text); }
    void showError(std::string_view text) override { box(true, text); }
    void endProgram() override { jsEnd(); }
    // While held, the playfield's changes are not handed to the page (the
    // first labyrinth goes over once, whole, not a tile at a time).
    void holdDrawing(bool held) { holdDrawing_ = held; }

private:
    // A modal box: the game waits until the page has closed it, while the
    // browser, and the game's timers, run on.
    static void box(bool error, std::string_view text) {
        jsBox(error, text.data(), int(text.size()));
        // Cannot wait here, or need not: a watched recording goes on as the
        // replay does, its boxes closed at once. The box stays up by itself.
        if (yielding > 0 || web::watching()) return;
        ++yielding;
        while (jsBoxOpen()) emscripten_sleep(10);
        --yielding;
    }

    app::Game* game_ = nullptr;
    PageSounds sounds_;
    bool holdDrawing_ = false;
};

// What the page calls each of the core's values: the names its modules use
// in place of the numbers, which it only hands back.
std::string_view kindName(app::layout::Kind kind) {
    using app::layout::Kind;
    switch (kind) {
        case Kind::label:
            return "label";
        case Kind::staticText:
            return "staticText";
        case Kind::pushButton:
            return "pushButton";
        case Kind::noButton:
            return "noButton";
        case Kind::yesButton:
            return "yesButton";
        case Kind::picture:
            return "picture";
        case Kind::transparentPicture:
            return "transparentPicture";
        case Kind::stretchedPicture:
            return "stretchedPicture";
        case Kind::etchedFrame:
            return "etchedFrame";
        case Kind::raisedFrame:
            return "raisedFrame";
        case Kind::sunkenBox:
            return "sunkenBox";
        case Kind::statusBar:
            return "statusBar";
    }
    return "";
}
std::string_view faceName(app::layout::Face face) {
    using app::layout::Face;
    switch (face) {
        case Face::msSansSerif:
            return "msSansSerif";
        case Face::tahoma:
            return "tahoma";
        case Face::fixedsys:
            return "fixedsys";
        case Face::timesNewRoman:
            return "timesNewRoman";
        case Face::comicSans:
            return "comicSans";
    }
    return "";
}
std::string_view frameName(app::layout::Frame frame) {
    using app::layout::Frame;
    switch (frame) {
        case Frame::main:
            return "main";
        case Frame::dialog:
            return "dialog";
        case Frame::tool:
            return "tool";
    }
    return "";
}

// The browser's keys (KeyboardEvent.key) that are the game's, and how a
// menu shows each as a shortcut.
struct PageKey {
    app::Key key;
    std::string_view browser;
    std::string_view shown;
};
constexpr std::array<PageKey, 14> kPageKeys = {{
    {app::Key::up, "ArrowUp", "Up"},
    {app::Key::down, "ArrowDown", "Down"},
    {app::Key::left, "ArrowLeft", "Left"},
    {app::Key::right, "ArrowRight", "Right"},
    {app::Key::space, " ", "Space"},
    {app::Key::f1, "F1", "F1"},
    {app::Key::f2, "F2", "F2"},
    {app::Key::escape, "Escape", "Esc"},
    {app::Key::enter, "Enter", "Enter"},
    {app::Key::tab, "Tab", "Tab"},
    {app::Key::letterN, "n", "N"},
    {app::Key::letterN, "N", "N"},
    {app::Key::letterY, "y", "Y"},
    {app::Key::letterY, "Y", "Y"},
}};
std::string_view shownKey(app::Key key) {
    for (const PageKey& k : kPageKeys)
        if (k.key == key) return k.shown;
    return "";
}

// The on-screen controls by the names the page gives them.
constexpr std::array<std::pair<std::string_view, platform::input::Button>, 5> kTouchButtons = {{
    {"up", platform::input::Button::Up},
    {"down", platform::input::Button::Down},
    {"left", platform::input::Button::Left},
    {"right", platform::input::Button::Right},
    {"fire", platform::input::Button::South},
}};

// The window layouts as JSON for the page, which builds the secondary
// windows and the menu bar from them, with the names above.
void quote(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}
void colour(std::string& out, const std::optional<app::layout::Colour>& c) {
    if (!c) {
        out += "null";
        return;
    }
    out += '[' + std::to_string(c->red) + ',' + std::to_string(c->green) + ',' +
           std::to_string(c->blue) + ']';
}
void font(std::string& out, const app::layout::Font& f) {
    out += "{\"face\":";
    quote(out, faceName(f.face));
    out += ",\"pixels\":" + std::to_string(f.pixels) + ",\"bold\":" + (f.bold ? "true" : "false") +
           '}';
}
void rect(std::string& out, const app::layout::Rect& r) {
    out += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
           std::to_string(r.width) + ',' + std::to_string(r.height) + ']';
}
// A stock button's glyph: its strokes.
void glyph(std::string& out, app::layout::Kind kind) {
    out += '[';
    for (const app::layout::Stroke& stroke : app::layout::stockGlyph(kind)) {
        if (out.back() != '[') out += ',';
        out += "{\"colour\":";
        colour(out, stroke.colour);
        out += ",\"width\":" + std::to_string(stroke.width) +
               ",\"round\":" + (stroke.round ? "true" : "false") +
               ",\"ellipse\":" + (stroke.ellipse ? "true" : "false") + ",\"points\":[";
        for (const app::layout::Point& p : stroke.points) {
            if (out.back() != '[') out += ',';
            out += '[' + std::to_string(p.x) + ',' + std::to_string(p.y) + ']';
        }
        out += "]}";
    }
    out += ']';
}
// A list of names, in the order of the core's own numbers.
template <class Names>
void names(std::string& out, const Names& list) {
    out += '[';
    for (const std::string_view name : list) {
        if (out.back() != '[') out += ',';
        quote(out, name);
    }
    out += ']';
}

void windowsJson(std::string& out) {
    namespace layout = app::layout;
    out += "\"windows\":[";
    for (const layout::Window& w : layout::kWindowLayouts) {
        if (&w != &layout::kWindowLayouts.front()) out += ',';
        out += "{\"name\":";
        quote(out, app::name(w.which));
        out += ",\"caption\":";
        quote(out, w.caption);
        out += ",\"client\":[" + std::to_string(w.client.width) + ',' +
               std::to_string(w.client.height) + "],\"frame\":";
        quote(out, frameName(w.frame));
        out += std::string(",\"staysOnTop\":") + (w.staysOnTop ? "true" : "false") +
               ",\"background\":";
        colour(out, w.background);
        out += ",\"text\":";
        colour(out, w.text);
        // The buttons in the order the core numbers them (its tab order).
        const app::Buttons& buttons = app::buttons(w.which);
        out += ",\"buttons\":";
        names(out, std::span(buttons.names).first(std::size_t(buttons.count)));
        out += ",\"controls\":[";
        bool first = true;
        for (const layout::Control& c : w.controls) {
            if (!first) out += ',';
            first = false;
            out += "{\"kind\":";
            quote(out, kindName(c.kind));
            out += ",\"name\":";
            quote(out, c.name);
            out += ",\"box\":";
            rect(out, c.box);
            out += ",\"text\":";
            quote(out, c.text);
            out += ",\"picture\":" + std::to_string(int(c.picture)) + ",\"font\":";
            font(out, c.font.value_or(layout::kWindowFont));
            out += ",\"textColour\":";
            colour(out, c.textColour);
            out += ",\"background\":";
            colour(out, c.background);
            out += ",\"glyph\":";
            glyph(out, c.kind);
            out += ",\"hint\":";
            quote(out, c.hintShown ? c.hint : std::string_view());
            out += std::string(",\"isDefault\":") + (c.isDefault ? "true" : "false") +
                   ",\"enabled\":" + (c.enabled ? "true" : "false") + '}';
        }
        out += "]}";
    }
    out += ']';
}

void menusJson(std::string& out) {
    namespace layout = app::layout;
    out += "\"menus\":[";
    for (const layout::Menu& m : layout::kMenus) {
        if (&m != &layout::kMenus.front()) out += ',';
        out += "{\"name\":";
        quote(out, m.name);
        out += ",\"caption\":";
        quote(out, m.caption);
        out += ",\"items\":[";
        bool first = true;
        for (const layout::MenuItem& i : m.items) {
            if (!first) out += ',';
            first = false;
            out += "{\"name\":";
            quote(out, i.name);
            out += ",\"caption\":";
            quote(out, i.caption);
            out += ",\"command\":" + (i.command ? std::to_string(int(*i.command)) : "null") +
                   ",\"shortcut\":";
            if (i.shortcut)
                quote(out, shownKey(*i.shortcut));
            else
                out += "null";
            out += std::string(",\"checkable\":") + (i.checkable ? "true" : "false") + '}';
        }
        out += "]}";
    }
    out += ']';
}

// The input and the timers: the browser's keys, the modifiers and the
// on-screen controls as the core numbers them, the timers' intervals.
void inputJson(std::string& out) {
    out += "\"keys\":{";
    for (const PageKey& k : kPageKeys) {
        if (out.back() != '{') out += ',';
        quote(out, k.browser);
        out += ':' + std::to_string(int(k.key));
    }
    out += "},\"modifiers\":{\"shift\":" + std::to_string(app::kShift) +
           ",\"ctrl\":" + std::to_string(app::kCtrl) + ",\"alt\":" + std::to_string(app::kAlt) +
           ",\"keypad\":" + std::to_string(app::kKeypad) + "},\"touch\":{";
    for (const auto& [name, button] : kTouchButtons) {
        if (out.back() != '{') out += ',';
        quote(out, name);
        out += ':' + std::to_string(int(button));
    }
    out += "},\"timers\":[";
    for (std::size_t t = 0; t < app::kTimers; ++t) {
        if (out.back() != '[') out += ',';
        out += "{\"name\":";
        quote(out, app::kTimerNames[t]);
        // The rule check acts only on what other events change: it runs after
        // each of them, as on the desktop, and sleeps while nothing happens.
        out += ",\"ms\":" + std::to_string(app::kTimerIntervalsMs[t]) + ",\"wakesOnEvents\":" +
               (static_cast<app::Timer>(t) == app::Timer::rules ? "true" : "false") + '}';
    }
    out += ']';
}

std::string layoutJson() {
    namespace layout = app::layout;
    std::string out = "{";
    windowsJson(out);
    out += ',';
    menusJson(out);
    out += ",\"statusFont\":";
    font(out, layout::kStatusBarFont);
    out += ",\"panels\":[";
    for (const layout::Panel& p : layout::kPanels) {
        if (out.back() != '[') out += ',';
        out += "{\"width\":" + std::to_string(p.width) +
               ",\"centre\":" + (p.align == layout::Panel::Align::centre ? "true" : "false") + '}';
    }
    out += "],";
    inputJson(out);
    out += '}';
    return out;
}

// The page's numbers are checked before they reach the game: one out of
// range is ignored, as a key the game does not know is.
template <class Enum>
std::optional<Enum> valid(int number, std::size_t count) {
    if (number < 0 || static_cast<std::size_t>(number) >= count) return std::nullopt;
    return static_cast<Enum>(number);
}
constexpr std::size_t kKeys = std::size_t(app::Key::letterY) + 1;
constexpr std::size_t kPictures = std::size_t(app::layout::Picture::playfield) + 1;
bool validButton(app::Window window, int button) {
    return button >= 0 && button < app::buttons(window).count;
}

// The pixels of a picture a control shows.
const gfx::Image* picturePixels(int picture) {
    const auto which = valid<app::layout::Picture>(picture, kPictures);
    const auto make = which ? app::layout::pictureMaker(*which) : nullptr;
    return make ? &make() : nullptr;
}

std::unique_ptr<PageClock> pageClock;
PageFrontend* frontend = nullptr;
app::Game* running = nullptr;
std::string text;  // what km_dump hands the page

bool ended() {
    return !running || running->ended();
}

}  // namespace

app::Game* web::game() {
    return ended() ? nullptr : running;
}

void web::queueClockReadings(const std::vector<int>& readings) {
    queuedReadings.insert(queuedReadings.end(), readings.begin(), readings.end());
}

extern "C" {

// Starts the game; clockMs >= 0 fixes its clock. False when it stopped at
// start-up (a sound file missing: its error was shown).
// Whether the program has ended (or not started): a watched recording's
// end (web/recording.js).
EMSCRIPTEN_KEEPALIVE int km_ended() {
    return ended();
}
EMSCRIPTEN_KEEPALIVE int km_start(int clockMs) {
    pageClock = std::make_unique<PageClock>(clockMs);
    platform::os::setClock(pageClock.get());
    frontend = new PageFrontend;
    running = new app::Game(*frontend);
    frontend->attach(*running);
    frontend->holdDrawing(true);
    web::recordingBegins();
    const auto error = running->start();
    web::recordingStarted(error ? nullptr : running);
    frontend->holdDrawing(false);
    if (error) {
        // As on the desktop, the program has ended and only its error shows:
        // not the first labyrinth behind it, nor its music.
        frontend->endProgram();
        frontend->showError(*error);
        return 0;
    }
    // The timers run as the game has them from its start.
    for (std::size_t timer = 0; timer < app::kTimers; ++timer)
        jsTimer(int(timer), running->timerEnabled(static_cast<app::Timer>(timer)));
    frontend->playfieldChanged(running->playfield().rect());
    frontend->moveHero(running->heroLeft(), running->heroTop());
    for (int panel = 0; panel < game::kPanels; ++panel)
        frontend->setPanel(panel, running->panel(panel));
    running->mainWindowShown();
    return 1;
}

// A key to the window that holds the keyboard (mods: app::kShift ...).
EMSCRIPTEN_KEEPALIVE void km_key(int key, unsigned mods) {
    const auto k = valid<app::Key>(key, kKeys);
    if (ended() || !k) return;
    mods &= app::kShift | app::kCtrl | app::kAlt | app::kKeypad;
    running->key(running->keyboardWindow(), *k, mods);
}
EMSCRIPTEN_KEEPALIVE void km_command(int command) {
    const auto c = valid<app::Command>(command, app::kCommands);
    if (!ended() && c) running->command(*c);
}
EMSCRIPTEN_KEEPALIVE void km_press(int window, int button) {
    const auto w = valid<app::Window>(window, app::kWindows);
    if (!ended() && w && validButton(*w, button)) running->press(*w, button);
}
// The player clicked a window: it takes the keyboard, as a window system
// gives it to the window clicked.
EMSCRIPTEN_KEEPALIVE void km_activate(int window) {
    const auto w = valid<app::Window>(window, app::kWindows);
    if (!ended() && w) running->windowActivated(*w);
}
// The mouse went down on a button: it takes the focus, before its press.
EMSCRIPTEN_KEEPALIVE void km_focus(int window, int button) {
    const auto w = valid<app::Window>(window, app::kWindows);
    if (ended() || !w || !validButton(*w, button)) return;
    running->buttonFocused(*w, button);
    frontend->focusButton(*w, running->focusedButton(*w));
}
EMSCRIPTEN_KEEPALIVE void km_close(int window) {
    const auto w = valid<app::Window>(window, app::kWindows);
    if (!ended() && w) running->closeRequest(*w);
}
// A click at (x, y) of the main window's client area.
EMSCRIPTEN_KEEPALIVE void km_click(int x, int y) {
    if (!ended()) running->clickAt(x, y);
}
EMSCRIPTEN_KEEPALIVE void km_tick(int timer) {
    const auto t = valid<app::Timer>(timer, app::kTimers);
    if (!ended() && t) running->tick(*t);
}
EMSCRIPTEN_KEEPALIVE int km_keyboard_window() {
    return running ? int(running->keyboardWindow()) : 0;
}
// The replay's state block, as the desktop's driver prints it.
EMSCRIPTEN_KEEPALIVE const char* km_dump() {
    text = running ? running->dump() : std::string();
    return text.c_str();
}
// The hero's picture, 16 x 16 RGBA.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* km_hero() {
    return gfx::hero().bytes();
}
// The window layouts and menus (JSON, built once).
EMSCRIPTEN_KEEPALIVE const char* km_layout() {
    static const std::string json = layoutJson();
    return json.c_str();
}
// A control's picture (app::layout::Picture), RGBA, and its size; none: null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* km_picture(int picture) {
    const gfx::Image* image = picturePixels(picture);
    return image ? image->bytes() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int km_picture_width(int picture) {
    const gfx::Image* image = picturePixels(picture);
    return image ? image->width() : 0;
}
EMSCRIPTEN_KEEPALIVE int km_picture_height(int picture) {
    const gfx::Image* image = picturePixels(picture);
    return image ? image->height() : 0;
}
// Whether a menu item's switch is on.
EMSCRIPTEN_KEEPALIVE int km_checked(int command) {
    const auto c = valid<app::Command>(command, app::kCommands);
    return running && c && running->checked(*c);
}
}
