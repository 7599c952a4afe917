#include "tools/replay/driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>

#include "game/state.h"
#include "gfx/playfield.h"
#include "platform/audio/audio_output.h"
#include "platform/os/clock.h"
#include "platform/os/timer.h"
#include "platform/os/trace.h"
#include "ui/Unit1.h"
#include "ui/abo.h"
#include "ui/app.h"
#include "ui/ex2.h"
#include "ui/exx.h"
#include "ui/fonts.h"
#include "ui/gaov.h"
#include "ui/picture.h"
#include "ui/ruler.h"
#include "ui/winn1.h"

namespace replay {
namespace {

std::ostream* output = nullptr;
platform::os::VirtualClock virtualClock;

struct NamedKey {
    const char* name;
    Qt::Key key;
};
constexpr NamedKey kKeys[] = {{"up", Qt::Key_Up},        {"down", Qt::Key_Down},
                              {"left", Qt::Key_Left},    {"right", Qt::Key_Right},
                              {"space", Qt::Key_Space},  {"f1", Qt::Key_F1},
                              {"f2", Qt::Key_F2},        {"escape", Qt::Key_Escape},
                              {"enter", Qt::Key_Return}, {"tab", Qt::Key_Tab}};

// The secondary windows in the order the dump lists them.
struct Window {
    const char* name;
    QWidget* widget;
};
std::vector<Window> secondaryWindows() {
    return {{"form2", form2},     {"gover", gover},         {"exiter", exiter},
            {"exiter1", exiter1}, {"aboutbox1", aboutbox1}, {"rules", rules}};
}

QWidget* windowNamed(const std::string& name) {
    if (name == "main") return Form1;
    for (const auto& w : secondaryWindows())
        if (name == w.name) return w.widget;
    return nullptr;
}

QAbstractButton* buttonNamed(const std::string& name) {
    if (name == "form2.Button1") return form2->Button1;
    if (name == "form2.Button2") return form2->Button2;
    if (name == "gover.Button1") return gover->Button1;
    if (name == "gover.Button2") return gover->Button2;
    if (name == "exiter.BitBtn1") return exiter->BitBtn1;
    if (name == "exiter.yes") return exiter->yes;
    if (name == "exiter1.BitBtn1") return exiter1->BitBtn1;
    if (name == "exiter1.yes") return exiter1->yes;
    if (name == "aboutbox1.Button1") return aboutbox1->Button1;
    if (name == "rules.Button1") return rules->Button1;
    return nullptr;
}

QAction* menuItemNamed(const std::string& name) {
    if (name == "game.another") return Form1->Newlabyrinth1;
    if (name == "game.exit") return Form1->Exit1;
    if (name == "options.sounds") return Form1->Sound1;
    if (name == "options.music") return Form1->Music1;
    if (name == "help.rules") return Form1->Rulesofthegame1;
    return Form1->About1;
}

void settle() {
    QCoreApplication::processEvents();
}

void pressKey(const Command& command) {
    Qt::Key key = Qt::Key_unknown;
    for (const auto& k : kKeys)
        if (command.name == k.name) key = k.key;
    Qt::KeyboardModifiers modifiers;
    if (command.modifiers & kShift) modifiers |= Qt::ShiftModifier;
    if (command.modifiers & kCtrl) modifiers |= Qt::ControlModifier;
    if (command.modifiers & kAlt) modifiers |= Qt::AltModifier;
    if (command.modifiers & kKeypad) modifiers |= Qt::KeypadModifier;
    // The key goes where a real one would: the widget with the focus, else
    // the active window. When the active window has just been hidden, a
    // window manager hands the focus on to a window still shown.
    if (!QApplication::activeWindow()) {
        QWidget* next = Form1;
        for (const auto& w : secondaryWindows())
            if (w.widget->isVisible()) next = w.widget;
        next->activateWindow();
        settle();
    }
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) target = Form1;
    QTest::keyClick(target, key, modifiers);
}

void clickAt(QPoint clientPoint) {
    QWidget* client = Form1->centralWidget();
    QWidget* target = client->childAt(clientPoint);
    if (!target) target = client;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, clientPoint));
}

