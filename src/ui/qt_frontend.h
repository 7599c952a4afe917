#pragma once
// The Qt windows as the game's front end: the seven windows, made by it (the
// main window and form2 at once, the others late) and owned by it, and the
// main window's three timers. It shows what the game says; the windows hand
// their input to the game (window_input.h, main_menu.h). Nothing here
// decides what happens next.

#include <QWidget>
#include <array>
#include <memory>

#include "app/frontend.h"
#include "app/game.h"
#include "platform/os/timer.h"

class MainWindow;
class VictoryWindow;
class GameOverWindow;
class ExitQuestion;
class InfoWindow;

namespace ui {

class QtFrontend final : public app::Frontend {
public:
    explicit QtFrontend(sound::Device& sounds);
    ~QtFrontend();
    QtFrontend(const QtFrontend&) = delete;
    QtFrontend& operator=(const QtFrontend&) = delete;

    // Once the game exists: the timers, the main window and the victory
    // window (whose tune opens at start-up). Set the timers' mode first
    // (platform::os::Timer::setManual).
    void attach(app::Game& game);

    // The windows made so far (null for one not made yet).
    QWidget* window(app::Window which) const { return windows_[std::size_t(which)].get(); }
    MainWindow* mainWindow() const;
    VictoryWindow* victoryWindow() const;
    GameOverWindow* gameOverWindow() const;
    ExitQuestion* exitQuestion(app::Window which) const;  // exitAfterGame or closeQuestion
    InfoWindow* infoWindow(app::Window which) const;      // about or rules

    // Makes, once, what the main window's first paint does not need: the
    // other secondary windows (the rules first, then the others in their
    // order) and the main window's icon. The start-up does it once the main
    // window has been painted; every way to one of these windows does it
    // first.
    void makeLateWindows();
    // The same, one window a turn of the event loop: what the start-up does.
    void makeLateWindowsInTurns();

    platform::os::Timer& timer(app::Timer which) { return *timers_[std::size_t(which)]; }

    // app::Frontend
    sound::Device& soundDevice() override { return sounds_; }
    void showWindow(app::Window which) override;
    void hideWindow(app::Window which) override;
    void bringMainWindowForward() override;
    void giveMainWindowTheKeyboard() override;
    void setMainWindowEnabled(bool enabled) override;
    void focusButton(app::Window which, int button) override;
    void setPanel(int panel, std::string_view text) override;
    void playfieldChanged(const gfx::Rect& area) override;
    void moveHero(int left, int top) override;
    void setHeroVisible(bool visible) override;
    void setChecked(app::Command command, bool checked) override;
    void setTimerEnabled(app::Timer which, bool enabled) override;
    void repaintMainWindow() override;
    void showMessage(std::string_view text) override;
    void showError(std::string_view text) override;
    void endProgram() override;

private:
    bool makeNextLateWindow();
    std::unique_ptr<QWidget> make(app::Window which);

    sound::Device& sounds_;
    app::Game* game_ = nullptr;
    std::array<std::unique_ptr<platform::os::Timer>, app::kTimers> timers_;
    std::array<std::unique_ptr<QWidget>, app::kWindows> windows_;
    bool keyboardAsked_ = false;
    // What the front end queues for a later turn of the event loop runs in
    // this object's name: nothing runs once the front end has gone.
    QObject turns_;
};

}  // namespace ui
