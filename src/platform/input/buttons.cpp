/*
 * Turns button and stick reports into merged presses and releases. Reports become changes of
 * numbered sources, with one bit per source for each pad, and a count per button across all pads
 * decides when the callback runs.
 */
#include "platform/input/buttons.h"

namespace platform::input {
namespace {

// Sources: the D-pad's directions, the stick's, then South, East, Start, Back.
constexpr int kDpad = 0;
constexpr int kStick = 4;
constexpr int kOthers = 8;

// Source 5, the stick's second direction, gives 5 % 4 = 1, Down; source 9 gives South + 1, East.
Button buttonOf(int source) {
    return source < kOthers ? Button(source % 4) : Button(int(Button::South) + source - kOthers);
}

}  // namespace

void Buttons::set(int pad, int source, bool down) {
    Held& held = pads_[pad];
    // A repeated report would otherwise count the same source twice.
    if (held.test(source) == down) return;
    held.set(source, down);
    int& holders = holders_[std::size_t(buttonOf(source))];
    holders += down ? 1 : -1;
    // With D-pad and stick both pressed and released, the count runs 1, 2, 1, 0; only the first
    // and last steps are reported.
    if (holders == (down ? 1 : 0)) changed_(buttonOf(source), down);
}

void Buttons::button(int pad, Button button, bool down) {
    const int b = int(button);
    set(pad, b < int(Button::South) ? kDpad + b : kOthers + b - int(Button::South), down);
}

void Buttons::axis(int pad, Axis axis, int value) {
    const bool across = axis == Axis::x;
    const int less = kStick + int(across ? Button::Left : Button::Up);
    const int more = kStick + int(across ? Button::Right : Button::Down);
    const Held& held = pads_[pad];
    const bool wasLess = held.test(less), wasMore = held.test(more);
    // A push at -16384 survives -10000 and ends at -8192.
    const bool nowLess = value <= -kPushed || (wasLess && value < -kLetGo);
    const bool nowMore = value >= kPushed || (wasMore && value > kLetGo);
    // Let go of one way before pushing the other.
    set(pad, wasLess ? less : more, wasLess ? nowLess : nowMore);
    set(pad, wasLess ? more : less, wasLess ? nowMore : nowLess);
}

void Buttons::removed(int pad) {
    const auto found = pads_.find(pad);
    if (found == pads_.end()) return;
    for (int source = 0; source < kSources; ++source) set(pad, source, false);
    // Erased last, because set() would create the entry again.
    pads_.erase(pad);
}

}  // namespace platform::input
