#include "ui/qt_frontend.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "gfx/qt/convert.h"
#include "ui/app.h"
#include "ui/controls/picture.h"
#include "ui/controls/placement.h"
#include "ui/windows/exit_question.h"
#include "ui/windows/game_over_window.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/victory_window.h"

namespace ui {
namespace {

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The windows made after the main window's first paint: every secondary
// window but form2 (whose tune opens at start-up), the rules first, then the
// others in their order.
constexpr auto kLateWindows = [] {
    std::array<app::Window, app::kSecondaryWindows.size() - 1> late{};
    std::size_t at = 0;
    late[at++] = app::Window::rules;
    for (app::Window which : app::kSecondaryWindows)
        if (which != app::Window::victory && which != app::Window::rules) late[at++] = which;
    return late;
}();

}  // namespace

QtFrontend::QtFrontend(sound::Device& sounds) : sounds_(sounds) {}

QtFrontend::~QtFrontend() {
    // The secondary windows first, the main window last.
    for (std::size_t i = windows_.size(); i-- > 0;) windows_[i].reset();
}

void QtFrontend::attach(app::Game& game) {
    game_ = &game;
    for (std::size_t i = 0; i < app::kTimers; ++i) {
        const auto which = static_cast<app::Timer>(i);
        timers_[i] = std::make_unique<platform::os::Timer>(
            app::kTimerIntervalsMs[i], game.timerEnabled(which), [this, which] { game_->tick(which); });
    }
    // A rule check that finds nothing changes nothing, and what it reads
    // changes only in event handlers: it need not poll while nothing happens
    // (docs/performance.md).
    timer(app::Timer::rules).setWakeOnEvents(true);
    windows_[std::size_t(app::Window::main)] = make(app::Window::main);
    windows_[std::size_t(app::Window::victory)] = make(app::Window::victory);
}

std::unique_ptr<QWidget> QtFrontend::make(app::Window which) {
    switch (which) {
        case app::Window::main:
            return std::make_unique<MainWindow>(*game_);
        case app::Window::victory:
            return std::make_unique<VictoryWindow>(*game_);
        case app::Window::gameOver:
            return std::make_unique<GameOverWindow>(*game_);
        case app::Window::exitAfterGame:
        case app::Window::closeQuestion:
            return std::make_unique<ExitQuestion>(*game_, which);
        case app::Window::about:
        case app::Window::rules:
            return std::make_unique<InfoWindow>(*game_, which);
    }
    return nullptr;
}

MainWindow* QtFrontend::mainWindow() const {
    return static_cast<MainWindow*>(window(app::Window::main));
}
VictoryWindow* QtFrontend::victoryWindow() const {
    return static_cast<VictoryWindow*>(window(app::Window::victory));
}
GameOverWindow* QtFrontend::gameOverWindow() const {
    return static_cast<GameOverWindow*>(window(app::Window::gameOver));
}
ExitQuestion* QtFrontend::exitQuestion(app::Window which) const {
    return static_cast<ExitQuestion*>(window(which));
}
InfoWindow* QtFrontend::infoWindow(app::Window which) const {
    return static_cast<InfoWindow*>(window(which));
}

// --- Late windows ----------------------------------------------------------

bool QtFrontend::makeNextLateWindow() {
    for (app::Window which : kLateWindows) {
        auto& slot = windows_[std::size_t(which)];
        if (!slot) {
            slot = make(which);
            return true;
        }
    }
    MainWindow* main = mainWindow();
    if (main && main->windowIcon().isNull()) {
        main->setWindowIcon(gfx::qt::windowIcon());
        return true;
    }
    return false;
}

void QtFrontend::makeLateWindows() {
    while (makeNextLateWindow()) {
    }
}

void QtFrontend::makeLateWindowsInTurns() {
    // One a turn of the event loop, so that no turn stalls for long.
    if (makeNextLateWindow())
        QTimer::singleShot(0, &turns_, [this] { makeLateWindowsInTurns(); });
}

// --- What the game asks ------------------------------------------------------

void QtFrontend::showWindow(app::Window which) {
    if (which != app::Window::victory) makeLateWindows();
    // The game's focused button, set before the window shows: a dialog with
    // none would put it on its default button.
    focusButton(which, game_->focusedButton(which));
    ::showWindow(window(which));
}

void QtFrontend::hideWindow(app::Window which) {
    if (QWidget* w = window(which)) w->hide();
}

void QtFrontend::bringMainWindowForward() {
    mainWindow()->bringToFront();
}

// Done a turn of the event loop later, once the window system has seen the
// window that went hidden; the game is asked again then, as another entry may
// have put a window up meanwhile.
void QtFrontend::giveMainWindowTheKeyboard() {
    if (keyboardAsked_) return;
    keyboardAsked_ = true;
    QTimer::singleShot(0, &turns_, [this] {
        keyboardAsked_ = false;
        MainWindow* main = mainWindow();
        if (main && game_->mainWindowMayTakeKeyboard()) main->takeKeyboard();
    });
}

void QtFrontend::setMainWindowEnabled(bool enabled) {
    mainWindow()->setEnabled(enabled);
}

void QtFrontend::focusButton(app::Window which, int button) {
    QWidget* w = window(which);
    if (!w || button < 0) return;
    const auto buttons = w->findChildren<QPushButton*>(
        QString::fromLatin1(app::buttons(which).names[std::size_t(button)]));
    if (!buttons.isEmpty()) buttons.first()->setFocus(Qt::OtherFocusReason);
}

void QtFrontend::setPanel(int panel, std::string_view text) {
    if (MainWindow* main = mainWindow()) main->setPanel(panel, text);
}

void QtFrontend::playfieldChanged(const gfx::Rect& area) {
    if (MainWindow* main = mainWindow()) main->playfieldChanged(area);
}

void QtFrontend::moveHero(int left, int top) {
    if (MainWindow* main = mainWindow()) main->hero->move(left, top);
}

void QtFrontend::setHeroVisible(bool visible) {
    if (MainWindow* main = mainWindow()) main->hero->setVisible(visible);
}

void QtFrontend::setChecked(app::Command command, bool checked) {
    if (MainWindow* main = mainWindow()) main->command(command)->setChecked(checked);
}

void QtFrontend::setTimerEnabled(app::Timer which, bool enabled) {
    timer(which).setEnabled(enabled);
}

void QtFrontend::repaintMainWindow() {
    if (MainWindow* main = mainWindow()) main->repaint();
}

void QtFrontend::showMessage(std::string_view text) {
    ui::showMessage(qtext(text));
}

void QtFrontend::showError(std::string_view text) {
    ui::showError(qtext(text));
}

void QtFrontend::endProgram() {
    ui::endProgram();
}

}  // namespace ui
