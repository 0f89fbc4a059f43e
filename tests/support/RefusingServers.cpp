/*
 * Finds a free loopback port by listening on it for a moment, then stores its address under each
 * server setting, so that later requests are refused at once.
 */
#include "RefusingServers.h"

#include "app/VarnelSettings.h"
#include "net/WsClient.h"

#include <QHostAddress>
#include <QTcpServer>

namespace vqtest {

bool refuseServerRequests()
{
    // A port just given back by the system: free, and nobody else's.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return false;
    // The port has to be read before close(), after which serverPort() gives 0.
    const QString here = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    vq::VarnelSettings *store = vq::settingsStore();
    for (const QString &key : {QString::fromLatin1(vq::WsClient::hostSettingKey), QStringLiteral("documentsServer"),
                               QStringLiteral("documentsMirror"), QStringLiteral("dataDownloadServer")})
        store->setValue(key, here);
    store->sync();
    return true;
}

} // namespace vqtest
