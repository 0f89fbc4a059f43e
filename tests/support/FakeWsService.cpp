/*
 * Runs a small HTTP or HTTPS server on the loopback address that answers SOAP calls with replies a
 * test has scripted. start() launches a worker thread that listens; for each connection it reads
 * the request, logs it, picks the next reply for the operation and writes a status, a raw body or
 * an envelope made by the gSOAP service. Scripts, log and hook are shared between the test and the
 * serving threads under one lock. stop() ends the worker and waits for it.
 */
#include "FakeWsService.h"

#include "soapFolvexWSSoap11BindingService.h"

#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/WsClient.h"
#include "util/RequestToken.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QXmlStreamReader>

#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vqtest {

namespace {

// Hands out QSslSocket connections that start the server side of TLS.
class FakeWsTlsServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    // Overridden because QTcpServer would make a plain socket here. The handshake is only begun;
    // serveOne waits for its end before reading.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }
};

// Limits each single wait in milliseconds, not the whole exchange.
const int fakeWsIoMs = 30000;

// Hands out the descriptors of the connections, each to be served by a
// socket made in the thread that serves it.
class FakeWsDescriptorServer : public QTcpServer
{
public:
    QList<qintptr> taken;

protected:
    // No pending connection is added, so nextPendingConnection finds nothing here and run() works
    // through the list instead.
    void incomingConnection(qintptr descriptor) override { taken.append(descriptor); }
};

// Reads one HTTP request: header, then a body of Content-Length bytes.
bool readFakeWsRequest(QTcpSocket *socket, QByteArray &raw)
{
    int headerEnd = -1;
    qint64 length = 0;
    for (;;) {
        // Bytes may be buffered already (after the TLS handshake, say).
        raw += socket->readAll();
        if (headerEnd < 0) {
            // The search runs over what has arrived so far, so a header split over several reads
            // is still found.
            headerEnd = raw.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QList<QByteArray> lines = raw.left(headerEnd).split('\n');
                for (const QByteArray &line : lines) {
                    // The header name with its colon is 15 characters long, and trimming drops the
                    // carriage return: "Content-Length: 12\r" gives 12. Without this header the
                    // length stays 0.
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
            }
        }
        // The 4 is the blank line's "\r\n\r\n": with headerEnd 100 and length 12 the request is
        // complete at 116 bytes.
        if (headerEnd >= 0 && raw.size() >= headerEnd + 4 + length)
            return true;
        if (!socket->waitForReadyRead(fakeWsIoMs))
            return false;
    }
}

// Returns the local name, without prefix, of the first element inside Body, or an empty string
// when there is none.
QString fakeWsOperation(const QByteArray &body)
{
    QXmlStreamReader xml(body);
    bool inBody = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (inBody)
            return xml.name().toString();
        inBody = xml.name() == QLatin1String("Body");
    }
    return QString();
}

void writeFakeWsBytes(QTcpSocket *socket, const QByteArray &bytes)
{
    socket->write(bytes);
    // The serving threads run no event loop, so the bytes leave only while something waits for
    // them. A timeout or a lost connection ends the loop.
    while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(fakeWsIoMs)) {
    }
}

} // namespace

// The listener and its sockets are created inside run() because Qt sockets belong to the thread
// that makes them. The constructor only stores the settings.
class FakeWsService::Worker : public QThread
{
public:
    Worker(FakeWsService *owner, quint16 port, const QString &certFile, const QString &keyFile, bool sideBySide)
        : owner(owner), wantedPort(port), certFile(certFile), keyFile(keyFile), sideBySide(sideBySide)
    {
    }

