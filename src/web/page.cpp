// The browser edition's front end: the application core in WebAssembly, the
// page (web/kestrel-mazes.js) as its view. The game decides; the page shows
// what it is told through the calls below and hands back its input through
// the exported km_* functions. Waits (a message box, the death pause) yield
// to the browser and go on when it calls back (Asyncify).

#include "web/page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/frontend.h"
#include "app/game.h"
#include "app/layout.h"
#include "game/state.h"
#include "gfx/tiles.h"
#include "platform/os/clock.h"
#include "sound/effects.h"
#include "sound/players.h"

namespace {

// clang-format off
EM_JS(void, jsShowWindow, (int window, int shown), { kestrel.ui.showWindow(window, shown); });
EM_JS(void, jsMainWindowForward, (), { kestrel.ui.mainWindowForward(); });
EM_JS(void, jsMainEnabled, (int enabled), { kestrel.ui.setMainEnabled(enabled); });
EM_JS(void, jsFocusButton, (int window, int button), { kestrel.ui.focusButton(window, button); });
EM_JS(void, jsSetPanel, (int panel, const char* text, int length), {
    kestrel.ui.setPanel(panel, UTF8ToString(text, length));
});
EM_JS(void, jsPlayfield, (const std::uint8_t* bytes, int width, int height, int x, int y, int w, int h), {
    kestrel.ui.playfield(HEAPU8.subarray(bytes, bytes + width * height * 4), width, height, x, y, w, h);
});
EM_JS(void, jsHero, (int left, int top, int visible), { kestrel.ui.hero(left, top, visible); });
EM_JS(void, jsChecked, (int command, int checked), { kestrel.ui.setChecked(command, checked); });
EM_JS(void, jsTimer, (int timer, int enabled), { kestrel.ui.setTimer(timer, enabled); });
EM_JS(void, jsBox, (int error, const char* text, int length), {
    kestrel.ui.box(error, UTF8ToString(text, length));
});
EM_JS(int, jsBoxOpen, (), { return kestrel.ui.boxOpen(); });
EM_JS(void, jsEnd, (), { kestrel.ui.end(); });
EM_JS(int, jsSound, (const char* player, const char* op, const char* file), {
    return kestrel.sound.command(UTF8ToString(player), UTF8ToString(op), UTF8ToString(file));
});
EM_JS(double, jsMusicAt, (), { return kestrel.sound.musicAt(); });
EM_JS(double, jsDateNow, (), { return Date.now(); });
EM_JS(void, jsBlocked, (int blocked), { kestrel.blocked = !!blocked; });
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
    jsBlocked(1);
    while (!done() && emscripten_get_now() < until)
        emscripten_sleep(
            static_cast<unsigned>(std::min(5.0, std::max(0.0, until - emscripten_get_now()))));
    jsBlocked(0);
    --yielding;
}

