#ifndef VQ_GETONLINEUSERSTHREAD_H
#define VQ_GETONLINEUSERSTHREAD_H

#include <QSharedPointer>
#include <QString>
#include <QThread>

class QWidget;

namespace vq {

class WsClient;

// Fetches the web service's list of online users in a thread of its own;
// the answer fills the online-user cache (onlineUserState). An owned
// thread is built and started in the GUI thread, which reads succeeded()
// only once isFinished() says so and then deletes it (or releases it to
// ServiceWait::release when nobody waits any more). startBackground
// starts a fetch nobody waits for; at most one such fetch runs, and none
// while an owned one does.
class GetOnlineUsersThread : public QThread
{
    Q_OBJECT

public:
    GetOnlineUsersThread(const QString &userName, const QString &password);
    ~GetOnlineUsersThread() override;

    bool succeeded() const { return success; }

    // Starts a fetch that goes by itself once it has finished, unless a
    // fetch is running already. Called in the GUI thread.
    static void startBackground(const QString &userName, const QString &password);
    // Waits for the background fetch, if one runs, with the window running
    // and a way to give up (false then; the fetch goes on by itself).
    // Called in the GUI thread.
    static bool waitForBackground(QWidget *parent = nullptr);
    // True when no background fetch runs. Called in the GUI thread.
    static bool backgroundEnded();

    const QString userName;
    const QString password;

protected:
    void run() override;

private:
    // Runs at the application's end: a background fetch loses its
    // connection and is given a moment to end, else left to end by itself.
    static void finishBackground();

    bool success = false;
    bool background = false;
    // Taken in the GUI thread, so the client outlives the request.
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
