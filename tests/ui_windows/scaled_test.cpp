// The windows as --scale 2 makes them. MS Sans Serif, bitmaps of three sizes,
// would be drawn small and spread apart there: an outline face stands in,
// and every text still fits its control. The faces that are only right as
// bitmaps (the victory window's Fixedsys, the rules' bold) look as at scale
// 1, every pixel a 2 x 2 block; the status bar's lines lie at their doubled
// places.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include "cli/command_line.h"
#include "fixture.h"
#include "ui/windows/main_window.h"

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

TEST(ScaledWindows, bitmapFacesLookAsAtScaleOneEnlarged) {
    uiwindows::createWindows();
    QList<QLabel*> lines = uiwindows::window(app::Window::rules)->findChildren<QLabel*>();
    lines << uiwindows::control<QLabel>("form2.Label1")
          << uiwindows::control<QLabel>("form2.Label2");
    for (QLabel* line : lines) {
        SCOPED_TRACE(line->text().toStdString());
        const QImage own = uiwindows::renderedAt(line, 1);
        EXPECT_EQ(uiwindows::renderedAt(line, 2),
                  own.scaled(own.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    uiwindows::destroyWindows();
}

TEST(ScaledWindows, statusBarLinesLieAtTheirDoubledPlaces) {
    uiwindows::createWindows();
    for (const std::string& fault :
         uiwindows::statusBarFaults(uiwindows::mainWindow()->statusBar, 2))
        ADD_FAILURE() << fault;
    uiwindows::destroyWindows();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    cli::scaleWindows(2);
    QApplication application(argc, argv);
    uiwindows::prepareProgram();
    const int failed = RUN_ALL_TESTS();
    uiwindows::releaseProgram();
    return failed;
}
