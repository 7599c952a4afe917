// The windows as --scale 2 makes them. MS Sans Serif, bitmaps of three sizes,
// would be drawn small and spread apart there: an outline face stands in,
// and every text still fits its control.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include "cli/command_line.h"
#include "fixture.h"

namespace {

TEST(ScaledWindows, textsAreInAnOutlineFaceAndFitTheirControls) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2);
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(QApplication::font()).family()));
    uiwindows::createWindows();
    int texts = 0;
    for (QWidget* window : uiwindows::allWindows()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->wordWrap() || label->text().isEmpty() || label->text().contains('<'))
                continue;
            ++texts;
            const int width = label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_LE(width, label->width()) << label->text().toStdString();
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty()) continue;
            ++texts;
            const int width = button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_LE(width, button->width()) << button->text().toStdString();
        }
    }
    EXPECT_GT(texts, 10);
    uiwindows::destroyWindows();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    cli::scaleWindows(2);
    QApplication application(argc, argv);
    uiwindows::prepareProgram();
    return RUN_ALL_TESTS();
}
