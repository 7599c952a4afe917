/*
 * Runs the linked tests under one QApplication, on Qt's offscreen platform unless QT_QPA_PLATFORM
 * already names another.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "../ui_windows/fixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    uiwindows::prepareProgram();
    return RUN_ALL_TESTS();
}
