#pragma once
// The two exit confirmations (exit_question, close_question) look alike in
// every detail; only their handlers differ.

#include <QLabel>
#include <QPushButton>

#include "ui/controls/kit.h"

class Bevel;
class Picture;

namespace controls {

// Both exit confirmations look alike in every detail; only their handlers differ.
struct ExitQuestionControls {
    Bevel* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    Picture* Image1 = nullptr;
    Picture* Image2 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "No", also Escape
    QPushButton* yes = nullptr;
};

template <class Question>
void layOutExitQuestion(Question* window, const char* name) {
    setUpWindow(window, name, QStringLiteral("Exiting the program"), Frame::dialog, StaysOnTop::yes,
                {309, 124});
    window->Bevel1 = etchedFrame(window);
    window->Label1 =
        label(window, {90, 30, 128, 13}, QStringLiteral("Do you really want to quit ?"));
    window->Image1 = facePicture(window, {27, 27});
    window->Image2 = facePicture(window, {267, 27});
    window->BitBtn1 = noButton(window, "BitBtn1", {69, 70, 75, 25},
                               [window] { window->BitBtn1Click(window->BitBtn1); });
    window->yes =
        yesButton(window, "yes", {165, 70, 75, 25}, [window] { window->yesClick(window->yes); });
    // Enter presses "Yes" while no other button has the focus (Qt keeps a
    // default button only in a dialog: the two windows are dialogs for it).
    window->yes->setDefault(true);
    // Escape answers "No" wherever the focus is.
    onEscape(window, [window] { window->BitBtn1Click(window->BitBtn1); });
}

}  // namespace controls
