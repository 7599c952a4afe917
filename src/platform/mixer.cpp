/*
 * Keeps the list of open voices and moves them through time, either by sounding them in render or
 * silently in advance. Waves are added straight into the output; MIDI events are sent to the
 * shared synthesizer, whose sound is added after them. Voices are held by pointer and not owned,
 * so each must be removed before it is destroyed. Taking lock_ also runs catchUp, so while
 * keepRealTime is on, whoever gets the lock finds positions brought up to the present.
 */
#include "platform/mixer.h"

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
    // The decision is made under the lock but acted on after it, because ensureSynth takes lock_
    // itself and would deadlock if called inside.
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
                // The block may have served an earlier piece, so whatever state that left is
                // reset.
                if (synth_) synth_->resetBlock(voice.block);
            }
        }
        voices_.push_back(&voice);
        loadSynth = voice.isMidi() && synthWanted_;
    }
    if (loadSynth) ensureSynth();
}

void Mixer::remove(Voice& voice) {
    std::lock_guard lock(lock_);
    // Must come before block is cleared, since halt needs the number to silence the synthesizer.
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
        anyMidi = std::any_of(voices_.begin(), voices_.end(), [](Voice* v) { return v->isMidi(); });
    }
    if (anyMidi) ensureSynth();
}

void Mixer::ensureSynth() {
    // Loading a soundfont takes long: it happens outside the lock, once.
    std::call_once(synthLoaded_, [this] {
        std::unique_ptr<Synth> synth = Synth::load();
        std::lock_guard lock(lock_);
        synth_ = std::move(synth);
    });
}

void Mixer::Lock::lock() {
    mutex_.lock();
    mixer_.catchUp();
}

void Mixer::catchUp() {
    if (!keepingTime_) return;
    using namespace std::chrono;
    // Frames come from the total time since timeBase_, and the difference from framesKept_ is what
    // is new. Forty calls 10 microseconds apart would each round to 0 frames, but their total of
    // 400 gives 17.
    const auto micros = duration_cast<microseconds>(steady_clock::now() - timeBase_).count();
    const std::int64_t frames = micros * kRate / 1'000'000;
    advance(frames - framesKept_);
    framesKept_ = frames;
}

void Mixer::keepRealTime(bool keep) {
    // Taking the lock first runs catchUp on the old time base, so time already passed is credited
    // before the base is reset.
    std::lock_guard lock(lock_);
    keepingTime_ = keep;
    timeBase_ = std::chrono::steady_clock::now();
    framesKept_ = 0;
}

void Mixer::rewind(Voice& voice) {
    voice.pos = 0;
    voice.next = 0;
    voice.playing = false;
    voice.paused = false;
    if (synth_ && voice.block >= 0) synth_->resetBlock(voice.block);
}

void Mixer::halt(Voice& voice) {
    voice.playing = false;
    if (synth_ && voice.block >= 0) synth_->soundOff(voice.block);
}

// A piece that has ended can still be heard through the synthesizer, so the voices alone do not
// decide this.
bool Mixer::idle() const {
    return std::none_of(voices_.begin(), voices_.end(),
                        [](const Voice* v) { return v->playing; }) &&
           !(synth_ && synth_->sounding());
}

void Mixer::ended(Voice& voice) {
    voice.playing = false;
    if (synth_ && voice.block >= 0) synth_->notesOff(voice.block);
}

void Mixer::render(float* out, int frames) {
    for (Voice* v : voices_) {
        if (!v->playing || v->isMidi()) continue;
        const media::DecodedSound& sound = v->data.sound;
        // length comes from the sound's frame count, which is set even while its bytes are
        // pending, so a wave must be decoded before playing is set.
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
    renderMidi(out, frames);
}

// Sends what is due at or before pos. next moves on even without a synthesizer or block, so a
// silent piece still keeps its place and reaches its end.
void Mixer::dispatchDue(Voice& voice) {
    const auto& events = voice.data.midi.events;
    while (voice.next < events.size() && events[voice.next].frame <= voice.pos) {
        const media::MidiEvent& e = events[voice.next++];
        if (synth_ && voice.block >= 0) synth_->send(voice.block, e.status, e.data1, e.data2);
    }
    if (voice.atEnd()) ended(voice);
}

// The synthesizer renders all blocks at once, so the block is cut wherever
// any piece has an event: every event then sounds on its own frame.
void Mixer::renderMidi(float* out, int frames) {
    int done = 0;
    while (done < frames) {
        std::int64_t step = frames - done;
        for (Voice* v : voices_) {
            if (!v->playing || !v->isMidi()) continue;
            // Sending due events first means the next one lies beyond pos, so step is at least 1
            // and the loop moves forward. With 512 frames wanted and the nearest event 100 ahead,
            // the steps are 100 and then up to 412.
            dispatchDue(*v);
            if (!v->playing) continue;
            const auto& events = v->data.midi.events;
            const std::int64_t until =
                v->next < events.size() ? std::min(events[v->next].frame, v->length) : v->length;
            step = std::min(step, until - v->pos);
        }
        if (synth_ && synth_->sounding()) {
            // Rendered into scratch_ and then added, so the waves already in out are kept.
            // scratch_ holds kMaxBlockFrames, which is why frames may not exceed that.
            synth_->render(scratch_.data(), int(step));
            for (std::int64_t i = 0; i < step * kChannels; ++i)
                out[done * kChannels + i] += scratch_[std::size_t(i)];
        }
        for (Voice* v : voices_)
            if (v->playing && v->isMidi()) v->pos += step;
        done += int(step);
    }
    // Events due exactly at the end of the block wait for the next one; a
    // piece that reached its end here is finished now, not a block later.
    for (Voice* v : voices_)
        if (v->playing && v->isMidi() && v->atEnd()) dispatchDue(*v);
}

void Mixer::advance(std::int64_t frames) {
    for (Voice* v : voices_) {
        if (!v->playing) continue;
        v->pos += std::min(frames, v->length - v->pos);
        if (v->isMidi()) {
            // Events passed over are skipped, not sent, so that rendering later does not release
            // them all in one burst.
            const auto& events = v->data.midi.events;
            while (v->next < events.size() && events[v->next].frame <= v->pos) ++v->next;
        }
        if (v->atEnd()) ended(*v);
    }
}

}  // namespace platform::audio