    // Set by stop() and polled both by the accept loop and by replies being held back.
    std::atomic<bool> stopping{false};
    // Released once port is final, so start() may read port after acquiring it.
    QSemaphore ready;
    quint16 port = 0;

protected:
    void run() override
    {
        FakeWsTlsServer server;
        const bool tls = !certFile.isEmpty();
        if (tls) {
            QFile cert(certFile);
            QFile key(keyFile);
            if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
                server.certificate = QSslCertificate(cert.readAll());
                server.key = QSslKey(key.readAll(), QSsl::Rsa);
            }
        }
        QTcpServer plain;
        FakeWsDescriptorServer handing;
        // TLS takes precedence; side-by-side serving is available for plain connections only.
        QTcpServer &listener = tls ? server : sideBySide ? handing : plain;
        if (listener.listen(QHostAddress::LocalHost, wantedPort))
            port = listener.serverPort();
        // Released on failure too, or start() would wait forever; port is then still 0.
        ready.release();
        if (!port)
            return;
        QList<QThread *> connections;
        while (!stopping) {
            // The short timeout lets the loop look at stopping about every 50 ms while no one
            // connects.
            if (!listener.waitForNewConnection(50))
                continue;
            // These connections are served one after the other in this thread, so a delayed reply
            // also holds up the next caller.
            while (QTcpSocket *socket = listener.nextPendingConnection()) {
                serveOne(socket);
                delete socket;
            }
            for (const qintptr descriptor : qAsConst(handing.taken)) {
                // The descriptor is captured by value and the socket is made in the new thread, so
                // a held reply does not block other callers.
                QThread *connection = QThread::create([this, descriptor] {
                    QTcpSocket socket;
                    if (socket.setSocketDescriptor(descriptor))
                        serveOne(&socket);
                });
                connection->start();
                connections.append(connection);
            }
            // Without this the next round would serve the same descriptors again.
            handing.taken.clear();
        }
        // The threads use this worker and its owner, so run() may not end before they do.
        for (QThread *connection : qAsConst(connections)) {
            connection->wait();
            delete connection;
        }
    }

private:
    // Serves exactly one request and closes the connection. A failed handshake, an incomplete
    // request or a stop during the delay ends it without an answer.
    void serveOne(QTcpSocket *socket)
    {
        if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
            if (!ssl->waitForEncrypted(fakeWsIoMs))
                return;
        }
        Request request;
        if (!readFakeWsRequest(socket, request.raw))
            return;
        const int headerEnd = request.raw.indexOf("\r\n\r\n");
        QList<QByteArray> lines = request.raw.left(headerEnd).split('\n');
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        request.requestLine = lines.value(0);
        request.headerLines = lines.mid(1);
        request.body = request.raw.mid(headerEnd + 4);
        request.operation = fakeWsOperation(request.body);
        // Logged before the reply is chosen and held: a test can see the request while its caller
        // waits, and a hook can still script the reply to this very request.
        owner->logRequest(request);
        Reply reply = owner->nextReply(request.operation);
        QElapsedTimer held;
        held.start();
        // Sleeping in steps of 20 ms keeps stop() from having to wait for the whole delay.
        while (held.elapsed() < reply.delayMs) {
            // Stopped meanwhile: the caller gets no answer.
            if (stopping)
                return;
            QThread::msleep(20);
        }
        if (reply.kind == Reply::HttpStatus) {
            writeFakeWsBytes(socket, QByteArray("HTTP/1.1 ") + QByteArray::number(reply.httpStatus)
                                         + " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else if (reply.kind == Reply::RawBody) {
            writeFakeWsBytes(socket, "HTTP/1.1 200 OK\r\nContent-Type: " + reply.rawContentType
                                         + "\r\nContent-Length: " + QByteArray::number(reply.rawBody.size())
                                         + "\r\nConnection: close\r\n\r\n" + reply.rawBody);
        } else {
            // gSOAP reads the raw request from one string stream and writes its response to the
            // other, so it never touches the socket. The user pointer carries the reply, which has
            // to stay alive until serve() returns.
            std::istringstream in(request.raw.toStdString());
            std::ostringstream out;
            FolvexWSSoap11BindingService service(SOAP_C_UTFSTRING);
            service.soap->user = &reply;
            service.soap->is = &in;
            service.soap->os = &out;
            service.serve();
            service.destroy();
            writeFakeWsBytes(socket, QByteArray::fromStdString(out.str()));
        }
        socket->disconnectFromHost();
        // The connection may have closed at once, and then there is nothing left to wait for.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(fakeWsIoMs);
    }

    // Not owned; it outlives the worker because its destructor calls stop().
    FakeWsService *owner;
    quint16 wantedPort;
    QString certFile;
    QString keyFile;
    bool sideBySide;
};

