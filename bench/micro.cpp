// km-bench: Google Benchmark figures of the game's hot paths. Run from
// anywhere; it works in the source tree, where snd/ is.
//
//   ruleCheckFindingNothing   one Timer1 tick with nothing beside the hero
//   newGameLayoutAndDrawing   the labyrinth laid out and drawn into the picture
//   newGameInMainWindow       "Another labyrinth" in the real window (offscreen),
//                             music file opened included
//   audioCallback/N           one device buffer (kDeviceFrames, 46 ms): piece
//                             N.mid and all five effects sounding

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <array>
#include <memory>
#include <vector>

#include "game/host.h"
#include "game/rules.h"
#include "game/state.h"
#include "gfx/playfield.h"
#include "gfx/tiles.h"
#include "platform/audio/audio_format.h"
#include "app/game.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/media_player.h"
#include "platform/os/clock.h"
#include "platform/os/timer.h"
#include "sound/effects.h"
#include "ui/session.h"

namespace {

// Draws into a picture as the main window does; everything else is a no-op.
class DrawingHost final : public game::Host {
public:
    gfx::Image picture = gfx::blankPlayfield();
    int clock = 1000;

    int heroLeft() const override { return left_; }
    int heroTop() const override { return top_; }
    void setHeroLeft(int left) override { left_ = left; }
    void setHeroTop(int top) override { top_ = top; }
    void showHero() override {}
    void hideHero() override {}
    void setPanel(game::Panel, std::string_view) override {}
    bool panelReads(game::Panel, std::string_view) const override { return false; }
    void drawTile(game::Tile tile, int row, int col) override {
        gfx::drawTile(picture, app::tilePicture(tile), row, col);
    }
    void bindCommandKeys() override {}
    int clockReading() override { return clock; }
    void chooseMusic(int) override {}
    void openMusic() override {}
    void playMusic() override {}
    void stopMusic() override {}
    void startEffect(game::Effect) override {}
    void waitWhileEffectPlays(game::Effect) override {}
    void sleep(int) override {}
    void disableMainWindow() override {}
    void repaintMainWindow() override {}
    void showVictoryWindow() override {}
    void showGameOverWindow() override {}
    bool bulletTimerEnabled() const override { return false; }
    void setBulletTimerEnabled(bool) override {}

private:
    int left_ = 0;
    int top_ = 0;
};

bool quietAt(int row, int col) {
    if (game::cellAt(row, col) != game::cellFree) return false;
    const int around[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
    for (const auto& at : around)
        if (game::cellAt(at[0], at[1]) != game::cellFree) return false;
    return true;
}

void ruleCheckFindingNothing(benchmark::State& state) {
    DrawingHost host;
    game::newGame(host);
    // Every free cell with nothing beside it, in turn, so that the branches
    // are not all taken the same way.
    std::vector<std::array<int, 2>> quiet;
    for (int r = 0; r < game::kRows; ++r)
        for (int c = 0; c < game::kCols; ++c)
            if (quietAt(r, c)) quiet.push_back({r, c});
    std::size_t i = 0;
    for (auto _ : state) {
        game::state.heroRow = quiet[i][0];
        game::state.heroCol = quiet[i][1];
        game::ruleCheck(host);
        if (++i == quiet.size()) i = 0;
    }
    benchmark::DoNotOptimize(game::state.haveKey);
}
BENCHMARK(ruleCheckFindingNothing);

void newGameLayoutAndDrawing(benchmark::State& state) {
    DrawingHost host;
    for (auto _ : state) {
        gfx::resetPlayfield(host.picture);
        game::newGame(host);
        ++host.clock;
    }
    benchmark::DoNotOptimize(host.picture.bytes());
}
BENCHMARK(newGameLayoutAndDrawing)->Unit(benchmark::kMicrosecond);

std::unique_ptr<ui::Session> session;

void newGameInMainWindow(benchmark::State& state) {
    if (!session) {
        session = ui::Session::virtualTime({});
        if (!session->createWindows()) {
            state.SkipWithError("the windows could not be made (no snd/?)");
            return;
        }
    }
    int reading = 1000;
    for (auto _ : state) {
        session->clock().queueReadings({reading++});
        session->game().command(app::Command::anotherLabyrinth);
        QCoreApplication::processEvents();
    }
    // Leaves the mixer to the audio benchmark.
    session->players().music().stop();
}
BENCHMARK(newGameInMainWindow)->Unit(benchmark::kMicrosecond);

// Plays the player again once it has ended.
void keepPlaying(platform::audio::MediaPlayer& player) {
    if (!player.isPlaying()) player.play();
}

void audioCallback(benchmark::State& state) {
    using namespace platform;
    std::array<audio::MediaPlayer, 1 + sound::kMainWindowEffects> players;
    players[0].setFileName("snd\\" + std::to_string(state.range(0)) + ".mid");
    for (std::size_t i = 0; i < sound::kMainWindowEffects; ++i)
        players[i + 1].setFileName(std::string(sound::kEffectFiles[i].file));
    for (audio::MediaPlayer& player : players) {
        std::string error;
        if (!player.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        player.play();
    }
    std::vector<float> buffer(audio::kDeviceFrames * audio::kChannels);
    for (auto _ : state) {
        for (audio::MediaPlayer& player : players) keepPlaying(player);
        audio::renderForTest(buffer.data(), audio::kDeviceFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(audioCallback)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (chdir(KM_SOURCE_DIR) != 0) return 2;
    platform::audio::startVirtual();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go before the application object.
    session.reset();
    return 0;
}
