#include "mainwindow/LoginNames.h"

namespace vq {

bool isAnonymousLogin(const QString &login)
{
    return login.isEmpty() || login.toLower() == QLatin1String("anonymous");
}

} // namespace vq
