#include "net/NetUtilsDownload.h"

#include "mainwindow/MainWindow.h"
#include "net/DownloadGroup.h"
#include "net/DocumentServers.h"
#include "net/http/TmpFileDownload.h"
#include "net/http/TmpFileInfo.h"
#include "titledb/FileItemCache.h"
#include "titledb/TitleContext.h"
#include "util/PathConfinement.h"

namespace vq {

NetUtilsDownload::NetUtilsDownload(const QString &fileKey, const QString &docFolder,
                                   const QString &relativePath, int priority)
    : fileKey(fileKey)
    , docFolder(docFolder)
    , relativePath(relativePath)
    , priority(priority)
{
}

NetUtilsDownload::~NetUtilsDownload()
{
    delete transfer;
}

QString NetUtilsDownload::destinationPath(bool home) const
{
    return resolveInside(home ? titlecontext::homeFolderFor(docFolder) : docFolder, relativePath);
}

bool NetUtilsDownload::transferUnfinished() const
{
    return transfer && (transfer->state == 0 || transfer->state == 1);
}

TmpFileDownload *NetUtilsDownload::startTransfer(const TmpFileInfo *partial)
{
    const QString target = destinationPath(false);
    const QString homeTarget = homeCopy ? destinationPath(true) : QString();
    const QStringList urls = DocumentServers::fileUrls(fileKey);
    if (target.isEmpty() || (homeCopy && homeTarget.isEmpty()) || urls.isEmpty())
        return nullptr;
    transfer = new TmpFileDownload;
    // The small stand-in of a picture is often not published: the server's
    // "not found" is believed, and the picture itself is asked for at once.
    transfer->notFoundFinal = isLowResName(relativePath);
    // A file cut short is continued at the next try where the server allows.
    transfer->keepPartial = true;
    if (!(partial ? transfer->startFrom(urls, target, *partial) : transfer->start(urls, target))) {
        delete transfer;
        transfer = nullptr;
        return nullptr;
    }
    transfer->destinationFolder = docFolder;
    transfer->fallbackDestination = homeTarget;
    transfer->fallbackFolder = homeCopy ? titlecontext::homeFolderFor(docFolder) : QString();
    transfer->overwrite = overwrite;
    transfer->checksum = checksum;
    transfer->checkedSize = checkedSize;
    connect(transfer, &TmpFileDownload::sizeChanged, this, &NetUtilsDownload::slot_sizeChanged);
    return transfer;
}

void NetUtilsDownload::addWaiters(const QList<int> *itemIds, DownloadGroup *group, int index, qint64 size,
                                  QObject *receiver, const char *slot)
{
    if (itemIds)
        for (int id : *itemIds)
            waitingItems.insert(id);
    if (group)
        groupSlots.append({group, index});
    if (size < 1)
        return;
    expectedSize = size;
    if (receiver && slot)
        connect(this, SIGNAL(sizeChanged()), receiver, slot);
}

void NetUtilsDownload::setHomeCopy()
{
    if (transfer && !transferUnfinished())
        return;
    if (transfer) {
        transfer->fallbackDestination = destinationPath(true);
        transfer->fallbackFolder = titlecontext::homeFolderFor(docFolder);
    }
    homeCopy = true;
}

void NetUtilsDownload::setOverwrite()
{
    if (transfer && !transferUnfinished())
        return;
    if (transfer)
        transfer->overwrite = true;
    overwrite = true;
}

void NetUtilsDownload::setChecksum(qint64 size, const QByteArray &md5)
{
    if (transfer && !transferUnfinished())
        return;
    if (transfer) {
        transfer->checksum = md5;
        transfer->checkedSize = size;
    }
    checksum = md5;
    checkedSize = size;
}

qint64 NetUtilsDownload::totalSize() const
{
    if (!transferUnfinished())
        return expectedSize;
    return qMax(transfer->totalSize(), expectedSize);
}

qint64 NetUtilsDownload::remainingBytes() const
{
    if (expectedSize <= 0)
        return 0;
    if (!transferUnfinished())
        return expectedSize;
    return qMax<qint64>(0, expectedSize - transfer->size());
}

void NetUtilsDownload::notifyDone()
{
    for (int id : qAsConst(waitingItems))
        MainWindow::instance()->itemFilesChanged(id);
    while (!groupSlots.isEmpty()) {
        const QPair<DownloadGroup *, int> slot = groupSlots.takeFirst();
        if (slot.first->markDone(slot.second))
            delete slot.first;
    }
}

void NetUtilsDownload::releaseTransfer()
{
    if (!transfer)
        return;
    transfer->disconnect(this);
    transfer->deleteLater();
    transfer = nullptr;
}

void NetUtilsDownload::slot_sizeChanged()
{
    emit sizeChanged();
}

} // namespace vq

#include "moc_NetUtilsDownload.cpp"
