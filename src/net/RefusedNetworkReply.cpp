#include "net/RefusedNetworkReply.h"

#include <QMetaObject>
#include <QNetworkRequest>

namespace vq {

RefusedNetworkReply::RefusedNetworkReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                                         QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(op);
    setError(ContentAccessDenied, QStringLiteral("Stránka nesmí nic načítat"));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setFinished(true);
    QMetaObject::invokeMethod(this, [this]() {
        emit errorOccurred(ContentAccessDenied);
        emit finished();
    }, Qt::QueuedConnection);
}

} // namespace vq
