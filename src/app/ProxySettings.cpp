#include "app/ProxySettings.h"

#include "app/CredentialStore.h"
#include "app/IniFile.h"
#include "app/IniFileEditor.h"
#include "app/VarnelSettings.h"

#include <QFileInfo>

namespace vq {

namespace {

const quint16 proxyDefaultPort = 8080;

QString proxyPasswordName()
{
    return QStringLiteral("proxyPasswd");
}

// The proxy of the INI file, read on first need.
struct IniProxyCache {
    QString host;
    quint16 port = proxyDefaultPort;
    QString user;
    QString password;
    signed char state = -1;   // -1 not read yet, 1 a usable proxy, 0 none
};

IniProxyCache &iniProxyCache()
{
    static IniProxyCache cache;
    return cache;
}

// The password as far as this process knows it: set when it was saved,
// migrated or read from the credential store, and the only copy where no
// credential store runs.
struct ProxyPasswordCache {
    QString password;
    bool known = false;
};

ProxyPasswordCache &proxyPasswordCache()
{
    static ProxyPasswordCache cache;
    return cache;
}

void proxyStorePassword(const QString &password)
{
    ProxyPasswordCache &cache = proxyPasswordCache();
    cache.password = password;
    cache.known = true;
    if (password.isEmpty())
        credentialStoreDelete(proxyPasswordName());
    else if (!credentialStoreWrite(proxyPasswordName(), password))
        qWarning("proxy password: no credential store, kept for this session only");
}

// The installation's proxy password, kept apart from the user's own.
QString installationProxyPasswordName()
{
    return QStringLiteral("installationProxyPasswd");
}

// The password of the INI file's proxy. A clear one in the file goes to the
// credential store and is blanked in the file, but only once the store holds
// it: without a store, or with a file the user may not write, it stays where
// the administrator put it and is used from there, so that the installation's
// proxy keeps working. A blank one is taken from the store.
QString installationProxyPassword(const QString &clear)
{
    if (clear.isEmpty()) {
        QString secret;
        bool found = false;
        credentialStoreRead(installationProxyPasswordName(), secret, found);
        return secret;
    }
    if (!QFileInfo(iniFilePath()).isWritable() || !credentialStoreWrite(installationProxyPasswordName(), clear))
        return clear;
    IniFileEditor editor;
    if (editor.prepare(QString(), proxyPasswordName()) == 0)
        editor.write(QString());
    return clear;
}

quint16 proxyPortFrom(const QVariant &value)
{
    bool ok = false;
    const uint port = value.toUInt(&ok);
    return ok && port < 65536 ? quint16(port) : proxyDefaultPort;
}

} // namespace

QString proxyPassword()
{
    VarnelSettings *store = settingsStore();
    if (store->contains(proxyPasswordName())) {
        const QString clear = store->value(proxyPasswordName()).toString();
        proxyStorePassword(clear);
        store->remove(proxyPasswordName());
        store->sync();
        return clear;
    }
    ProxyPasswordCache &cache = proxyPasswordCache();
    if (!cache.known) {
        QString secret;
        bool found = false;
        credentialStoreRead(proxyPasswordName(), secret, found);
        cache.password = secret;
        cache.known = true;
    }
    return cache.password;
}

bool proxySettings(QString &host, quint16 &port, QString &user, QString &password)
{
    host.clear();
    user.clear();
    password.clear();
    port = proxyDefaultPort;

    VarnelSettings *store = settingsStore();
    bool ok = false;
    const int enabled = store->value(QStringLiteral("proxyEnabled")).toInt(&ok);
    if (ok) {
        host = store->value(QStringLiteral("proxyHost")).toString();
        port = proxyPortFrom(store->value(QStringLiteral("proxyPort")));
        user = store->value(QStringLiteral("proxyUserID")).toString();
        password = proxyPassword();
        return enabled != 0;
    }

    IniProxyCache &cache = iniProxyCache();
    if (cache.state == -1) {
        bool iniEnabled = false;
        const bool read = readIniProxy(iniEnabled, cache.host, cache.port, cache.user, cache.password);
        cache.state = read && iniEnabled && !cache.host.isEmpty() ? 1 : 0;
        if (cache.state == 1)
            cache.password = installationProxyPassword(cache.password);
    }
    if (cache.state == 0)
        return false;
    host = cache.host;
    port = cache.port;
    user = cache.user;
    password = cache.password;
    return true;
}

bool readIniProxy(bool &enabled, QString &host, quint16 &port, QString &user, QString &password)
{
    host.clear();
    user.clear();
    password.clear();
    port = proxyDefaultPort;

    bool ok = false;
    const int value = iniValue(QStringLiteral("proxyEnabled")).toInt(&ok, 10);
    if (!ok)
        return false;
    enabled = value != 0;
    host = iniValue(QStringLiteral("proxyHost"));
    const uint iniPort = iniValue(QStringLiteral("proxyPort")).toUInt(&ok, 10);
    port = ok && iniPort < 65536 ? quint16(iniPort) : proxyDefaultPort;
    user = iniValue(QStringLiteral("proxyUserID"));
    password = iniValue(proxyPasswordName());
    return true;
}

void saveProxySettings(bool enabled, const QString &host, quint16 port, const QString &user,
                       const QString &password)
{
    VarnelSettings *store = settingsStore();
    store->setValue(QStringLiteral("proxyEnabled"), enabled ? 1 : 0);
    store->setValue(QStringLiteral("proxyHost"), host);
    store->setValue(QStringLiteral("proxyPort"), int(port));
    store->setValue(QStringLiteral("proxyUserID"), user);
    store->remove(proxyPasswordName());
    proxyStorePassword(password);
    store->sync();
}

void resetProxyCaches()
{
    iniProxyCache() = IniProxyCache();
    proxyPasswordCache() = ProxyPasswordCache();
}

} // namespace vq
