#pragma once
// What the windows are called. Every window, button and menu command carries
// its name as its objectName and is found by it (ui/find.h): the replay
// driver, the tests and the end of the program look nothing up by hand.

#include <array>
#include <string_view>

namespace ui {

inline constexpr std::string_view kMainWindow = "Form1";
// The six secondary windows in their fixed order, the order the replay's
// dump lists them in.
inline constexpr std::array<std::string_view, 6> kSecondaryWindows = {
    "form2", "gover", "exiter", "exiter1", "aboutbox1", "rules"};

}  // namespace ui
