#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace vqtest {

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
{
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
        if (!path.isEmpty() && heldPath.value(socket) != path)
            continue;
        held.removeAll(socket);
        heldPath.remove(socket);
        socket->write(heldRest.take(socket));
        socket->disconnectFromHost();
    }
}

void LoopbackHttpServer::requireProxyAuth(const QByteArray &user, const QByteArray &password)
{
    proxyAuthorization = "Basic " + QByteArray(user + ':' + password).toBase64();
}

void LoopbackHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending.remove(socket);
            held.removeAll(socket);
            heldRest.remove(socket);
            heldPath.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = pending[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    log.append(request);
    respond(socket, request);
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const Request &request)
{
    QByteArray path = request.path;
    Reply reply;
    if (replies.contains(path)) {
        reply = replies.value(path);
    } else {
        const int query = path.indexOf('?');
        if (query >= 0 && replies.contains(path.left(query)))
            reply = replies.value(path.left(query));
        else
            reply.status = 404;
    }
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
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (auto it = reply.headers.constBegin(); it != reply.headers.constEnd(); ++it)
        out += it.key() + ": " + it.value() + "\r\n";
    out += "\r\n";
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
        socket->flush();
        QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        return;
    }
    if (request.method != "HEAD")
        out += body;
    auto send = [socket, out] {
        socket->write(out);
        socket->disconnectFromHost();
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, socket, send);
    else
        send();
}

} // namespace vqtest
