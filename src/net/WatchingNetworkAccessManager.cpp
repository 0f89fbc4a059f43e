#include "net/WatchingNetworkAccessManager.h"

#include "net/RefusedNetworkReply.h"

namespace vq {

WatchingNetworkAccessManager::WatchingNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

int WatchingNetworkAccessManager::requestsSeen() const
{
    return seen;
}

void WatchingNetworkAccessManager::clearRequestsSeen()
{
    seen = 0;
}

QNetworkReply *WatchingNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                           QIODevice *)
{
    ++seen;
    return new RefusedNetworkReply(op, request, this);
}

} // namespace vq
