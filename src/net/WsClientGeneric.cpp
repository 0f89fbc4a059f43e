// The generic request: many messages in one exchange, one answer record per
// message, and the checked form every caller uses.
#include "net/WsClient.h"

#include "app/Prompts.h"
#include "net/NetErrMsg.h"
#include "net/OnlineUsers.h"
#include "net/WsRequestTexts.h"
#include "util/RequestToken.h"

#include "soapFolvexWSSoap11BindingProxy.h"

#include <QMutexLocker>
#include <QObject>
#include <QMessageBox>

namespace vq {

namespace {

QStringList toStringList(const std::vector<std::string> &values)
{
    QStringList list;
    for (const std::string &value : values)
        list << fromWsString(&value);
    return list;
}

QList<GroupRec> toGroupRecs(const std::vector<ns2__GroupRec *> &records)
{
    QList<GroupRec> groups;
    for (const ns2__GroupRec *rec : records) {
        if (!rec)
            continue;
        GroupRec group;
        group.id = fromWsInt(rec->id);
        group.admId = fromWsInt(rec->admId);
        group.bossId = fromWsInt(rec->bossId);
        group.groupName = fromWsString(rec->groupName);
        group.description = fromWsString(rec->description);
        group.classNo = fromWsInt(rec->classNo);
        group.created = fromWsString(rec->created);
        group.bossName = fromWsString(rec->bossName);
        group.bossLogin2 = fromWsString(rec->bossLogin2);
        group.membCt = fromWsInt(rec->membCt);
        groups << group;
    }
    return groups;
}

QList<NoteRec> toNoteRecs(const std::vector<ns2__NoteRec *> &records)
{
    QList<NoteRec> notes;
    for (const ns2__NoteRec *rec : records) {
        if (!rec)
            continue;
        NoteRec note;
        note.id = fromWsInt(rec->id);
        note.userId = fromWsInt(rec->userId);
        note.userName = fromWsString(rec->userName);
        note.login2 = fromWsString(rec->login2);
        note.resource = fromWsString(rec->resource);
        note.pageId = fromWsInt(rec->pageId);
        note.type = fromWsString(rec->type);
        note.src = fromWsString(rec->src);
        note.prevImg = fromWsString(rec->prevImg);
        note.styles = fromWsString(rec->styles);
        note.name = fromWsString(rec->name);
        note.posX = fromWsInt(rec->posX);
        note.posY = fromWsInt(rec->posY);
        note.created = fromWsString(rec->created);
        note.modified = fromWsString(rec->modified);
        notes << note;
    }
    return notes;
}

QList<ObriBlockRec> toObriBlockRecs(const std::vector<ns2__ObriBlockRec *> &records)
{
    QList<ObriBlockRec> blocks;
    for (const ns2__ObriBlockRec *rec : records) {
        if (!rec)
            continue;
        ObriBlockRec block;
        block.id = fromWsInt(rec->id);
        block.groupId = fromWsInt(rec->groupId);
        block.authUserName = fromWsString(rec->authUserName);
        block.teacherLogin2 = fromWsString(rec->teacherLogin2);
        block.teacherName = fromWsString(rec->teacherName);
        block.resource = fromWsString(rec->resource);
        block.syncId = rec->syncId ? QByteArray::fromStdString(*rec->syncId) : QByteArray();
        block.region = fromWsString(rec->region);
        blocks << block;
    }
    return blocks;
}

GenericResult toGenericResult(const ns2__GenericRetCode *rec, bool onlineUsers, const QString &userName)
{
    GenericResult result;
    if (!rec) {
        result.code = -999;
        return result;
    }
    result.code = fromWsInt(rec->integer);
    result.actualTime = fromWsString(rec->actualTime);
    if (onlineUsers) {
        result.strArr = parseOnlineUsers(userName, rec->str);
        return result;
    }
    result.str = fromWsString(rec->str);
    result.strArr = toStringList(rec->strArr);
    result.users = toUserRecs(userName, rec->userRec);
    result.groups = toGroupRecs(rec->groupRec);
    result.notes = toNoteRecs(rec->noteRec);
    result.blocks = toObriBlockRecs(rec->obriBlockRec);
    return result;
}

// Where a checked request reports: the caller's text, else a critical box.
void genericReport(QString *errorText, QWidget *parent, const QString &error)
{
    if (errorText)
        *errorText = error;
    else
        prompts::critical(parent, QObject::tr("Chyba"), error, QMessageBox::Ok, QMessageBox::NoButton);
}

void fillGenericRequest(_ns3__genericRequest &r, WsRequestTexts &t, const GenericRequestFields &f)
{
    r.adminUserName = t.text(f.adminUserName);
    r.newAdminUserName = t.text(f.newAdminUserName);
    r.bossUserName = t.text(f.bossUserName);
    r.memberUserName = t.text(f.memberUserName);
    r.studentUserName = t.text(f.studentUserName);
    r.say = t.text(f.say);
    r.passwd = t.text(f.passwd);
    r.oldPasswd = t.text(f.oldPasswd);
    r.newPasswd = t.text(f.newPasswd);
    r.name = t.text(f.name);
    r.surname = t.text(f.surname);
    r.role = t.text(f.role);
    r.ico = t.text(f.ico);
    r.dic = t.text(f.dic);
    r.phone = t.text(f.phone);
    r.addrStreetName = t.text(f.addrStreetName);
    r.addrStreetNum = t.text(f.addrStreetNum);
    r.addrCity = t.text(f.addrCity);
    r.addrPostCode = t.text(f.addrPostCode);
    r.path = t.text(f.path);
    r.lastLoginTime = t.text(f.lastLoginTime);
    r.groupId = t.number(f.groupId);
    r.groupName = t.text(f.groupName);
    r.groupDesc = t.text(f.groupDesc);
    r.classNo = t.number(f.classNo);
    r.filter = t.text(f.filter);
    r.company = t.text(f.company);
    r.hgbuildno = t.text(f.hgbuildno);
    r.url = t.text(f.url);
    r.type = t.text(f.type);
    r.excName = t.text(f.excName);
    r.namePattern = t.text(f.namePattern);
    r.sharedUser = t.text(f.sharedUser);
    r.firstRec = t.number(f.firstRec);
    r.lastRec = t.number(f.lastRec);
    r.titleResource = t.text(f.titleResource);
    // The smallest int means "no page order".
    r.pageOrd = f.pageOrd == INT_MIN ? nullptr : t.number(f.pageOrd);
    r.validFrom = t.text(f.validFrom);
    r.validTo = t.text(f.validTo);
    r.validFor = t.text(f.validFor);
    r.testId = t.number(f.testId);
    r.testName = t.text(f.testName);
    r.icId = t.number(f.icId);
    r.icName = t.text(f.icName);
    r.results = t.text(f.results);
    r.rightResults = t.text(f.rightResults);
    r.resVer = t.text(f.resVer);
    r.src = t.text(f.src);
    r.qnId = t.number(f.qnId);
    r.encData = t.text(f.encData);
    r.keyword = t.text(f.keyword);
}

} // namespace

bool WsClient::genericRequest(QList<GenericResult> &results, const QString &hash, const QString &userName,
                              const QStringList &messageNames, const GenericRequestFields &fields,
                              const QStringList &pathList)
{
    results.clear();
    QMutexLocker lock(&mutex);
    WsRequestTexts texts;
    _ns3__genericRequest request;
    request.hash = texts.text(hash);
    request.userName = texts.text(userName);
    for (const QString &name : messageNames)
        request.messageNames.push_back(name.toStdString());
    fillGenericRequest(request, texts, fields);
    for (const QString &path : pathList)
        request.pathList.push_back(path.toStdString());
    _ns3__genericRequestResponse response;
    const int code = twoAttempts([&] { return proxy->genericRequest(&request, response); });
    if (code != 0) {
        releaseAnswer();
        GenericResult failed;
        failed.code = code;
        results.append(failed);
        return false;
    }
    for (size_t i = 0; i < response.return_.size(); ++i) {
        const bool onlineUsers = int(i) < messageNames.size()
            && messageNames.at(int(i)) == QLatin1String("getOnlineUsers");
        results.append(toGenericResult(response.return_.at(i), onlineUsers, userName));
    }
    releaseAnswer();
    return true;
}

int WsClient::genericRequestChecked(QString *errorText, QWidget *parent, QList<GenericResult> &results,
                                    const QString &password, const QString &userName,
                                    const QStringList &messageNames, const GenericRequestFields &fields,
                                    const QStringList &pathList)
{
    if (messageNames.isEmpty()) {
        genericReport(errorText, parent, QObject::tr("Server je volán s prázdným seznamem zpráv."));
        return 2;
    }
    QString token = datedRequestToken(userName, password);
    bool repeated = false;
    for (;;) {
        if (!genericRequest(results, token, userName, messageNames, fields, pathList)) {
            const int code = results.value(0).code;
            if (errorText)
                *errorText = QString::number(code);
            else
                NetErrMsg::showErrorCode(code, parent, false);
            return 1;
        }
        if (results.size() != messageNames.size()) {
            genericReport(errorText, parent, QObject::tr("Server vrátil nesrozumitelná data."));
            return 2;
        }
        const int first = results.first().code;
        if (first >= -99)
            return 0;
        if (first != -101) {
            genericReport(errorText, parent, QObject::tr("Komunikace se serverem skončila chybou %1.").arg(first));
            return 2;
        }
        // The service refused the token: correct the clock from its time,
        // and ask once more only when that changes the token.
        QString serverTime = results.first().actualTime;
        setServerTime(serverTime);
        const QString again = datedRequestToken(userName, password);
        if (repeated || again == token) {
            genericReport(errorText, parent, QObject::tr("Uživatel je neznámý nebo má jiné heslo."));
            return -1;
        }
        token = again;
        repeated = true;
    }
}

int WsClient::getSubAccList(QString *errorText, QWidget *parent, QList<UserRec> &users, const QString &password,
                            const QString &userName)
{
    GenericRequestFields fields;
    fields.pageOrd = 0;
    QList<GenericResult> results;
    const int value = genericRequestChecked(errorText, parent, results, password, userName,
                                            {QStringLiteral("getSubAccList")}, fields);
    if (value == 0)
        users = results.first().users;
    return value;
}

} // namespace vq
