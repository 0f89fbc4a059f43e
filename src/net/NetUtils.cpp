#include "net/NetUtils.h"

#include "mainwindow/MainWindow.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

namespace {

// The path inside the folder (title folder or its home copy) of a name that
// comes from a title row; empty when the name would leave the folder.
// (No title folder is known while no title is open: nothing is found then.)
QString netUtilsPathIn(bool home, const QString &relative)
{
    if (MainWindow::docFolderPath(false) == QLatin1String("/"))
        return QString();
    return resolveInside(MainWindow::docFolderPath(home), relative);
}

bool netUtilsExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

NetUtils::NetUtils(QObject *parent)
    : QObject(parent)
{
}

NetUtils::~NetUtils()
{
    // A deletion queued on this object would be dropped with it.
    deleteLaterNetworkReplySlot();
}

int NetUtils::downloadWebFiles(const QString &src, const QString &owner, int itemId, int pageId,
                               int secondId, bool flashVideoPlayer, int mode)
{
    Q_UNUSED(pageId)
    Q_UNUSED(secondId)
    Q_UNUSED(flashVideoPlayer)
    Q_UNUSED(mode)
    error.clear();
    // The item's folder: the folder of its page (web) or the folder itself.
    const QString folder = src.contains(QLatin1Char('.')) ? QFileInfo(src).path() : src;
    if (netUtilsExists(netUtilsPathIn(false, folder)))
        return 0;
    if (netUtilsExists(netUtilsPathIn(true, folder)))
        return 1;
    error = tr("Nelze se připojit k serveru.");
    emit noConnection(src, owner, QList<int>{itemId});
    return 0;
}

int NetUtils::ensureFileAvailable(const QString &file, const QString &owner, const QList<int> &itemIds)
{
    error.clear();
    const QString inTitle = netUtilsPathIn(false, file);
    if (netUtilsExists(inTitle))
        return 1;
    const QString inHome = netUtilsPathIn(true, file);
    if (!inTitle.isEmpty() && netUtilsExists(inHome)) {
        // The mirror holds it: copy it into the title folder.
        QDir().mkpath(QFileInfo(inTitle).path());
        if (QFile::copy(inHome, inTitle))
            return 1;
    }
    error = tr("Nelze se připojit k serveru.");
    emit noConnection(file, owner, itemIds);
    return 0;
}

} // namespace vq

#include "moc_NetUtils.cpp"
