#ifndef VQ_PROXYSETTINGS_H
#define VQ_PROXYSETTINGS_H

#include <QString>
#include <QtGlobal>

namespace vq {

// The HTTP proxy: the user settings decide once they hold "proxyEnabled",
// otherwise the INI file (read once per process). Fills the outputs and
// returns whether the proxy is enabled.
bool proxySettings(QString &host, quint16 &port, QString &user, QString &password);

// The proxy keys of the INI file; false when it holds no valid "proxyEnabled".
bool readIniProxy(bool &enabled, QString &host, quint16 &port, QString &user, QString &password);

// Stores the proxy in the user settings; the password goes to the desktop's
// credential store (or, where none runs, is kept for this session only) and
// never into the settings.
void saveProxySettings(bool enabled, const QString &host, quint16 port, const QString &user,
                       const QString &password);

// The stored proxy password. A clear-text password left in the user settings
// by an older version is moved to the credential store on the way.
QString proxyPassword();

// Forgets what was read of the INI proxy and the credential store, so the
// next call reads them again.
void resetProxyCaches();

} // namespace vq

#endif
