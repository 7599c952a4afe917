#include "platform/audio/mixer.h"

#include <algorithm>

namespace platform::audio {

Mixer& Mixer::instance() {
    // Never destroyed: players owned by static objects may close after main.
    static Mixer* mixer = new Mixer;
    return *mixer;
}

Mixer::Mixer() {
    voices_.reserve(16);
}

void Mixer::add(Voice& voice) {
    bool loadSynth = false;
    {
        std::lock_guard lock(lock_);
        voice.length = voice.isMidi() ? voice.data.midi.frames : voice.data.sound.frames;
        if (voice.isMidi()) {
            // Beyond the blocks a piece keeps time but stays silent.
            const auto free = std::find(blockUsed_.begin(), blockUsed_.end(), false);
            if (free != blockUsed_.end()) {
                *free = true;
                voice.block = int(free - blockUsed_.begin());
                if (synth_) synth_->resetBlock(voice.block);
            }
        }
        voices_.push_back(&voice);
        loadSynth = voice.isMidi() && !voice.waiting && synthWanted_;
    }
    if (loadSynth) ensureSynth();
}

void Mixer::remove(Voice& voice) {
    std::lock_guard lock(lock_);
    halt(voice);
    if (voice.block >= 0) blockUsed_[std::size_t(voice.block)] = false;
    voice.block = -1;
    voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
}

void Mixer::wantSynth() {
    bool anyMidi = false;
    {
        std::lock_guard lock(lock_);
        synthWanted_ = true;
        anyMidi = std::any_of(voices_.begin(), voices_.end(),
                              [](Voice* v) { return v->synthesised() && !v->waiting; });
    }
    if (anyMidi) ensureSynth();
}

void Mixer::ensureSynth() {
    // Loading a soundfont takes long: it happens outside the lock, once.
    std::call_once(synthLoaded_, [this] {
        std::unique_ptr<Synth> synth = Synth::load();
        std::lock_guard lock(lock_);
        synth_ = std::move(synth);
        synthTried_ = true;
        // A piece that went on from its middle without it gets its channels
        // set as the events so far set them.
        for (Voice* v : voices_)
            if (v->synthesised() && v->next > 0) sequencer_.setChannels(*v);
    });
}

void Mixer::AdvancingLock::lock() {
    mutex_.lock();
    mixer_.catchUp();
}

void Mixer::catchUp() {
    if (!keepingTime_) return;
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(steady_clock::now() - timeBase_).count();
    const std::int64_t frames = micros * kRate / 1'000'000;
    advance(frames - framesKept_);
    framesKept_ = frames;
}

void Mixer::keepRealTime(bool keep) {
    std::lock_guard lock(lock_);
    keepingTime_ = keep;
    timeBase_ = std::chrono::steady_clock::now();
    framesKept_ = 0;
}

void Mixer::offerRendering(std::uint64_t key, const std::shared_ptr<PieceSource>& rendering) {
    std::lock_guard lock(lock_);
    for (Voice* v : voices_) {
        if (!v->isMidi() || v->key != key || v->rendering) continue;
        // A rendering of another length is none of this piece's.
        if (rendering->length != v->length) continue;
        v->rendering = rendering;
        v->waiting = false;
        if (v->pos == 0 && v->seq == 0 && v->next == 0) v->streaming = true;
    }
}

bool Mixer::synthMissing() {
    std::lock_guard lock(lock_);
    return synthMissing_ && !synthTried_;
}

bool Mixer::mix(float* out, int frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    std::lock_guard lock(lock_);
    for (int done = 0; done < frames; done += kMaxBlockFrames)
        render(out + done * kChannels, std::min(kMaxBlockFrames, frames - done));
    return !idle();
}

bool Mixer::idleNow() {
    std::lock_guard lock(lock_);
    return idle();
}

bool Mixer::releaseWaiting(std::uint64_t key) {
    std::lock_guard lock(lock_);
    if (synthWanted_ && !synthTried_) return false;
    for (Voice* v : voices_)
        if (v->key == key) v->waiting = false;
    return true;
}

void Mixer::rewind(Voice& voice) {
    sequencer_.dropAhead(voice);
    voice.pos = 0;
    voice.seq = 0;
    voice.next = 0;
    voice.playing = false;
    voice.paused = false;
    voice.ringing = false;
    if (voice.rendering) voice.streaming = true;
    if (synth_ && voice.block >= 0) synth_->resetBlock(voice.block);
}

void Mixer::halt(Voice& voice) {
    sequencer_.dropAhead(voice);
    voice.playing = false;
    voice.ringing = false;
    if (synth_ && voice.block >= 0) synth_->soundOff(voice.block);
}

void Mixer::start(Voice& voice) {
    voice.paused = false;
    if (voice.playing) return;
    if (voice.streaming && voice.pos > 0) continueSynthesised(voice);
    sequencer_.dropAhead(voice);
    voice.playing = true;
}

// A halt cuts every note sounding and the synthesizer holds none of them
// afterwards: what plays on after it is only the notes that begin later.
// The rendering cannot leave out the notes held at the halt, so the piece
// goes on through the synthesizer from there, its channels set as the
// events before that point set them, until its next start from the
// beginning.
void Mixer::continueSynthesised(Voice& voice) {
    voice.streaming = false;
    if (!synth_) synthMissing_ = true;
    sequencer_.continueFrom(voice);
}

bool Mixer::idle() const {
    return std::none_of(voices_.begin(), voices_.end(),
                        [](const Voice* v) { return v->playing || v->ringing; }) &&
           !(synth_ && synth_->sounding());
}

void Mixer::ended(Voice& voice) {
    voice.playing = false;
    if (synth_ && voice.block >= 0) synth_->notesOff(voice.block);
}

void Mixer::render(float* out, int frames) {
    for (Voice* v : voices_) {
        if (v->streaming) stream(*v, out, frames);
        if (!v->playing || v->isMidi()) continue;
        const media::DecodedSound& sound = v->data.sound;
        const auto n = int(std::min<std::int64_t>(frames, v->length - v->pos));
        const float* in = sound.samples.data() + v->pos * sound.channels;
        for (int i = 0; i < n; ++i) {
            const float left = *in++;
            const float right = sound.channels == 2 ? *in++ : left;
            out[2 * i] += left;
            out[2 * i + 1] += right;
        }
        v->pos += n;
        if (v->atEnd()) ended(*v);
    }
    sequencer_.render(out, frames);
}

// A rendered piece: up to its end, then what rings on after it. A rendering
// that fails as it is read (its file changed on disk) is dropped: the piece
// goes on through the synthesizer, silent where it has none.
void Mixer::stream(Voice& voice, float* out, int frames) {
    PieceSource& rendering = *voice.rendering;
    bool read = true;
    int done = 0;
    if (voice.playing) {
        done = int(std::min<std::int64_t>(frames, voice.length - voice.pos));
        read = rendering.addTo(out, voice.pos, done);
        voice.pos += done;
        if (voice.atEnd()) {
            voice.playing = false;
            voice.ringing = true;
            voice.ring = voice.length;
        }
    }
    if (read && voice.ringing) {
        const auto n = int(std::min<std::int64_t>(frames - done, rendering.frames - voice.ring));
        read = rendering.addTo(out + done * kChannels, voice.ring, n);
        voice.ring += n;
        if (voice.ring == rendering.frames) voice.ringing = false;
    }
    if (read) return;
    voice.ringing = false;
    voice.rendering.reset();
    continueSynthesised(voice);
    sequencer_.dropAhead(voice);
}

// Silently: what waits in the ring passes first, then the sequencer moves
// with the position.
void Mixer::advance(std::int64_t frames) {
    sequencer_.skip(frames);
    for (Voice* v : voices_) {
        if (frames > 0) v->ringing = false;
        if (!v->playing || v->waiting) continue;
        v->pos += std::min(frames, v->length - v->pos);
        Sequencer::follow(*v);
        if (v->atEnd()) ended(*v);
    }
}

}  // namespace platform::audio
