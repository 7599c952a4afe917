/*
 * Builds the about window from its layout and hands its single button, its close requests and its
 * keys to the game.
 */
#include "ui/windows/about_box.h"

#include <QPushButton>

#include "ui/controls/layout_builder.h"
#include "ui/window_input.h"

AboutBox::AboutBox(app::Game& game) {
    const app::layout::Window& layout = app::layout::of(app::Window::about);
    controls::setUpWindow(this, layout);
    controls::buildControls(this, layout);
    playButton = controls::made<QPushButton>(this, "Button1");
    ui::connectToGame(this, game, app::Window::about, {playButton});
}
