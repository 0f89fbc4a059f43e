#include "net/http/NetObj.h"

#include "net/NetUtils.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace vq {

NetObj::NetObj(int kind, const QNetworkRequest &request, const QByteArray &body)
{
    if (kind == 0)
        reply = NetUtils::httpGet(request);
    else if (kind == 1)
        reply = NetUtils::httpPost(request, body);
    else
        reply = NetUtils::httpHead(request);
    // The reply takes in at most one chunk beyond what the owner has taken:
    // without a limit it would hold the whole answer, at the speed of the
    // network, however slowly the owner reads it.
    reply->setReadBufferSize(chunkSize);
    // Queued, so that the owner never sees a chunk inside the reply's own
    // signal and may delete this object from its slot (with deleteLater).
    connect(reply, &QNetworkReply::finished, this, &NetObj::slot_netReply, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::readyRead, this, &NetObj::slot_netReply, Qt::QueuedConnection);
}

NetObj::~NetObj()
{
    releaseReply();
}

NetObj *NetObj::create(QString &error, int kind, const QNetworkRequest &request, const QByteArray &body)
{
    auto *made = new NetObj(kind, request, body);
    if (made->isFailed()) {
        error = made->errorString(QString());
        delete made;
        return nullptr;
    }
    return made;
}

NetObj *NetObj::get(QString &error, const QNetworkRequest &request)
{
    return create(error, 0, request, QByteArray());
}

NetObj *NetObj::post(QString &error, const QNetworkRequest &request, const QByteArray &body)
{
    return create(error, 1, request, body);
}

NetObj *NetObj::head(QString &error, const QNetworkRequest &request)
{
    return create(error, 2, request, QByteArray());
}

void NetObj::setSizeCap(qint64 maxBytes)
{
    cap = maxBytes < 0 ? -1 : maxBytes;
}

qint64 NetObj::bytesReceived() const
{
    return reply ? delivered + reply->bytesAvailable() : receivedAtRelease;
}

bool NetObj::start()
{
    if (!reply) {
        netState = 4;
        errorText = tr("Pokus číst data internetové komunikace z neplatného požadavku.");
        return false;
    }
    chunkPending = false;
    QMetaObject::invokeMethod(this, "slot_netReply", Qt::QueuedConnection);
    return true;
}

qint64 NetObj::contentLength() const
{
    if (!reply || !reply->hasRawHeader("Content-Length"))
        return -1;
    bool ok = false;
    const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok ? length : -1;
}

QDateTime NetObj::lastModified() const
{
    return reply ? reply->header(QNetworkRequest::LastModifiedHeader).toDateTime() : QDateTime();
}

QByteArray NetObj::contentRange() const
{
    return reply ? reply->rawHeader("Content-Range") : QByteArray();
}

QString NetObj::url() const
{
    return reply ? reply->url().toString() : savedUrl;
}

QString NetObj::errorString(const QString &head) const
{
    if (netState == 4)
        return errorText;
    const QString part = head.isEmpty() ? tr("Požadavek %1 skončil").arg(url()) : head;
    return part + (netState == 0 ? tr(" bez chyby.") : errorText);
}

void NetObj::releaseReply()
{
    if (!reply)
        return;
    QNetworkReply *released = reply;
    receivedAtRelease = delivered + released->bytesAvailable();
    reply = nullptr;
    // Deleted at once, which stops its transfer: an aborted reply kept for
    // later still takes the network thread's error posted before the abort,
    // and Qt reports that reply's error a second time. Its signals reach
    // this object queued only, so this never runs inside one of them.
    released->disconnect(this);
    NetUtils::deleteReplyNow(released);
}

void NetObj::slot_netReply()
{
    if (!reply)
        return;
    // An answer "not found" or of another status fails at once, whatever
    // bytes of its body wait in it.
    const QNetworkReply::NetworkError code = reply->error();
    if (code == QNetworkReply::ContentNotFoundError) {
        fail(1, tr(" nenalezením požadovaných dat na serveru."));
        return;
    }
    bool ok = false;
    statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(&ok);
    // Qt reports an HTTP error status (500, 403, ...) as a network error as
    // well; the server did answer, so the status is what failed.
    // A 404 is "not found" whether or not its error has reached the reply
    // yet: the status may be read before the error is set.
    if (ok && statusCode == 404) {
        fail(1, tr(" nenalezením požadovaných dat na serveru."));
        return;
    }
    if (code != QNetworkReply::NoError && ok && statusCode != 200 && statusCode != 206) {
        fail(2, tr(" stavovým kódem %1 síťového komunikačního protokolu HTTP.").arg(statusCode));
        return;
    }
    if (code != QNetworkReply::NoError) {
        // The body so far came before the break: it is handed out first, so
        // that what arrived can be kept and continued whenever the break
        // reached the reply, before or after the owner took a chunk.
        if (ok && reply->bytesAvailable() > 0 && !passesCap()) {
            readChunk();
            return;
        }
        const QString name = networkErrorName(code);
        fail(3, name.isEmpty() ? tr(" chybou síťového spojení (QNetworkReply %1).").arg(int(code))
                               : tr(" chybou síťového spojení \"%1\".").arg(name));
        return;
    }
    if (!ok) {
        fail(3, tr(" chybou při zjišťování návratového kódu."));
        return;
    }
    // Only these two carry the resource; a redirect or 204 is not followed.
    if (statusCode != 200 && statusCode != 206) {
        fail(2, tr(" stavovým kódem %1 síťového komunikačního protokolu HTTP.").arg(statusCode));
        return;
    }
    // Checked on every arrival, also while the owner holds a chunk.
    if (passesCap()) {
        fail(tooLargeState, tr(" překročením povolené velikosti dat (%1 bajtů).").arg(cap));
        return;
    }
    readChunk();
}

