/*
 * Sends a property change on the root window over a private xcb connection and waits until Qt's
 * connection reports it. One object, made on first use and installed as native event filter, holds
 * both ends: sending counts m_sent up, the filter counts m_seen up, and a nested event loop runs
 * while the second lags behind the first.
 */
#include "XEventMark.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace vqtest {

namespace {

const char markName[] = "_FOLVEX_TEST_EVENT_MARK";

} // namespace

XEventMark *XEventMark::instance()
{
    // Lives as long as the process: Qt's connection outlives every test.
    static XEventMark *mark = nullptr;
    // A failed connect leaves mark null, so the next call tries again.
    if (!mark) {
        auto *made = new XEventMark;
        if (!made->connect()) {
            delete made;
            return nullptr;
        }
        QCoreApplication::instance()->installNativeEventFilter(made);
        mark = made;
    }
    return mark;
}

bool XEventMark::connect()
{
    int screen = 0;
    xcb_connection_t *made = xcb_connect(nullptr, &screen);
    if (!made || xcb_connection_has_error(made)) {
        if (made)
            xcb_disconnect(made);
        return false;
    }
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(made));
    // The display string picks the screen: for screen 1 this steps once, and a number past the
    // last screen leaves rem at 0.
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(made, xcb_intern_atom(made, 0, uint16_t(strlen(markName)), markName), nullptr);
    if (!reply || !roots.rem) {
        free(reply);
        xcb_disconnect(made);
        return false;
    }
    m_connection = made;
    m_root = roots.data->root;
    m_atom = reply->atom;
    free(reply);
    return true;
}

bool XEventMark::send()
{
    if (xcb_connection_has_error(m_connection))
        return false;
    const quint32 value = quint32(m_sent + 1);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_atom, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(m_connection);
    ++m_sent;
    return true;
}

bool XEventMark::passEarlierEvents(int ms)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    XEventMark *mark = instance();
    if (!mark || !mark->send())
        return false;
    // Marks are counted, not told apart: if one call timed out with 1 sent and 0 seen, the next
    // sends a second, and its late predecessor, raising m_seen to 1, does not end the wait.
    if (mark->m_seen < mark->m_sent) {
        QEventLoop loop;
        // The filter ends the wait through this pointer, which must be cleared before the loop on
        // this stack goes.
        mark->m_waiting = &loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        mark->m_waiting = nullptr;
    }
    if (mark->m_seen < mark->m_sent)
        return false;
    // What the events set going (posted events, objects let go) is done
    // before the caller looks.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // Deferred deletions have to be asked for by type, since processEvents leaves them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool XEventMark::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only tells that another client sent the event.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window != m_root || change->atom != m_atom)
        return false;
    ++m_seen;
    if (m_waiting && m_seen >= m_sent)
        m_waiting->quit();
    // Swallowed here, so Qt does not handle the mark itself.
    return true;
}

} // namespace vqtest
