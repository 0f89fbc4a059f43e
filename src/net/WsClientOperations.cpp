// The single operations of the web service: log-ins and log-out, accounts,
// passwords, preferences, questionnaires, notes, tests and recognition data.
#include "net/WsClient.h"

#include "net/WsRequestTexts.h"
#include "net/WsHelpers.h"
#include "util/RequestToken.h"

#include "soapFolvexWSSoap11BindingProxy.h"

#include <QMutexLocker>

namespace vq {

namespace {

QString operationFailure(int code)
{
    return QStringLiteral("soap_code=%1").arg(code);
}

bool isTokenRefusal(const QString &answer)
{
    return answer == QLatin1String("-3") || answer.startsWith(QLatin1String("-3#"));
}

} // namespace

int WsClient::getTime()
{
    _ns3__getTime request;
    _ns3__getTimeResponse response;
    const int code = twoAttempts([&] { return proxy->getTime(&request, response); });
    QString time = code == 0 ? fromWsString(response.return_) : QString();
    releaseAnswer();
    if (code == 0)
        setServerTime(time);
    return code;
}

template <typename Request, typename Response>
bool WsClient::signedInteger(int &code, const QString &tokenUser, const QString &password, Request &request,
                             int (FolvexWSSoap11BindingProxy::*operation)(Request *, Response &))
{
    QString token = datedRequestToken(tokenUser, password);
    bool repeated = false;
    for (;;) {
        std::string hash = token.toStdString();
        request.hash = &hash;
        Response response;
        const int sent = twoAttempts([&] { return (proxy->*operation)(&request, response); });
        // An answer without its value is no success: read as an unknown
        // error on the server.
        code = sent != 0 ? sent : response.return_ ? *response.return_ : -1;
        releaseAnswer();
        request.hash = nullptr;
        if (sent != 0)
            return false;
        if (code != -3 || repeated)
            return true;
        const int timeCode = getTime();
        if (timeCode != 0) {
            code = timeCode;
            return false;
        }
        const QString again = datedRequestToken(tokenUser, password);
        if (again == token)
            return true;
        token = again;
        repeated = true;
    }
}

template <typename Request, typename Response>
bool WsClient::signedText(QString &answer, const QString &userName, const QString &password, Request &request,
                          int (FolvexWSSoap11BindingProxy::*operation)(Request *, Response &))
{
    QString token = datedRequestToken(userName, password);
    bool repeated = false;
    for (;;) {
        std::string hash = token.toStdString();
        request.hash = &hash;
        Response response;
        const int sent = twoAttempts([&] { return (proxy->*operation)(&request, response); });
        answer = sent != 0 ? operationFailure(sent) : fromWsString(response.return_);
        releaseAnswer();
        request.hash = nullptr;
        if (sent != 0)
            return false;
        if (!isTokenRefusal(answer) || repeated)
            return true;
        const int timeCode = getTime();
        if (timeCode != 0) {
            answer = operationFailure(timeCode);
            return false;
        }
        const QString again = datedRequestToken(userName, password);
        if (again == token)
            return true;
        token = again;
        repeated = true;
    }
}

bool WsClient::echo(QString &answer, const QString &say)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__echo request;
    request.say = texts.text(say);
    _ns3__echoResponse response;
    const int code = twoAttempts([&] { return proxy->echo(&request, response); });
    answer = code != 0 ? operationFailure(code) : fromWsString(response.return_);
    releaseAnswer();
    return code == 0;
}

bool WsClient::login2(QString &answer, const QString &password, const QString &userName,
                      const QString &lastLoginTime)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__login2 request;
    request.userName = texts.text(userName);
    request.lastLoginTime = texts.text(lastLoginTime);
    request.hgbuildno = texts.text(clientVersionString());
    return signedText(answer, userName, password, request, &FolvexWSSoap11BindingProxy::login2);
}

bool WsClient::loginStudent(QString &answer, const QString &password, const QString &userName,
                            const QString &lastLoginTime)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__loginStudent request;
    request.userName = texts.text(userName);
    request.lastLoginTime = texts.text(lastLoginTime);
    request.hgbuildno = texts.text(clientVersionString());
    return signedText(answer, userName, password, request, &FolvexWSSoap11BindingProxy::loginStudent);
}

bool WsClient::logout(int &code, const QString &password, const QString &userName)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__logout request;
    request.userName = texts.text(userName);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::logout);
}

bool WsClient::changePasswd(int &code, const QString &password, const QString &userName,
                            const QString &oldPasswd, const QString &newPasswd)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__changePasswd request;
    request.userName = texts.text(userName);
    request.oldPasswd = texts.text(oldPasswd);
    request.newPasswd = texts.text(newPasswd);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::changePasswd);
}

bool WsClient::updateAccount(int &code, const QString &password, const QString &userName, const QString &name,
                             const QString &surname, const QString &phone, const QString &addrStreetName,
                             const QString &addrStreetNum, const QString &addrCity, const QString &addrPostCode)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__updateAccount request;
    request.userName = texts.text(userName);
    request.name = texts.text(name);
    request.surname = texts.text(surname);
    request.phone = texts.text(phone);
    request.addrStreetName = texts.text(addrStreetName);
    request.addrStreetNum = texts.text(addrStreetNum);
    request.addrCity = texts.text(addrCity);
    request.addrPostCode = texts.text(addrPostCode);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::updateAccount);
}

bool WsClient::setUserPref(int &code, const QString &password, const QString &userName, const QString &keyword,
                           const QString &value)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__setUserPref request;
    request.userName = texts.text(userName);
    request.keyword = texts.text(keyword);
    request.value = texts.text(value);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::setUserPref);
}

bool WsClient::isQNCreated(int &code, const QString &password, const QString &userName, int qnId)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__isQNCreated request;
    request.userName = texts.text(userName);
    request.qnId = texts.number(qnId);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::isQNCreated);
}

} // namespace vq
