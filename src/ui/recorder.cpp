#include "ui/recorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QShortcut>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/os/timer.h"
#include "ui/controls/picture.h"
#include "ui/find.h"
#include "ui/flows.h"
#include "ui/replay_protocol.h"
#include "ui/windows/main_window.h"

namespace app {
namespace {

Recorder* active = nullptr;

// The hidden commands answer to keys only: they are recorded as the key.
struct KeyCommand {
    const char* command;
    const char* key;
};
constexpr KeyCommand kKeyCommands[] = {{"mmUp", "up"},
                                       {"mmDown", "down"},
                                       {"mmLeft", "left"},
                                       {"mmRight", "right"},
                                       {"mmFire", "space"}};

}  // namespace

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

// The input no signal tells of: closes by the window system and clicks on
// the playfield and the hero.
class Recorder::Input : public QObject {
public:
    explicit Input(Recorder& recorder) : recorder_(recorder) {}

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
        if (event->type() == QEvent::MouseButtonRelease && Form1 &&
            (watched == Form1->playfield || watched == Form1->hero)) {
            // Written before it is handled: the joke's message box waits for
            // the player while the timers go on.
            auto* picture = static_cast<QWidget*>(watched);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() != Qt::LeftButton || !picture->rect().contains(at) ||
                !picture->isEnabled())
                return false;
            if (watched == Form1->hero)
                recorder_.command("click hero");
            else
                recorder_.command("click playfield " + std::to_string(at.x()) + ' ' +
                                  std::to_string(at.y()));
        }
        return false;
    }

private:
    static std::string windowName(const QWidget* window) {
        if (window == Form1) return std::string(replay::kMainWindow);
        for (QWidget* secondary : ui::secondaryWindows())
            if (secondary == window) return secondary->objectName().toStdString();
        return {};
    }

    Recorder& recorder_;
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
    active = this;
    platform::os::Timer::setTickObserver(&Recorder::onTick);
}

void Recorder::started(bool windowsMade) {
    if (!windowsMade) {
        dropped_ = true;
        if (file_) file_->drop();
        finish();
        return;
    }
    command("start");
    if (file_) file_->start();
    origin_ = wrapped_ ? wrapped_->nowMs() : 0;
    started_ = true;
    if (!Form1 || !qApp) return;
    // Every button is watched from here on: the windows the start-up would
    // make later are made now.
    flows::makeLateWindows();
    input_ = std::make_unique<Input>(*this);
    for (const replay::MenuItem& item : replay::kMenuItems)
        if (QAction* action = ui::commandNamed(item.command))
            QObject::connect(action, &QAction::triggered, input_.get(),
                             [this, line = "menu " + std::string(item.item)] { command(line); });
    for (const KeyCommand& key : kKeyCommands)
        if (QAction* action = ui::commandNamed(key.command))
            QObject::connect(action, &QAction::triggered, input_.get(),
                             [this, line = "key " + std::string(key.key)] { command(line); });
    for (std::string_view button : replay::kButtons)
        if (QAbstractButton* b = ui::buttonNamed(button))
            QObject::connect(b, &QAbstractButton::clicked, input_.get(),
                             [this, line = "press " + std::string(button)] { command(line); });
    // Escape answers a window through a shortcut of its own.
    for (QWidget* window : ui::secondaryWindows())
        for (QShortcut* shortcut : window->findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(Qt::Key_Escape))
                QObject::connect(shortcut, &QShortcut::activated, input_.get(),
                                 [this] { command("key escape"); });
    qApp->installEventFilter(input_.get());
}

void Recorder::finish() {
    if (finished_) return;
    finished_ = true;
    command("dump");
    if (active == this) {
        active = nullptr;
        platform::os::Timer::setTickObserver(nullptr);
    }
    if (clock_ && &platform::os::clock() == clock_.get()) platform::os::setClock(wrapped_);
    if (input_ && qApp) qApp->removeEventFilter(input_.get());
    input_.reset();
}

void Recorder::onTick(const platform::os::Timer& timer) {
    if (!active || !Form1) return;
    // The timers of replay::kTimers, in its order.
    const platform::os::Timer* const timers[] = {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3};
    static_assert(std::size(timers) == replay::kTimers.size());
    const auto found = std::find(std::begin(timers), std::end(timers) - 1, &timer);
    active->command("tick " + std::string(replay::kTimers[std::size_t(found - timers)]));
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

}  // namespace app
