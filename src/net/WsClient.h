#ifndef VQ_WSCLIENT_H
#define VQ_WSCLIENT_H

#include "net/GenericRequest.h"
#include "net/ServiceAnswers.h"
#include "net/WsConnectionCutter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QNetworkProxy>
#include <QString>

#include <string>

class FolvexWSSoap11BindingProxy;
class QWidget;

namespace vq {

// The main window's client of the web service. Every exchange of the process
// goes through its one proxy object under one mutex, with time-outs (10
// seconds) for connecting, sending and receiving, the configured (or
// discovered) HTTP proxy and two attempts per call. The service host comes
// from the setting "wsHost" (scheme, host and port); with https the server
// certificate and its host name are checked against the system's CA store.
// The host and the proxy are read when the client is made; the engine (and
// OpenSSL's start with it) is made by the first call.
class WsClient
{
public:
    WsClient();
    // A client of its own with time-outs of that many seconds (the quit's
    // logout, which must not queue behind a call of the main client).
    explicit WsClient(int seconds);
    ~WsClient();
    WsClient(const WsClient &) = delete;
    WsClient &operator=(const WsClient &) = delete;

    // The engine's code of a connection that could not be made.
    static const int noConnectionCode = 28;
    // The engine's code of an answer that did not come in time; also given
    // for a connection that the time-out ended.
    static const int timeoutCode = -1;
    // Seconds each of connecting, sending and receiving may take: 10, unless
    // a test shortened it so that a late answer need not be waited out. A
    // client keeps the value it was made with.
    static int timeoutSeconds();
    static void setTimeoutSeconds(int seconds);
    // The setting holding the service host, and its default.
    static const char *const hostSettingKey;
    static const char *const defaultHost;
    // The two endpoint URLs on the configured host, blank-separated.
    static QByteArray endpointList();
    // The service's base address on that host ("/vqws-0.1").
    static QByteArray serviceBaseUrl();
    // No answer of the service is read past this size: a larger one fails
    // the call while it arrives, instead of being taken into memory whole.
    static constexpr quint64 maxAnswerBytes = quint64(64) * 1024 * 1024;

    // Gives the client up, from any thread: the exchange in progress loses
    // its connection and fails at once, and no call connects again (each
    // fails at once). The quit does so, so that no worker it leaves behind
    // waits on the network; the client itself stays until its last holder
    // lets it go.
    void abandon();
    // Refuses new connections from ms on, from any thread: a call's attempt
    // that would connect later fails at once, as after abandon(), while the
    // exchange already under way goes on. The quit bounds its logout so: a
    // second attempt never goes out after the quit has stopped waiting,
    // however late the quit's thread then comes to abandon the client.
    void refuseConnectionsAfter(int ms);

    // --- the generic request (WsClientGeneric.cpp)
    // One generic request: true when an attempt was answered (one result per
    // answer record); false after two failed attempts (one result holding the
    // error code).
    bool genericRequest(QList<GenericResult> &results, const QString &hash, const QString &userName,
                        const QStringList &messageNames, const GenericRequestFields &fields,
                        const QStringList &pathList = QStringList());
    // The generic request every caller uses: signs it, checks the answer and
    // reports failures to errorText when given, else on screen. 0 answered,
    // 1 no exchange (connection), 2 unusable, -1 unknown user or password.
    int genericRequestChecked(QString *errorText, QWidget *parent, QList<GenericResult> &results,
                              const QString &password, const QString &userName,
                              const QStringList &messageNames, const GenericRequestFields &fields,
                              const QStringList &pathList = QStringList());
    // The sub-accounts of an administrator: on 0 the list is replaced by the
    // users of the answer, otherwise left as it was.
    int getSubAccList(QString *errorText, QWidget *parent, QList<UserRec> &users, const QString &password,
                      const QString &userName);

