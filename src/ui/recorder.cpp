#include "ui/recorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/replay_protocol.h"
#include "ui/controls/picture.h"
#include "ui/session.h"
#include "ui/windows/main_window.h"

namespace ui {
// Passes everything to the clock it stands in for, and notes the readings
// (for the next line's `clock`) and the sleeps (time the replay moves itself).
class Recorder::Clock : public platform::os::Clock {
public:
    Clock(Recorder& recorder, platform::os::Clock& wrapped)
        : recorder_(recorder), wrapped_(wrapped) {}
    int msSinceMidnightUtc() override {
        const int reading = wrapped_.msSinceMidnightUtc();
        recorder_.readings_.push_back(reading);
        return reading;
    }
    std::int64_t nowMs() override { return wrapped_.nowMs(); }
    void sleep(int ms) override {
        wrapped_.sleep(ms);
        recorder_.replayed_ += ms;
    }

private:
    Recorder& recorder_;
    platform::os::Clock& wrapped_;
};

// What the game tells of its input: a command after it ran (so that the
// clock readings of a new game go before it), a button after its handler,
// a tick before its handler.
class Recorder::GameInput : public app::Game::Observer {
public:
    explicit GameInput(Recorder& recorder) : recorder_(recorder) {}

    void commandRan(app::Command command) override {
        // The hidden commands answer to keys only: they are written as the key.
        constexpr std::pair<app::Command, std::string_view> kKeys[] = {
            {app::Command::up, "up"},
            {app::Command::down, "down"},
            {app::Command::left, "left"},
            {app::Command::right, "right"},
            {app::Command::fire, "space"}};
        for (const auto& [hidden, key] : kKeys)
            if (hidden == command) return recorder_.command("key " + std::string(key));
        for (const replay::MenuItem& item : replay::kMenuItems)
            if (item.command == app::name(command))
                return recorder_.command("menu " + std::string(item.item));
    }

    void buttonPressed(app::Window window, int button, bool byEscape) override {
        if (byEscape) return recorder_.command("key escape");
        recorder_.command("press " + std::string(app::name(window)) + '.' +
                          std::string(app::buttons(window).names[std::size_t(button)]));
    }

    void ticking(app::Timer timer) override {
        recorder_.command("tick " + std::string(replay::kTimers[std::size_t(timer)]));
    }

private:
    Recorder& recorder_;
};

// The input only the windows tell of: closes by the window system and clicks
// on the playfield and the hero.
class Recorder::Input : public QObject {
public:
    Input(Recorder& recorder, QtFrontend& windows) : recorder_(recorder), windows_(windows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (delivering_) return false;
        // Only a close from the window system reaches the window as a
        // spontaneous event; a window closing itself (close()) does not.
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) {
            const std::string name = windowName(static_cast<QWidget*>(watched));
            if (name.empty()) return false;
            // A close may start a new game, whose clock reading goes before
            // the line: the close is handled here first, then written.
            delivering_ = true;
            QCoreApplication::sendEvent(watched, event);
            delivering_ = false;
            recorder_.command("close " + name);
            return true;
        }
        MainWindow* main = windows_.mainWindow();
        if (event->type() == QEvent::MouseButtonRelease && main &&
            (watched == main->playfield || watched == main->hero)) {
            // Written before it is handled: the joke's message box waits for
            // the player while the timers go on.
            auto* picture = static_cast<QWidget*>(watched);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() != Qt::LeftButton || !picture->rect().contains(at) ||
                !picture->isEnabled())
                return false;
            if (watched == main->hero)
                recorder_.command("click hero");
            else
                recorder_.command("click playfield " + std::to_string(at.x()) + ' ' +
                                  std::to_string(at.y()));
        }
        return false;
    }

private:
    std::string windowName(const QWidget* window) const {
        if (window == windows_.mainWindow()) return std::string(replay::kMainWindow);
        for (app::Window which : app::kSecondaryWindows)
            if (window == windows_.window(which)) return std::string(app::name(which));
        return {};
    }

    Recorder& recorder_;
    QtFrontend& windows_;
    bool delivering_ = false;
};

