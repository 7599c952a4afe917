#pragma once
// The desktop's recording (kestrel-mazes --record FILE): the core's recorder
// (app/recorder.h) writing to a file as the game is played.

#include <memory>
#include <string>
#include <string_view>

#include "app/recorder.h"

namespace ui {

class Session;

class Recorder {
public:
    using Writer = app::Recorder::Writer;

    // Writes to the file at path, a regular file or a new one; null when it
    // cannot be opened or is something else (a folder, a FIFO, a device), with
    // the reason in error. Opened without emptying it: an existing file keeps
    // what it holds until the game has started (started(true)), and a start
    // that fails leaves it as it was (a file made new is removed again). The
    // first line that cannot be written is said in one line on standard
    // error, and nothing more is written.
    static std::unique_ptr<Recorder> toFile(const std::string& path, std::string& error);
    // Writes each line, newline included, to write.
    explicit Recorder(Writer write);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the windows are made: takes over the clock (its readings, its
    // sleeps).
    void beginStartUp();
    // Once the game and its windows are made: writes `start` and follows the
    // game's input from then on. When the start failed (null: no display, a
    // sound file stopped it), writes nothing at all and lets go as finish()
    // does.
    void started(Session* session);
    // Writes `dump` and lets go of the clock and the game; also done on
    // destruction. Once only.
    void finish();
    // False once a line could not be written: the recording lacks the rest.
    bool complete() const;

private:
    class File;

    std::shared_ptr<File> file_;
    app::Recorder recorder_;
};

}  // namespace ui