    // --- the single operations (WsClientOperations.cpp)
    // Text operations: true when answered; otherwise answer is "soap_code=N".
    bool echo(QString &answer, const QString &say);
    bool login2(QString &answer, const QString &password, const QString &userName, const QString &lastLoginTime);
    bool loginStudent(QString &answer, const QString &password, const QString &userName,
                      const QString &lastLoginTime);
    // The user's title list ("#"-separated records of "|"-separated fields).
    bool getTitleList(QString &answer, const QString &password, const QString &userName);
    // Integer operations: true when answered (code the service's answer);
    // otherwise code is the engine's error code.
    bool logout(int &code, const QString &password, const QString &userName);
    bool changePasswd(int &code, const QString &password, const QString &userName, const QString &oldPasswd,
                      const QString &newPasswd);
    bool updateAccount(int &code, const QString &password, const QString &userName, const QString &name,
                       const QString &surname, const QString &phone, const QString &addrStreetName,
                       const QString &addrStreetNum, const QString &addrCity, const QString &addrPostCode);
    bool setUserPref(int &code, const QString &password, const QString &userName, const QString &keyword,
                     const QString &value);
    bool isQNCreated(int &code, const QString &password, const QString &userName, int qnId);
    bool createQN(int &code, const QString &password, const QString &userName, int qnId, const QString &encData);
    bool createAccount(int &code, const QString &password, const QString &userName, const QString &adminUserName,
                       const QString &passwd, const QString &name, const QString &surname, const QString &role,
                       const QString &ico, const QString &dic, const QString &phone, const QString &addrStreetName,
                       const QString &addrStreetNum, const QString &addrCity, const QString &addrPostCode);
    bool pubTest(int &code, const QString &password, const QString &userName, int groupId,
                 const QString &titleResource, int pageOrd, const QString &rightResults, const QString &testName,
                 const QString &validFrom, const QString &validTo, int pageId, const QByteArray &pageSyncId);
    bool createNote(int &code, const QString &password, const QString &userName, const QString &titleResource,
                    int pageOrd, const QString &type, const QString &src, const QString &styles,
                    const QString &name, int posX, int posY, int pageId, const QString &pageSyncId,
                    const QString &prevImg);
    bool createRecogData(int &code, const QString &password, const QString &userName,
                         const QString &titleResource, int pageId, const QString &pageSyncId, int pageOrd,
                         const QString &url, const QString &encData, const QString &displayPageOrd);
    bool logVQVer(int &code, const QString &password, const QString &userName, const QString &hgbuildno);

private:
    // Runs one call of the proxy, a second time at once when the first
    // attempt failed; the engine's code of the last attempt, 0 when answered.
    // The outcome is reported to ServiceAnswers.
    template <typename Call>
    int twoAttempts(Call call);
    // One attempt; a connection refused after the whole time-out counts as
    // a time-out, not as a missing network.
    template <typename Call>
    int timedAttempt(Call &call) const;
    // Locked: makes the engine on the client's first call.
    void makeEngine();
    // Frees what the engine read for the last answer.
    void releaseAnswer();
    // Locked: one signed operation answering an integer, with one clock
    // correction and repeat when the service refuses the token (-3).
    template <typename Request, typename Response>
    bool signedInteger(int &code, const QString &tokenUser, const QString &password, Request &request,
                       int (FolvexWSSoap11BindingProxy::*operation)(Request *, Response &));
    // Locked: the same for the text log-ins ("-3" or "-3#..." is a refusal).
    template <typename Request, typename Response>
    bool signedText(QString &answer, const QString &userName, const QString &password, Request &request,
                    int (FolvexWSSoap11BindingProxy::*operation)(Request *, Response &));
    // Locked: asks the service's time and corrects the clock with it; the
    // engine's code, 0 on success.
    int getTime();

    // Made by the first call; null until then.
    FolvexWSSoap11BindingProxy *proxy = nullptr;
    QMutex mutex;
    // Not under the mutex: abandon() comes while a call holds it.
    WsConnectionCutter cutter;
    // The context refers to these for every connection.
    bool useProxy = false;
    QByteArray proxyHost;
    int proxyPort = 0;
    QByteArray proxyUser;
    QByteArray proxyPassword;
    QByteArray endpoints;
    int timeout = 10;
};

template <typename Call>
int WsClient::timedAttempt(Call &call) const
{
    QElapsedTimer clock;
    clock.start();
    const int code = call();
    if (code == noConnectionCode && clock.elapsed() >= qint64(timeout) * 1000)
        return timeoutCode;
    return code;
}

template <typename Call>
int WsClient::twoAttempts(Call call)
{
    makeEngine();
    int code = timedAttempt(call);
    if (code != 0)
        code = timedAttempt(call);
    ServiceAnswers::exchangeEnded(code);
    return code;
}

// The text of an optional answer element through the translation lookup
// with an empty context; empty when the element was absent.
QString fromWsString(const std::string *text);
// The number of an optional answer element; 0 when it was absent.
int fromWsInt(const int *value);

} // namespace vq

namespace WPAD {
// The HTTP proxy for the web service: the configured one (its user and
// password handed back through the parameters) or the system's; empty when
// none is to be used.
QList<QNetworkProxy> getProxy(QString &user, QString &password);
} // namespace WPAD

#endif
