/*
 * Runs one NetObj at a time from a list of requests and passes its notifications on to the owner.
 * takeNextAlternative makes the next request current; slot_netObj calls it again when a request
 * fails before anything was reported, and otherwise empties remaining, which fixes the choice. The
 * getters forward to current and give neutral values when there is none.
 */
#include "net/http/NetObjAlter.h"

#include "net/http/NetObj.h"

namespace vq {

NetObjAlter::NetObjAlter(int kind, const QList<QNetworkRequest> &alternatives, const QByteArray &body)
    : kind(kind)
    , body(body)
    , remaining(alternatives)
{
    takeNextAlternative();
}

NetObjAlter::~NetObjAlter()
{
    // This may run inside the current request's own signal.
    if (current)
        current->deleteLater();
}

NetObjAlter *NetObjAlter::made(QString &error, int kind, const QList<QNetworkRequest> &alternatives,
                               const QByteArray &body)
{
    auto *alter = new NetObjAlter(kind, alternatives, body);
    // An empty list also ends here: without a current request isFailed() is true, and
    // errorString() has a text of its own for that case.
    if (alter->isFailed()) {
        error = alter->errorString(QString());
        delete alter;
        return nullptr;
    }
    return alter;
}

NetObjAlter *NetObjAlter::create(QString &error, const QList<QNetworkRequest> &alternatives)
{
    return made(error, 0, alternatives, QByteArray());
}

NetObjAlter *NetObjAlter::post(QString &error, const QList<QNetworkRequest> &alternatives,
                               const QByteArray &body)
{
    return made(error, 1, alternatives, body);
}

NetObjAlter *NetObjAlter::head(QString &error, const QList<QNetworkRequest> &alternatives)
{
    return made(error, 2, alternatives, QByteArray());
}

void NetObjAlter::takeNextAlternative()
{
    while (!remaining.isEmpty()) {
        // takeFirst shortens the list before the test below, so an empty list there means that
        // this request was the last one.
        auto *next = new NetObj(kind, remaining.takeFirst(), body);
        next->setSizeCap(sizeCap);
        if (!next->isFailed()) {
            current = next;
            connect(next, &NetObj::notif, this, &NetObjAlter::slot_netObj);
            return;
        }
        if (remaining.isEmpty()) {
            // The last one stays, so that its message can be read.
            current = next;
            return;
        }
        delete next;
    }
}

void NetObjAlter::slot_netObj(int n)
{
    if (!current || sender() != current)
        return;
    // These outcomes go to the owner even while addresses remain. With two left, a network failure
    // (state 3) asks the next one, but state 5 does not, nor does state 1 when notFoundFinal is
    // set.
    const bool settled = current->state() == NetObj::tooLargeState
                         || (notFoundFinal && current->state() == NetObj::notFoundState);
    if (n < 0 && !remaining.isEmpty() && !settled) {
        // Called from inside the failed request's signal.
        current->disconnect(this);
        current->deleteLater();
        current = nullptr;
        takeNextAlternative();
        // A last alternative that failed on creation was never connected to this slot, so its
        // failure has to be reported here or the owner would hear nothing.
        if (current && current->isFailed())
            emit notif(-1);
        return;
    }
    // From the first chunk or end on, a later failure is final.
    remaining.clear();
    emit notif(n);
}

void NetObjAlter::setSizeCap(qint64 maxBytes)
{
    // Kept for alternatives still to come, and passed on below because the constructor has already
    // made the first request without it.
    sizeCap = maxBytes;
    if (current)
        current->setSizeCap(maxBytes);
}

qint64 NetObjAlter::bytesReceived() const
{
    return current ? current->bytesReceived() : 0;
}

const char *NetObjAlter::data() const
{
    return current ? current->data() : nullptr;
}

bool NetObjAlter::start()
{
    return current ? current->start() : false;
}

bool NetObjAlter::isFailed() const
{
    return current ? current->isFailed() : true;
}

int NetObjAlter::state() const
{
    // Gives 0 without a request although isFailed() is true then, so 0 alone does not mean
    // success.
    return current ? current->state() : 0;
}

int NetObjAlter::httpStatus() const
{
    return current ? current->httpStatus() : 0;
}

qint64 NetObjAlter::contentLength() const
{
    return current ? current->contentLength() : -1;
}

QDateTime NetObjAlter::lastModified() const
{
    return current ? current->lastModified() : QDateTime();
}

QByteArray NetObjAlter::contentRange() const
{
    return current ? current->contentRange() : QByteArray();
}

QString NetObjAlter::url() const
{
    return current ? current->url() : QString();
}

QString NetObjAlter::errorString(const QString &head) const
{
    return current ? current->errorString(head) : tr("Není specifikován žádný požadavek.");
}

} // namespace vq

#include "moc_NetObjAlter.cpp"
