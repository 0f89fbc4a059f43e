#ifndef VQTEST_LOOPBACKHTTPSERVER_H
#define VQTEST_LOOPBACKHTTPSERVER_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace vqtest {

// A tiny HTTP/1.1 server on 127.0.0.1 for network tests. Each path answers
// with a fixed status, headers and body; GET requests with a "Range: bytes=N-"
// header get the tail of the body with status 206. Every request is recorded.
// It also serves as an HTTP proxy: a request for "http://host/path" is looked
// up by that whole address, and with requireProxyAuth such requests are
// answered 407 until they carry the expected Proxy-Authorization.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QMap<QByteArray, QByteArray> headers;
        int delayMs = 0;   // wait before answering
        // When 0 or more: only the headers (with the whole body's length)
        // and that many bytes of the body are sent, and the connection stays
        // open until dropHeld() or releaseHeld().
        int holdAfter = -1;
        // When 0 or more: the headers and that many bytes of the body are
        // sent, then the connection is cut: reset, or with closeGently
        // closed in order once those bytes are out.
        int dropAfter = -1;
        bool closeGently = false;
        // The status line says HTTP/1.0.
        bool http10 = false;
        // A "Range: bytes=N-" is ignored: the whole body comes with 200.
        bool ignoreRange = false;
        // A "Range: bytes=N-" gets 206 with another part (from N / 2 on),
        // announced as such in Content-Range.
        bool wrongRange = false;
        // When 0 or more: in place of body, that many bytes of text lines
        // are written as fast as the connection takes them, never more than
        // streamAhead bytes ahead of it; holdAfter holds them after that
        // many. A stream is cut after streamForMs at the latest.
        qint64 streamBytes = -1;
        qint64 streamAhead = 256 * 1024;
        // Without the header the body ends with the connection.
        bool announceLength = true;
        // The body in chunked transfer coding (no Content-Length).
        bool chunked = false;
    };
    // What became of one streamed answer.
    struct Stream {
        QByteArray path;
        qint64 sent = 0;          // body bytes handed to the connection (some may
                                  // still wait in its buffer when it ends)
        bool complete = false;    // every byte was handed over
        bool cutByPeer = false;   // the client closed before the end
        bool ended = false;       // the connection is gone
    };
    static constexpr int streamForMs = 60000;
    struct Request {
        QByteArray method;
        QByteArray path;    // with the query
        QMap<QByteArray, QByteArray> headers;   // names in small letters
        QByteArray body;
        qint64 receivedMs = 0;   // when it was read whole, since the server was made
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool listen();   // on 127.0.0.1, any free port
    quint16 port() const { return server.serverPort(); }
    QUrl url(const QString &path) const;

    void setReply(const QByteArray &path, const Reply &reply);
    void setReply(const QByteArray &path, const QByteArray &body, int status = 200);
    const QList<Request> &requests() const { return log; }
    // The streamed answers, in the order of their requests.
    const QList<Stream> &streams() const { return streamLog; }
    // The paths asked for, in order.
    QList<QByteArray> requestedPaths() const;

    // Cuts every connection held by a reply with holdAfter.
    void dropHeld();
    // Sends the rest of every held answer (of that path, or all when the
    // path is empty) and closes its connection.
    void releaseHeld(const QByteArray &path = QByteArray());
    // The number of connections held now.
    int heldCount() const { return held.size(); }
    // Proxy requests need "Proxy-Authorization: Basic" with these credentials.
    void requireProxyAuth(const QByteArray &user, const QByteArray &password);

    // The number of connections that have ended, from either side.
    int endedCount() const { return ended; }
    // Asks the server itself over a connection of its own (not recorded
    // among the requests) and waits for the answer: a request the program
    // had sent before it has been read by then. False when no answer came
    // within the wait.
    bool roundTrip();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    void startStream(QTcpSocket *socket, const Reply &reply, const QByteArray &head, const QByteArray &path);
    void pump(QTcpSocket *socket);

    QTcpServer server;
    QElapsedTimer clock;
    QHash<QByteArray, Reply> replies;
    QHash<QTcpSocket *, QByteArray> pending;
    QList<Request> log;
    QList<QTcpSocket *> held;
    QHash<QTcpSocket *, QByteArray> heldRest;
    QHash<QTcpSocket *, QByteArray> heldPath;
    QByteArray proxyAuthorization;
    int ended = 0;
    struct Pump {
        int index = 0;        // in streamLog
        qint64 total = 0;
        qint64 limit = 0;     // sent up to here until released
        qint64 ahead = 0;
        bool chunked = false;
    };
    QHash<QTcpSocket *, Pump> pumps;
    QList<Stream> streamLog;
};

} // namespace vqtest

#endif
