/*
 * Keeps one credentials record behind one mutex. Both are function-local statics, built on first
 * use; the returned copy is made before the lock is released.
 */
#include "app/WebCredentials.h"

#include <QMutex>
#include <QMutexLocker>

namespace vq {

namespace {

QMutex &webCredentialsMutex()
{
    static QMutex mutex;
    return mutex;
}

WebCredentials &webCredentialsStore()
{
    static WebCredentials credentials;
    return credentials;
}

} // namespace

WebCredentials currentUser()
{
    QMutexLocker lock(&webCredentialsMutex());
    return webCredentialsStore();
}

void setCurrentUser(const WebCredentials &credentials)
{
    QMutexLocker lock(&webCredentialsMutex());
    webCredentialsStore() = credentials;
}

} // namespace vq
