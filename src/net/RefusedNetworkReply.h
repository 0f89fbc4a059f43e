#ifndef VQ_REFUSEDNETWORKREPLY_H
#define VQ_REFUSEDNETWORKREPLY_H

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace vq {

// The answer to a request a confined page may not make: an access error with
// no data, given from the event loop as a real reply would give it.
class RefusedNetworkReply : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedNetworkReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                        QObject *parent = nullptr);

    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace vq

#endif
