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
#include "ui/flows.h"
#include "ui/gamepad_keys.h"
#include "ui/windows/about_box.h"
#include "ui/windows/close_question.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rules_window.h"
#include "ui/windows/victory_window.h"

namespace app {
namespace {

// What the main window does not need to show waits until it has first been
// painted: the secondary windows after form2 and the icon, unless a key, a
// lost game or the close box asks for one sooner.
void finishStartUp() {
    if (Form1) flows::makeLateWindowsInTurns();
}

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
    explicit AfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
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
        finishStartUp();
        deleteLater();
    }

    QWidget* window_;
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
    if (virtualClock_) {
        platform::os::setClock(nullptr);
        return;
    }
    platform::audio::shutdown();
}

bool Session::createWindows(MissingSound missing) {
    const bool stops = missing == MissingSound::endsStartUp;
    // Form1 first: its creation runs the first new game, music included.
    Form1 = new TForm1;
    if (!Form1->loadError().empty()) {
        if (stops) {
            stopStartUp(QString::fromStdString(Form1->loadError()));
            return false;
        }
        Form1->FormCreate(Form1);
    }
    form2 = new Tform2;
    if (!form2->loadError().empty() && stops) {
        stopStartUp(QString::fromStdString(form2->loadError()));
        return false;
    }
    // In virtual time every window is there from the start, as a replayed
    // script may look at any of them before the main window is shown.
    if (virtualClock_) flows::makeLateWindows();
    return true;
}

void Session::showMainWindow() {
    if (virtualClock_) {
        Form1->show();
        Form1->activateWindow();
        finishStartUp();
        return;
    }
    Form1->adjustSize();
    placeWindow(Form1);
    new AfterFirstPaint(Form1);
    Form1->show();
}

void Session::destroyWindows() {
    for (QWidget* window :
         {static_cast<QWidget*>(form2), static_cast<QWidget*>(gover), static_cast<QWidget*>(exiter),
          static_cast<QWidget*>(exiter1), static_cast<QWidget*>(aboutbox1),
          static_cast<QWidget*>(rules), static_cast<QWidget*>(Form1)})
        delete window;
    form2 = nullptr;
    gover = nullptr;
    exiter = nullptr;
    exiter1 = nullptr;
    aboutbox1 = nullptr;
    rules = nullptr;
    Form1 = nullptr;
}

}  // namespace app
