#include "mainwindow/BlockedWindowClose.h"

#include "app/Prompts.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

xcb_atom_t blockedCloseAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

BlockedWindowClose::BlockedWindowClose(QWidget *window_) : QObject(window_), window(window_)
{
    qApp->installNativeEventFilter(this);
}

bool BlockedWindowClose::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (eventType != "xcb_generic_event_t" || !window || !runningDialogOnStack() || !isCloseRequest(message))
        return false;
    // Queued: the dialog's loop ends after the X event is done with.
    QMetaObject::invokeMethod(prompts::dialogStack.last(), "close", Qt::QueuedConnection);
    return false;
}

bool BlockedWindowClose::isCloseRequest(const void *message)
{
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->format != 32 || client->window != xcb_window_t(window->internalWinId()))
        return false;
    return internAtoms() && client->type == protocolsAtom && client->data.data32[0] == deleteWindowAtom;
}

bool BlockedWindowClose::runningDialogOnStack() const
{
    // Only the dialog that blocks the window now is closed in its place: a
    // message box shown over a dialog of the stack keeps it.
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && !prompts::dialogStack.isEmpty() && prompts::dialogStack.last() == modal;
}

bool BlockedWindowClose::internAtoms()
{
    if (!atomsAsked) {
        atomsAsked = true;
        // The names are the server's; a connection of its own asks for them
        // once, the first time a message comes while a dialog runs.
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (connection && !xcb_connection_has_error(connection)) {
            protocolsAtom = blockedCloseAtom(connection, "WM_PROTOCOLS");
            deleteWindowAtom = blockedCloseAtom(connection, "WM_DELETE_WINDOW");
        }
        if (connection)
            xcb_disconnect(connection);
    }
    return protocolsAtom != XCB_ATOM_NONE && deleteWindowAtom != XCB_ATOM_NONE;
}

} // namespace vq
