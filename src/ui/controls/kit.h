#pragma once
// The kit the windows are built from: their frames, their kinds of controls,
// the stock Yes and No buttons. It knows no window of the game; how a window
// is placed and shown is in placement.h.

#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "gfx/image.h"

class Picture;
class QLabel;
class QWidget;

namespace controls {

enum class Frame {
    dialog,  // caption bar without buttons, no system menu
    tool,    // small caption bar with a close box only
};

enum class StaysOnTop : bool { no, yes };

// Name (objectName), caption, frame, fixed client size, the button-face
// colour and the default font (MS Sans Serif, 11 pixels).
void setUpWindow(QWidget* window, const char* name, const QString& caption, Frame frame,
                 StaysOnTop onTop, QSize client);

// Text on an opaque rectangle of the parent's background colour.
QLabel* label(QWidget* parent, const QRect& box, const QString& text);
// The label's text drawn at its own size and enlarged pixel for pixel at
// every scale, as its pictures are: for faces that are bitmaps of one size
// (the Fixedsys stand-in) or whose bold is only in their bitmaps (the bold
// stand-in), which scaled would lose their look.
void keepBitmapLook(QLabel* label);
// A one-line text on the window's own colour.
QLabel* staticText(QWidget* parent, const QRect& box, const QString& text);
// A push button named name (its objectName); onClick, if given, runs when
// it is clicked. Its access letter clicks it with Alt wherever the focus is.
QPushButton* pushButton(QWidget* parent, const char* name, const QRect& box, const QString& caption,
                        std::function<void()> onClick = {});
// The stock buttons: No with a red circle-and-slash glyph, Yes with a green
// check mark.
enum class Stock { no, yes };
QPushButton* stockButton(QWidget* parent, const char* name, const QRect& box,
                         const QString& caption, Stock stock, std::function<void()> onClick = {});

Picture* picture(QWidget* parent, const QRect& box, const gfx::Image& image, bool transparent);
// The same, the picture made by make when first painted.
Picture* picture(QWidget* parent, const QRect& box, const gfx::Image& (*make)(), bool transparent);
// The tile stretched over box (the red bars of the rules window).
Picture* stretchedPicture(QWidget* parent, const QRect& box, const gfx::Image& image);

}  // namespace controls
