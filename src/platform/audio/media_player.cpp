#include "platform/audio/media_player.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/audio/audio_format.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_cache.h"

namespace platform::audio {

struct MediaPlayer::Impl {
    Voice voice;
};

namespace {

// A sound is decoded when it first plays. Not under the mixer's lock: a
// piece that never played is never read by the output.
void decodeBeforeFirstPlay(Voice& voice) {
    if (!voice.isMidi()) media::finishDecoding(voice.data.sound);
}

// Sets a piece playing: a paused one goes on when resumed; otherwise one
// that stands at its end starts again from the beginning. A resting output
// then opens again.
void setPlaying(Voice& voice, bool resuming) {
    decodeBeforeFirstPlay(voice);
    // A rendered piece that goes on from the middle does so through the
    // synthesizer (Mixer::start), which a pause has had loading meanwhile.
    if (voice.streaming && !voice.playing && voice.pos > 0 && !voice.atEnd())
        Mixer::instance().ensureSynth();
    {
        Mixer& mixer = Mixer::instance();
        std::lock_guard lock(mixer.advancingLock());
        if (!(resuming && voice.paused) && voice.atEnd()) mixer.rewind(voice);
        if (!voice.atEnd()) mixer.start(voice);
    }
    wakeOutput();
}

// Lengths round up and positions to the nearest ms, held below the length
// until the very last frame has played: then, and only then, they are equal.
std::int64_t lengthMs(const Voice& voice) {
    return (voice.length * 1000 + kRate - 1) / kRate;
}

std::int64_t positionMs(const Voice& voice) {
    if (voice.atEnd()) return lengthMs(voice);
    return std::min((voice.pos * 1000 + kRate / 2) / kRate, lengthMs(voice) - 1);
}

// Every player there is, for closeAll.
std::mutex playersLock;
std::vector<MediaPlayer*> players;

}  // namespace

MediaPlayer::MediaPlayer() {
    const std::lock_guard lock(playersLock);
    players.push_back(this);
}

MediaPlayer::~MediaPlayer() {
    close();
    const std::lock_guard lock(playersLock);
    std::erase(players, this);
}

void MediaPlayer::closeAll() {
    std::vector<MediaPlayer*> all;
    {
        const std::lock_guard lock(playersLock);
        all = players;
    }
    for (MediaPlayer* player : all) player->close();
}

void MediaPlayer::setFileName(std::string name) {
    fileName_ = std::move(name);
}

const std::string& MediaPlayer::fileName() const {
    return fileName_;
}

bool MediaPlayer::open(std::string& error) {
    close();
    auto impl = std::make_unique<Impl>();
    if (!media::loadMedia(fileName_, impl->voice.data, error)) return false;
    const bool cached = music_cache::prepare(impl->voice);
    Mixer::instance().add(impl->voice);
    if (cached) music_cache::lookUp(impl->voice);
    impl_ = std::move(impl);
    return true;
}

void MediaPlayer::close() {
    if (!impl_) return;
    Mixer::instance().remove(impl_->voice);
    impl_.reset();
}

bool MediaPlayer::isOpen() const {
    return impl_ != nullptr;
}

void MediaPlayer::play() {
    if (impl_) setPlaying(impl_->voice, false);
}

void MediaPlayer::stop() {
    if (!impl_) return;
    std::lock_guard lock(Mixer::instance().advancingLock());
    Mixer::instance().halt(impl_->voice);
    impl_->voice.paused = false;
}

void MediaPlayer::pause() {
    if (!impl_) return;
    std::lock_guard lock(Mixer::instance().advancingLock());
    Voice& voice = impl_->voice;
    if (!voice.playing) return;
    Mixer::instance().halt(voice);
    voice.paused = true;
    if (voice.streaming) music_cache::loadSynthSoon();
}

void MediaPlayer::resume() {
    if (impl_) setPlaying(impl_->voice, true);
}

void MediaPlayer::rewind() {
    if (!impl_) return;
    std::lock_guard lock(Mixer::instance().advancingLock());
    Mixer::instance().rewind(impl_->voice);
}

std::int64_t MediaPlayer::position() const {
    if (!impl_) return 0;
    std::lock_guard lock(Mixer::instance().advancingLock());
    return positionMs(impl_->voice);
}

std::int64_t MediaPlayer::length() const {
    if (!impl_) return 0;
    return lengthMs(impl_->voice);  // fixed once open
}

bool MediaPlayer::isPlaying() const {
    if (!impl_) return false;
    std::lock_guard lock(Mixer::instance().advancingLock());
    return impl_->voice.playing;
}

}  // namespace platform::audio
