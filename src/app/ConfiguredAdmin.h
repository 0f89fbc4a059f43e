#ifndef VQ_CONFIGUREDADMIN_H
#define VQ_CONFIGUREDADMIN_H

#include "app/UserCredentials.h"

class QWidget;

namespace vq {

// The administrator account named by the INI file: "admin" holds the user
// name, a colon and the encrypted password (split at the last colon),
// "admin_login" the login. All empty when the file names none.
UserCredentials localAdminCredentials();

// Tells the user that login is not an administrator and, when the INI file
// names this account, offers to take its two entries out of "../vq.ini".
void reportNotAdministrator(QWidget *parent, const QString &login, const QString &shownName);

} // namespace vq

#endif
