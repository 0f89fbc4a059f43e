/*
 * Sets WM_STATE on one window over a short-lived X connection and reports whether the server
 * accepted it. The window is neither mapped nor unmapped; just the property changes.
 */
#include "WmIconify.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vqtest {

namespace {

xcb_atom_t iconifyAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

bool iconifyLikeWindowManager(unsigned long window, bool iconic)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    // ICCCM: the state (1 normal, 3 iconic) and the icon window (none).
    const xcb_atom_t state = iconifyAtom(connection, "WM_STATE");
    const uint32_t value[2] = {iconic ? 3u : 1u, 0u};
    // The checked form lets the next call wait for the server's verdict, so the change is handled
    // before the disconnect and a bad window id comes back as an error.
    const xcb_void_cookie_t changed = xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE,
                                                                  xcb_window_t(window), state, state, 32, 2, value);
    xcb_generic_error_t *error = xcb_request_check(connection, changed);
    // Without the atom there was no property to name, so that counts as failure too.
    const bool done = state != XCB_ATOM_NONE && !error;
    free(error);
    xcb_disconnect(connection);
    return done;
}

} // namespace vqtest
