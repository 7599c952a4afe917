#pragma once
// A fixed generator of our own (SplitMix64), so the files come out the same
// on every machine and every run.

#include <cstdint>

namespace sndgen {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // -1.0 .. 1.0
    double signedUnit() { return double(next() >> 11) / double(1ull << 52) - 1.0; }

private:
    std::uint64_t state_;
};

}  // namespace sndgen
