/*
 * Reads and changes the stacking, mapping and focus of top-level windows straight on the X server.
 * Each public function except standsAbove, which works on the list from serverStacking, hands its
 * requests to onConnection, and that opens a connection, finds the root window, runs them and
 * disconnects. Changes go through checked(), so a true result means that the server has accepted
 * every step.
 */
#include "WmRestack.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace vqtest {

namespace {

xcb_atom_t restackAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

bool checked(xcb_connection_t *connection, xcb_void_cookie_t cookie)
{
    // Waits until the server has handled the request; null means that it raised no error.
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    free(error);
    return !error;
}

// Runs the requests on a connection of its own; they have reached the
// server when it returns.
bool onConnection(const std::function<bool(xcb_connection_t *, xcb_window_t root)> &requests)
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The display name may pick a screen other than the first: for screen 1 the iterator moves on
    // once.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    // When rem has reached 0 there is no such screen, and its data must not be read.
    const bool done = screens.rem && requests(connection, screens.data->root);
    xcb_disconnect(connection);
    return done;
}

bool setState(xcb_connection_t *connection, xcb_window_t window, bool iconic)
{
    // ICCCM: the state (1 normal, 3 iconic) and the icon window (none).
    const xcb_atom_t state = restackAtom(connection, "WM_STATE");
    const uint32_t value[2] = {iconic ? 3u : 1u, 0u};
    return state != XCB_ATOM_NONE
           && checked(connection, xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window, state,
                                                              state, 32, 2, value));
}

} // namespace

QList<unsigned long> serverStacking()
{
    QList<unsigned long> order;
    onConnection([&order](xcb_connection_t *connection, xcb_window_t root) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // The server lists the root's children from bottom to top, so a higher index stands
        // higher. A failed connection or query leaves the list empty.
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            order.append(children[i]);
        free(tree);
        return true;
    });
    return order;
}

bool standsAbove(unsigned long upper, unsigned long lower)
{
    const QList<unsigned long> order = serverStacking();
    const int up = order.indexOf(upper);
    const int low = order.indexOf(lower);
    // indexOf gives -1 for a window that is not a direct child of the root, and the answer is then
    // false. In the order A, B, C, C stands above A since 2 > 0, and no window stands above
    // itself.
    return up >= 0 && low >= 0 && up > low;
}

bool raiseLikeWindowManager(unsigned long window)
{
    return onConnection([window](xcb_connection_t *connection, xcb_window_t) {
        // No sibling is named, so the window goes on top of all its siblings.
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        return checked(connection, xcb_configure_window_checked(connection, xcb_window_t(window),
                                                                XCB_CONFIG_WINDOW_STACK_MODE, &above));
    });
}

bool mapLikeWindowManager(unsigned long window, bool mapped)
{
    return onConnection([window, mapped](xcb_connection_t *connection, xcb_window_t) {
        const xcb_window_t id = xcb_window_t(window);
        // WM_STATE is written only after the server took the map or unmap, so a refused request
        // leaves the old state in place.
        if (mapped)
            return checked(connection, xcb_map_window_checked(connection, id)) && setState(connection, id, false);
        return checked(connection, xcb_unmap_window_checked(connection, id)) && setState(connection, id, true);
    });
}

bool activateLikeWindowManager(unsigned long window)
{
    return onConnection([window](xcb_connection_t *connection, xcb_window_t root) {
        const xcb_window_t id = xcb_window_t(window);
        const xcb_atom_t active = restackAtom(connection, "_NET_ACTIVE_WINDOW");
        // The root property comes first, then the focus. The server refuses focus for a window
        // that is not viewable, so an unmapped one gives false although the property already names
        // it.
        return active != XCB_ATOM_NONE
               && checked(connection, xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, root, active,
                                                                  XCB_ATOM_WINDOW, 32, 1, &id))
               && checked(connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_POINTER_ROOT, id,
                                                                  XCB_CURRENT_TIME));
    });
}

} // namespace vqtest
