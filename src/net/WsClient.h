#ifndef VQ_WSCLIENT_H
#define VQ_WSCLIENT_H

#include "net/GenericRequest.h"

#include <QMutex>
#include <QString>

#include <functional>

class QWidget;

namespace vq {

// The main window's client of the web service. Every call goes through it
// under one mutex, with 10-second time-outs for connecting, sending and
// receiving.
class WsClient
{
public:
    WsClient();
    ~WsClient();
    WsClient(const WsClient &) = delete;
    WsClient &operator=(const WsClient &) = delete;

    int connectTimeoutSeconds() const { return connectTimeout; }
    int sendTimeoutSeconds() const { return sendTimeout; }
    int receiveTimeoutSeconds() const { return receiveTimeout; }
    QMutex *callMutex() { return mutex; }
    // Asks whether the user already sent the questionnaire: true when the
    // call succeeded, the answer then in created (WsClientQuestionnaire.cpp).
    bool isQNCreated(const QString &login, const QString &password, bool &created);

    // --- the calls of the web service (WsClientService.cpp)
    // What carries a call to the service and back: returns the engine's
    // error code, 0 when the service answered (the answer then in the call).
    // While none is installed every call fails with noConnectionCode.
    using Transport = std::function<int(WsCall &call)>;
    static void setTransport(const Transport &transport);
    static bool hasTransport();
    // The engine's code of a connection that could not be made.
    static const int noConnectionCode = 28;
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
    // Text operations: true when answered; otherwise answer is "soap_code=N".
    bool loginStudent(QString &answer, const QString &password, const QString &userName,
                      const QString &lastLoginTime);
    bool login2(QString &answer, const QString &password, const QString &userName, const QString &lastLoginTime);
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

private:
    // Signs and sends one call, a second time when the first attempt failed;
    // the engine's code of the last attempt, 0 when answered.
    int sendCall(WsCall &call, const QString &password);
    bool textLogin(const QString &operation, QString &answer, const QString &password, const QString &userName,
                   const QString &lastLoginTime);
    QMutex *mutex = nullptr;
    int connectTimeout = 10;
    int sendTimeout = 10;
    int receiveTimeout = 10;
};

} // namespace vq

#endif
