/*
 * Picks the largest whole window scale that fits the display before Qt is running, by asking the X
 * server directly through xcb. scaleThatFits takes the caller's request, gets the area from
 * workAreaBeforeStart and lets fittingScale count down from the request. Where the area stays
 * unknown, as in a build without xcb or under Wayland, the request passes through unchanged.
 */
#include "ui/screen_fit.h"

#include <cstdio>
#include <cstdlib>

#ifdef KM_HAVE_XCB
#include <xcb/xcb.h>

#include <cstring>
#endif

namespace ui {

int fittingScale(int requested, QSize window, QSize frame, QSize area) {
    // With a 521 x 397 window, an 8 x 32 frame and a 1920 x 1040 area, scale 3 needs 1223 rows and
    // fails; scale 2 needs 1050 x 826 and is returned. The frame is added unscaled, being in
    // screen pixels.
    for (int scale = requested; scale > 1; --scale)
        if (window.width() * scale + frame.width() <= area.width() &&
            window.height() * scale + frame.height() <= area.height())
            return scale;
    // Scale 1 is returned untested, even for an area too small for it.
    return 1;
}

std::optional<QSize> workAreaBeforeStart() {
#ifdef KM_HAVE_XCB
    // Only where Qt will open on X as well.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return std::nullopt;
    if (!platform || !*platform) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland) return std::nullopt;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    std::optional<QSize> area;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
        if (screens.rem) {
            const xcb_screen_t* screen = screens.data;
            area = QSize(screen->width_in_pixels, screen->height_in_pixels);
            // The window manager's work area (the screen less its panels), of
            // the first desktop: x, y, width, height.
            static constexpr char kName[] = "_NET_WORKAREA";
            // The 1 asks for the atom only if it already exists; otherwise the reply holds
            // XCB_NONE and the full screen size stands.
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
            if (atom && atom->atom != XCB_NONE) {
                xcb_get_property_reply_t* property =
                    xcb_get_property_reply(connection,
                                           xcb_get_property(connection, 0, screen->root, atom->atom,
                                                            XCB_ATOM_CARDINAL, 0, 4),
                                           nullptr);
                // Four 32-bit values take 16 bytes; a shorter property would be read past its end.
                if (property && property->format == 32 &&
                    xcb_get_property_value_length(property) >= 16) {
                    const auto* box =
                        static_cast<const uint32_t*>(xcb_get_property_value(property));
                    if (box[2] > 0 && box[3] > 0)
                        area = QSize(static_cast<int>(box[2]), static_cast<int>(box[3]));
                }
                std::free(property);
            }
            std::free(atom);
        }
    }
    // A failed connection is still an object and has to be released too.
    xcb_disconnect(connection);
    return area;
#else
    return std::nullopt;
#endif
}

int scaleThatFits(const char* program, int requested) {
    if (requested <= 1) return requested;
    const std::optional<QSize> area = workAreaBeforeStart();
    if (!area) return requested;
    const int scale = fittingScale(requested, kMainWindowAtOne, kFrameGuess, *area);
    if (scale < requested)
        std::fprintf(stderr,
                     "%s: at scale %d the window does not fit the screen's work area (%d x %d); "
                     "playing at scale %d\n",
                     program, requested, area->width(), area->height(), scale);
    return scale;
}

}  // namespace ui