// Collects the texts of the operation's direct children with this name, in document order. Depth
// counts open elements: with Envelope at 1, Body at 2 and the operation at 3, only elements at 4
// match.
QStringList FakeWsService::Request::values(const QString &child) const
{
    QStringList found;
    QXmlStreamReader xml(body);
    int depth = 0;
    int operationDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (operationDepth < 0 && xml.name() == operation) {
            operationDepth = depth;
        } else if (operationDepth > 0 && depth == operationDepth + 1 && xml.name() == child) {
            found << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // readElementText has already consumed the end tag, so the loop will not see it.
            // Without this step the next sibling would count as depth 5 and be missed.
            --depth;
        }
    }
    return found;
}

// Repeated children appear once per occurrence; deeper elements are left out by the same depth
// count as in values().
QStringList FakeWsService::Request::children() const
{
    QStringList names;
    QXmlStreamReader xml(body);
    int depth = 0;
    int operationDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (operationDepth < 0 && xml.name() == operation)
            operationDepth = depth;
        else if (operationDepth > 0 && depth == operationDepth + 1)
            names << xml.name().toString();
    }
    return names;
}

QByteArray FakeWsService::Request::header(const QByteArray &name) const
{
    for (const QByteArray &line : headerLines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

FakeWsService::FakeWsService() = default;

FakeWsService::~FakeWsService()
{
    // The serving threads use the lock, log and scripts, so they must end before these members are
    // destroyed.
    stop();
}

bool FakeWsService::start(quint16 port, const QString &certFile, const QString &keyFile)
{
    // A second start replaces the running server, while scripts and log carry over.
    stop();
    // The stand-in service keeps this computer's clock: the program's
    // request tokens start from its clock, not from the assumed offset of
    // the real service, whose date differs from ours in the last hour and a
    // half of every day (a token refused as out of date is then retried
    // after the clock is asked).
    vq::serverTimeOffset.storeRelaxed(0);
    // Both files must be named for TLS; with only one the service speaks plain HTTP.
    tls = !certFile.isEmpty() && !keyFile.isEmpty();
    worker = new Worker(this, port, tls ? certFile : QString(), keyFile, sideBySide && !tls);
    worker->start();
    // Blocks until the worker is listening or has failed, so hostUrl() is usable as soon as
    // start() returns true.
    worker->ready.acquire();
    listenPort = worker->port;
    if (!listenPort) {
        // The thread is already leaving run() here, but it must have finished before it is
        // deleted.
        worker->wait();
        delete worker;
        worker = nullptr;
    }
    return listenPort != 0;
}

void FakeWsService::stop()
{
    if (!worker)
        return;
    worker->stopping = true;
    // Can take as long as a pending socket wait, since stopping is not looked at during one.
    worker->wait();
    delete worker;
    worker = nullptr;
}

QString FakeWsService::hostUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls ? QStringLiteral("https") : QStringLiteral("http")).arg(listenPort);
}

QString FakeWsService::endpointPath()
{
    return QStringLiteral("/vqws-0.1/services/FolvexWS.FolvexWSHttpSoap11Endpoint/");
}

// Replaces whatever was queued for the operation, including replies not yet used.
void FakeWsService::script(const QString &operation, const QList<Reply> &replies)
{
    QMutexLocker locker(&lock);
    scripts.insert(operation, replies);
}

