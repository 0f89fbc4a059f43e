#include "util/WebAddress.h"

#include <QDesktopServices>

namespace vq {

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qWarning("not a web address, not opened: %s", qPrintable(url.scheme()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace vq
