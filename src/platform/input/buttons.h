#pragma once
// A controller as a handful of buttons, whoever reads it (SDL on the
// desktop, the browser's Gamepad API in the page): the D-pad and the left
// stick as four directions, the south and east buttons (A and B on most
// pads), Start and Back. No toolkit and no SDL here.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>

namespace platform::input {

enum class Button : std::uint8_t { Up, Down, Left, Right, South, East, Start, Back };
inline constexpr int kButtons = 8;

// The left stick's axes; y grows downwards.
enum class Axis : std::uint8_t { x, y };

// The presses and releases of every controller's buttons, merged: a
// direction held on both the D-pad and the stick, or a button held on two
// controllers, is one press, released when the last of them lets go.
class Buttons {
public:
    using Changed = std::function<void(Button, bool pressed)>;
    explicit Buttons(Changed changed) : changed_(std::move(changed)) {}

    // A controller's button (a direction: the D-pad's) or stick axis, from
    // -32768 to 32767; the controller by a number of the reader's.
    void button(int pad, Button button, bool down);
    void axis(int pad, Axis axis, int value);
    // Whatever the controller held is let go.
    void removed(int pad);

    // The stick counts as pushed from half-way out and as let go only once
    // back within a quarter, so that a stick held near one mark does not
    // chatter.
    static constexpr int kPushed = 16384;
    static constexpr int kLetGo = 8192;

private:
    // Each way of pressing a button: the four directions of the D-pad and of
    // the stick, and the four other buttons.
    static constexpr int kSources = 12;
    using Held = std::bitset<kSources>;
    void set(int pad, int source, bool down);

    Changed changed_;
    std::map<int, Held> pads_;
    std::array<int, kButtons> holders_{};  // held sources per button
};

}  // namespace platform::input
