/*
 * Serves canned HTTP replies on the loopback address and logs the requests it gets. Bytes collect
 * per socket until a request is complete; respond() then picks the reply by path and sends it
 * whole, late, cut off, held back or as a stream. Held sockets wait for releaseHeld() or
 * dropHeld(), while streams go on in pump() whenever the socket has written bytes. The disconnect
 * handler clears a socket from the shared lists, so code that closes sockets must expect those
 * lists to change.
 */
#include "LoopbackHttpServer.h"

#include "WaitUntil.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace vqtest {

namespace {

// The path of the server's own round trip; no test serves it.
const char loopbackProbePath[] = "/.loopback-round-trip";

} // namespace

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
{
    clock.start();
    connect(&server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onNewConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Open connections go with the listening server, after the lists their
    // signals would update: they are cut off from this object first.
    for (QTcpSocket *socket : server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool LoopbackHttpServer::listen()
{
    // Port 0 lets the system choose a free port, so url() is of use only after this succeeded.
    return server.listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LoopbackHttpServer::setReply(const QByteArray &path, const Reply &reply)
{
    replies.insert(path, reply);
}

void LoopbackHttpServer::setReply(const QByteArray &path, const QByteArray &body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    replies.insert(path, reply);
}

QList<QByteArray> LoopbackHttpServer::requestedPaths() const
{
    QList<QByteArray> paths;
    for (const Request &request : log)
        paths.append(request.path);
    return paths;
}

void LoopbackHttpServer::dropHeld()
{
    // abort() can run the disconnect handler at once, which edits these lists; hence the copy, and
    // the clearing beforehand.
    const QList<QTcpSocket *> sockets = held;
    held.clear();
    heldRest.clear();
    heldPath.clear();
    for (QTcpSocket *socket : sockets)
        socket->abort();
}

void LoopbackHttpServer::releaseHeld(const QByteArray &path)
{
    const QList<QTcpSocket *> sockets = held;
    for (QTcpSocket *socket : sockets) {
        // An empty path releases each held socket, another one only those that asked for exactly
        // that path.
        if (!path.isEmpty() && heldPath.value(socket) != path)
            continue;
        held.removeAll(socket);
        heldPath.remove(socket);
        // A held stream has no stored rest: raising its limit to the total lets pump() make the
        // remaining bytes.
        if (pumps.contains(socket)) {
            pumps[socket].limit = pumps[socket].total;
            pump(socket);
            continue;
        }
        socket->write(heldRest.take(socket));
        socket->disconnectFromHost();
    }
}

void LoopbackHttpServer::requireProxyAuth(const QByteArray &user, const QByteArray &password)
{
    // Kept in the form the client's header must have: user "u" with password "p" gives "Basic
    // dTpw".
    proxyAuthorization = "Basic " + QByteArray(user + ':' + password).toBase64();
}

bool LoopbackHttpServer::roundTrip()
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port());
    if (!waitUntil([&probe] { return probe.state() == QAbstractSocket::ConnectedState; }))
        return false;
    probe.write(QByteArray("GET ") + loopbackProbePath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // The end of the answer's header is proof enough; this request is not logged, so tests do not
    // see it among theirs.
    return waitUntil([&] {
        answer += probe.readAll();
        return answer.contains("\r\n\r\n");
    });
}

void LoopbackHttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections.
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++ended;
            if (pumps.contains(socket)) {
                // Taking the pump out ends the stream's sending; its log entry stays for the test
                // to read.
                Stream &stream = streamLog[pumps.take(socket).index];
                stream.cutByPeer = !stream.complete;
                stream.ended = true;
            }
            pending.remove(socket);
            held.removeAll(socket);
            heldRest.remove(socket);
            heldPath.remove(socket);
            // Deleted later because the socket is still emitting this signal.
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A request can arrive in several pieces, so they are joined here until header and body are
    // complete.
    QByteArray &buffer = pending[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // trimmed() drops the carriage return left by the split. "GET /a HTTP/1.1" gives the method
    // GET and the path /a.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Names are stored in lower case, and lookups must use that form.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    // With the header's end at 100 and a length of 20, the request is complete at 124 bytes; a
    // missing length counts as 0.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    request.receivedMs = clock.elapsed();
    if (request.path == loopbackProbePath) {
        socket->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    log.append(request);
    respond(socket, request);
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const Request &request)
{
    QByteArray path = request.path;
    Reply reply;
    // The full path wins, then the path without its query: "/a?x=1" falls back to the reply for
    // "/a", and without one to 404.
    if (replies.contains(path)) {
        reply = replies.value(path);
    } else {
        const int query = path.indexOf('?');
        if (query >= 0 && replies.contains(path.left(query)))
            reply = replies.value(path.left(query));
        else
            reply.status = 404;
    }
    // A client sends the whole address as the path when it takes the server for a proxy.
    const bool forProxy = path.startsWith("http://");
    if (forProxy && !proxyAuthorization.isEmpty()
        && request.headers.value("proxy-authorization") != proxyAuthorization) {
        reply = Reply();
        reply.status = 407;
        reply.headers.insert("Proxy-Authenticate", "Basic realm=\"loopback\"");
    }
    QByteArray body = reply.body;
    int status = reply.status;
    const QByteArray range = request.headers.value("range");
    // Only the start of the range is used. For a body of 100 bytes, "bytes=40-" yields status 206,
    // "bytes 40-99/100" and the last 60 bytes; with wrongRange it starts at 20. A start of 0
    // leaves the full reply with status 200.
    if (status == 200 && range.startsWith("bytes=") && !reply.ignoreRange) {
        qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
        if (reply.wrongRange)
            from /= 2;
        if (from > 0 && from <= body.size()) {
            reply.headers.insert("Content-Range", "bytes " + QByteArray::number(from) + '-'
                                 + QByteArray::number(body.size() - 1) + '/' + QByteArray::number(body.size()));
            body = body.mid(int(from));
            status = 206;
        }
    }
    QByteArray out = QByteArray(reply.http10 ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    const qint64 length = reply.streamBytes >= 0 ? reply.streamBytes : body.size();
    // A chunked reply carries no length. With neither header, the closing connection marks the end
    // of the body.
    if (reply.chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else if (reply.announceLength)
        out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += "Connection: close\r\n";
    for (auto it = reply.headers.constBegin(); it != reply.headers.constEnd(); ++it)
        out += it.key() + ": " + it.value() + "\r\n";
    out += "\r\n";
    if (reply.streamBytes >= 0 && request.method != "HEAD") {
        startStream(socket, reply, out, request.path);
        return;
    }
    // The header already announces the full length. With holdAfter 2, "abcdef" sends "ab" now and
    // keeps "cdef" for releaseHeld().
    if (reply.holdAfter >= 0) {
        out += body.left(reply.holdAfter);
        held.append(socket);
        heldRest.insert(socket, body.mid(reply.holdAfter));
        heldPath.insert(socket, request.path);
        socket->write(out);
        return;
    }
    if (reply.dropAfter >= 0) {
        out += body.left(reply.dropAfter);
        socket->write(out);
        if (reply.closeGently) {
            // Closed once the bytes are out, as a server that ends early does.
            socket->disconnectFromHost();
            return;
        }
        // abort() throws away unsent bytes, so they are flushed and given 50 ms to go out first.
        socket->flush();
        QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        return;
    }
    // A HEAD request gets the same header, length included, but no body.
    if (request.method != "HEAD")
        out += body;
    auto send = [socket, out] {
        socket->write(out);
        socket->disconnectFromHost();
    };
    // With the socket as its context, the timer does not fire once the socket is deleted.
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, socket, send);
    else
        send();
}

void LoopbackHttpServer::startStream(QTcpSocket *socket, const Reply &reply, const QByteArray &head,
                                     const QByteArray &path)
{
    Stream stream;
    stream.path = path;
    streamLog.append(stream);
    Pump state;
    // The pump keeps an index because the log may grow and move its entries.
    state.index = streamLog.size() - 1;
    state.total = reply.streamBytes;
    // A stream of 1000000 bytes with holdAfter 4096 stops at 4096 until it is released.
    state.limit = reply.holdAfter >= 0 ? qMin<qint64>(reply.holdAfter, reply.streamBytes) : reply.streamBytes;
    state.chunked = reply.chunked;
    state.ahead = reply.streamAhead;
    pumps.insert(socket, state);
    if (reply.holdAfter >= 0) {
        held.append(socket);
        heldPath.insert(socket, path);
    }
    socket->write(head);
    // Bounded in time as in bytes, whatever the client does.
    QTimer::singleShot(streamForMs, socket, [socket] { socket->abort(); });
    pump(socket);
}

void LoopbackHttpServer::pump(QTcpSocket *socket)
{
    // Sockets with ordinary replies report written bytes too, and have no pump.
    if (!pumps.contains(socket))
        return;
    // Text lines of 64 bytes: a piece ends at a line end.
    static const QByteArray piece = QByteArray("NOTE ").append(QByteArray(58, 'x')).append('\n').repeated(1024);
    Pump &state = pumps[socket];
    Stream &stream = streamLog[state.index];
    // Refills only while less than ahead is waiting in the socket, so a slow client does not make
    // the whole stream pile up in memory.
    while (socket->bytesToWrite() < state.ahead && stream.sent < state.limit) {
        // The last piece is cut to fit: 100000 bytes go out as 65536 and 34464.
        const int n = int(qMin<qint64>(piece.size(), state.limit - stream.sent));
        if (state.chunked)
            socket->write(QByteArray::number(n, 16) + "\r\n" + piece.left(n) + "\r\n");
        else
            socket->write(piece.constData(), n);
        // Counts the stream's own bytes, without the chunk framing.
        stream.sent += n;
    }
    // A held stream stops here with bytes still to come; a finished one must not send its end
    // twice.
    if (stream.sent < state.total || stream.complete)
        return;
    stream.complete = true;
    if (state.chunked)
        socket->write("0\r\n\r\n");
    // Closes only after the bytes still waiting have been written.
    socket->disconnectFromHost();
}

} // namespace vqtest
