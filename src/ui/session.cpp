#include "ui/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <algorithm>

#include "platform/audio/audio_output.h"
#include "platform/os/timer.h"
#include "ui/app.h"
#include "ui/controls/fonts.h"
#include "ui/controls/kit.h"
#include "ui/controls/placement.h"
#include "ui/gamepad_keys.h"
#include "ui/windows/main_window.h"

namespace ui {
namespace {

// For measurements (bench/procbench): with KM_STALL_LOG=FILE, the longest
// time in ms the UI thread went without running a 1 ms timer over the two
// seconds from the end of the start-up, written to FILE.
void watchStalls() {
    const QString path = qEnvironmentVariable("KM_STALL_LOG");
    if (path.isEmpty()) return;
    auto* timer = new QTimer(qApp);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(1);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, path, clock, last = qint64(0), longest = qint64(0)]() mutable {
                         const qint64 now = clock.nsecsElapsed();
                         longest = std::max(longest, now - last);
                         last = now;
                         if (now < 2'000'000'000) return;
                         timer->stop();
                         timer->deleteLater();
                         QFile log(path);
                         if (log.open(QIODevice::WriteOnly))
                             log.write(QByteArray::number(double(longest) / 1e6, 'f', 2) + '\n');
                     });
    timer->start();
}

// In real time the start-up is finished once the main window has first been
// painted, so that the player sees the game first. So does the sound output:
// the sixty-odd libraries of SDL and FluidSynth and the soundfont load then.
// The first new game has opened and played the music by then; it sounds as
// soon as the output runs, a few tens of milliseconds later. Should the
// window never be painted (started minimised), all this happens after a
// second all the same.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, QtFrontend& windows)
        : QObject(window), window_(window), windows_(windows) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Queued: the paint and its flush to the screen come first.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [this] { finish(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void finish() {
        if (done_) return;
        done_ = true;
        window_->removeEventFilter(this);
        watchStalls();
        // Before the sound output's worker: SDL's start-up is not thread-safe.
        gamepad::watchControllers(window_);
        platform::audio::startDeviceInBackground();
        // What the main window does not need to show waits until it has
        // first been painted, unless a key or a lost game asks for it sooner.
        windows_.makeLateWindowsInTurns();
        deleteLater();
    }

    QWidget* window_;
    QtFrontend& windows_;
    bool done_ = false;
};

// What every session shares: every window lives to the end of the program,
// and the fonts the windows use.
void prepareApplication() {
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::load();
    QApplication::setFont(fonts::msSansSerif(11));
}

}  // namespace

std::unique_ptr<Session> Session::realTime() {
    std::unique_ptr<Session> session(new Session);
    // Before the first piece opens, with the first new game.
    platform::audio::renderMusicOnce();
    prepareApplication();
    return session;
}

std::unique_ptr<Session> Session::virtualTime(platform::os::TraceSink events, Timers timers) {
    std::unique_ptr<Session> session(new Session);
    // Before any timer is made.
    platform::os::Timer::setManual(timers == Timers::byHand);
    session->virtualClock_ = std::make_unique<platform::os::VirtualClock>();
    platform::os::setClock(session->virtualClock_.get());
    platform::audio::startVirtual();
    session->virtualClock_->setOnAdvance(
        [](std::int64_t ms) { platform::audio::advanceVirtual(ms); });
    setBoxesPrinted(true);
    if (events) platform::os::setTraceSink(std::move(events));
    prepareApplication();
    return session;
}

Session::~Session() {
    destroyWindows();
    if (virtualClock_) {
        platform::os::setClock(nullptr);
        return;
    }
    platform::audio::shutdown();
}

bool Session::createWindows(MissingSound missing) {
    frontend_ = std::make_unique<QtFrontend>(players_);
    game_ = std::make_unique<app::Game>(*frontend_);
    frontend_->attach(*game_);
    const auto error = game_->start(missing == MissingSound::endsStartUp
                                        ? app::Game::OnMissingSound::stop
                                        : app::Game::OnMissingSound::keepGoing);
    if (error) {
        stopStartUp(QString::fromStdString(*error));
        return false;
    }
    // In virtual time every window is there from the start, as a replayed
    // script may look at any of them before the main window is shown.
    if (virtualClock_) frontend_->makeLateWindows();
    return true;
}

void Session::showMainWindow() {
    MainWindow* main = frontend_->mainWindow();
    game_->mainWindowShown();
    if (virtualClock_) {
        main->show();
        main->activateWindow();
        frontend_->makeLateWindowsInTurns();
        return;
    }
    main->adjustSize();
    placeWindow(main);
    new AfterFirstPaint(main, *frontend_);
    main->show();
}

void Session::destroyWindows() {
    // The windows first: they tell the game of their last focus changes.
    frontend_.reset();
    game_.reset();
}

}  // namespace ui
