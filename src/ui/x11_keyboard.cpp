#include "ui/x11_keyboard.h"

#include <QApplication>
#include <QWidget>

#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <cstdlib>
#endif

namespace ui {
namespace {

#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
// The connection to the X server, when the window is on one and can take
// the keyboard.
xcb_connection_t* x11For(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isVisible() ||
        window->isMinimized())
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

// Bringing the main window to the front is the player's own doing (a press
// in the about window), so it is asked of the window manager as such: some
// managers heed an activation asked by a program only for its windows that
// already hold the keyboard, or not at all (evilwm), and the keyboard would
// go nowhere once the about window is hidden.
void activateAsByThePlayer(QWidget* window) {
#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
    xcb_connection_t* connection = x11For(window);
    if (!connection) return;
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atom->atom;
    message.data.data32[0] = 2;  // source: the user's direct action
    message.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, message.window), nullptr);
    if (!geometry) return;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
#else
    (void)window;
#endif
}

// The keyboard without the front: asked of the window manager, an activation
// also raises the window, so under X the window takes the focus itself, as a
// window that accepts input may. Once the window in front has gone, the focus
// would otherwise go to whatever lies under the pointer, or nowhere, and
// neither gives Qt an active window. Some managers (evilwm) hand the focus to
// the pointer's window themselves as they learn that the window in front
// went, which may come after the main window took it: for a moment the main
// window takes it back when the focus goes from it to the pointer or nowhere,
// though not when another window takes it.
#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
class KeyboardHeld : public QAbstractNativeEventFilter {
public:
    static KeyboardHeld& instance() {
        static KeyboardHeld held;
        return held;
    }

    void take(xcb_connection_t* connection, xcb_window_t window) {
        if (!installed_) {
            qApp->installNativeEventFilter(this);
            installed_ = true;
        }
        connection_ = connection;
        window_ = window;
        since_.start();
        setFocus();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !since_.isValid() || since_.hasExpired(kHeldMs))
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_OUT) return false;
        const auto* out = static_cast<const xcb_focus_out_event_t*>(message);
        // A change of focus, not a grab beginning or ending (the manager's
        // keys, as its close command, grab the keyboard).
        if (out->event != window_ ||
            (out->mode != XCB_NOTIFY_MODE_NORMAL && out->mode != XCB_NOTIFY_MODE_WHILE_GRABBED))
            return false;
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        if (!focus) return false;
        const bool lost = focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT;
        std::free(focus);
        if (lost) setFocus();
        return false;
    }

private:
    static constexpr qint64 kHeldMs = 1000;

    void setFocus() {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    bool installed_ = false;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
    QElapsedTimer since_;
};
#endif

}  // namespace

void takeKeyboardInPlace(QWidget* window) {
#if defined(KM_HAVE_XCB) && QT_CONFIG(xcb)
    if (xcb_connection_t* connection = x11For(window)) {
        KeyboardHeld::instance().take(connection, static_cast<xcb_window_t>(window->winId()));
        return;
    }
#endif
    window->activateWindow();
}


void bringForwardAsByThePlayer(QWidget* window) {
    window->raise();
    window->activateWindow();
    activateAsByThePlayer(window);
}

}  // namespace ui
