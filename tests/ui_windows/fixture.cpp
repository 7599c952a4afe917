#include "fixture.h"

#include <QApplication>

#include "platform/audio_output.h"
#include "platform/timer.h"
#include "ui/Unit1.h"
#include "ui/abo.h"
#include "ui/app.h"
#include "ui/ex2.h"
#include "ui/exx.h"
#include "ui/fonts.h"
#include "ui/gaov.h"
#include "ui/ruler.h"
#include "ui/winn1.h"

namespace uiwindows {

void prepareProgram() {
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::load();
    QApplication::setFont(fonts::msSansSerif(11));
    platform::Timer::setManual(true);
    platform::audio::startVirtual();
    app::setBoxesPrinted(true);
}

void createWindows() {
    Form1 = new TForm1;
    // Without snd/ the start-up stops before the first game; lay it out anyway.
    if (!Form1->loadError().empty()) Form1->FormCreate(Form1);
    form2 = new Tform2;
    rules = new Trules;
    gover = new Tgover;
    exiter = new Texiter;
    exiter1 = new Texiter1;
    aboutbox1 = new Taboutbox1;
}

void destroyWindows() {
    for (const NamedWindow& w : secondaryWindows()) delete w.window;
    delete Form1;
    form2 = nullptr;
    gover = nullptr;
    exiter = nullptr;
    exiter1 = nullptr;
    aboutbox1 = nullptr;
    rules = nullptr;
    Form1 = nullptr;
}

std::vector<NamedWindow> secondaryWindows() {
    return {{"form2", form2},     {"gover", gover},         {"exiter", exiter},
            {"exiter1", exiter1}, {"aboutbox1", aboutbox1}, {"rules", rules}};
}

std::vector<QWidget*> allWindows() {
    std::vector<QWidget*> windows{Form1};
    for (const NamedWindow& w : secondaryWindows()) windows.push_back(w.window);
    return windows;
}

}  // namespace uiwindows