// The recording's file. Lines are held until the game has started, then the
// file is emptied and written, one line at a time.
class Recorder::File {
public:
    bool open(const std::string& path, std::string& error) {
        const QString name = QString::fromLocal8Bit(path.c_str());
        const QFileInfo info(name);
        // Checked before opening: opening a FIFO to write waits for a reader.
        if (info.exists() && !info.isFile()) {
            error = info.isDir() ? "it is a folder, not a file" : "it is not a regular file";
            return false;
        }
        made_ = !info.exists();
        file_.setFileName(name);
        // Append keeps what is there; unbuffered, each line goes straight to
        // the system, so a crash or a kill keeps every line written so far.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            error = file_.errorString().toStdString();
            return false;
        }
        return true;
    }

    void write(std::string_view line) {
        if (failed_ || dropped_) return;
        if (!started_) {
            held_ += line;
            return;
        }
        // A write cut short (the disk just filled up) is tried again, and
        // that try tells why.
        while (!line.empty()) {
            const qint64 written = file_.write(line.data(), qint64(line.size()));
            if (written <= 0) return fail();
            line.remove_prefix(std::size_t(written));
        }
    }

    void start() {
        started_ = true;
        if (!file_.resize(0)) return fail();
        std::string held;
        held.swap(held_);
        write(held);
    }

    void drop() {
        dropped_ = true;
        file_.close();
        if (made_) file_.remove();
    }

    bool complete() const { return !failed_; }

private:
    void fail() {
        failed_ = true;
        std::fprintf(stderr,
                     "kestrel-mazes: cannot write %s: %s; the recording stops here, the game "
                     "plays on\n",
                     qPrintable(file_.fileName()), qPrintable(file_.errorString()));
    }

    QFile file_;
    std::string held_;
    bool made_ = false, started_ = false, failed_ = false, dropped_ = false;
};

std::unique_ptr<Recorder> Recorder::toFile(const std::string& path, std::string& error) {
    auto file = std::make_shared<File>();
    if (!file->open(path, error)) return nullptr;
    auto recorder =
        std::make_unique<Recorder>([file](std::string_view line) { file->write(line); });
    recorder->file_ = file;
    return recorder;
}

Recorder::Recorder(Writer writer) : write_(std::move(writer)) {
    write(std::string(replay::kRecordingHeader));
}

bool Recorder::complete() const {
    return !file_ || file_->complete();
}

Recorder::~Recorder() {
    finish();
}

void Recorder::beginStartUp() {
    wrapped_ = &platform::os::clock();
    clock_ = std::make_unique<Clock>(*this, *wrapped_);
    platform::os::setClock(clock_.get());
}

void Recorder::started(Session* session) {
    if (!session) {
        dropped_ = true;
        if (file_) file_->drop();
        finish();
        return;
    }
    command("start");
    if (file_) file_->start();
    origin_ = wrapped_ ? wrapped_->nowMs() : 0;
    started_ = true;
    if (!qApp) return;
    session_ = session;
    // Every window is watched from here on: the windows the start-up would
    // make later are made now.
    session->windows().makeLateWindows();
    gameInput_ = std::make_unique<GameInput>(*this);
    session->game().setObserver(gameInput_.get());
    input_ = std::make_unique<Input>(*this, session->windows());
    qApp->installEventFilter(input_.get());
}

void Recorder::finish() {
    if (finished_) return;
    finished_ = true;
    command("dump");
    if (session_) session_->game().setObserver(nullptr);
    session_ = nullptr;
    if (clock_ && &platform::os::clock() == clock_.get()) platform::os::setClock(wrapped_);
    if (input_ && qApp) qApp->removeEventFilter(input_.get());
    input_.reset();
}

// The time since the last line goes first, as far as the replay's clock has
// not moved by itself (the death pause, the wait for the death sound), then
// the clock readings the command took, then the command.
void Recorder::command(const std::string& line) {
    if (started_ && wrapped_) {
        // A script's wait is at most 1e9 ms; an idle of weeks takes more lines.
        constexpr std::int64_t kLongest = 1'000'000'000;
        for (std::int64_t wait = wrapped_->nowMs() - origin_ - replayed_; wait > 0;
             wait -= kLongest) {
            write("wait " + std::to_string(std::min(wait, kLongest)));
            replayed_ += std::min(wait, kLongest);
        }
    }
    if (!readings_.empty()) {
        std::string clock = "clock";
        for (int reading : readings_) clock += ' ' + std::to_string(reading);
        readings_.clear();
        write(clock);
    }
    write(line);
}

void Recorder::write(const std::string& line) {
    if (dropped_) return;
    write_(line + '\n');
}

}  // namespace ui
