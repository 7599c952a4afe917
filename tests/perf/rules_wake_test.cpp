// The rule check that sleeps while nothing happens plays the same games as
// the one that polls every millisecond: the same scripts, played through the
// real event loop with the real timers both ways, leave the same state and
// the same sounds and messages after every step, also where the hero passes
// by something within a few tens of milliseconds.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/state.h"
#include "ui/controls/picture.h"
#include "ui/session.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"

namespace {

std::unique_ptr<ui::Session> session;
std::string events;  // traced since the last snapshot

MainWindow* mainWindow() {
    return session->windows().mainWindow();
}
platform::os::Timer& ruleCheck() {
    return session->windows().timer(app::Timer::rules);
}
bool bulletFlying() {
    return session->windows().timer(app::Timer::bullet).enabled();
}
void switchSounds() {
    mainWindow()->command(app::Command::sounds)->trigger();
}

// Steps: "new MS" (F2 with that clock reading), "ok MS" ("OK, I'll play" in
// the victory window), or a key: up down left right space. "a+b" presses a,
// lets the event loop run for 75 ms and presses b: a step beside something
// the rule check acts on and a step away before the next one, which a check
// that comes late misses. Each line ends with what the game that polls shows
// after it ("" for nothing in particular).
struct Line {
    const char* steps;
    const char* shows;
};

// Clock 1000: a wall pair at (12, 29)-(12, 30), the key at (13, 21), the gate
// at (0, 12)-(0, 15). Clock 33448: the pistol at (17, 24), walls above the
// hero in column 25.
const Line kScript[] = {
    {"new 1000 up up up up up up", "hero 14,30"},
    {"up+down", "trials 2"},  // dies beside the wall above
    {"up up up up up up up", "hero 14,30"},
    {"up+down", "trials 1"},
    {"up up up up up up up left left left left left left left left", "hero 14,22"},
    {"left+right", "key 1"},  // takes the key above in passing
    {"down left left left left left left up left left left left up left up up up up right up "
     "up up up up up up",
     "hero 2,12"},
    {"up+down", "form2 1"},  // beside the gate: the win
    {"ok 1000", "trials 3"},
    {"up up up up up up up", "trials 2"},
    {"up up up up up up up", "trials 1"},
    {"new 33448 space up up up left left left left", "hero 17,26"},
    {"left+right", "pistol 1"},  // takes the pistol on the left in passing
    {"left space space space space space", "Pistol: empty."},
};

struct Step {
    std::string text;
    const char* shows;  // after the line's last step, else null
};

std::vector<Step> steps() {
    std::vector<Step> all;
    for (const Line& line : kScript) {
        std::istringstream in(line.steps);
        for (std::string word; in >> word;) {
            if (word == "new" || word == "ok") {
                std::string ms;
                in >> ms;
                word += ' ' + ms;
            }
            all.push_back({word, nullptr});
        }
        all.back().shows = line.shows;
    }
    return all;
}

std::string snapshot() {
    std::ostringstream s;
    s << game::fieldText() << "hero " << game::state.heroRow << ',' << game::state.heroCol << " at "
      << mainWindow()->hero->x() << ',' << mainWindow()->hero->y() << " shown "
      << !mainWindow()->hero->isHidden() << "\ntrials " << game::state.trials << " bullets "
      << int(game::state.bullets) << " key " << int(game::state.haveKey) << " pistol "
      << int(game::state.havePistol) << " bulletRow " << int(game::state.bulletRow) << " flying "
      << bulletFlying() << '\n';
    for (int i = 0; i < 5; ++i)
        s << "panel" << i << ' ' << mainWindow()->panelText(i).toStdString() << '\n';
    s << "main " << mainWindow()->isEnabled() << " form2 "
      << session->windows().victoryWindow()->isVisible() << " gover "
      << session->windows().gameOverWindow()->isVisible() << '\n'
      << events;
    events.clear();
    return s.str();
}

// Lets the event loop run until the bullet has landed and a rule check has
// come after everything the step set off.
void settle() {
    ASSERT_TRUE(QTest::qWaitFor([] { return !bulletFlying(); }, 5000));
    const auto before = ruleCheck().ticks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ruleCheck().ticks() > before; }, 5000))
        << "no rule check after the step";
    QTest::qWait(5);
}

void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : mainWindow(), key);
}

