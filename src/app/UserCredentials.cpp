#include "app/UserCredentials.h"

#include <QMutex>
#include <QMutexLocker>

namespace vq {

namespace {

// Guards every read and write of currentCredentials.
QMutex currentCredentialsMutex;
UserCredentials currentCredentials;

QString credentialCopy(const QString &text)
{
    if (text.isNull())
        return QString();
    return QString(text.constData(), text.size());
}

UserCredentials credentialsCopy(const UserCredentials &from)
{
    UserCredentials copy;
    copy.name = credentialCopy(from.name);
    copy.login = credentialCopy(from.login);
    copy.password = credentialCopy(from.password);
    return copy;
}

} // namespace

UserCredentials currentUser()
{
    QMutexLocker lock(&currentCredentialsMutex);
    return credentialsCopy(currentCredentials);
}

void setCurrentUser(const UserCredentials &credentials)
{
    // Copied before the lock: the caller's strings are its own to read.
    UserCredentials copy = credentialsCopy(credentials);
    QMutexLocker lock(&currentCredentialsMutex);
    currentCredentials = copy;
}

} // namespace vq
