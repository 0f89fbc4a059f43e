// The web-service call about the questionnaire of English titles.
#include "net/WsClient.h"

#include <QMutexLocker>

namespace vq {

bool WsClient::isQNCreated(const QString &login, const QString &password, bool &created)
{
    QMutexLocker lock(mutex);
    Q_UNUSED(login);
    Q_UNUSED(password);
    // The program has no transport to the service's questionnaire operation
    // yet: the call never succeeds, and the caller then shows nothing.
    created = false;
    return false;
}

} // namespace vq
