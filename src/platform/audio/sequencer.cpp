#include "platform/audio/sequencer.h"

#include <algorithm>

#include "platform/audio/mixer.h"

namespace platform::audio {
namespace {

// The first of a MIDI piece's events at frame or later.
std::size_t firstEventAt(const Voice& voice, std::int64_t frame) {
    const auto& events = voice.data.midi.events;
    return std::size_t(
        std::partition_point(events.begin(), events.end(),
                             [frame](const media::MidiEvent& e) { return e.frame < frame; }) -
        events.begin());
}

}  // namespace

void Sequencer::continueFrom(Voice& voice) {
    voice.seq = voice.pos;
    voice.next = firstEventAt(voice, voice.pos);
    setChannels(voice);
}

void Sequencer::setChannels(Voice& voice) {
    if (!synth_ || voice.block < 0) return;
    const auto& events = voice.data.midi.events;
    synth_->resetBlock(voice.block);
    for (std::size_t i = 0; i < voice.next; ++i) {
        const media::MidiEvent& e = events[i];
        const int kind = e.status & 0xf0;
        if (kind != 0x80 && kind != 0x90 && kind != 0xa0)
            synth_->send(voice.block, e.status, e.data1, e.data2);
    }
}

// A piece that changes goes back to what has been heard of it: its sequencer
// steps back there, to send again the events it sent ahead. The synthesizer
// cannot step back, so any other piece playing goes on from where its
// sequencer stands (it skips what is thrown away; the game never plays two
// pieces at once).
void Sequencer::dropAhead(Voice& changed) {
    if (!changed.synthesised() || aheadRead_ == aheadEnd_) return;
    for (Voice* v : voices_) {
        if (v == &changed) {
            v->seq = v->pos;
            v->next = firstEventAt(*v, v->pos);
        } else if (v->playing && v->synthesised()) {
            v->pos = v->seq;
            if (v->atEnd()) v->playing = false;
        }
    }
    aheadRead_ = aheadEnd_ = 0;
    if (synth_) synth_->dropRest();
}

// The music comes out of the ring; when too little is left there, the
// sequencer fills it up again behind the rest.
void Sequencer::render(float* out, int frames) {
    // Nothing to synthesise and nothing left in the ring: no work at all.
    const bool synthesising = std::any_of(voices_.begin(), voices_.end(), [](const Voice* v) {
        return v->playing && v->synthesised() && !v->waiting;
    });
    if (!synthesising && aheadRead_ == aheadEnd_ && !(synth_ && synth_->sounding())) return;
    if (aheadEnd_ - aheadRead_ < frames) {
        std::copy(ahead_.begin() + aheadRead_ * kChannels, ahead_.begin() + aheadEnd_ * kChannels,
                  ahead_.begin());
        aheadEnd_ -= aheadRead_;
        aheadRead_ = 0;
        sequence(ahead_.data() + aheadEnd_ * kChannels, kAheadFrames - aheadEnd_);
        aheadEnd_ = kAheadFrames;
    }
    const float* in = ahead_.data() + aheadRead_ * kChannels;
    for (int i = 0; i < frames * kChannels; ++i) out[i] += in[i];
    aheadRead_ += frames;
    for (Voice* v : voices_) {
        if (!v->playing || !v->synthesised() || v->waiting) continue;
        v->pos += std::min<std::int64_t>(frames, v->length - v->pos);
        if (v->atEnd()) v->playing = false;  // its notes were released when sequenced
    }
}

void Sequencer::dispatchDue(Voice& voice) {
    const auto& events = voice.data.midi.events;
    while (voice.next < events.size() && events[voice.next].frame <= voice.seq) {
        const media::MidiEvent& e = events[voice.next++];
        if (synth_ && voice.block >= 0) synth_->send(voice.block, e.status, e.data1, e.data2);
    }
}

// The synthesizer renders all blocks at once, so the run is cut wherever any
// piece has an event: every event then sounds on its own frame. Overwrites
// out.
void Sequencer::sequence(float* out, int frames) {
    auto sequencing = [](const Voice* v) {
        return v->playing && v->synthesised() && !v->waiting && v->seq < v->length;
    };
    int done = 0;
    while (done < frames) {
        std::int64_t step = frames - done;
        for (Voice* v : voices_) {
            if (!sequencing(v)) continue;
            dispatchDue(*v);
            const auto& events = v->data.midi.events;
            const std::int64_t until =
                v->next < events.size() ? std::min(events[v->next].frame, v->length) : v->length;
            step = std::min(step, until - v->seq);
        }
        float* to = out + done * kChannels;
        if (synth_)
            synth_->renderOrSilence(to, int(step));
        else
            std::fill(to, to + step * kChannels, 0.0f);
        for (Voice* v : voices_) {
            if (!sequencing(v)) continue;
            v->seq += step;
            if (v->seq < v->length) continue;
            // Events due at the very end still count, and the notes are released.
            dispatchDue(*v);
            if (synth_ && v->block >= 0) synth_->notesOff(v->block);
        }
        done += int(step);
    }
}

void Sequencer::skip(std::int64_t frames) {
    aheadRead_ = int(std::min<std::int64_t>(aheadEnd_, aheadRead_ + frames));
}

void Sequencer::follow(Voice& voice) {
    if (!voice.synthesised() || voice.pos <= voice.seq) return;
    voice.seq = voice.pos;
    const auto& events = voice.data.midi.events;
    while (voice.next < events.size() && events[voice.next].frame <= voice.pos) ++voice.next;
}

}  // namespace platform::audio
