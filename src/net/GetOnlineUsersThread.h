#ifndef VQ_GETONLINEUSERSTHREAD_H
#define VQ_GETONLINEUSERSTHREAD_H

#include <QSharedPointer>
#include <QString>
#include <QThread>

namespace vq {

class WsClient;

// Fetches the web service's list of online users in a thread of its own;
// the answer fills the online-user cache (onlineUserState). Built in the GUI
// thread, which reads succeeded() only after wait() has returned.
class GetOnlineUsersThread : public QThread
{
    Q_OBJECT

public:
    GetOnlineUsersThread(const QString &userName, const QString &password);
    ~GetOnlineUsersThread() override;

    bool succeeded() const { return success; }

protected:
    void run() override;

private:
    QString userName;
    QString password;
    bool success = false;
    // Taken in the GUI thread, so the client outlives the request.
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
