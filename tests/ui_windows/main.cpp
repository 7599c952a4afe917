#include <gtest/gtest.h>

#include <QApplication>

#include "fixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs the application object too, outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    uiwindows::prepareProgram();
    const int failed = RUN_ALL_TESTS();
    uiwindows::releaseProgram();
    return failed;
}
