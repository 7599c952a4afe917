#pragma once
// The main window: the playfield with the hero over it, the menu bar and the
// status bar. A view of the game: it shows what the game says and hands the
// game its menu commands, its keys, its close box and the clicks on the
// playfield and the hero.

#include <QMainWindow>

#include "app/game.h"
#include "ui/windows/main_menu.h"

class Bevel;
class Picture;
class StatusBar;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(app::Game& game);

    // Components, in the order of the window's layout (their system names
    // are in docs/architecture.md).
    Bevel* frame = nullptr;
    StatusBar* statusBar = nullptr;
    Picture* playfield = nullptr;  // shows the game's own picture
    Picture* hero = nullptr;

    QAction* command(app::Command which) const { return commands_[std::size_t(which)]; }
    QString panelText(int panel) const;

    // What the game asks of it.
    void setPanel(int panel, std::string_view text);
    void playfieldChanged(const gfx::Rect& area);
    // Brought forward as by the player's own doing (the about window's way back).
    void bringToFront();
    // Made the active window, holding the keyboard, without coming forward.
    void takeKeyboard();

private:
    app::Game& game_;
    ui::Commands commands_{};
};
