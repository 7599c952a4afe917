// The rule check that sleeps while nothing happens plays the same games as
// the one that polls every millisecond: the same scripts, played through the
// real event loop with the real timers both ways, leave the same state and
// the same sounds and messages after every step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/trace.h"
#include "ui/Unit1.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/gaov.h"
#include "ui/picture.h"
#include "ui/winn1.h"

namespace {

platform::VirtualClock virtualClock;
std::string events;  // traced since the last snapshot

// One step a line: "new MS" (F2 with that clock reading), "ok MS" ("OK,
// I'll play" in the victory window), or a key: up down left right space.
// Clock 1000: the key at (13, 21), a wall pair at (12, 29)-(12, 30).
// Clock 33448: the pistol at (17, 24), walls above the hero in column 25.
const char* const kScript = R"(new 1000
up up up up up up left left up left left left left left left
left up left up left left left up left left up left up up up up left up up up up
ok 1000
up up up up up up up
up up up up up up up
new 33448
space up up up left left left left left
space space space space space)";

std::vector<std::string> steps() {
    std::vector<std::string> all;
    std::istringstream in(kScript);
    for (std::string word; in >> word;) {
        if (word == "new" || word == "ok") {
            std::string ms;
            in >> ms;
            word += ' ' + ms;
        }
        all.push_back(word);
    }
    return all;
}

std::string snapshot() {
    std::ostringstream s;
    s << game::fieldText() << "hero " << game::heroRow << ',' << game::heroCol << " at "
      << Form1->hero->x() << ',' << Form1->hero->y() << " shown " << !Form1->hero->isHidden()
      << "\ntrials " << game::trials << " bullets " << int(game::bullets) << " key "
      << int(game::haveKey) << " pistol " << int(game::havePistol) << " bulletRow "
      << int(game::bulletRow) << " flying " << Form1->Timer2.enabled() << '\n';
    for (int i = 0; i < 5; ++i)
        s << "panel" << i << ' ' << Form1->panelText(i).toStdString() << '\n';
    s << "main " << Form1->isEnabled() << " form2 " << form2->isVisible() << " gover "
      << gover->isVisible() << '\n'
      << events;
    events.clear();
    return s.str();
}

// Lets the event loop run until the bullet has landed and a rule check has
// come after everything the step set off.
void settle() {
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->Timer2.enabled(); }, 5000));
    const auto before = Form1->Timer1.ticks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form1->Timer1.ticks() > before; }, 5000))
        << "no rule check after the step";
    QTest::qWait(5);
}

void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : Form1, key);
}

void run(const std::string& step) {
    if (step.rfind("new ", 0) == 0 || step.rfind("ok ", 0) == 0) {
        virtualClock.queueReadings({std::stoi(step.substr(step.find(' ') + 1))});
        if (step[0] == 'n')
            press(Qt::Key_F2);
        else
            form2->Button1->click();
        return;
    }
    const std::pair<const char*, Qt::Key> keys[] = {{"up", Qt::Key_Up},
                                                    {"down", Qt::Key_Down},
                                                    {"left", Qt::Key_Left},
                                                    {"right", Qt::Key_Right},
                                                    {"space", Qt::Key_Space}};
    for (const auto& [name, key] : keys)
        if (step == name) press(key);
}

std::vector<std::string> play(bool wake) {
    Form1->Timer1.setWakeOnEvents(wake);
    settle();
    events.clear();
    std::vector<std::string> states;
    for (const std::string& step : steps()) {
        run(step);
        settle();
        if (::testing::Test::HasFatalFailure()) break;
        states.push_back(step + '\n' + snapshot());
    }
    return states;
}

class RuleCheckWake : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QApplication::setQuitOnLastWindowClosed(false);
        fonts::load();
        QApplication::setFont(fonts::msSansSerif(11));
        platform::setClock(&virtualClock);
        platform::audio::startVirtual();
        virtualClock.setOnAdvance([](std::int64_t ms) { platform::audio::advanceVirtual(ms); });
        app::setBoxesPrinted(true);
        platform::setTraceSink([](std::string_view event) {
            events += event;
            events += '\n';
        });
        ASSERT_TRUE(app::createWindows()) << "run from the source tree, where snd/ is";
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
};

TEST_F(RuleCheckWake, playsTheSameGamesAsPollingEveryMillisecond) {
    const std::vector<std::string> polled = play(false);
    const std::vector<std::string> woken = play(true);
    ASSERT_EQ(polled.size(), woken.size());
    for (std::size_t i = 0; i < polled.size(); ++i)
        ASSERT_EQ(polled[i], woken[i]) << "after step " << i + 1;

    // The script reaches what the rule check finds: the key, the win, the
    // deaths, the pistol.
    std::string all;
    for (const std::string& state : woken) all += state;
    for (const char* seen : {"sound collect1", "victory play", "sound exploder",
                             "Additional trials: 1", "sound collect", "Pistol: empty."})
        EXPECT_NE(all.find(seen), std::string::npos) << seen;
}

TEST_F(RuleCheckWake, sleepsWhileNothingHappensAndPollsWhenSwitchedBack) {
    Form1->Timer1.setWakeOnEvents(true);
    settle();
    auto before = Form1->Timer1.ticks();
    QTest::qWait(300);
    // At most the ticks after the music loop's once a second.
    EXPECT_LE(Form1->Timer1.ticks() - before, 3u);

    Form1->Timer1.setWakeOnEvents(false);
    before = Form1->Timer1.ticks();
    QTest::qWait(300);
    EXPECT_GE(Form1->Timer1.ticks() - before, 10u);
    Form1->Timer1.setWakeOnEvents(true);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
