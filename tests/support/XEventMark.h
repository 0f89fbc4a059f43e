#ifndef VQTEST_XEVENTMARK_H
#define VQTEST_XEVENTMARK_H

#include <QAbstractNativeEventFilter>

class QEventLoop;
struct xcb_connection_t;

namespace vqtest {

// Lets this process handle every event the X server has queued for its
// windows so far, and no more: a change of a property of the root window,
// made on a connection of its own, comes to this process's Qt connection
// after all of them.
class XEventMark : public QAbstractNativeEventFilter
{
public:
    // False when this process is not on an X display, or the mark did not
    // come back within the time given.
    static bool passEarlierEvents(int ms);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    XEventMark() = default;
    static XEventMark *instance();
    bool connect();
    bool send();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_atom = 0;
    quint64 m_sent = 0;
    quint64 m_seen = 0;
    QEventLoop *m_waiting = nullptr;
};

} // namespace vqtest

#endif
