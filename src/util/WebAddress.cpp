#include "util/WebAddress.h"

#include "mainwindow/MainWindow.h"
#include "util/PathConfinement.h"

#include <QDesktopServices>
#include <QDir>

namespace vq {

bool isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isOpenableUrl(const QUrl &url)
{
    if (isWebAddress(url))
        return true;
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("mailto"))
        return !url.path().isEmpty();
    // A file URL with a host names a share on another machine.
    return url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty();
}

bool isOpenableLink(const QUrl &url, const QStringList &folders)
{
    if (!isOpenableUrl(url))
        return false;
    if (!url.isLocalFile())
        return true;
    const QString path = url.toLocalFile();
    if (!QDir::isAbsolutePath(path))
        return false;
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && isInsideDir(path, QDir(folder)))
            return true;
    }
    return false;
}

QStringList titleLinkFolders()
{
    // Without an open title's folder no file counts as the title's.
    QStringList folders;
    const QString own = MainWindow::docFolderPath(false);
    if (own != QLatin1String("/")) {
        folders << own;
        if (!MainWindow::homeDocumentsDir().isEmpty())
            folders << MainWindow::docFolderPath(true);
    }
    return folders;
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
