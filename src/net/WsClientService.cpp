// The calls of the web service: the generic request with its checks and the
// operations of the log-ins and the account dialogs. What carries a call is
// the installed transport; while the program has none, every call fails as a
// connection that could not be made, and the callers report it as such.
#include "net/WsClient.h"

#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "util/RequestToken.h"

#include <QMutexLocker>
#include <QObject>

namespace vq {

namespace {

WsClient::Transport &wsServiceTransport()
{
    static WsClient::Transport transport;
    return transport;
}

// Where a checked request reports: the caller's text, else a critical box.
void wsServiceReport(QString *errorText, QWidget *parent, const QString &error)
{
    if (errorText)
        *errorText = error;
    else
        MainWindow::critical(parent, QObject::tr("Chyba"), error, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace

void WsClient::setTransport(const Transport &transport)
{
    wsServiceTransport() = transport;
}

bool WsClient::hasTransport()
{
    return bool(wsServiceTransport());
}

int WsClient::sendCall(WsCall &call, const QString &password)
{
    if (call.hash.isEmpty())
        call.hash = datedRequestToken(call.userName, password);
    int code = noConnectionCode;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Transport transport = wsServiceTransport();
        code = transport ? transport(call) : noConnectionCode;
        if (code == 0)
            break;
    }
    return code;
}

bool WsClient::genericRequest(QList<GenericResult> &results, const QString &hash, const QString &userName,
                              const QStringList &messageNames, const GenericRequestFields &fields,
                              const QStringList &pathList)
{
    QMutexLocker lock(mutex);
    WsCall call;
    call.operation = QStringLiteral("genericRequest");
    call.userName = userName;
    call.hash = hash;
    call.messageNames = messageNames;
    call.fields = fields;
    call.pathList = pathList;
    const int code = sendCall(call, QString());
    if (code != 0) {
        GenericResult failed;
        failed.code = code;
        results.append(failed);
        return false;
    }
    results.append(call.results);
    return true;
}

int WsClient::genericRequestChecked(QString *errorText, QWidget *parent, QList<GenericResult> &results,
                                    const QString &password, const QString &userName,
                                    const QStringList &messageNames, const GenericRequestFields &fields,
                                    const QStringList &pathList)
{
    if (messageNames.isEmpty()) {
        wsServiceReport(errorText, parent, QObject::tr("Server je volán s prázdným seznamem zpráv."));
        return 2;
    }
    QString token = datedRequestToken(userName, password);
    bool repeated = false;
    for (;;) {
        results.clear();
        if (!genericRequest(results, token, userName, messageNames, fields, pathList)) {
            const int code = results.isEmpty() ? noConnectionCode : results.first().code;
            if (errorText)
                *errorText = QString::number(code);
            else
                NetErrMsg::showErrorCode(code, parent, false);
            return 1;
        }
        if (results.size() != messageNames.size()) {
            wsServiceReport(errorText, parent, QObject::tr("Server vrátil nesrozumitelná data."));
            return 2;
        }
        const int first = results.first().code;
        if (first >= -99)
            return 0;
        if (first != -101) {
            wsServiceReport(errorText, parent,
                            QObject::tr("Komunikace se serverem skončila chybou %1.").arg(first));
            return 2;
        }
        QString serverTime = results.first().actualTime;
        setServerTime(serverTime);
        const QString again = datedRequestToken(userName, password);
        if (repeated || again == token) {
            wsServiceReport(errorText, parent, QObject::tr("Uživatel je neznámý nebo má jiné heslo."));
            return -1;
        }
        token = again;
        repeated = true;
    }
}

bool WsClient::loginStudent(QString &answer, const QString &password, const QString &userName,
                            const QString &lastLoginTime)
{
    return textLogin(QStringLiteral("loginStudent"), answer, password, userName, lastLoginTime);
}

bool WsClient::login2(QString &answer, const QString &password, const QString &userName,
                      const QString &lastLoginTime)
{
    return textLogin(QStringLiteral("login2"), answer, password, userName, lastLoginTime);
}

bool WsClient::textLogin(const QString &operation, QString &answer, const QString &password,
                         const QString &userName, const QString &lastLoginTime)
{
    QMutexLocker lock(mutex);
    WsCall call;
    call.operation = operation;
    call.userName = userName;
    call.fields.lastLoginTime = lastLoginTime;
    call.fields.hgbuildno = QString::fromLatin1(MainWindow::buildText) + QStringLiteral("#linux");
    const int code = sendCall(call, password);
    if (code != 0) {
        answer = QStringLiteral("soap_code=%1").arg(code);
        return false;
    }
    answer = call.textAnswer;
    return true;
}

namespace {

bool wsServiceIntegerResult(int sendCode, const WsCall &call, int &code)
{
    code = sendCode == 0 ? call.intAnswer : sendCode;
    return sendCode == 0;
}

} // namespace

bool WsClient::logout(int &code, const QString &password, const QString &userName)
{
    QMutexLocker lock(mutex);
    WsCall call;
    call.operation = QStringLiteral("logout");
    call.userName = userName;
    return wsServiceIntegerResult(sendCall(call, password), call, code);
}

bool WsClient::changePasswd(int &code, const QString &password, const QString &userName,
                            const QString &oldPasswd, const QString &newPasswd)
{
    QMutexLocker lock(mutex);
    WsCall call;
    call.operation = QStringLiteral("changePasswd");
    call.userName = userName;
    call.fields.oldPasswd = oldPasswd;
    call.fields.newPasswd = newPasswd;
    return wsServiceIntegerResult(sendCall(call, password), call, code);
}

bool WsClient::updateAccount(int &code, const QString &password, const QString &userName, const QString &name,
                             const QString &surname, const QString &phone, const QString &addrStreetName,
                             const QString &addrStreetNum, const QString &addrCity, const QString &addrPostCode)
{
    QMutexLocker lock(mutex);
    WsCall call;
    call.operation = QStringLiteral("updateAccount");
    call.userName = userName;
    call.fields.name = name;
    call.fields.surname = surname;
    call.fields.phone = phone;
    call.fields.addrStreetName = addrStreetName;
    call.fields.addrStreetNum = addrStreetNum;
    call.fields.addrCity = addrCity;
    call.fields.addrPostCode = addrPostCode;
    return wsServiceIntegerResult(sendCall(call, password), call, code);
}

bool WsClient::setUserPref(int &code, const QString &password, const QString &userName, const QString &keyword,
                           const QString &value)
{
    QMutexLocker lock(mutex);
    WsCall call;
    call.operation = QStringLiteral("setUserPref");
    call.userName = userName;
    call.fields.keyword = keyword;
    call.value = value;
    return wsServiceIntegerResult(sendCall(call, password), call, code);
}

} // namespace vq
