#ifndef VQ_NETOBJ_H
#define VQ_NETOBJ_H

#include <QByteArray>
#include <QDateTime>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

namespace vq {

// One HTTP request and its reply. The body is handed out in chunks of at
// most chunkSize bytes: notif(n) with n > 0 says that n bytes are in data();
// the next chunk comes only after the owner has called start(). notif(0)
// ends a successful answer (HTTP 200 or 206), notif(-1) a failed one, whose
// reason is in state() and errorString(). An answer of 200 or 206 that the
// network breaks off hands out the bytes that came before the break first,
// and one that ends short of its told length fails as broken off.
// Kind: 0 GET, 1 POST, else HEAD.
// An owner that keeps the body in memory gives the request a size cap.
class NetObj : public QObject
{
    Q_OBJECT

public:
    static const int chunkSize = 65536;
    // The state of an answer "not found" (HTTP 404).
    static constexpr int notFoundState = 1;
    // The state of an answer larger than the size cap.
    static const int tooLargeState = 5;

    NetObj(int kind, const QNetworkRequest &request, const QByteArray &body);
    ~NetObj() override;

    static NetObj *create(QString &error, int kind, const QNetworkRequest &request, const QByteArray &body);
    static NetObj *get(QString &error, const QNetworkRequest &request);
    static NetObj *post(QString &error, const QNetworkRequest &request, const QByteArray &body);
    static NetObj *head(QString &error, const QNetworkRequest &request);

    // The answer may bring at most maxBytes body bytes (-1: any number).
    // With a cap an announced Content-Length above it is refused before the
    // body is read, and of a longer answer the owner gets the first maxBytes
    // bytes, then state 5: the transfer is aborted as soon as a byte beyond
    // them has come in. (The reply never keeps more than one chunk waiting.)
    void setSizeCap(qint64 maxBytes);
    // Body bytes taken in so far: those handed out and those waiting in the
    // reply (counted up to its release).
    qint64 bytesReceived() const;
    // Acknowledges the last chunk; false (state 4) once the reply is gone.
    bool start();
    const char *data() const { return buffer; }
    bool isFailed() const { return netState != 0; }
    // 0 running or done, 1 not found, 2 other HTTP status, 3 network
    // failure, 4 read after the reply was released, 5 larger than the cap.
    int state() const { return netState; }
    int httpStatus() const { return statusCode; }
    qint64 contentLength() const;
    QDateTime lastModified() const;
    // The answer's Content-Range header, empty when it has none.
    QByteArray contentRange() const;
    QString url() const;
    // The head (or "Požadavek <url> skončil" when empty) and the outcome.
    QString errorString(const QString &head) const;
    // Gives the reply up: aborted and deleted in a later turn of the event loop.
    void releaseReply();

    static QString networkErrorName(int code);

signals:
    void notif(int n);

public slots:
    void slot_netReply();

private:
    void fail(int newState, const QString &text);
    bool passesCap() const;
    // The reply ended with fewer body bytes than its Content-Length told.
    bool endedShort() const;
    void readChunk();

    char buffer[chunkSize];
    // Null once released, or once the application's end took it with its
    // manager.
    QPointer<QNetworkReply> reply;
    int netState = 0;
    QString errorText;
    int statusCode = 0;
    QString savedUrl;
    bool chunkPending = false;
    qint64 cap = -1;
    qint64 delivered = 0;
    qint64 receivedAtRelease = 0;
};

} // namespace vq

#endif
