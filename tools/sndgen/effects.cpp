#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "wav_writer.h"

// Only exact arithmetic here (no sin or exp), so every machine writes the
// same bytes.

namespace sndgen {
namespace {

using Samples = std::vector<float>;

int samplesFor(double seconds) {
    return int(seconds * kEffectRate + 0.5);
}

// The volume register: sixteen steps, 0 .. 15.
float volume(double level) {
    return float(std::floor(std::clamp(level, 0.0, 1.0) * 15.0 + 0.5) / 15.0);
}

class Square {
public:
    // One sample of a square wave of the given duty cycle, -1 or 1.
    float next(double hertz, double duty = 0.5) {
        phase_ += hertz / kEffectRate;
        phase_ -= std::floor(phase_);
        return phase_ < duty ? 1.0f : -1.0f;
    }
    float nextTriangle(double hertz) {
        phase_ += hertz / kEffectRate;
        phase_ -= std::floor(phase_);
        return float(4.0 * std::fabs(phase_ - 0.5) - 1.0);
    }

private:
    double phase_ = 0;
};

// A 15-bit noise register, clocked every period samples: the longer the
// period, the lower and rougher the noise.
class Noise {
public:
    float next(int period) {
        if (++count_ >= period) {
            count_ = 0;
            const std::uint16_t bit = (lfsr_ ^ (lfsr_ >> 1)) & 1;
            lfsr_ = std::uint16_t((lfsr_ >> 1) | (bit << 14));
        }
        return (lfsr_ & 1) ? 1.0f : -1.0f;
    }

private:
    std::uint16_t lfsr_ = 0x4a5d;
    int count_ = 0;
};

// 1 at the start of a span, falling to 0 at its end, with the given curve.
double fall(double t, double start, double length, int power = 1) {
    if (t < start || t >= start + length) return 0.0;
    double v = 1.0 - (t - start) / length;
    double r = 1.0;
    for (int i = 0; i < power; ++i) r *= v;
    return r;
}

double seconds(int i) {
    return double(i) / kEffectRate;
}

// Scaled so that the loudest sample reaches peak.
Samples normalized(Samples samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    if (top > 0)
        for (float& s : samples) s *= peak / top;
    return samples;
}

}  // namespace

Samples deathBurst() {
    const double length = 1.0;
    Samples out(std::size_t(samplesFor(length)));
    Square tone;
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(int(i));
        const double left = 1.0 - t / length;
        // The noise slows as the burst dies; a falling tone rumbles below it.
        const int period = 1 + int(t * t * 40.0);
        const double crack = fall(t, 0.0, 0.06);
        const float n = noise.next(period) * volume(0.55 * left * left + 0.45 * crack);
        const float s = tone.next(30.0 + 190.0 * left * left) * volume(0.5 * left);
        out[i] = 0.62f * n + 0.3f * s;
    }
    return normalized(std::move(out), 0.8f);
}

Samples pistolCock() {
    Samples out(std::size_t(samplesFor(0.3)));
    Square tick, slide, knock;
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(int(i));
        float v = 0;
        // The slide pulled back: a bright click, then a scraping rasp.
        v += noise.next(t < 0.02 ? 1 : 3) *
             volume(0.8 * fall(t, 0.0, 0.012) + 0.3 * fall(t, 0.025, 0.07));
        v += tick.next(2200.0) * volume(0.5 * fall(t, 0.0, 0.008));
        v += slide.next(700.0 + 2000.0 * (t - 0.025), 0.25) * volume(0.15 * fall(t, 0.025, 0.07));
        // ... and let go: the clack of it home.
        if (t >= 0.16) {
            v += noise.next(2) * volume(0.9 * fall(t, 0.16, 0.025, 2));
            v += knock.next(t < 0.18 ? 1400.0 - 25000.0 * (t - 0.16) : 180.0) *
                 volume(0.7 * fall(t, 0.16, 0.04));
        }
        out[i] = 0.7f * v;
    }
    return normalized(std::move(out), 0.7f);
}

Samples pistolShot() {
    const double length = 0.55;
    Samples out(std::size_t(samplesFor(length)));
    Square crack, thump;
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(int(i));
        const int period = 1 + int(t * 10.0);
        float v = noise.next(period) * volume(fall(t, 0.0, length, 3));
        v += crack.next(3000.0) * volume(fall(t, 0.0, 0.004));
        v += thump.next(160.0 - 800.0 * std::min(t, 0.15)) * volume(0.7 * fall(t, 0.0, 0.2, 2));
        out[i] = 0.6f * v;
    }
    return normalized(std::move(out), 0.9f);
}

Samples emptyClick() {
    Samples out(std::size_t(samplesFor(0.09)));
    Square pin;
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(int(i));
        // The hammer falls on nothing: two dry ticks and no bang.
        float v = noise.next(1) * volume(0.7 * fall(t, 0.0, 0.004) + 0.3 * fall(t, 0.03, 0.003));
        v += pin.next(t < 0.02 ? 2600.0 : 1800.0) *
             volume(0.5 * fall(t, 0.0, 0.003) + 0.5 * fall(t, 0.03, 0.005));
        out[i] = 0.6f * v;
    }
    return normalized(std::move(out), 0.6f);
}

Samples keyChimes() {
    // An E major arpeggio rising to the top: B5 E6 G#6 B6 E7.
    constexpr double kNotes[] = {987.77, 1318.51, 1661.22, 1975.53, 2637.02};
    constexpr double kSpacing = 0.08;
    constexpr double kRing = 0.8;
    Samples out(std::size_t(samplesFor(kSpacing * 4 + kRing)));
    Square body[5], edge[5];
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(int(i));
        float v = 0;
        for (int n = 0; n < 5; ++n) {
            const double level = fall(t, kSpacing * n, kRing, 2);
            if (level <= 0) continue;
            v += (0.6f * body[n].nextTriangle(kNotes[n]) + 0.4f * edge[n].next(kNotes[n], 0.125)) *
                 volume(level);
        }
        out[i] = 0.24f * v;
    }
    return normalized(std::move(out), 0.6f);
}

}  // namespace sndgen
