#pragma once
// A front end's sound device that only keeps what it is told: each player a
// file of the length the test gives, whose position moves as the virtual
// clock does. Its ways of failing are the test's to set.

#include <algorithm>
#include <array>
#include <string>

#include "sound/device.h"

namespace testing_sound {

class FakePlayer final : public sound::Player {
public:
    // What the test sets: the length a file opens with (0: a sound that is
    // not there yet), an open that fails with this text, an output that
    // never moves, a player that never reports its end.
    std::int64_t lengthMs = 1000;
    bool failsToOpen = false;
    std::string failure;
    bool stalled = false;
    bool endless = false;
    // What it was told.
    std::string file;
    int opens = 0;
    int plays = 0;
    int rewinds = 0;

    bool open(const std::string& name, std::string& error) override {
        ++opens;
        file = name;
        open_ = !failsToOpen;
        pos_ = 0;
        playing_ = paused_ = false;
        if (failsToOpen) error = failure;
        return open_;
    }
    bool isOpen() const override { return open_; }
    void play() override {
        ++plays;
        if (!open_) return;
        if (pos_ == length()) pos_ = 0;
        playing_ = pos_ < length() || endless;
        paused_ = false;
    }
    void stop() override { playing_ = paused_ = false; }
    void pause() override {
        paused_ = playing_;
        playing_ = false;
    }
    void resume() override {
        if (!paused_) return play();
        paused_ = false;
        playing_ = pos_ < length();
    }
    void rewind() override {
        ++rewinds;
        pos_ = 0;
        playing_ = paused_ = false;
    }
    std::int64_t position() const override { return pos_; }
    std::int64_t length() const override { return open_ ? lengthMs : 0; }
    bool isPlaying() const override { return playing_; }

    void advance(std::int64_t ms) {
        if (!playing_ || stalled) return;
        pos_ = std::min(pos_ + ms, length());
        if (pos_ == length() && !endless) playing_ = false;
    }
    // Played to its end (as if the time had passed).
    void toEnd() {
        pos_ = length();
        playing_ = false;
    }

private:
    bool open_ = false;
    bool playing_ = false;
    bool paused_ = false;
    std::int64_t pos_ = 0;
};

class FakeDevice final : public sound::Device {
public:
    FakePlayer& player(std::size_t which) override { return players[which]; }
    FakePlayer& music() { return players[sound::kMusicPlayer]; }
    void advance(std::int64_t ms) {
        for (FakePlayer& p : players) p.advance(ms);
    }

    std::array<FakePlayer, sound::kPlayers> players;
};

}  // namespace testing_sound
