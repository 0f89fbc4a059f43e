#ifndef VQ_WATCHINGNETWORKACCESSMANAGER_H
#define VQ_WATCHINGNETWORKACCESSMANAGER_H

#include <QNetworkAccessManager>

namespace vq {

// The network manager of a page that lays content out only to see what it
// does: it answers no request at all, refusing each with an access error,
// and counts them.
class WatchingNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit WatchingNetworkAccessManager(QObject *parent = nullptr);

    // The requests refused since the count was last cleared.
    int requestsSeen() const;
    void clearRequestsSeen();

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    int seen = 0;
};

} // namespace vq

#endif
