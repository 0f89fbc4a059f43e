#include "net/NetUtils.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtilsDownload.h"
#include "net/UrlDownloadRequest.h"
#include "net/http/TmpFileInfo.h"
#include "titledb/FileItemCache.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace vq {

NetUtils::NetUtils(QObject *parent)
    : QObject(parent)
{
}

NetUtils::~NetUtils()
{
    // Unfinished transfers go with their downloads; nobody is told.
    for (QueueList *list : {&runningQueues, &waitingQueues, &heldQueues}) {
        for (FolderQueue *queue : qAsConst(*list)) {
            qDeleteAll(queue->downloads);
            delete queue;
        }
        list->clear();
    }
    qDeleteAll(urlRunning);
    qDeleteAll(urlWaiting);
    // The fetched copies of web addresses and the parts of failed title
    // files go, unless somebody changed them.
    for (TmpFileInfo *info : qAsConst(partialFiles)) {
        if (info->isUnchanged())
            QFile::remove(info->path);
        delete info;
    }
    for (TmpFileInfo *info : qAsConst(urlFinished)) {
        if (info->isUnchanged())
            QFile::remove(info->path);
        delete info;
    }
    // A deletion queued on this object would be dropped with it.
    deleteLaterNetworkReplySlot();
}

namespace {

QString netUtilsSlashed(const QString &path)
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return slashed;
}

// The file inside the folder; empty when the path would leave it or no
// title is open.
QString netUtilsFileIn(const QString &folder, const QString &relative)
{
    return folder.isEmpty() ? QString() : resolveInside(folder, relative);
}

bool netUtilsCopyInto(const QString &from, const QString &target)
{
    return !target.isEmpty() && makePath(QFileInfo(target).path()) && vq::copyFile(from, target);
}

} // namespace

bool NetUtils::isFileMissing(QString &relativePath, const QString &createdBy)
{
    const int mode = MainWindow::homeModeFor(createdBy);
    if (mode != -1)
        return mode == 1;
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1String(":/")))
        return false;
    relativePath = netUtilsSlashed(relativePath);
    // A file in neither folder is one the user adds: it goes to the home copy.
    const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(relativePath);
    return !spot.found() || spot.inHome;
}

bool NetUtils::isWebFileMissing(QString &relativePath, const QString &createdBy)
{
    const int mode = MainWindow::homeModeFor(createdBy);
    if (mode != -1)
        return mode == 1;
    if (relativePath.isEmpty())
        return false;
    relativePath = netUtilsSlashed(relativePath);
    const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(relativePath);
    if (!spot.found() || spot.inHome)
        return true;
    const QString file = spot.path;
    if (QFileInfo(file).fileName() != QLatin1String("swfplay.html"))
        return false;
    // A player page alone is only the start of a download that did not end.
    const QStringList files = QDir(QFileInfo(file).path())
                                  .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    return files.size() <= 1;
}

bool NetUtils::isHomeRowFileInHome(const QString &relativePath)
{
    if (titlecontext::homeMode == 0)
        return false;
    // A file in neither folder is looked for where the row says.
    const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(relativePath);
    return !spot.found() || spot.inHome;
}

bool NetUtils::isItemFileInHome(bool home, QString &relativePath, const QString &createdBy)
{
    return home ? isHomeRowFileInHome(relativePath) : isFileMissing(relativePath, createdBy);
}

bool NetUtils::isItemWebFileInHome(bool home, QString &relativePath, const QString &createdBy)
{
    return home ? isHomeRowFileInHome(relativePath) : isWebFileMissing(relativePath, createdBy);
}

QString NetUtils::itemFilePath(bool home, const QString &relativePath)
{
    return resolveInside(titlecontext::docFolderPath(home && isHomeRowFileInHome(relativePath)), relativePath);
}

int NetUtils::ensureFileAvailable(QString &relativePath, const QString &createdBy, const QList<int> *itemIds)
{
    relativePath = netUtilsSlashed(relativePath);
    const QString base = titlecontext::docFolder();
    if (base.isEmpty())
        return -2;
    const QString homeCopy = titlecontext::homeFolderFor(base);
    const int mode = MainWindow::homeModeFor(createdBy);
    const QString folder = mode == 1 ? homeCopy : base;
    const int found = mode == 1 ? 1 : 0;
    const QString target = netUtilsFileIn(folder, relativePath);
    // A name that leaves the title is neither looked for nor fetched.
    if (target.isEmpty())
        return -2;
    if (mode != 1) {
        const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(relativePath);
        if (spot.found())
            return spot.inHome ? 1 : 0;
    } else if (QFileInfo::exists(target)) {
        return found;
    }
    const QString alternative = mode == -1 ? netUtilsFileIn(homeCopy, relativePath) : QString();
    if (createdBy != openTitleAuthor())
        return -2;
    const QString key = QFileInfo(base).fileName() + QLatin1Char('/') + relativePath;
    const QString mirrorRoot = prefs.localDocRootMirror;
    const QString mirrored = mirrorRoot.isEmpty() ? QString() : resolveInside(mirrorRoot, key);
    if (!mirrored.isEmpty() && QFileInfo(mirrored).isFile() && QFileInfo(mirrored).isReadable()) {
        if (netUtilsCopyInto(mirrored, target))
            return found;
        if (mode == -1 && netUtilsCopyInto(mirrored, alternative))
            return 1;
        return -2;
    }
    // A picture's stand-in is asked for just before the picture itself; a
    // higher priority keeps that order when both have to wait their turn.
    const int priority = isLowResName(relativePath) ? 1 : 0;
    return startFileDownload(key, folder, mode == -1, relativePath, false, priority, itemIds) ? -1 : -2;
}

QString NetUtils::openTitleAuthor()
{
    return openTitle ? openTitle->document().createdBy : QString();
}

int NetUtils::newWaiterId()
{
    static int last = 0;
    last = last == std::numeric_limits<int>::min() ? -1 : last - 1;
    return last;
}

} // namespace vq

#include "moc_NetUtils.cpp"