// The page's clock: the one the page was given (a test's, a recorded
// game's), else the real one; its sleeps let the browser run meanwhile.
class PageClock final : public platform::os::Clock {
public:
    explicit PageClock(int fixedMs) : fixedMs_(fixedMs) {}
    int msSinceMidnightUtc() override {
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

// The seven players as the page plays them through its own audio: the
// effects and the victory tune by name, the music as one piece with a
// position (the page keeps the sounds; here only what the game asks).
class PagePlayers final : public sound::Players {
public:
    bool openAtStartUp(std::size_t entry, std::string& error) override {
        const std::string file(sound::kEffectFiles[entry].file);
        if (run(entry, "open")) return true;
        error = "Cannot open the sound file \"" + file + "\".";
        return false;
    }
    void startEffect(std::size_t effect) override { run(effect, "play"); }
    void waitWhileEffectPlays(std::size_t effect) override {
        // Bounded, as on the desktop: a sound that never ends cannot hang the game.
        blockingWait(10'000, [effect] { return !run(effect, "playing"); });
    }

    void chooseMusic(int number) override { music_ = "snd\\" + std::to_string(number) + ".mid"; }
    bool openMusic(std::string& error) override {
        stopped_ = false;
        if (jsSound("music", "open", music_.c_str())) return true;
        error = "Cannot open the sound file \"" + music_ + "\".";
        return false;
    }
    void playMusic() override {
        stopped_ = false;
        jsSound("music", "play", "");
    }
    void stopMusic() override {
        jsSound("music", "stop", "");
        stopped_ = true;
    }
    void musicSwitched(bool musicOn) override {
        if (musicOn) stopped_ = false;
        jsSound("music", musicOn ? "resume" : "pause", "");
    }
    void musicLoop(bool musicOn) override {
        // A piece that has played to its end starts again; one stopped at a
        // win, or that never opened, stays quiet.
        if (!musicOn || stopped_ || !jsSound("music", "open?", "")) return;
        if (jsMusicAt() >= 1.0) {
            jsSound("music", "rewind", "");
            jsSound("music", "play", "");
        }
    }
    std::string musicFile() const override { return music_; }
    bool musicPlaying() const override { return jsSound("music", "playing", ""); }

    void victoryShown(bool musicOn) override {
        run(sound::kVictoryTune, "rewind");
        if (musicOn) run(sound::kVictoryTune, "play");
    }
    void victoryHidden() override { run(sound::kVictoryTune, "stop"); }

private:
    static int run(std::size_t entry, const char* op) {
        const sound::EffectFile& e = sound::kEffectFiles[entry];
        const std::string player(e.player), file(e.file);
        return jsSound(player.c_str(), op, file.c_str());
    }

    std::string music_;
    bool stopped_ = false;
};

class PageFrontend final : public app::Frontend {
public:
    void attach(app::Game& game) { game_ = &game; }

    sound::Players& players() override { return players_; }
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
    void bindCommandKeys() override {}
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
        if (yielding > 0) return;  // cannot wait here: the box stays up by itself
        ++yielding;
        while (jsBoxOpen()) emscripten_sleep(10);
        --yielding;
    }

    app::Game* game_ = nullptr;
    PagePlayers players_;
    bool holdDrawing_ = false;
};

// The window layouts as JSON for the page, which builds the secondary
// windows and the menu bar from them.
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
    out += "{\"face\":" + std::to_string(int(f.face)) + ",\"pixels\":" + std::to_string(f.pixels) +
           ",\"bold\":" + (f.bold ? "true" : "false") + '}';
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

std::string layoutJson() {
    namespace layout = app::layout;
    std::string out = "{\"windows\":[";
    for (const layout::Window& w : layout::kWindowLayouts) {
        if (&w != &layout::kWindowLayouts.front()) out += ',';
        out += "{\"name\":";
        quote(out, app::name(w.which));
        out += ",\"caption\":";
        quote(out, w.caption);
        out += ",\"client\":[" + std::to_string(w.client.width) + ',' +
               std::to_string(w.client.height) + "],\"frame\":" + std::to_string(int(w.frame)) +
               ",\"staysOnTop\":" + (w.staysOnTop ? "true" : "false") + ",\"background\":";
        colour(out, w.background);
        out += ",\"text\":";
        colour(out, w.text);
        out += ",\"controls\":[";
        bool first = true;
        for (const layout::Control& c : w.controls) {
            if (!first) out += ',';
            first = false;
            out += "{\"kind\":" + std::to_string(int(c.kind)) + ",\"name\":";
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
    out += "],\"menus\":[";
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
                   ",\"shortcut\":" + (i.shortcut ? std::to_string(int(*i.shortcut)) : "null") +
                   ",\"checkable\":" + (i.checkable ? "true" : "false") + '}';
        }
        out += "]}";
    }
    out += "],\"statusFont\":";
    font(out, layout::kStatusBarFont);
    out += ",\"panels\":[";
    for (const layout::Panel& p : layout::kPanels) {
        if (out.back() != '[') out += ',';
        out += "{\"width\":" + std::to_string(p.width) +
               ",\"centre\":" + (p.align == layout::Panel::Align::centre ? "true" : "false") + '}';
    }
    out += ']';
    out += '}';
    return out;
}

// The pixels of a picture a control shows.
const gfx::Image* picturePixels(int picture) {
    const auto make = app::layout::pictureMaker(static_cast<app::layout::Picture>(picture));
    return make ? &make() : nullptr;
}

std::unique_ptr<PageClock> pageClock;
PageFrontend* frontend = nullptr;
app::Game* running = nullptr;
std::string text;  // what km_dump and km_panel hand the page

}  // namespace

app::Game* web::game() {
    return running && !running->ended() ? running : nullptr;
}

extern "C" {

// Starts the game; clockMs >= 0 fixes its clock. False when it stopped at
// start-up (a sound file missing: its error was shown).
EMSCRIPTEN_KEEPALIVE int km_start(int clockMs) {
    pageClock = std::make_unique<PageClock>(clockMs);
    platform::os::setClock(pageClock.get());
    frontend = new PageFrontend;
    running = new app::Game(*frontend);
    frontend->attach(*running);
    frontend->holdDrawing(true);
    const auto error = running->start();
    frontend->holdDrawing(false);
    if (error) {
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

EMSCRIPTEN_KEEPALIVE int km_ended() {
    return !running || running->ended();
}
// A key to the window that holds the keyboard (mods: app::kShift ...).
EMSCRIPTEN_KEEPALIVE void km_key(int key, unsigned mods) {
    if (!km_ended()) running->key(running->keyboardWindow(), static_cast<app::Key>(key), mods);
}
EMSCRIPTEN_KEEPALIVE void km_command(int command) {
    if (!km_ended()) running->command(static_cast<app::Command>(command));
}
EMSCRIPTEN_KEEPALIVE void km_press(int window, int button) {
    if (!km_ended()) running->press(static_cast<app::Window>(window), button);
}
// The player clicked a window: it takes the keyboard, as a window system
// gives it to the window clicked.
EMSCRIPTEN_KEEPALIVE void km_activate(int window) {
    if (!km_ended()) running->windowActivated(static_cast<app::Window>(window));
}
// The mouse went down on a button: it takes the focus, before its press.
EMSCRIPTEN_KEEPALIVE void km_focus(int window, int button) {
    if (km_ended()) return;
    const auto at = static_cast<app::Window>(window);
    running->buttonFocused(at, button);
    frontend->focusButton(at, running->focusedButton(at));
}
EMSCRIPTEN_KEEPALIVE void km_close(int window) {
    if (!km_ended()) running->closeRequest(static_cast<app::Window>(window));
}
// A click at (x, y) of the main window's client area.
EMSCRIPTEN_KEEPALIVE void km_click(int x, int y) {
    if (!km_ended()) running->clickAt(x, y);
}
EMSCRIPTEN_KEEPALIVE void km_tick(int timer) {
    if (!km_ended()) running->tick(static_cast<app::Timer>(timer));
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
// Where the playfield lies in the main window's client area.
EMSCRIPTEN_KEEPALIVE int km_field_left() {
    return game::kFieldLeft;
}
EMSCRIPTEN_KEEPALIVE int km_field_top() {
    return game::kFieldTop;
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
    return running && running->checked(static_cast<app::Command>(command));
}
}
