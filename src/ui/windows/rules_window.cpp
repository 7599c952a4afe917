/*
 * Builds the rules window from its layout table, then looks up the one button by name and connects
 * both to the game.
 */
#include "ui/windows/rules_window.h"

#include <QPushButton>

#include "ui/controls/layout_builder.h"
#include "ui/window_input.h"

RulesWindow::RulesWindow(app::Game& game) {
    const app::layout::Window& layout = app::layout::of(app::Window::rules);
    controls::setUpWindow(this, layout);
    controls::buildControls(this, layout);
    playButton = controls::made<QPushButton>(this, "Button1");
    ui::connectToGame(this, game, app::Window::rules, {playButton});
}
