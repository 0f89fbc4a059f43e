/*
 * Listens on the root window of an X display and carries out the minimise and window-state
 * requests that programs send there. A socket notifier on the connection's descriptor calls
 * takeEvents, which passes client messages on to setIconic or changeStates and uses map events to
 * end the iconic state. Work is therefore done only while the event loop of the object's thread
 * runs. The set of iconic windows ties the two halves together: a window enters it when it is
 * unmapped here and leaves it when it is mapped again. A free function beside the class reads the
 * resulting property back through xprop.
 */
#include "WindowStateKeeper.h"

#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStringList>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace vqtest {

namespace {

// WM_STATE values of the inter-client conventions.
constexpr uint32_t keeperNormalState = 1;
constexpr uint32_t keeperIconicState = 3;

xcb_atom_t keeperAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    // The 0 passed with the request makes the server create an unknown name, so XCB_ATOM_NONE
    // comes back only when there was no reply.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

QList<unsigned> keeperStates(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    QList<unsigned> atoms;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    // A window without the property answers with format 0, and one that is gone gives no reply;
    // both end as an empty list.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 12 bytes are three atoms.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            atoms.append(data[i]);
    }
    free(reply);
    return atoms;
}

} // namespace

WindowStateKeeper::WindowStateKeeper()
{
    xcb_connection_t *made = xcb_connect(nullptr, nullptr);
    if (!made || xcb_connection_has_error(made)) {
        if (made)
            xcb_disconnect(made);
        // The connection member stays null, which is what isRunning() reports; no notifier is
        // made, so takeEvents never runs without a connection.
        return;
    }
    connection = made;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    netWmState = keeperAtom(connection, "_NET_WM_STATE");
    netWmStateHidden = keeperAtom(connection, "_NET_WM_STATE_HIDDEN");
    wmState = keeperAtom(connection, "WM_STATE");
    wmChangeState = keeperAtom(connection, "WM_CHANGE_STATE");
    // Requests to the window manager are client messages to the root
    // window; maps and unmaps of top-level windows are its substructure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    notifier.reset(new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read));
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this]() { takeEvents(); });
}

WindowStateKeeper::~WindowStateKeeper()
{
    // The notifier watches the connection's descriptor, so it goes before the disconnect closes
    // that descriptor.
    notifier.reset();
    if (connection)
        xcb_disconnect(connection);
}

void WindowStateKeeper::takeEvents()
{
    // Replies read while handling an event may queue further events: all
    // are taken before returning to the event loop.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        // The top bit marks an event sent by another client, as these requests are: a client
        // message then arrives as 161 and the mask gives back 33.
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE:
            takeClientMessage(event);
            break;
        case XCB_MAP_NOTIFY: {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            // Only windows made iconic here are restored; the first mapping of any other window
            // changes nothing.
            if (iconic.contains(window))
                setIconic(window, false);
            break;
        }
        default:
            break;
        }
        free(event);
        // Property changes and unmaps are only queued by xcb; without the flush they could wait in
        // the buffer until a later request.
        xcb_flush(connection);
    }
}

void WindowStateKeeper::takeClientMessage(const void *event)
{
    const auto *message = static_cast<const xcb_client_message_event_t *>(event);
    if (message->format != 32)
        return;
    const uint32_t *data = message->data.data32;
    if (message->type == wmChangeState && data[0] == keeperIconicState)
        setIconic(message->window, true);
    else if (message->type == netWmState)
        changeStates(message->window, data[0], {data[1], data[2]});
}

void WindowStateKeeper::changeStates(unsigned window, unsigned action, const QList<unsigned> &atoms)
{
    QList<unsigned> states = keeperStates(connection, window, netWmState);
    for (unsigned atom : atoms) {
        if (atom == XCB_ATOM_NONE)
            continue;
        const bool has = states.contains(atom);
        // 0 removes, 1 adds, 2 toggles.
        if (has && (action == 0 || action == 2))
            states.removeAll(atom);
        else if (!has && (action == 1 || action == 2))
            states.append(atom);
    }
    // The whole property is written back, so states not named in the request are kept. With hidden
    // set, adding it again leaves the list as it was, while a toggle removes it.
    QVector<xcb_atom_t> list(states.begin(), states.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        uint32_t(list.size()), list.constData());
}

void WindowStateKeeper::setIconic(unsigned window, bool on)
{
    // The program reads WM_STATE together with _NET_WM_STATE: both are set
    // before the window is unmapped.
    const uint32_t state[2] = {on ? keeperIconicState : keeperNormalState, XCB_NONE};
    if (on) {
        iconic.insert(window);
        changeStates(window, 1, {netWmStateHidden});
        // WM_STATE serves as the property's name and as its type; the two values are the state and
        // the icon window, here none.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, state);
        xcb_unmap_window(connection, window);
    } else {
        iconic.remove(window);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, state);
        changeStates(window, 0, {netWmStateHidden});
    }
}

QStringList netWmStateOf(const QString &windowId, QString *problem)
{
    QString out;
    QString error;
    QString why;
    const int code = runWithTimeout(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId,
                                                               QStringLiteral("_NET_WM_STATE")},
                                    waitMs, &out, &error, &why);
    if (code != 0) {
        // A failed xprop also gives an empty list, so only *problem tells it from a window without
        // states; it is left untouched on success.
        if (problem)
            *problem = why.isEmpty() ? error : why;
        return QStringList();
    }
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_HIDDEN, ..." or "... not found."
    const int equals = out.indexOf(QLatin1Char('='));
    if (equals < 0)
        return QStringList();
    return out.mid(equals + 1).trimmed().split(QRegularExpression(QStringLiteral("\\s*,\\s*")), Qt::SkipEmptyParts);
}

} // namespace vqtest
