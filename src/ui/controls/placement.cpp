#include "ui/controls/placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>
#include <optional>

namespace {

// Where a window goes: centred on the screen's work area, frame included, the
// first time; later where it last was. The window manager frames a window
// only once it is shown, so the first centring guesses the frame from the main
// window's and centres again once the frame is known. Window managers also
// differ in how they read the place of a window being mapped (some put the
// frame there, some the client area) and do not all tell where they put it, so
// once the window is up its client area is put in place again: a window that
// is up is moved by its client area alike everywhere.
class Placement : public QObject {
public:
    explicit Placement(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(kName));
        window->windowHandle()->installEventFilter(this);
    }

    static Placement* of(QWidget* window) {
        if (auto* placement =
                window->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly))
            return static_cast<Placement*>(placement);
        window->winId();  // the native window first: its frame needs it
        return new Placement(window);
    }

    // Before the window is shown.
    void place() {
        if (!place_) {
            centring_ = true;
            guess_ = window_->windowHandle()->frameMargins();
            QWidget* main = controls::mainWindow();
            if (guess_.isNull() && main && main != window_ && main->isVisible())
                guess_ = main->windowHandle()->frameMargins();
            place_ = centred(guess_);
        }
        awaitingExposure_ = true;
        window_->setGeometry({*place_, window_->size()});
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool exposed = event->type() == QEvent::Expose;
        QWindow* handle = window_->windowHandle();
        if (event->type() == QEvent::Hide && !awaitingExposure_) place_ = handle->position();
        if ((!exposed && event->type() != QEvent::Move) || !window_->isVisible()) return false;
        // Before it is exposed the window manager is still placing the window.
        if (awaitingExposure_ && !exposed) return false;
        const QMargins margins = handle->frameMargins();
        const bool reframed = centring_ && margins != guess_;
        if (reframed) {
            guess_ = margins;
            place_ = centred(margins);
        }
        if (awaitingExposure_ || reframed) {
            awaitingExposure_ = false;
            // Two requests: the first differs from what Qt believes, so both
            // reach the window manager.
            window_->setGeometry({*place_ + QPoint(1, 0), window_->size()});
            window_->setGeometry({*place_, window_->size()});
        } else {
            place_ = handle->position();  // moved by the player
        }
        if (!margins.isNull()) centring_ = false;
        return false;
    }

private:
    static constexpr const char* kName = "kmPlacement";

    // The client area's place that centres the frame.
    QPoint centred(const QMargins& margins) const {
        const QWidget* main = controls::mainWindow();
        const QScreen* screen = main ? main->screen() : window_->screen();
        QRect frame = QRect(QPoint(), window_->size()).marginsAdded(margins);
        frame.moveCenter(screen->availableGeometry().center());
        return frame.marginsRemoved(margins).topLeft();
    }

    QWidget* window_;
    QMargins guess_;
    bool centring_ = false;
    bool awaitingExposure_ = false;
    std::optional<QPoint> place_;
};

// A secondary window is no child of the main window, which would disable it
// along with the main window; it is only stacked above it.
void stackAboveMainWindow(QWidget* window) {
    QWidget* main = controls::mainWindow();
    if (!main || window == main) return;
    main->winId();
    window->windowHandle()->setTransientParent(main->windowHandle());
}

}  // namespace

QWidget* controls::mainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

void placeWindow(QWidget* window) {
    Placement::of(window)->place();
}

void showWindow(QWidget* window) {
    window->winId();  // the native window first: its frame and its stacking need it
    stackAboveMainWindow(window);
    if (!window->isVisible()) placeWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}
