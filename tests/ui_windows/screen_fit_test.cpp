// --scale N takes the largest whole scale up to N at which the main window,
// frame included, fits the screen's work area.

#include "ui/screen_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, theLargestScaleUpToTheRequestedOneThatFits) {
    const QSize window(521, 397);
    const QSize frame(8, 32);
    const struct {
        int requested;
        QSize area;
        int chosen;
    } cases[] = {
        {2, {1600, 1200}, 2},  // fits
        {4, {3840, 2160}, 4},
        {3, {1280, 1024}, 2},  // too wide at 3
        {4, {1280, 1024}, 2},
        {2, {1366, 768}, 1},                  // a laptop: too high at 2
        {2, {521 * 2 + 8, 397 * 2 + 32}, 2},  // to the pixel
        {2, {521 * 2 + 7, 397 * 2 + 32}, 1},
        {2, {521 * 2 + 8, 397 * 2 + 31}, 1},
        {3, {400, 300}, 1},  // not even scale 1 fits: 1 all the same
        {1, {400, 300}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::fittingScale(c.requested, window, frame, c.area), c.chosen)
            << c.requested << " on " << c.area.width() << " x " << c.area.height();
}

}  // namespace
