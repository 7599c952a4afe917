// The game's sound decisions (sound::Players) over a device that only keeps
// what it is told: the loop, a piece stopped at a win, the victory tune, the
// effect's wait and the texts of a file that does not open. Every front end
// plays through these.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_sound.h"
#include "platform/os/clock.h"
#include "platform/os/trace.h"
#include "sound/players.h"

namespace {

using testing_sound::FakePlayer;

// Public: the cases' steps act on it.
class SoundPolicy : public ::testing::Test {
public:
    void SetUp() override {
        platform::os::setClock(&clock_);
        clock_.setOnAdvance([this](std::int64_t ms) { device_.advance(ms); });
        platform::os::setTraceSink([this](std::string_view event) { events_.emplace_back(event); });
    }
    void TearDown() override {
        platform::os::setTraceSink(nullptr);
        platform::os::setClock(nullptr);
    }

    // A new game's piece, opened and playing.
    void newPiece() {
        players_.chooseMusic(2);
        std::string error;
        ASSERT_TRUE(players_.openMusic(error));
        players_.playMusic();
        events_.clear();
    }
    FakePlayer& piece() { return device_.music(); }
    FakePlayer& tune() { return device_.players[sound::kVictoryTune]; }

    platform::os::VirtualClock clock_;
    testing_sound::FakeDevice device_;
    sound::Players players_{device_};
    std::vector<std::string> events_;
};

// The loop's tick restarts a piece only once it has played to its end, only
// with music on, never one stopped at a win, one that did not open or one
// with nothing in it yet.
TEST_F(SoundPolicy, theLoopRestartsOnlyAPiecePlayedToItsEndWithMusicOn) {
    struct Case {
        const char* name;
        bool musicOn;
        void (*before)(SoundPolicy&);
        bool restarts;
    };
    const Case cases[] = {
        {"at its end", true, [](SoundPolicy& t) { t.piece().toEnd(); }, true},
        {"at its end, music off", false, [](SoundPolicy& t) { t.piece().toEnd(); }, false},
        {"halfway", true, [](SoundPolicy& t) { t.clock_.advance(400); }, false},
        {"paused halfway", true,
         [](SoundPolicy& t) {
             t.clock_.advance(400);
             t.players_.musicSwitched(false);
         },
         false},
        {"stopped at a win, at its end", true,
         [](SoundPolicy& t) {
             t.players_.stopMusic();
             t.piece().toEnd();
         },
         false},
        {"not there yet", true, [](SoundPolicy& t) { t.piece().lengthMs = 0; }, false},
        {"failed to open", true,
         [](SoundPolicy& t) {
             t.piece().failsToOpen = true;
             std::string error;
             EXPECT_FALSE(t.players_.openMusic(error));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_ = {};
        newPiece();
        c.before(*this);
        events_.clear();
        const int plays = piece().plays;
        players_.musicLoop(c.musicOn);
        EXPECT_EQ(piece().plays - plays, c.restarts ? 1 : 0);
        if (c.restarts) {
            EXPECT_EQ(events_, (std::vector<std::string>{"music rewind", "music play"}));
            EXPECT_TRUE(piece().isPlaying());
            EXPECT_EQ(piece().position(), 0);
        } else {
            EXPECT_TRUE(events_.empty());
        }
    }
}

// Stopped at a win, the piece stays silent through every tick until the
// game plays, opens or resumes it again.
TEST_F(SoundPolicy, aPieceStoppedAtAWinStaysStoppedUntilPlayedAgain) {
    const struct {
        const char* name;
        void (*again)(sound::Players&);
    } ways[] = {
        {"played", [](sound::Players& p) { p.playMusic(); }},
        {"opened",
         [](sound::Players& p) {
             std::string error;
             p.openMusic(error);
         }},
        {"resumed", [](sound::Players& p) { p.musicSwitched(true); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        device_ = {};
        newPiece();
        players_.stopMusic();
        EXPECT_FALSE(players_.musicPlaying());
        piece().toEnd();
        for (int tick = 0; tick < 3; ++tick) players_.musicLoop(true);
        EXPECT_FALSE(piece().isPlaying());
        way.again(players_);
        piece().toEnd();
        players_.musicLoop(true);
        EXPECT_TRUE(players_.musicPlaying());
    }
}

TEST_F(SoundPolicy, theVictoryTuneIsRewoundOnEveryShowAndPlayedOnlyWithMusicOn) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        device_ = {};
        std::string error;
        ASSERT_TRUE(players_.openAtStartUp(sound::kVictoryTune, error));
        tune().play();
        clock_.advance(300);  // left halfway the last time
        events_.clear();
        players_.victoryShown(musicOn);
        EXPECT_EQ(tune().rewinds, 1);
        EXPECT_EQ(tune().position(), 0);
        EXPECT_EQ(tune().isPlaying(), musicOn);
        const std::vector<std::string> shown =
            musicOn ? std::vector<std::string>{"victory rewind", "victory play"}
                    : std::vector<std::string>{"victory rewind"};
        EXPECT_EQ(events_, shown);
        players_.victoryHidden();
        EXPECT_FALSE(tune().isPlaying());
        EXPECT_EQ(events_.back(), "victory stop");
    }
}

// The death waits for its effect: to its end, at most its length and a
// margin once it moves, at most a bound while it does not, and not at all
// for one that is not there.
TEST_F(SoundPolicy, anEffectsWaitIsBoundedByItsLengthAndAMargin) {
    struct Case {
        const char* name;
        std::int64_t lengthMs;
        bool stalled;
        bool endless;
        std::int64_t waitedMs;
    };
    const Case cases[] = {
        {"plays to its end", 800, false, false, 800},
        {"never reports its end", 800, false, true, 800 + 500},
        {"output never moves", 800, true, false, 2000},
        {"not there yet", 0, false, false, 0},
    };
    constexpr std::size_t kDeath = 0;  // exploder
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_ = {};
        FakePlayer& effect = device_.players[kDeath];
        effect.lengthMs = c.lengthMs;
        effect.stalled = c.stalled;
        effect.endless = c.endless;
        std::string error;
        ASSERT_TRUE(players_.openAtStartUp(kDeath, error));
        events_.clear();
        players_.startEffect(kDeath);
        EXPECT_EQ(events_, std::vector<std::string>{"sound exploder"});
        const std::int64_t from = clock_.nowMs();
        players_.waitWhileEffectPlays(kDeath);
        EXPECT_NEAR(clock_.nowMs() - from, c.waitedMs, 2);
    }
}

// The front end's text of the failure when it has one; else the file named.
TEST_F(SoundPolicy, aFileThatDoesNotOpenGivesTheErrorText) {
    const struct {
        std::string failure;
        std::string effectText;
        std::string musicText;
    } cases[] = {
        {"Cannot open the sound file \"snd/x\": No such file or directory.",
         "Cannot open the sound file \"snd/x\": No such file or directory.",
         "Cannot open the sound file \"snd/x\": No such file or directory."},
        {"", "Cannot open the sound file \"snd\\Chimes.wav\".",
         "Cannot open the sound file \"snd\\3.mid\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        device_ = {};
        for (FakePlayer& p : device_.players) {
            p.failsToOpen = true;
            p.failure = c.failure;
        }
        std::string error = "left from before";
        EXPECT_FALSE(players_.openAtStartUp(2, error));
        EXPECT_EQ(error, c.effectText);
        EXPECT_EQ(device_.players[2].file, "snd\\Chimes.wav");
        players_.chooseMusic(3);
        EXPECT_FALSE(players_.openMusic(error));
        EXPECT_EQ(error, c.musicText);
        EXPECT_EQ(players_.musicFile(), "snd\\3.mid");
        EXPECT_FALSE(players_.musicPlaying());
    }
}

}  // namespace
