#include "game/host.h"
#include "game/rules.h"
#include "game/state.h"

namespace game {

namespace {

// The original's bounds, tested on the control's pixels rather than on the
// cell: Top 4..340 and Left 4..500.
constexpr int kTopMin = 4;
constexpr int kTopBelowMax = 336;
constexpr int kLeftMin = 4;
constexpr int kLeftBelowMax = 496;

// Moves the control one cell along one axis, and the cell with it, when the
// bound test on the control's position passed.
void step(Host& host, bool allowed, int position, int direction, void (Host::*setPosition)(int),
          std::int32_t& cell) {
    if (!allowed) return;
    (host.*setPosition)(position + direction * kCellSize);
    cell += direction;
}

}  // namespace

void moveUp(Host& host) {
    const int top = host.heroTop();
    step(host, top > kTopMin, top, -1, &Host::setHeroTop, state.heroRow);
}

void moveDown(Host& host) {
    const int top = host.heroTop();
    step(host, top < kTopBelowMax, top, 1, &Host::setHeroTop, state.heroRow);
}

void moveLeft(Host& host) {
    const int left = host.heroLeft();
    step(host, left > kLeftMin, left, -1, &Host::setHeroLeft, state.heroCol);
}

void moveRight(Host& host) {
    const int left = host.heroLeft();
    step(host, left < kLeftBelowMax, left, 1, &Host::setHeroLeft, state.heroCol);
}

}  // namespace game
