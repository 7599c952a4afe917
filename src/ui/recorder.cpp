#include "ui/recorder.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "ui/session.h"

namespace ui {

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

Recorder::Recorder(Writer writer) : recorder_(std::move(writer)) {}

Recorder::~Recorder() {
    finish();
}

bool Recorder::complete() const {
    return !file_ || file_->complete();
}

void Recorder::beginStartUp() {
    recorder_.beginStartUp();
}

void Recorder::started(Session* session) {
    if (!session && file_) file_->drop();
    recorder_.started(session ? &session->game() : nullptr);
    if (session && file_) file_->start();
}

void Recorder::finish() {
    recorder_.finish();
}

}  // namespace ui