// An announced length over the cap, or a byte beyond the cap bytes handed out.
bool NetObj::passesCap() const
{
    return cap >= 0 && (contentLength() > cap || (delivered >= cap && reply->bytesAvailable() > 0));
}

bool NetObj::endedShort() const
{
    // A body the library unpacked has another length than the one told.
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const qint64 told = contentLength();
    return reply->operation() != QNetworkAccessManager::HeadOperation && (coding.isEmpty() || coding == "identity")
           && told >= 0 && delivered < told;
}

void NetObj::readChunk()
{
    if (chunkPending)
        return;
    if (reply->bytesAvailable() <= 0) {
        if (!reply->isFinished())
            return;
        // The network library may end a body that a reset broke off as if
        // it were whole: shorter than its told length, it was broken off.
        if (endedShort()) {
            fail(3, tr(" chybou síťového spojení \"%1\".")
                        .arg(networkErrorName(QNetworkReply::RemoteHostClosedError)));
            return;
        }
        chunkPending = true;
        emit notif(0);
        return;
    }
    // Up to the cap the owner gets every byte; the next one ends the request.
    const qint64 room = cap >= 0 ? qMin<qint64>(chunkSize, cap - delivered) : chunkSize;
    const qint64 read = reply->read(buffer, room);
    if (read <= 0) {
        fail(3, tr(" chybou při čtení dat."));
        return;
    }
    delivered += read;
    chunkPending = true;
    emit notif(int(read));
}

void NetObj::fail(int newState, const QString &text)
{
    netState = newState;
    errorText = text;
    savedUrl = reply->url().toString();
    releaseReply();
    emit notif(-1);
}

QString NetObj::networkErrorName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Connection Refused");
    case 2: return QStringLiteral("Remote Host Closed");
    case 3: return QStringLiteral("Host Not Found");
    case 4: return QStringLiteral("Timeout");
    case 5: return QStringLiteral("Operation Canceled");
    case 6: return QStringLiteral("SSL Handshake Failed");
    case 7: return QStringLiteral("Temporary Network Failure");
    case 8: return QStringLiteral("Network Session Failed");
    case 9: return QStringLiteral("Background Request Not Allowed");
    case 10: return QStringLiteral("Too Many Redirects");
    case 11: return QStringLiteral("Insecure Redirect");
    case 99: return QStringLiteral("Unknown Network");
    case 101: return QStringLiteral("Proxy Connection Refused");
    case 102: return QStringLiteral("Proxy Connection Closed");
    case 103: return QStringLiteral("Proxy Not Found");
    case 104: return QStringLiteral("Proxy Timeout");
    case 105: return QStringLiteral("Proxy Authentication Required");
    case 199: return QStringLiteral("Unknown Proxy");
    case 201: return QStringLiteral("Content Access");
    case 202: return QStringLiteral("Content Operation Not Permitted");
    case 204: return QStringLiteral("Authentication Required");
    case 205: return QStringLiteral("Content Re-Send");
    case 206: return QStringLiteral("Content Conflict");
    case 207: return QStringLiteral("Content Gone");
    case 299: return QStringLiteral("Unknown Content");
    case 301: return QStringLiteral("Protocol Unknown");
    case 302: return QStringLiteral("Protocol Invalid Operation");
    case 399: return QStringLiteral("Protocol Failure");
    case 401: return QStringLiteral("Internal Server Error");
    case 402: return QStringLiteral("Operation Not Implemented");
    case 403: return QStringLiteral("Service Unavailable");
    case 499: return QStringLiteral("Unknown Server");
    default: return QString();
    }
}

} // namespace vq

#include "moc_NetObj.cpp"
