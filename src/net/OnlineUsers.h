#ifndef VQ_ONLINEUSERS_H
#define VQ_ONLINEUSERS_H

#include "net/GenericRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class ns2__UserRec;

namespace vq {

// The roles of the logins the web service reported, kept for one account
// (the owner) at a time: from getOnlineUsers answers and from every user
// record an answer carried. Writers run inside the client's exchange
// (client mutex, then the cache mutex, then the user registry's).

// The "#"-separated entries of a getOnlineUsers answer (empty ones dropped);
// each entry "login - text/role" stores its role for the login.
QStringList parseOnlineUsers(const QString &requestUser, const std::string *text);
// The answer's user records as values; each reaches the local user registry
// and stores its role under its user name.
QList<UserRec> toUserRecs(const QString &requestUser, const std::vector<ns2__UserRec *> &records);
// The role stored for a login; empty when none is, or when the cache belongs
// to another user than the one logged in to the web service.
QString onlineUserState(const QString &login);
// Whether the online-user list has to be fetched again: true unless the cache
// belongs to the logged-in user and holds at least one role.
bool onlineUsersUnknown();

} // namespace vq

#endif
