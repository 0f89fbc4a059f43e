#ifndef VQ_GETNEWSTHREAD_H
#define VQ_GETNEWSTHREAD_H

#include <QSharedPointer>
#include <QThread>

namespace vq {

class WsClient;

// Fetches every news item of the web service in a thread of its own and
// merges them into the news cache. It shows nothing: a failure goes out
// through error(), with networkError set when the service gave no answer at
// all (the text is then the error code).
class GetNewsThread : public QThread
{
    Q_OBJECT

public:
    // Takes the main window's web-service client, when there is one.
    explicit GetNewsThread(QObject *parent = nullptr);
    // For a given client (the main window's is taken by the other one).
    explicit GetNewsThread(QSharedPointer<WsClient> client, QObject *parent = nullptr);
    ~GetNewsThread() override;

    // Cuts the fetch's exchange with the service, from any thread: a call
    // waiting on a server that does not answer fails at once.
    void abandonExchange();

signals:
    void newsUpdated();
    void error(bool networkError, const QString &text);

protected:
    void run() override;

private:
    QSharedPointer<WsClient> client;
};

} // namespace vq

#endif
