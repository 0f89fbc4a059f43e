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

static NetUtils::FileFetcher &netUtilsFetcher()
{
    static NetUtils::FileFetcher fetcher;
    return fetcher;
}

void NetUtils::setFileFetcher(const FileFetcher &fetcher)
{
    netUtilsFetcher() = fetcher;
}

bool NetUtils::isFileMissing(const QString &path, const QString &titlePath)
{
    Q_UNUSED(titlePath)
    QString relative = path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1String(":/")))
        return false;
    return !netUtilsExists(netUtilsPathIn(false, relative));
}

bool NetUtils::isWebFileMissing(const QString &path, const QString &titlePath)
{
    if (isFileMissing(path, titlePath))
        return true;
    if (QFileInfo(path).fileName().compare(QLatin1String("swfplay.html"), Qt::CaseInsensitive) != 0)
        return false;
    // A player page alone is only the start of a download that did not end.
    QString relative = path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString page = netUtilsPathIn(false, relative);
    const QStringList entries = QDir(QFileInfo(page).path())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    return entries.size() <= 1;
}

int NetUtils::ensureFileAvailable(const QString &path, const QString &titlePath,
                                  const QList<int> *extra)
{
    error.clear();
    QString relative = path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (netUtilsExists(netUtilsPathIn(false, relative)))
        return 0;
    if (netUtilsExists(netUtilsPathIn(true, relative)))
        return 1;
    // A name that leaves the title is never fetched.
    if (netUtilsPathIn(false, relative).isEmpty())
        return -2;
    if (netUtilsFetcher())
        return netUtilsFetcher()(relative, titlePath);
    error = tr("Nelze se připojit k serveru.");
    emit noConnection(relative, QString(), extra ? *extra : QList<int>());
    return -2;
}

} // namespace vq

#include "moc_NetUtils.cpp"
