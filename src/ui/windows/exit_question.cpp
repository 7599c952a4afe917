#include "ui/windows/exit_question.h"

#include <QLabel>
#include <QPushButton>

#include "ui/controls/bevel.h"
#include "ui/controls/kit.h"
#include "ui/controls/picture.h"
#include "ui/window_input.h"

ExitQuestion::ExitQuestion(app::Game& game, app::Window which) {
    using namespace controls;
    const std::string name(app::name(which));
    setUpWindow(this, name.c_str(), QStringLiteral("Exiting the program"), Frame::dialog,
                StaysOnTop::yes, {309, 124});
    frame = etchedFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    question = label(this, {90, 30, 128, 13}, QStringLiteral("Do you really want to quit ?"));
    question->setObjectName(QStringLiteral("Label1"));
    leftFace = facePicture(this, {27, 27});
    leftFace->setObjectName(QStringLiteral("Image1"));
    rightFace = facePicture(this, {267, 27});
    rightFace->setObjectName(QStringLiteral("Image2"));
    noButton = controls::noButton(this, "BitBtn1", {69, 70, 75, 25});
    yesButton = controls::yesButton(this, "yes", {165, 70, 75, 25});
    // Enter presses "Yes" while no other button has the focus.
    yesButton->setDefault(true);
    ui::connectToGame(this, game, which, {noButton, yesButton});
}
