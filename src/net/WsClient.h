#ifndef VQ_WSCLIENT_H
#define VQ_WSCLIENT_H

#include <QMutex>
#include <QString>

namespace vq {

// The main window's client of the web service. Every call goes through it
// under one mutex, with 10-second time-outs for connecting, sending and
// receiving.
class WsClient
{
public:
    WsClient();
    ~WsClient();
    WsClient(const WsClient &) = delete;
    WsClient &operator=(const WsClient &) = delete;

    int connectTimeoutSeconds() const { return connectTimeout; }
    int sendTimeoutSeconds() const { return sendTimeout; }
    int receiveTimeoutSeconds() const { return receiveTimeout; }
    QMutex *callMutex() { return mutex; }
    // Asks whether the user already sent the questionnaire: true when the
    // call succeeded, the answer then in created (WsClientQuestionnaire.cpp).
    bool isQNCreated(const QString &login, const QString &password, bool &created);

private:
    QMutex *mutex = nullptr;
    int connectTimeout = 10;
    int sendTimeout = 10;
    int receiveTimeout = 10;
};

} // namespace vq

#endif
