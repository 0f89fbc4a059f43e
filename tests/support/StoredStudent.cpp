/*
 * Builds the student's record through the registry's own functions, then adds the login time and
 * the administrator account before saving.
 */
#include "StoredStudent.h"

#include "users/UserRegistry.h"
#include "util/RequestToken.h"

#include <QMutexLocker>

namespace vqtest {

bool storeStudent(qint32 id, const QByteArray &userName, const QByteArray &login2, const QString &password)
{
    vq::prepareUserRegistryKey();
    // Held until the return, so that load, change and save are one step for others taking this
    // mutex.
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    vq::UserRecord *record = vq::recordUserLogin(id, 'S', userName, login2, vq::md5Hex(password));
    if (!record)
        return false;
    record->lastLogin = vq::registryTimeNow();
    vq::LinkedAccount admin;
    admin.userName = QStringLiteral("skola.admin");
    admin.passwordHash = QString::fromLatin1(vq::md5Hex(QStringLiteral("adminheslo")));
    admin.id = 3;
    admin.login2 = QStringLiteral("admin@skola.cz");
    // Replaces whatever accounts the record had.
    record->accounts = {admin};
    return vq::saveUserRecord(*record);
}

} // namespace vqtest
