#include "mainwindow/LoginNames.h"

namespace vq {

bool isAnonymousLogin(const QString &login)
{
    return login.isEmpty() || login.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
}

} // namespace vq
