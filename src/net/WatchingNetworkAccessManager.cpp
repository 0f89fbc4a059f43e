#include "net/WatchingNetworkAccessManager.h"

#include "net/RefusedNetworkReply.h"

namespace vq {

WatchingNetworkAccessManager::WatchingNetworkAccessManager(const QStringList &allowedFolders,
                                                           const QStringList &allowedSchemes, QObject *parent)
    : ConfinedNetworkAccessManager(allowedFolders, allowedSchemes, parent)
{
}

bool WatchingNetworkAccessManager::isWatching() const
{
    return watching;
}

void WatchingNetworkAccessManager::stopWatching()
{
    watching = false;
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
                                                           QIODevice *outgoingData)
{
    if (!watching)
        return ConfinedNetworkAccessManager::createRequest(op, request, outgoingData);
    ++seen;
    return new RefusedNetworkReply(op, request, this);
}

} // namespace vq
