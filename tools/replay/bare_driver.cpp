/*
 * Plays a parsed script against the game core under a virtual clock, writing trace events and
 * dumps to one stream. runBare handles clock, start and dump itself; the remaining commands go to
 * act, with the clock moved first for a wait. The clock, the virtual audio and the trace sink are
 * installed through global calls before the game is made, and taken down after the last command.
 * The front end reports only message and error boxes, as trace lines.
 */
#include "tools/replay/bare_driver.h"

#include <deque>
#include <string>

#include "app/frontend.h"
#include "app/game.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"
#include "platform/os/clock.h"
#include "platform/os/trace.h"
#include "sound/media_players.h"
#include "tools/replay/play.h"

namespace replay {
namespace {

// Shows nothing: windows, panels and pictures live in the game itself, which
// the dump reads. Message boxes count as closed by their OK button at once,
// their texts printed as events.
class BareFrontend final : public app::Frontend {
public:
    sound::Device& soundDevice() override { return players_; }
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

    // Declared before the game, which is given a reference to it. Locals are destroyed in reverse
    // order, so the front end and its players outlive the game.
    BareFrontend frontend;
    app::Game game(frontend);
    bool startUpStopped = false;
    for (const Command& command : commands) {
        switch (command.verb) {
            case Verb::clock:
                clock.queueReadings(
                    std::deque<int>(command.numbers.begin(), command.numbers.end()));
                continue;
            case Verb::start:
                // A failed start does not leave the loop: the error is printed as an event, later
                // commands still run, and the failure shows in the exit status.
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
        // Once the game has ended, input is dropped and waits no longer move the clock, but the
        // verbs handled above still work, so a script can dump the final state.
        if (game.ended()) continue;
        if (command.verb == Verb::wait) clock.advance(command.numbers[0]);
        act(game, command);
    }
    out.flush();
    // The sink captured out by reference and the clock is a local, so both are unhooked before
    // returning; left in place they would dangle.
    platform::os::setTraceSink(nullptr);
    platform::audio::shutdown();
    platform::os::setClock(nullptr);
    return startUpStopped ? 1 : 0;
}

}  // namespace replay
