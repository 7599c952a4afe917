/*
 * Builds the window that which selects from its layout and connects its one button, as button 0,
 * to the game.
 */
#include "ui/windows/info_window.h"

#include <QPushButton>

#include "ui/controls/layout_builder.h"
#include "ui/window_input.h"

InfoWindow::InfoWindow(app::Game& game, app::Window which) {
    const app::layout::Window& layout = app::layout::of(which);
    controls::setUpWindow(this, layout);
    controls::buildControls(this, layout);
    playButton = controls::made<QPushButton>(this, "Button1");
    ui::connectToGame(this, game, which, {playButton});
}
