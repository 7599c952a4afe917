/*
 * Turns Qt's events on a window and its buttons into calls on app::Game, and translates keys and
 * modifiers between the two. connectToGame puts one InputToGame filter on the window and on each
 * button given, and connects the clicks. The filter passes close requests, key presses and focus
 * changes to the game, and holds game keys back from Qt unless menuOwnsKeyboard says a menu has
 * them. A button's place in the list is its number in both press and buttonFocused, so the order
 * of the list matters.
 */
#include "ui/window_input.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace ui {
namespace {

// One filter serves a window and its buttons, so watched tells which of them an event was for. It
// is a child of the window and is deleted with it; the game is held by reference and must outlive
// the events.
class InputToGame : public QObject {
public:
    InputToGame(QWidget* window, app::Game& game, app::Window which,
                std::vector<QPushButton*> buttons)
        : QObject(window),
          window_(window),
          game_(game),
          which_(which),
          buttons_(std::move(buttons)) {}

protected:
    // True ends the event here, false lets Qt handle it as usual. Focus events are only observed,
    // so the buttons still draw their focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
                // The window closes as the game decides.
                event->ignore();
                // The buttons share this filter, so only a close of the window itself is reported.
                if (watched == window_) game_.closeRequest(which_);
                return true;
            case QEvent::ShortcutOverride:
                // Claimed, as a widget that wants the key claims it: no
                // shortcut (a button's Alt letter) acts on a game's key
                // besides the game, which has it as a key press.
                if (!gameKey(*static_cast<QKeyEvent*>(event)) || menuOwnsKeyboard()) return false;
                // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which
                // then comes through this filter. Alt+Y thus arrives as letterY with kAlt.
                event->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const std::optional<app::Key> meant = gameKey(*key);
                if (!meant || menuOwnsKeyboard()) return false;
                // The press acts; its release belongs to it (a button would
                // click on it).
                if (event->type() == QEvent::KeyPress) {
                    unsigned mods = gameModifiers(key->modifiers());
                    // gameKey folds Backtab into tab, so Shift is added here to keep the backward
                    // direction whatever modifiers the event carries.
                    if (key->key() == Qt::Key_Backtab) mods |= app::kShift;
                    game_.key(which_, *meant, mods);
                }
                return true;
            }
            case QEvent::FocusIn:
                for (std::size_t i = 0; i < buttons_.size(); ++i)
                    if (watched == buttons_[i]) game_.buttonFocused(which_, int(i));
                return false;
            case QEvent::FocusOut:
                // Focus taken away within the window, not the window losing
                // the keyboard (which keeps its focused button).
                if (!window_->focusWidget()) game_.buttonFocused(which_, -1);
                // The -1 stands for no button. When focus moves on to another button, that
                // button's FocusIn reports the new index.
                return false;
            default:
                return false;
        }
    }

private:
    QWidget* window_;
    app::Game& game_;
    app::Window which_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace

std::optional<app::Key> gameKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Up:
            return app::Key::up;
        case Qt::Key_Down:
            return app::Key::down;
        case Qt::Key_Left:
            return app::Key::left;
        case Qt::Key_Right:
            return app::Key::right;
        case Qt::Key_Space:
            return app::Key::space;
        case Qt::Key_F1:
            return app::Key::f1;
        case Qt::Key_F2:
            return app::Key::f2;
        case Qt::Key_Escape:
            return app::Key::escape;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return app::Key::enter;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; filterers of the event restore the Shift.
        case Qt::Key_Backtab:
            return app::Key::tab;
        case Qt::Key_N:
            return app::Key::letterN;
        case Qt::Key_Y:
            return app::Key::letterY;
        default:
            return std::nullopt;
    }
}

// Goes back from gameKey, but not one to one: enter gives Key_Return, never the keypad's
// Key_Enter, and tab gives Key_Tab, never Key_Backtab.
Qt::Key qtKey(app::Key key) {
    switch (key) {
        case app::Key::up:
            return Qt::Key_Up;
        case app::Key::down:
            return Qt::Key_Down;
        case app::Key::left:
            return Qt::Key_Left;
        case app::Key::right:
            return Qt::Key_Right;
        case app::Key::space:
            return Qt::Key_Space;
        case app::Key::f1:
            return Qt::Key_F1;
        case app::Key::f2:
            return Qt::Key_F2;
        case app::Key::escape:
            return Qt::Key_Escape;
        case app::Key::enter:
            return Qt::Key_Return;
        case app::Key::tab:
            return Qt::Key_Tab;
        case app::Key::letterN:
            return Qt::Key_N;
        case app::Key::letterY:
            return Qt::Key_Y;
    }
    return Qt::Key_unknown;
}

bool menuOwnsKeyboard() {
    if (QApplication::activePopupWidget()) return true;
    // The cast gives null for no focus widget or one that is no menu bar. A focused bar without an
    // active item leaves the keys to the game.
    const auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return bar && bar->activeAction();
}

// Modifiers other than these four, such as Meta, are dropped, so they make no difference to the
// game.
unsigned gameModifiers(Qt::KeyboardModifiers modifiers) {
    unsigned mods = 0;
    if (modifiers & Qt::ShiftModifier) mods |= app::kShift;
    if (modifiers & Qt::ControlModifier) mods |= app::kCtrl;
    if (modifiers & Qt::AltModifier) mods |= app::kAlt;
    if (modifiers & Qt::KeypadModifier) mods |= app::kKeypad;
    return mods;
}

Qt::KeyboardModifiers qtModifiers(unsigned mods) {
    Qt::KeyboardModifiers modifiers;
    if (mods & app::kShift) modifiers |= Qt::ShiftModifier;
    if (mods & app::kCtrl) modifiers |= Qt::ControlModifier;
    if (mods & app::kAlt) modifiers |= Qt::AltModifier;
    if (mods & app::kKeypad) modifiers |= Qt::KeypadModifier;
    return modifiers;
}

void connectToGame(QWidget* window, app::Game& game, app::Window which,
                   std::initializer_list<QPushButton*> buttons) {
    // The buttons are copied into a vector because the initializer list's array does not outlive
    // the caller's call.
    auto* filter = new InputToGame(window, game, which, std::vector<QPushButton*>(buttons));
    window->installEventFilter(filter);
    int index = 0;
    // The click handler captures index by value before it is raised, so the first button keeps 0
    // and the second 1, the same numbers the filter finds in its vector.
    for (QPushButton* button : buttons) {
        button->installEventFilter(filter);
        // A click, or the button's access letter with Alt.
        QObject::connect(button, &QPushButton::clicked, window,
                         [&game, which, index] { game.press(which, index); });
        ++index;
    }
}

}  // namespace ui
