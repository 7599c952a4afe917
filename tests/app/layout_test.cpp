// The layout table's own consistency: what the front ends rely on when they
// build the windows from it and find their controls by name.

#include "app/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace app::layout;

// The kinds whose controls must name a picture. EveryControlHasWhatItsKindShows compares this
// answer for equality, so a new picture kind left out here fails there as soon as a control of it
// has its picture.
bool isPicture(Kind kind) {
    return kind == Kind::picture || kind == Kind::transparentPicture ||
           kind == Kind::stretchedPicture;
}

// Counts through the enum by value, which needs the windows numbered from 0 without gaps up to
// kWindows - 1.
TEST(Layout, EveryWindowHasItsLayoutInItsPlace) {
    for (std::size_t i = 0; i < app::kWindows; ++i) {
        const auto which = static_cast<app::Window>(i);
        EXPECT_EQ(of(which).which, which) << app::name(which);
        EXPECT_FALSE(of(which).caption.empty()) << app::name(which);
        EXPECT_FALSE(of(which).controls.empty()) << app::name(which);
    }
}

// Compares whole vectors, so a button missing, extra or merely out of order in the table fails.
TEST(Layout, ButtonsAreTheWindowsButtonsInTabOrder) {
    for (std::size_t i = 0; i < app::kWindows; ++i) {
        const auto which = static_cast<app::Window>(i);
        std::vector<std::string_view> inTable;
        for (const Control& control : of(which).controls)
            if (isButton(control.kind)) inTable.push_back(control.name);
        const app::Buttons& buttons = app::buttons(which);
        // Only the first count entries of names belong to this window; the rest are left out of
        // the comparison.
        const std::vector<std::string_view> expected(buttons.names.begin(),
                                                     buttons.names.begin() + buttons.count);
        EXPECT_EQ(inTable, expected) << app::name(which);
    }
}

TEST(Layout, ControlsAreNamedOnceAndLieInsideTheClientArea) {
    for (const Window& window : kWindowLayouts) {
        // A new set for each window: two windows may use the same control name, one window may not
        // use it twice.
        std::set<std::string_view> names;
        for (const Control& control : window.controls) {
            const std::string where =
                std::string(app::name(window.which)) + "." + std::string(control.name);
            EXPECT_FALSE(control.name.empty()) << where;
            // insert gives false in second when the name is already in the set.
            EXPECT_TRUE(names.insert(control.name).second) << where << " named twice";
            const Rect& box = control.box;
            EXPECT_GT(box.width, 0) << where;
            EXPECT_GT(box.height, 0) << where;
            EXPECT_GE(box.left, 0) << where;
            EXPECT_GE(box.top, 0) << where;
            // A control may touch the far edge: left 10 and width 90 just fit a client width of
            // 100, width 91 does not.
            EXPECT_LE(box.left + box.width, window.client.width) << where;
            EXPECT_LE(box.top + box.height, window.client.height) << where;
            if (control.kind == Kind::etchedFrame) {
                EXPECT_TRUE(box.left == 0 && box.top == 0 && box.width == window.client.width &&
                            box.height == window.client.height)
                    << where << " is not along the whole client area";
            }
        }
    }
}

TEST(Layout, EveryControlHasWhatItsKindShows) {
    for (const Window& window : kWindowLayouts)
        for (const Control& control : window.controls) {
            const std::string where =
                std::string(app::name(window.which)) + "." + std::string(control.name);
            // An equality, so it works both ways: a picture kind without a picture fails, and so
            // does another kind that has one.
            EXPECT_EQ(isPicture(control.kind), control.picture != Picture::none) << where;
            const bool hasText = control.kind == Kind::label || control.kind == Kind::staticText ||
                                 isButton(control.kind);
            EXPECT_EQ(hasText, !control.text.empty()) << where;
            // This and the next two checks go one way only: the flag needs its kind, but a control
            // of that kind may leave it unset.
            EXPECT_TRUE(!control.isDefault || isButton(control.kind)) << where;
            EXPECT_TRUE(!control.isCancel || isButton(control.kind)) << where;
            EXPECT_TRUE(!control.bitmapLook || control.kind == Kind::label) << where;
            // Only the stock buttons have glyphs, drawn inside their square;
            // an ellipse is given by its box's two corners.
            const bool stock = control.kind == Kind::noButton || control.kind == Kind::yesButton;
            EXPECT_EQ(stock, !stockGlyph(control.kind).empty()) << where;
            for (const Stroke& stroke : stockGlyph(control.kind)) {
                EXPECT_GE(stroke.points.size(), 2u) << where;
                EXPECT_TRUE(!stroke.ellipse || stroke.points.size() == 2) << where;
                // The pen reaches half its width to each side of a point: at 3 with width 2 it
                // covers 2 to 4, and both must lie from 0 to kGlyphSize.
                for (const Point& p : stroke.points)
                    EXPECT_TRUE(p.x - stroke.width / 2 >= 0 && p.y - stroke.width / 2 >= 0 &&
                                p.x + stroke.width / 2 <= kGlyphSize &&
                                p.y + stroke.width / 2 <= kGlyphSize)
                        << where;
            }
        }
}

TEST(Layout, EveryCommandIsInTheMenusOrHiddenOnce) {
    // One count per command, from zero: 0 at the end is a command left out, 2 one listed twice or
    // both in a menu and hidden.
    std::vector<int> seen(app::kCommands);
    for (const Menu& menu : kMenus)
        for (const MenuItem& item : menu.items) {
            // An item without a command must show neither caption nor shortcut, and is skipped
            // before its empty command would be dereferenced below.
            if (!item.command) {
                EXPECT_TRUE(item.caption.empty() && !item.shortcut) << item.name;
                continue;
            }
            // The item is found by its command's name.
            EXPECT_EQ(item.name, app::name(*item.command));
            EXPECT_FALSE(item.caption.empty()) << item.name;
            ++seen[static_cast<std::size_t>(*item.command)];
        }
    for (const HiddenCommand& hidden : kHiddenCommands)
        ++seen[static_cast<std::size_t>(hidden.command)];
    for (std::size_t i = 0; i < app::kCommands; ++i) EXPECT_EQ(seen[i], 1) << app::kCommandNames[i];
}

TEST(Layout, StatusBarPanelsFitTheBarAndTheLastTakesTheRest) {
    int fixed = 0;
    // Stops before the last panel, whose width is checked on its own.
    for (std::size_t i = 0; i + 1 < kPanels.size(); ++i) {
        EXPECT_GT(kPanels[i].width, 0) << "panel " << i;
        fixed += kPanels[i].width;
    }
    EXPECT_EQ(kPanels.back().width, 0);
    const Window& main = of(app::Window::main);
    int bars = 0;
    for (const Control& control : main.controls)
        if (control.kind == Kind::statusBar) {
            ++bars;
            // Strictly less, so the last panel keeps some room: fixed widths of 100 and 50 need a
            // bar wider than 150.
            EXPECT_LT(fixed, control.box.width);
        }
    // Without this count a main window with no status bar would pass, as the width check above
    // would not run.
    EXPECT_EQ(bars, 1);
}

}  // namespace
