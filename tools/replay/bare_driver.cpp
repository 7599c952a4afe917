#include "tools/replay/bare_driver.h"

#include <deque>
#include <string>

#include "app/frontend.h"
#include "app/game.h"
#include "app/replay_protocol.h"
#include "game/state.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"
#include "platform/os/clock.h"
#include "platform/os/trace.h"
#include "sound/media_players.h"

namespace replay {
namespace {

// Shows nothing: windows, panels and pictures live in the game itself, which
// the dump reads. Message boxes count as closed by their OK button at once,
// their texts printed as events.
class BareFrontend final : public app::Frontend {
public:
    sound::Players& players() override { return players_; }
    void showWindow(app::Window) override {}
    void hideWindow(app::Window) override {}
    void bringMainWindowForward() override {}
    void giveMainWindowTheKeyboard() override {}
    void setMainWindowEnabled(bool) override {}
    void focusButton(app::Window, int) override {}
    void setPanel(int, std::string_view) override {}
    void playfieldChanged(const gfx::Rect&) override {}
    void moveHero(int, int) override {}
    void setHeroVisible(bool) override {}
    void setChecked(app::Command, bool) override {}
    void setTimerEnabled(app::Timer, bool) override {}
    void repaintMainWindow() override {}
    void showMessage(std::string_view text) override { box("message ", text); }
    void showError(std::string_view text) override { box("error ", text); }
    void endProgram() override { platform::audio::MediaPlayer::closeAll(); }

private:
    static void box(std::string_view event, std::string_view text) {
        platform::os::trace(std::string(event) + std::string(text));
    }

    sound::MediaPlayers players_;
};

}  // namespace

int runBare(const std::vector<Command>& commands, std::ostream& out) {
    // Virtual time: the clock reads what the script gives and moves only on
    // sleeps, waits and `wait`; the silent output follows it.
    platform::os::VirtualClock clock;
    platform::os::setClock(&clock);
    platform::audio::startVirtual();
    clock.setOnAdvance([](std::int64_t ms) { platform::audio::advanceVirtual(ms); });
    platform::os::setTraceSink([&out](std::string_view event) { out << event << '\n'; });

    BareFrontend frontend;
    app::Game game(frontend);
    bool startUpStopped = false;
    for (const Command& command : commands) {
        switch (command.verb) {
            case Verb::clock:
                clock.queueReadings(std::deque<int>(command.numbers.begin(), command.numbers.end()));
                continue;
            case Verb::start:
                if (const auto error = game.start()) {
                    frontend.showError(*error);
                    startUpStopped = true;
                } else {
                    game.mainWindowShown();
                }
                continue;
            case Verb::dump:
                out << game.dump();
                continue;
            default:
                break;
        }
        if (game.ended()) continue;
        switch (command.verb) {
            case Verb::key:
                game.key(game.keyboardWindow(), *keyNamed(command.name), command.modifiers);
                break;
            case Verb::tick:
                for (int i = 0; i < command.numbers[0] && !game.ended(); ++i)
                    game.tick(*timerNamed(command.name));
                break;
            case Verb::wait:
                clock.advance(command.numbers[0]);
                break;
            case Verb::menu:
                game.command(*menuCommandNamed(command.name));
                break;
            case Verb::close:
                game.closeRequest(*windowNamed(command.name));
                break;
            case Verb::press: {
                const auto [window, button] = *buttonNamed(command.name);
                game.press(window, button);
                break;
            }
            case Verb::click:
                // As a mouse would: on the hero's middle, or at a pixel of
                // the playfield picture (the hero may lie over it).
                if (command.name == "hero")
                    game.clickAt(game.heroLeft() + game::kCellSize / 2 - 1,
                                 game.heroTop() + game::kCellSize / 2 - 1);
                else
                    game.clickAt(game::kFieldLeft + command.numbers[0],
                                 game::kFieldTop + command.numbers[1]);
                break;
            default:
                break;
        }
    }
    out.flush();
    platform::os::setTraceSink(nullptr);
    platform::audio::shutdown();
    platform::os::setClock(nullptr);
    return startUpStopped ? 1 : 0;
}

}  // namespace replay