void FakeWsService::answerText(const QString &operation, const QString &text)
{
    Reply reply;
    reply.text = text;
    answer(operation, reply);
}

void FakeWsService::answerInteger(const QString &operation, int value)
{
    Reply reply;
    reply.integer = value;
    answer(operation, reply);
}

void FakeWsService::answerRecords(const QList<vq::GenericResult> &records)
{
    Reply reply;
    reply.records = records;
    answer(QStringLiteral("genericRequest"), reply);
}

void FakeWsService::clearScripts()
{
    QMutexLocker locker(&lock);
    // From now on operations get a fault until scripted again, except getTime, which tells the
    // current time.
    scripts.clear();
}

void FakeWsService::pointClientAt(const QString &hostUrl)
{
    // Stored before the client is made anew, so that the new address is in place by then.
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), hostUrl);
    vq::MainWindow::instance()->recreateWsClient();
}

QString FakeWsService::closedHostUrl()
{
    // A port found free and let go again may be taken by any server started
    // after it (another test's, in a parallel run), which then answers or
    // holds the call. A socket bound to the port but never listening keeps
    // it for this program: a connection to it is refused, and nobody else
    // can bind it.
    static int port = 0;
    // The port is reserved on the first call and then reused, so later calls return the same
    // address.
    if (port == 0) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        // The port field stays 0 from the initialisation, which asks the system to choose a free
        // port; getsockname then tells which one it was.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            if (fd >= 0)
                ::close(fd);
            // The port is not remembered here, so the next call tries to reserve one again.
            return QStringLiteral("http://127.0.0.1:9");
        }
        // The socket stays open until the program ends.
        port = ntohs(address.sin_port);
    }
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

FakeWsService::Reply FakeWsService::nextReply(const QString &operation)
{
    QMutexLocker locker(&lock);
    // The reference points into the shared map, so the lock is held until the reply has been
    // copied out.
    QList<Reply> &queue = scripts[operation];
    // A scripted getTime reply takes precedence over the clock.
    if (queue.isEmpty() && operation == QLatin1String("getTime")) {
        Reply now;
        now.text = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return now;
    }
    // The fault names the operation, so a test that forgot to script it can tell which one was
    // called.
    if (queue.isEmpty()) {
        Reply unscripted;
        unscripted.kind = Reply::Fault;
        unscripted.faultText = QStringLiteral("no reply scripted for ") + operation;
        return unscripted;
    }
    // The last reply stays in the queue and repeats: a script of A, B answers A, B, B and so on.
    return queue.size() > 1 ? queue.takeFirst() : queue.first();
}

void FakeWsService::logRequest(const Request &request)
{
    std::function<void(const Request &)> hook;
    {
        QMutexLocker locker(&lock);
        log.append(request);
        // The hook is copied and then called without the lock, so it may itself call script() or
        // requests(), which take it. It runs in the serving thread, and side-by-side connections
        // can run it at the same time.
        hook = requestHook;
    }
    if (hook)
        hook(request);
}

void FakeWsService::onRequest(const std::function<void(const Request &)> &hook)
{
    QMutexLocker locker(&lock);
    // An empty function switches the hook off; a request being logged at that moment may still
    // call the earlier one.
    requestHook = hook;
}

QList<FakeWsService::Request> FakeWsService::requests() const
{
    QMutexLocker locker(&lock);
    // The caller gets its own list and can go through it while further requests are being logged.
    return log;
}

QList<FakeWsService::Request> FakeWsService::requests(const QString &operation) const
{
    QMutexLocker locker(&lock);
    QList<Request> found;
    for (const Request &request : log) {
        if (request.operation == operation)
            found << request;
    }
    return found;
}

void FakeWsService::clearLog()
{
    QMutexLocker locker(&lock);
    log.clear();
}

} // namespace vqtest