void tick(const Command& command) {
    platform::os::Timer& timer = command.name == "rules"    ? Form1->Timer1
                                 : command.name == "bullet" ? Form1->Timer2
                                                            : Form1->Timer3;
    for (int i = 0; i < command.numbers[0] && !app::ended(); ++i) timer.tick();
}

void start() {
    fonts::load();
    QApplication::setFont(fonts::msSansSerif(11));
    if (!app::createWindows()) return;
    Form1->show();
    Form1->activateWindow();
    app::finishStartUp();
}

void execute(const Command& command) {
    switch (command.verb) {
        case Verb::clock: {
            std::deque<int> readings(command.numbers.begin(), command.numbers.end());
            virtualClock.queueReadings(readings);
            return;
        }
        case Verb::start:
            start();
            return;
        case Verb::dump:
            dump(*output);
            return;
        default:
            break;
    }
    if (app::ended()) return;
    switch (command.verb) {
        case Verb::key:
            pressKey(command);
            break;
        case Verb::tick:
            tick(command);
            break;
        case Verb::wait:
            virtualClock.advance(command.numbers[0]);
            break;
        case Verb::menu:
            // A disabled window's menu cannot be reached by the mouse.
            if (Form1->isEnabled()) menuItemNamed(command.name)->trigger();
            break;
        case Verb::close:
            if (QWidget* w = windowNamed(command.name); w && w->isVisible()) w->close();
            break;
        case Verb::press:
            if (QAbstractButton* b = buttonNamed(command.name); b && b->window()->isVisible())
                b->click();
            break;
        case Verb::click:
            if (command.name == "hero")
                clickAt(Form1->hero->geometry().center());
            else
                clickAt(QPoint(game::kFieldLeft + command.numbers[0],
                               game::kFieldTop + command.numbers[1]));
            break;
        default:
            break;
    }
}

}  // namespace

void prepare(std::ostream& out) {
    output = &out;
    platform::os::Timer::setManual(true);
    platform::os::setClock(&virtualClock);
    platform::audio::startVirtual();
    virtualClock.setOnAdvance([](std::int64_t ms) { platform::audio::advanceVirtual(ms); });
    app::setBoxesPrinted(true);
    platform::os::setTraceSink([](std::string_view event) { *output << event << '\n'; });
}

void run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        execute(command);
        if (Form1) settle();
    }
    output->flush();
}

void dump(std::ostream& out) {
    if (!Form1) return;
    out << "grid\n" << game::fieldText() << "picture\n";
    const QImage& picture = Form1->playfield->image();
    for (int r = 0; r < game::kRows; ++r) {
        std::string line;
        for (int c = 0; c < game::kCols; ++c) line += gfx::cellGlyph(picture, r, c);
        out << line << '\n';
    }
    out << "hero row=" << game::state.heroRow << " col=" << game::state.heroCol
        << " left=" << Form1->hero->x() << " top=" << Form1->hero->y()
        << " visible=" << !Form1->hero->isHidden() << '\n';
    out << "state trials=" << game::state.trials << " bullets=" << int(game::state.bullets)
        << " haveKey=" << int(game::state.haveKey) << " havePistol=" << int(game::state.havePistol)
        << " bulletRow=" << int(game::state.bulletRow)
        << " bulletFlying=" << Form1->Timer2.enabled() << '\n';
    for (int i = 0; i < 5; ++i)
        out << "panel" << i << ' ' << Form1->panelText(i).toStdString() << '\n';
    out << "main enabled=" << Form1->isEnabled() << " ended=" << app::ended() << '\n';
    std::string shown;
    // A start-up that a sound file stopped may have made only some of them.
    for (const auto& w : secondaryWindows())
        if (w.widget && w.widget->isVisible()) {
            if (!shown.empty()) shown += ' ';
            shown += w.name;
        }
    out << "windows " << (shown.empty() ? "-" : shown) << '\n';
    out << "switches sounds=" << int(game::state.soundOn) << " music=" << int(game::state.musicOn)
        << '\n';
    const std::string& file = Form1->Musplayer.fileName();
    out << "music file=" << (file.empty() ? "-" : file)
        << " playing=" << Form1->Musplayer.isPlaying() << '\n';
    out << "end\n";
}

}  // namespace replay
