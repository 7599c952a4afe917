// SDL's game-controller support, which takes the UI thread 16 to 20 ms to
// start, starts only once a device node may be a controller: not for the
// keyboards and mice alone, at once for a joystick node that comes later.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "platform/input/gamepad.h"

namespace {

void addNode(const QTemporaryDir& devices, const char* name) {
    QFile(devices.filePath(name)).open(QIODevice::WriteOnly);
}

TEST(ControllerWatch, sdlStartsOnlyOnceANodeMayBeAController) {
    QTemporaryDir devices;
    addNode(devices, "mouse0");
    platform::input::Gamepad pad([](platform::input::Button, bool) {});
    std::string why;
    ASSERT_TRUE(pad.start(why, devices.path())) << why;
    EXPECT_FALSE(pad.started());
    addNode(devices, "mouse1");
    QTest::qWait(200);
    EXPECT_FALSE(pad.started());
    addNode(devices, "js0");
    EXPECT_TRUE(QTest::qWaitFor([&pad] { return pad.started(); }));
    EXPECT_EQ(pad.controllers(), 0);
}

TEST(ControllerWatch, sdlStartsAtOnceWithAJoystickNodeThere) {
    QTemporaryDir devices;
    addNode(devices, "js0");
    platform::input::Gamepad pad([](platform::input::Button, bool) {});
    std::string why;
    ASSERT_TRUE(pad.start(why, devices.path())) << why;
    EXPECT_TRUE(pad.started());
}

}  // namespace
