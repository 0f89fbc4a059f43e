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

bool WsClient::getTitleList(QString &answer, const QString &password, const QString &userName)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__getTitleList request;
    request.userName = texts.text(userName);
    return signedText(answer, userName, password, request, &FolvexWSSoap11BindingProxy::getTitleList);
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

bool WsClient::createQN(int &code, const QString &password, const QString &userName, int qnId,
                        const QString &encData)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__createQN request;
    request.userName = texts.text(userName);
    request.qnId = texts.number(qnId);
    request.encData = texts.text(encData);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::createQN);
}

bool WsClient::createAccount(int &code, const QString &password, const QString &userName,
                             const QString &adminUserName, const QString &passwd, const QString &name,
                             const QString &surname, const QString &role, const QString &ico, const QString &dic,
                             const QString &phone, const QString &addrStreetName, const QString &addrStreetNum,
                             const QString &addrCity, const QString &addrPostCode)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__createAccount request;
    request.userName = texts.text(userName);
    request.adminUserName = texts.text(adminUserName);
    request.passwd = texts.text(passwd);
    request.name = texts.text(name);
    request.surname = texts.text(surname);
    request.role = texts.text(role);
    request.ico = texts.text(ico);
    request.dic = texts.text(dic);
    request.phone = texts.text(phone);
    request.addrStreetName = texts.text(addrStreetName);
    request.addrStreetNum = texts.text(addrStreetNum);
    request.addrCity = texts.text(addrCity);
    request.addrPostCode = texts.text(addrPostCode);
    // The administrator signs the request for the new account.
    return signedInteger(code, adminUserName, password, request, &FolvexWSSoap11BindingProxy::createAccount);
}

bool WsClient::pubTest(int &code, const QString &password, const QString &userName, int groupId,
                       const QString &titleResource, int pageOrd, const QString &rightResults,
                       const QString &testName, const QString &validFrom, const QString &validTo, int pageId,
                       const QByteArray &pageSyncId)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__pubTest request;
    request.userName = texts.text(userName);
    request.groupId = texts.number(groupId);
    request.titleResource = texts.text(titleResource);
    request.pageOrd = texts.number(pageOrd);
    request.rightResults = texts.text(rightResults);
    request.testName = texts.text(testName);
    request.validFrom = texts.text(validFrom);
    request.validTo = texts.text(validTo);
    if (pageId != 0)
        request.pageId = texts.number(pageId);
    if (!pageSyncId.isEmpty())
        request.pageSyncId = texts.bytes(pageSyncId);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::pubTest);
}

bool WsClient::createNote(int &code, const QString &password, const QString &userName,
                          const QString &titleResource, int pageOrd, const QString &type, const QString &src,
                          const QString &styles, const QString &name, int posX, int posY, int pageId,
                          const QString &pageSyncId, const QString &prevImg)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__createNote request;
    request.userName = texts.text(userName);
    request.titleResource = texts.text(titleResource);
    request.pageOrd = texts.number(pageOrd);
    request.type = texts.text(type);
    request.src = texts.text(src);
    request.styles = texts.text(styles);
    request.name = texts.text(name);
    request.posX = texts.number(posX);
    request.posY = texts.number(posY);
    request.pageId = texts.number(pageId);
    request.pageSyncId = texts.text(pageSyncId);
    request.prevImg = texts.text(prevImg);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::createNote);
}

bool WsClient::createRecogData(int &code, const QString &password, const QString &userName,
                               const QString &titleResource, int pageId, const QString &pageSyncId, int pageOrd,
                               const QString &url, const QString &encData, const QString &displayPageOrd)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__createRecogData request;
    request.userName = texts.text(userName);
    request.titleResource = texts.text(titleResource);
    request.pageId = texts.number(pageId);
    request.pageSyncId = texts.text(pageSyncId);
    request.pageOrd = texts.number(pageOrd);
    request.url = texts.text(url);
    request.encData = texts.text(encData);
    request.displayPageOrd = texts.text(displayPageOrd);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::createRecogData);
}

bool WsClient::logVQVer(int &code, const QString &password, const QString &userName, const QString &hgbuildno)
{
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__logVQVer request;
    request.userName = texts.text(userName);
    request.hgbuildno = texts.text(hgbuildno);
    return signedInteger(code, userName, password, request, &FolvexWSSoap11BindingProxy::logVQVer);
}

} // namespace vq