void pressKey(const std::string& name) {
    const std::pair<const char*, Qt::Key> keys[] = {{"up", Qt::Key_Up},
                                                    {"down", Qt::Key_Down},
                                                    {"left", Qt::Key_Left},
                                                    {"right", Qt::Key_Right},
                                                    {"space", Qt::Key_Space}};
    for (const auto& [key, code] : keys)
        if (name == key) return press(code);
    ADD_FAILURE() << "unknown key " << name;
}

// Runs the event loop for ms, however busy the machine: whatever timer is due
// by then gets its tick. Starts no timer of its own, whose ticks would wake
// the rule check.
void runEventLoopFor(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    } while (elapsed.elapsed() < ms);
    QCoreApplication::processEvents();
}

void run(const std::string& step) {
    if (step.rfind("new ", 0) == 0 || step.rfind("ok ", 0) == 0) {
        session->clock().queueReadings({std::stoi(step.substr(step.find(' ') + 1))});
        if (step[0] == 'n')
            press(Qt::Key_F2);
        else
            session->windows().victoryWindow()->playButton->click();
        return;
    }
    if (const auto plus = step.find('+'); plus != std::string::npos) {
        pressKey(step.substr(0, plus));
        runEventLoopFor(75);
        pressKey(step.substr(plus + 1));
        return;
    }
    pressKey(step);
}

// Plays the script, one snapshot a step. With expected (the same script
// played before), stops at the first step that differs from it.
std::vector<std::string> play(bool wake, bool sounds, const std::vector<std::string>* expected) {
    ruleCheck().setWakeOnEvents(wake);
    if (game::state.soundOn != sounds) switchSounds();
    settle();
    events.clear();
    std::vector<std::string> states;
    for (const Step& step : steps()) {
        run(step.text);
        settle();
        if (::testing::Test::HasFatalFailure()) break;
        states.push_back(step.text + '\n' + snapshot());
        if (expected) {
            const std::size_t i = states.size() - 1;
            if (i >= expected->size() || states[i] != (*expected)[i]) {
                ADD_FAILURE() << "after step " << i + 1 << ", " << step.text
                              << (i < expected->size() ? "\npolled:\n" + (*expected)[i] : "")
                              << "\nwoken:\n" + states[i];
                break;
            }
        } else if (step.shows) {
            EXPECT_NE(states.back().find(step.shows), std::string::npos)
                << "after " << step.text << ": " << step.shows << '\n'
                << states.back();
        }
    }
    return states;
}

class RuleCheckWake : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Virtual time with the real timers: what is measured is when they tick.
        session = ui::Session::virtualTime(
            [](std::string_view event) {
                events += event;
                events += '\n';
            },
            ui::Session::Timers::running);
        ASSERT_TRUE(session->createWindows()) << "run from the source tree, where snd/ is";
        session->showMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    }
    // While the application object still exists.
    static void TearDownTestSuite() { session.reset(); }
};

// Played both ways, with sounds on and off, step by step. A check that comes
// late (woken only by other timers, or started late) misses what the hero
// passes by: he survives a wall, leaves the key or the pistol, walks past the
// gate.
TEST_F(RuleCheckWake, playsTheSameGamesAsPollingEveryMillisecond) {
    for (const bool sounds : {true, false}) {
        SCOPED_TRACE(sounds ? "sounds on" : "sounds off");
        const std::vector<std::string> polled = play(false, sounds, nullptr);
        play(true, sounds, &polled);

        // The script reaches what the rule check finds: the key, the win, the
        // deaths, the pistol, and with sounds on their sounds.
        std::string all;
        for (const std::string& state : polled) all += state;
        for (const char* seen : {"victory play", "Additional trials: 1", "Pistol: empty."})
            EXPECT_NE(all.find(seen), std::string::npos) << seen;
        for (const char* heard : {"sound collect1", "sound exploder", "sound collect\n"})
            EXPECT_EQ(all.find(heard) != std::string::npos, sounds) << heard;
        EXPECT_EQ(all.find("sleep 1000") != std::string::npos, !sounds);
    }
    if (!game::state.soundOn) switchSounds();
}

TEST_F(RuleCheckWake, sleepsWhileNothingHappensAndPollsWhenSwitchedBack) {
    ruleCheck().setWakeOnEvents(true);
    settle();
    auto before = ruleCheck().ticks();
    QTest::qWait(300);
    // At most the ticks after the music loop's once a second.
    EXPECT_LE(ruleCheck().ticks() - before, 3u);

    ruleCheck().setWakeOnEvents(false);
    before = ruleCheck().ticks();
    QTest::qWait(300);
    EXPECT_GE(ruleCheck().ticks() - before, 10u);
    ruleCheck().setWakeOnEvents(true);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
