#ifndef VQ_SERVERLOGIN_H
#define VQ_SERVERLOGIN_H

#include "users/UserRegistry.h"

#include <QList>
#include <QString>

class QWidget;

namespace vq {

struct UserCredentials;

// Logs a teacher or administrator account in at the web service with the
// login and password as typed; when the service cannot be reached (and
// onlineOnly is false) it logs in against what the local user registry
// remembers. On success the account is the main window's current user and
// the web-service credentials are those of its chosen administrator. Every
// refusal is shown in one message box. remember keeps the typed password in
// the account's protected record.
bool serverLogin(QWidget *parent, const QString &login, const QString &password, bool onlineOnly, bool remember);

// The administrators of a teacher, ordered: most used by the other records
// first, then the one stored first for the account, then the one whose
// credentials are current. The registry mutex is held by the caller.
QList<LinkedAccount> orderTeacherAdmins(const QList<LinkedAccount> &admins, const QByteArray &ownUserName,
                                        const QList<LinkedAccount> &storedAdmins, const QString &currentAdminName);

// The web-service credentials of an administrator entry.
UserCredentials credentialsFromAdminEntry(const LinkedAccount &account);

} // namespace vq

#endif
