/*
 * Builds the victory window from its layout table, then looks up the controls by name, which only
 * works once they are built, and connects the window to the game.
 */
#include "ui/windows/victory_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls/bevel.h"
#include "ui/controls/layout_builder.h"
#include "ui/controls/picture.h"
#include "ui/window_input.h"

VictoryWindow::VictoryWindow(app::Game& game) {
    using controls::made;
    // No close box: a close the window system still sends is refused.
    const app::layout::Window& layout = app::layout::of(app::Window::victory);
    controls::setUpWindow(this, layout);
    controls::buildControls(this, layout);
    picture = made<Picture>(this, "Image1");
    frame = made<Bevel>(this, "Bevel1");
    solvedLine = made<QLabel>(this, "Label1");
    questionLine = made<QLabel>(this, "Label2");
    playButton = made<QPushButton>(this, "Button1");
    exitButton = made<QPushButton>(this, "Button2");
    // The game knows a window's buttons by number, so the order counts here: play first, then
    // exit.
    ui::connectToGame(this, game, app::Window::victory, {playButton, exitButton});
}
