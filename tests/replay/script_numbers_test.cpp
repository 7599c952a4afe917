// The numbers a replay script gives: each argument takes every value of its
// range, edges included, and refuses the first value beyond either edge with
// the line it stands on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/replay/script.h"

namespace {

struct Edge {
    const char* line;
    std::vector<int> numbers;  // read from an accepted line
    const char* refused;       // or a word of the reason it is refused
};

// clang-format off
const Edge kEdges[] = {
    // Clock readings: milliseconds of one day.
    {"clock 0",                    {0},              nullptr},
    {"clock 86399999",             {86399999},       nullptr},
    {"clock 0 86399999",           {0, 86399999},    nullptr},
    {"clock -1",                   {},               "'-1'"},
    {"clock 86400000",             {},               "'86400000'"},
    {"clock 0 86400000",           {},               "'86400000'"},
    {"clock 4294967296",           {},               "'4294967296'"},
    // Tick counts.
    {"tick rules",                 {1},              nullptr},
    {"tick rules 0",               {0},              nullptr},
    {"tick music 100000000",       {100000000},      nullptr},
    {"tick bullet -1",             {},               "'-1'"},
    {"tick bullet 100000001",      {},               "'100000001'"},
    // Waits.
    {"wait 0",                     {0},              nullptr},
    {"wait 1000000000",            {1000000000},     nullptr},
    {"wait -1",                    {},               "'-1'"},
    {"wait 1000000001",            {},               "'1000000001'"},
    {"wait 9223372036854775808",   {},               "'9223372036854775808'"},
    {"wait +1",                    {},               "'+1'"},
    {"wait 1e3",                   {},               "'1e3'"},
    // Clicks: any pixel of the 512 x 352 playfield, as the recorder writes them.
    {"click playfield 0 0",        {0, 0},           nullptr},
    {"click playfield 511 351",    {511, 351},       nullptr},
    {"click playfield 512 0",      {},               "outside the playfield"},
    {"click playfield 0 352",      {},               "outside the playfield"},
    {"click playfield -1 0",       {},               "outside the playfield"},
    {"click playfield 0 -1",       {},               "outside the playfield"},
};
// clang-format on

TEST(ScriptNumbers, everyArgumentTakesItsRangeAndRefusesBeyondItWithItsLine) {
    for (const Edge& edge : kEdges) {
        SCOPED_TRACE(edge.line);
        // The line under test is the fourth, after a start and a comment.
        const std::string text = "clock 5\nstart\n# edge\n" + std::string(edge.line) + "\ndump\n";
        const replay::Script script = replay::readScript(text);
        if (edge.refused) {
            ASSERT_TRUE(script.error);
            EXPECT_EQ(script.error->line, 4);
            EXPECT_NE(script.error->reason.find(edge.refused), std::string::npos)
                << script.error->reason;
            continue;
        }
        ASSERT_FALSE(script.error) << script.error->reason;
        ASSERT_EQ(script.commands.size(), 4u);
        EXPECT_EQ(script.commands[2].line, 4);
        EXPECT_EQ(script.commands[2].numbers, edge.numbers);
    }
}

}  // namespace
