#include "net/WsClient.h"

#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "app/ProxySettings.h"

#include "soapFolvexWSSoap11BindingProxy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QUrl>

#include <atomic>
#include <cstring>

namespace vq {

const char *const WsClient::hostSettingKey = "wsHost";
const char *const WsClient::defaultHost = "http://ws.folvex.cz";

namespace {

int (*wsEngineHeaderWriter)(struct soap *, const char *, const char *) = nullptr;
// Written by a test before it makes its clients, read by clients made in
// any thread.
std::atomic<int> clientTimeoutSeconds{10};

// The engine offers compressed answers when it can read them; the service
// gets exactly the header lines it expects, so that offer is left out.
int wsClientHeaderLine(struct soap *soap, const char *key, const char *value)
{
    if (key && std::strcmp(key, "Accept-Encoding") == 0)
        return 0;
    return wsEngineHeaderWriter(soap, key, value);
}

// The configured service host as scheme, host and port; the default when
// the setting is not an http or https address with a host.
QUrl wsServiceHost()
{
    QUrl url(prefs.readString(QString::fromLatin1(WsClient::hostSettingKey)).trimmed());
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        url = QUrl(QString::fromLatin1(WsClient::defaultHost));
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

} // namespace

int WsClient::timeoutSeconds()
{
    return clientTimeoutSeconds;
}

void WsClient::setTimeoutSeconds(int seconds)
{
    clientTimeoutSeconds = seconds;
}

QByteArray WsClient::endpointList()
{
    const QByteArray host = wsServiceHost().toEncoded();
    return host + "/vqws-0.1/services/FolvexWS.FolvexWSHttpSoap11Endpoint/ " + host
        + "/vqws-0.1/services/FolvexWS.FolvexWSHttpSoap12Endpoint/";
}

QByteArray WsClient::serviceBaseUrl()
{
    return wsServiceHost().toEncoded() + "/vqws-0.1";
}

WsClient::WsClient() : WsClient(timeoutSeconds())
{
}

WsClient::WsClient(int seconds) : timeout(seconds)
{
    // The host and the HTTP proxy are those of the moment the client is
    // made, however late its first call comes.
    endpoints = endpointList();
    QString user;
    QString password;
    const QList<QNetworkProxy> proxies = WPAD::getProxy(user, password);
    if (!proxies.isEmpty()) {
        useProxy = true;
        proxyHost = proxies.first().hostName().toUtf8();
        proxyPort = proxies.first().port();
        proxyUser = user.toUtf8();
        proxyPassword = password.toUtf8();
    }
}

void WsClient::makeEngine()
{
    if (proxy)
        return;
    // The engine's set-up starts OpenSSL for the whole process (a few
    // milliseconds, which the start of the program need not wait for): it
    // is made with the first call, one client at a time, as clients made
    // by threads of their own may make theirs together.
    static QMutex engineSetUp;
    QMutexLocker setUp(&engineSetUp);
    proxy = new FolvexWSSoap11BindingProxy(SOAP_C_UTFSTRING);
    struct soap *soap = proxy->soap;
    cutter.attach(soap);
    soap->connect_timeout = timeout;
    soap->send_timeout = timeout;
    soap->recv_timeout = timeout;
    soap->recv_maxlength = maxAnswerBytes;
    wsEngineHeaderWriter = soap->fposthdr;
    soap->fposthdr = wsClientHeaderLine;

    proxy->soap_endpoint = endpoints.constData();
    if (endpoints.startsWith("https:")) {
        // The server's certificate and host name are checked against the
        // system's CA store; a failed check fails the call.
        soap_ssl_init();
        soap_ssl_client_context(soap, SOAP_SSL_DEFAULT, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    if (useProxy) {
        soap->proxy_host = proxyHost.constData();
        soap->proxy_port = proxyPort;
        soap->proxy_userid = proxyUser.constData();
        soap->proxy_passwd = proxyPassword.constData();
    }
}

WsClient::~WsClient()
{
    delete proxy;
}

void WsClient::abandon()
{
    cutter.cut();
}

void WsClient::refuseConnectionsAfter(int ms)
{
    cutter.refuseAfter(QDeadlineTimer(ms));
}

void WsClient::releaseAnswer()
{
    if (proxy)
        proxy->destroy();
}

QString fromWsString(const std::string *text)
{
    if (!text)
        return QString();
    return QCoreApplication::translate("", text->c_str(), nullptr, -1);
}

int fromWsInt(const int *value)
{
    return value ? *value : 0;
}

} // namespace vq

QList<QNetworkProxy> WPAD::getProxy(QString &user, QString &password)
{
    QString host;
    quint16 port = 8080;
    if (!vq::proxySettings(host, port, user, password))
        return {};
    if (!host.isEmpty())
        return {QNetworkProxy(QNetworkProxy::HttpProxy, host, port)};

    const QUrl base(QString::fromUtf8(vq::WsClient::serviceBaseUrl()));
    const QList<QNetworkProxy> system
        = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(base, QNetworkProxyQuery::UrlRequest));
    QList<QNetworkProxy> kept;
    for (const QNetworkProxy &entry : system) {
        if (entry.type() != QNetworkProxy::NoProxy && !entry.hostName().isEmpty())
            kept << entry;
    }
    if (kept.isEmpty()
        && vq::debugLog(QStringLiteral("WPAD::getProxy() QNetworkProxyFactory::systemProxyForQuery().count()=%1:")
                            .arg(system.size()))) {
        // The password of an entry never goes to the log.
        for (const QNetworkProxy &entry : system)
            vq::debugLogRaw(QStringLiteral("type=%1 hostName=%2 port=%3 user=%4")
                                .arg(QString::number(int(entry.type())), entry.hostName(),
                                     QString::number(entry.port()), entry.user()));
    }
    return kept;
}
