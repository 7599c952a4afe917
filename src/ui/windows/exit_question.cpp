/*
 * Builds either exit confirmation from the layout that which selects, then hands its input to the
 * game under that same identity.
 */
#include "ui/windows/exit_question.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls/bevel.h"
#include "ui/controls/layout_builder.h"
#include "ui/controls/picture.h"
#include "ui/window_input.h"

ExitQuestion::ExitQuestion(app::Game& game, app::Window which) {
    using controls::made;
    const app::layout::Window& layout = app::layout::of(which);
    controls::setUpWindow(this, layout);
    controls::buildControls(this, layout);
    frame = made<Bevel>(this, "Bevel1");
    question = made<QLabel>(this, "Label1");
    leftFace = made<Picture>(this, "Image1");
    rightFace = made<Picture>(this, "Image2");
    noButton = made<QPushButton>(this, "BitBtn1");
    yesButton = made<QPushButton>(this, "yes");
    // The game knows "No" as button 0 and "Yes" as button 1, so swapping them here would swap the
    // answers.
    ui::connectToGame(this, game, which, {noButton, yesButton});
}
