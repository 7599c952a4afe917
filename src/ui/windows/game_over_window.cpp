/*
 * Builds the game-over window from its layout, keeps pointers to its controls and hands its input
 * to the game.
 */
#include "ui/windows/game_over_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls/bevel.h"
#include "ui/controls/layout_builder.h"
#include "ui/window_input.h"

GameOverWindow::GameOverWindow(app::Game& game) {
    using controls::made;
    // No close box: a close the window system still sends is refused.
    const app::layout::Window& layout = app::layout::of(app::Window::gameOver);
    controls::setUpWindow(this, layout);
    controls::buildControls(this, layout);
    frame = made<Bevel>(this, "Bevel1");
    title = made<QLabel>(this, "Label1");
    exitButton = made<QPushButton>(this, "Button1");
    playAgainButton = made<QPushButton>(this, "Button2");
    // This order numbers the buttons for the game: exit is 0, play again is 1.
    ui::connectToGame(this, game, app::Window::gameOver, {exitButton, playAgainButton});
}
