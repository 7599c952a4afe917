#pragma once
// Our own media player: one file each, WAV or Standard MIDI File (told from
// the content, not the name), all players mixed into the one audio output.
// Position and length share one unit and are equal once a piece has played
// to its end.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // The file name as the game gives it ("snd\Gun.wav"); a backslash is a
    // folder separator, the path is relative to the working directory.
    void setFileName(std::string name);
    const std::string& fileName() const;

    // Closes what was open, then opens the named file, standing at its start.
    // On failure nothing is open and error holds the media layer's text.
    [[nodiscard]] bool open(std::string& error);
    void close();
    bool isOpen() const;

    // Rewinds first when position equals length; returns at once.
    void play();
    // Halts where it is; a later play goes on from there.
    void stop();
    void pause();
    // Goes on from a pause; otherwise plays.
    void resume();
    void rewind();

    std::int64_t position() const;
    std::int64_t length() const;
    bool isPlaying() const;

    // Closes every player there is: the end of the program closes them all,
    // however many the windows hold.
    static void closeAll();

    struct Impl;

private:
    std::string fileName_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::audio
