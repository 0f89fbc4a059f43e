#include "net/OnlineUsers.h"

#include "app/UserCredentials.h"
#include "net/WsClient.h"
#include "users/UserRegistry.h"

#include "soapH.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace vq {

namespace {

struct OnlineUserCache
{
    QMutex mutex;
    QString owner;
    QHash<QString, QString> roles;

    // Locked: data fetched for another user replace everything.
    void takeFor(const QString &user)
    {
        if (owner != user) {
            owner = user;
            roles.clear();
        }
    }
};

// Never freed: a fetch left running at quit may still fill it while the
// program's statics go.
OnlineUserCache &onlineUserCache()
{
    static OnlineUserCache *cache = new OnlineUserCache;
    return *cache;
}

// Requests are signed with the account's user name or with its login; the
// cache filled by either belongs to the account logged in.
bool cacheOwnedByWebUser(const QString &owner)
{
    if (owner.isEmpty())
        return false;
    const UserCredentials web = currentUser();
    return owner == web.login || owner == web.name;
}

} // namespace

QStringList parseOnlineUsers(const QString &requestUser, const std::string *text)
{
    const QStringList entries = fromWsString(text).split(QLatin1Char('#'), Qt::SkipEmptyParts);
    OnlineUserCache &cache = onlineUserCache();
    QMutexLocker lock(&cache.mutex);
    for (const QString &entry : entries) {
        const int dash = entry.lastIndexOf(QLatin1String(" - "));
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        if (dash < 0 || dash >= slash)
            continue;
        const QString role = entry.mid(slash + 1);
        if (role.isEmpty())
            continue;
        cache.takeFor(requestUser);
        cache.roles.insert(entry.left(dash), role);
    }
    return entries;
}

QList<UserRec> toUserRecs(const QString &requestUser, const std::vector<ns2__UserRec *> &records)
{
    QList<UserRec> users;
    if (records.empty())
        return users;
    OnlineUserCache &cache = onlineUserCache();
    QMutexLocker lock(&cache.mutex);
    cache.takeFor(requestUser);
    for (const ns2__UserRec *rec : records) {
        if (!rec)
            continue;
        UserRec user;
        user.addrCity = fromWsString(rec->addrCity);
        user.addrPostCode = fromWsString(rec->addrPostCode);
        user.addrStreetName = fromWsString(rec->addrStreetName);
        user.addrStreetNum = fromWsString(rec->addrStreetNum);
        user.admId = fromWsInt(rec->admId);
        user.created = fromWsString(rec->created);
        user.dic = fromWsString(rec->dic);
        user.ico = fromWsString(rec->ico);
        user.id = fromWsInt(rec->id);
        user.login2 = fromWsString(rec->login2);
        user.name = fromWsString(rec->name);
        user.online = rec->online && *rec->online;
        user.phone = fromWsString(rec->phone);
        user.surName = fromWsString(rec->surName);
        user.userName = fromWsString(rec->userName);
        user.userRole = fromWsString(rec->userRole);
        updateUserRecord(user.userName.toUtf8(), QByteArray(), user.login2.toUtf8(), user.id);
        users.append(user);
        if (!user.userName.isEmpty())
            cache.roles.insert(user.userName, user.userRole);
    }
    return users;
}

QString onlineUserState(const QString &login)
{
    OnlineUserCache &cache = onlineUserCache();
    QMutexLocker lock(&cache.mutex);
    if (!cacheOwnedByWebUser(cache.owner))
        return QString();
    return cache.roles.value(login);
}

bool onlineUsersUnknown()
{
    OnlineUserCache &cache = onlineUserCache();
    QMutexLocker lock(&cache.mutex);
    if (!cacheOwnedByWebUser(cache.owner))
        return true;
    return cache.roles.isEmpty();
}

} // namespace vq
