// The recorder's lines: their order, where the clock readings and the waits
// go, and that each is in the file as soon as it is written.

#include "ui/recorder.h"

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <fstream>
#include <iterator>

#include "app/replay_protocol.h"
#include "fixture.h"
#include "game/state.h"
#include "tools/replay/script.h"
#include "ui/controls/picture.h"
#include "ui/session.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/main_window.h"

namespace {

platform::os::VirtualClock& virtualClock() {
    return static_cast<platform::os::VirtualClock&>(platform::os::clock());
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The close box: the window system's close request to the native window.
void closeBox(QWidget* window) {
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window->windowHandle(), &event);
}

TEST(Recorder, writesWhatWasHandledInOrderWithItsClockReadingsAndTheTimeBetween) {
    std::vector<std::string> lines;
    platform::os::VirtualClock& clock = virtualClock();
    clock.queueReadings({1000});
    ui::Recorder recorder([&](std::string_view line) { lines.emplace_back(line); });
    recorder.beginStartUp();
    uiwindows::createWindows();
    ui::Session& session = uiwindows::session();
    recorder.started(&session);
    session.showMainWindow();
    MainWindow* main = session.windows().mainWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), main);
    QAction* sounds = main->command(app::Command::sounds);
    const ExitQuestion* exiter1 = session.windows().exitQuestion(app::Window::closeQuestion);

    clock.advance(40);
    session.windows().timer(app::Timer::rules).tick();
    sounds->trigger();
    clock.advance(5);
    QTest::keyClick(main, Qt::Key_Left);
    // A death with sounds off sleeps 1000 ms inside the tick: the replay's
    // own tick moves its clock by that, so no wait says it again.
    game::cellAt(game::state.heroRow - 1, game::state.heroCol) = game::cellWall;
    session.windows().timer(app::Timer::rules).tick();
    clock.advance(7);
    session.windows().timer(app::Timer::music).tick();
    clock.queueReadings({2000});
    QTest::keyClick(main, Qt::Key_F2);
    closeBox(main);
    EXPECT_TRUE(exiter1->isVisible());
    QTest::mouseClick(exiter1->noButton, Qt::LeftButton);
    QTest::mouseClick(main->playfield, Qt::LeftButton, {}, QPoint(20, 30));
    recorder.finish();
    sounds->trigger();  // no longer heard
    uiwindows::destroyWindows();
    game::state.soundOn = true;

    const std::vector<std::string> expected = {std::string(replay::kRecordingHeader),
                                               "clock 1000 1000",
                                               "start",
                                               "wait 40",
                                               "tick rules",
                                               "menu options.sounds",
                                               "wait 5",
                                               "key left",
                                               "tick rules",
                                               "wait 7",
                                               "tick music",
                                               "clock 2000 2000",
                                               "menu game.another",
                                               "close main",
                                               "press exiter1.BitBtn1",
                                               "click playfield 20 30",
                                               "dump"};
    std::string script;
    std::vector<std::string> written;
    for (const std::string& line : lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        script += line;
        written.push_back(line.substr(0, line.size() - 1));
    }
    EXPECT_EQ(written, expected);
    const replay::Script read = replay::readScript(script);
    EXPECT_FALSE(read.error) << read.error->line << ": " << read.error->reason;
    EXPECT_EQ(read.commands.size(), expected.size() - 1);
}

TEST(Recorder, eachLineIsInTheFileAsSoonAsItIsWritten) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("game.replay")).toStdString();
    std::ofstream(path) << "what was there before\n";
    std::string error;
    auto recorder = ui::Recorder::toFile(path, error);
    ASSERT_TRUE(recorder) << error;
    uiwindows::createWindows();
    recorder->started(&uiwindows::session());
    const std::string header = std::string(replay::kRecordingHeader) + '\n';
    EXPECT_EQ(readFile(path), header + "start\n");
    recorder->finish();
    EXPECT_EQ(readFile(path), header + "start\ndump\n");
    uiwindows::destroyWindows();

    EXPECT_FALSE(
        ui::Recorder::toFile(dir.filePath(QStringLiteral("no/such/folder")).toStdString(), error));
    EXPECT_EQ(error, "No such file or directory");
}

// The file is emptied and written only once the game has started: a start
// that fails leaves an existing recording as it was and makes no new file.
TEST(Recorder, aStartThatFailsLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const std::string kept = dir.filePath(QStringLiteral("kept.replay")).toStdString();
    const std::string made = dir.filePath(QStringLiteral("made.replay")).toStdString();
    std::ofstream(kept) << "a game played before\n";
    for (const std::string& path : {kept, made}) {
        std::string error;
        auto recorder = ui::Recorder::toFile(path, error);
        ASSERT_TRUE(recorder) << error;
        recorder->beginStartUp();
        recorder->started(nullptr);  // no display, or a sound file stopped it
        recorder.reset();
    }
    EXPECT_EQ(readFile(kept), "a game played before\n");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(made)));
}

// A full disk, as a limit on the file's size: the first line that cannot be
// written is said once on standard error, nothing more is written (the
// replay then refuses the line cut short), and the recording is incomplete.
TEST(Recorder, theFirstLineThatCannotBeWrittenIsSaidOnceAndEndsTheFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("game.replay")).toStdString();
    std::string error;
    auto recorder = ui::Recorder::toFile(path, error);
    ASSERT_TRUE(recorder) << error;
    // The game's own readings go before the recording's.
    uiwindows::createWindows();
    // A long first line: 150 clock readings before the start.
    recorder->beginStartUp();
    std::string lines = std::string(replay::kRecordingHeader) + "\nclock";
    for (int i = 0; i < 150; ++i)
        lines += " " + std::to_string(platform::os::clock().msSinceMidnightUtc());
    lines += "\nstart\n";

    // The limit holds for the file that catches standard error too.
    constexpr std::size_t kLimit = 250;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{rlim_t(kLimit), limit.rlim_max};
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    recorder->started(&uiwindows::session());
    const bool completeAfterStart = recorder->complete();
    recorder->finish();
    const std::string said = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    uiwindows::destroyWindows();

    EXPECT_FALSE(completeAfterStart);
    EXPECT_FALSE(recorder->complete());
    EXPECT_EQ(readFile(path), lines.substr(0, kLimit));
    EXPECT_EQ(said, "kestrel-mazes: cannot write " + path +
                        ": File too large; the recording stops here, the game plays on\n");
    const replay::Script cut = replay::readScript(readFile(path));
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->line, 2);
}

// A recording cut mid-line is refused where it is cut; a hand-written script
// may end without a newline.
TEST(Recorder, aRecordingWithoutItsLastNewlineIsRefused) {
    const std::string recording = std::string(replay::kRecordingHeader) + "\nstart\nwait 12";
    const replay::Script cut = replay::readScript(recording);
    ASSERT_TRUE(cut.error);
    EXPECT_EQ(cut.error->line, 3);
    EXPECT_FALSE(replay::readScript(recording + "\n").error);
    EXPECT_FALSE(replay::readScript("start\nwait 12").error);
}

}  // namespace
