#ifndef VQ_WSCONNECTIONCUTTER_H
#define VQ_WSCONNECTIONCUTTER_H

#include <QDeadlineTimer>
#include <QMutex>

#include <atomic>
#include <limits>

struct soap;

namespace vq {

// Lets another thread end the exchange of a web-service client at once. It
// sits in the engine's hooks for opening and closing connections, so it
// knows the socket of the connection while that is open; cut() shuts that
// socket down, which wakes the engine from its wait (the exchange then
// fails at once), and refuses every later connection of the context.
//
// The socket is shut down, never closed, and only while the engine has not
// closed it yet: its number cannot be one that another file took meanwhile.
// A connection still being made when cut() comes is shut down as soon as
// it is made; one that cannot be made ends with the engine's connection
// time-out, as before. Given a deadline, it refuses every connection that
// would be opened after it, without anyone having to call cut() in time.
class WsConnectionCutter
{
public:
    WsConnectionCutter() = default;
    WsConnectionCutter(const WsConnectionCutter &) = delete;
    WsConnectionCutter &operator=(const WsConnectionCutter &) = delete;

    // Takes over the context's hooks (and its user pointer); the context
    // must not outlive this object.
    void attach(struct soap *context);
    // From any thread.
    void cut();
    // From any thread: no connection is opened once the deadline has
    // passed; the one open then stays until cut() or its end.
    void refuseAfter(const QDeadlineTimer &deadline);

private:
    static int openHook(struct soap *context, const char *endpoint, const char *host, int port);
    static int closeHook(struct soap *context, int socket);

    int (*engineOpen)(struct soap *, const char *, const char *, int) = nullptr;
    int (*engineClose)(struct soap *, int) = nullptr;
    QMutex socketMutex;
    // The socket of the open connection, -1 while there is none.
    int openSocket = -1;
    std::atomic<bool> wasCut{false};
    // The last moment a connection may be opened (QDeadlineTimer's clock).
    std::atomic<qint64> lastOpenMs{std::numeric_limits<qint64>::max()};
};

} // namespace vq

#endif
