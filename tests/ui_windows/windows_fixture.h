#pragma once
// A fresh set of the seven windows for each test, the main window shown, and
// the events the game traces (music, victory tune, message boxes).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

class QWidget;

class SecondaryWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh set of windows within one test.
    void restart() {
        TearDown();
        SetUp();
    }

    static bool becomesActive(QWidget* window);
    // Shows window as the game does and waits until it is the active window.
    static void open(QWidget* window);
    // How many traced events begin with prefix.
    int count(std::string_view prefix) const;

    std::vector<std::string> events;
};
