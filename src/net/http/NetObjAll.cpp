/*
 * Gathers a request's answer in one array: slot_netObj appends each chunk to body and acknowledges
 * it, which lets the next one come, until an end, a failure or a refused acknowledgement raises
 * finished().
 */
#include "net/http/NetObjAll.h"

#include "net/http/NetObj.h"

namespace vq {

NetObjAll::NetObjAll(NetObj *request)
    : request(request)
{
    connect(request, &NetObj::notif, this, &NetObjAll::slot_netObj, Qt::DirectConnection);
}

NetObjAll::~NetObjAll()
{
    delete request;
}

NetObjAll *NetObjAll::create(QString &error, int kind, const QNetworkRequest &request, const QByteArray &body)
{
    auto *single = new NetObj(kind, request, body);
    // A request can fail while it is being constructed; its message is copied before the delete.
    if (single->isFailed()) {
        error = single->errorString(QString());
        delete single;
        return nullptr;
    }
    return new NetObjAll(single);
}

NetObjAll *NetObjAll::get(QString &error, const QNetworkRequest &request)
{
    return create(error, 0, request, QByteArray());
}

NetObjAll *NetObjAll::post(QString &error, const QNetworkRequest &request, const QByteArray &body)
{
    return create(error, 1, request, body);
}

void NetObjAll::setSizeCap(qint64 maxBytes)
{
    request->setSizeCap(maxBytes);
}

void NetObjAll::slot_netObj(int n)
{
    if (n > 0) {
        body.append(request->data(), n);
        if (request->start())
            return;
    }
    // A refused start() ends here too: no further chunk would come to end the wait.
    emit finished();
}

} // namespace vq

#include "moc_NetObjAll.cpp"
