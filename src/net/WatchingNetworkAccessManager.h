#ifndef VQ_WATCHINGNETWORKACCESSMANAGER_H
#define VQ_WATCHINGNETWORKACCESSMANAGER_H

#include "net/ConfinedNetworkAccessManager.h"

namespace vq {

// The network manager of a page that lays out content only to see what it
// does: while it watches it answers no request at all, refusing each with an
// access error and counting it. Told to stop watching, it answers as the
// confined manager with the same lists does, for a page that goes on to show
// its content as a page of its own would.
class WatchingNetworkAccessManager : public ConfinedNetworkAccessManager
{
    Q_OBJECT

public:
    explicit WatchingNetworkAccessManager(const QStringList &allowedFolders = {},
                                          const QStringList &allowedSchemes = {}, QObject *parent = nullptr);

    bool isWatching() const;
    void stopWatching();
    // The requests refused since the count was last cleared.
    int requestsSeen() const;
    void clearRequestsSeen();

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    bool watching = true;
    int seen = 0;
};

} // namespace vq

#endif
