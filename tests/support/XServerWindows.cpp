/*
 * Counts windows by walking the tree below each root over a short-lived connection of its own,
 * with a list of windows still to ask about in place of recursion.
 */
#include "XServerWindows.h"

#include <QGuiApplication>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vqtest {

int xServerWindowCount()
{
    // Qt's own connection may still hold the requests that make windows.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QGuiApplication::sync();
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return -1;
    }
    // Roots are put in the list but not counted: a root with two children, one of which has three,
    // gives 2 + 3 = 5.
    QVector<xcb_window_t> waiting;
    for (xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem;
         xcb_screen_next(&roots))
        waiting.append(roots.data->root);
    int count = 0;
    while (!waiting.isEmpty()) {
        const xcb_window_t window = waiting.takeLast();
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        // A window that went away meanwhile has no tree.
        if (!tree)
            continue;
        // This points into the reply, so the ids are copied to the list before the reply is freed.
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int length = xcb_query_tree_children_length(tree);
        for (int i = 0; i < length; ++i)
            waiting.append(children[i]);
        count += length;
        free(tree);
    }
    xcb_disconnect(connection);
    return count;
}

} // namespace vqtest
