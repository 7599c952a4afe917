/*
 * Pins the random generator to exact numbers. Each call advances the one global seed and scales it
 * to a value below n, and the clock can replace the seed, so a fixed clock reading gives
 * repeatable results.
 */
#include "game/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_host.h"

namespace {

struct FirstOutputs {
    std::uint32_t seed;
    std::uint32_t n;
    std::vector<std::uint32_t> expected;
    std::uint32_t seedAfter;
};

// Worked out by hand from seed' = seed * 134775813 + 1 (mod 2^32) and
// floor(seed' * n / 2^32), with 64-bit products.
TEST(RandomBelow, firstOutputsArePinned) {
    // With n = 2^32 - 1 the output is the new seed less one: 7 * 134775813 + 1 = 943430692 gives
    // 943430691.
    const FirstOutputs cases[] = {
        {0, 22, {0, 0, 18, 4, 6, 14}, 2884733762u},
        {1, 31, {0, 26, 6, 8, 20, 9}, 1368768587u},
        {86399999, 28, {20, 27, 9, 6, 4, 2}, 364024377u},
        {43200000, 3, {1, 1, 2, 0, 1, 2}, 3013880130u},
        {12345678, 1000, {626, 521, 106, 922, 367, 307}, 1320033536u},
        // The product needs all 64 bits.
        {7, 4294967295u, {943430691u, 3603733684u, 1081369481u, 2984843698u}, 2984843699u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", n " << c.n);
        game::seed = c.seed;
        std::vector<std::uint32_t> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(game::randomBelow(c.n));
        EXPECT_EQ(got, c.expected);
        // The outputs alone would not pin the seed: seeds 1 and 134775814 both give 0 below 22.
        EXPECT_EQ(game::seed, c.seedAfter);
    }
}

TEST(RandomBelow, reseedTakesTheClockReadingAsIs) {
    game_test::FakeHost host;
    host.clock = {86399999, 0};
    game::reseedFromClock(host);
    EXPECT_EQ(game::seed, 86399999u);
    game::reseedFromClock(host);
    EXPECT_EQ(game::seed, 0u);
}

}  // namespace
