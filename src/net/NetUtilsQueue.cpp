// The queue of title file downloads: waiting, running and held downloads
// grouped by local folder, the size budget and the order of service.
#include "net/NetUtils.h"

#include "titledb/TitleContext.h"
#include "net/NetUtilsDownload.h"
#include "net/http/TmpFileDownload.h"
#include "net/http/TmpFileInfo.h"

#include <QFile>

#include <limits>

namespace vq {

namespace {

// A part kept from an earlier try goes, with its file when unchanged.
void dropPartial(TmpFileInfo *partial)
{
    if (partial && partial->isUnchanged())
        QFile::remove(partial->path);
    delete partial;
}

} // namespace

int NetUtils::queueIndex(const QueueList &list, const QDir &folder)
{
    for (int i = list.size() - 1; i >= 0; --i)
        if (list.at(i)->folder == folder)
            return i;
    return -1;
}

NetUtils::FolderQueue *NetUtils::queueOf(const QueueList &list, const QDir &folder)
{
    const int index = queueIndex(list, folder);
    return index < 0 ? nullptr : list.at(index);
}

void NetUtils::appendTo(QueueList &list, NetUtilsDownload *download, const QDir &folder)
{
    FolderQueue *queue = queueOf(list, folder);
    if (!queue) {
        queue = new FolderQueue{folder, {}};
        list.append(queue);
    }
    queue->downloads.append(download);
}

// An emptied queue leaves its list at once.
void NetUtils::removeFrom(QueueList &list, FolderQueue *queue, NetUtilsDownload *download)
{
    queue->downloads.removeOne(download);
    if (queue->downloads.isEmpty()) {
        list.removeOne(queue);
        delete queue;
    }
}

void NetUtils::moveQueue(QueueList &destination, QueueList &source, const QDir &folder)
{
    const int index = queueIndex(source, folder);
    if (index < 0)
        return;
    FolderQueue *moving = source.takeAt(index);
    if (FolderQueue *there = queueOf(destination, folder)) {
        there->downloads.append(moving->downloads);
        delete moving;
    } else {
        destination.append(moving);
    }
}

bool NetUtils::failedBefore(const QString &fileKey, const QString &path) const
{
    const QDir wanted(path);
    for (auto it = failedFiles.constFind(fileKey); it != failedFiles.constEnd() && it.key() == fileKey; ++it)
        if (it.value() == wanted)
            return true;
    return false;
}

bool NetUtils::failedItsCheck(const QString &path) const
{
    return wrongCopies.contains(QDir::cleanPath(QDir(path).absolutePath()));
}

void NetUtils::noteOutcome(const NetUtilsDownload *download, int state)
{
    const QString destination = QDir::cleanPath(QDir(download->destinationPath(false)).absolutePath());
    if (state == 2)
        wrongCopies.remove(destination);
    if (state != -1 && state != -4)
        return;
    failedFiles.insert(download->fileKey, QDir(download->destinationPath(false)));
    if (download->homeCopy)
        failedFiles.insert(download->fileKey, QDir(download->destinationPath(true)));
    if (state == -4)
        wrongCopies.insert(destination);
}

bool NetUtils::startFileDownload(const QString &fileKey, const QString &docFolder, bool homeCopy,
                                 const QString &relativePath, bool overwrite, int priority,
                                 const QList<int> *itemIds, DownloadGroup *group, int index, qint64 size,
                                 QObject *receiver, const char *slot, const QByteArray &md5)
{
    if (failedBefore(fileKey, docFolder + QLatin1Char('/') + relativePath)
        && (!homeCopy
            || failedBefore(fileKey, titlecontext::homeFolderFor(docFolder) + QLatin1Char('/') + relativePath)))
        return false;
    const QDir folder(docFolder);
    const QDir rel(relativePath);
    auto matches = [&](const NetUtilsDownload *d) { return d->fileKey == fileKey && QDir(d->relativePath) == rel; };
    auto join = [&](NetUtilsDownload *d) {
        d->addWaiters(itemIds, group, index, size, receiver, slot);
        if (homeCopy)
            d->setHomeCopy();
        if (overwrite)
            d->setOverwrite();
        if (!md5.isEmpty())
            d->setChecksum(size, md5);
        d->priority = qMax(d->priority, priority);
    };
    if (FolderQueue *running = queueOf(runningQueues, folder)) {
        for (NetUtilsDownload *d : qAsConst(running->downloads))
            if (matches(d)) {
                join(d);
                return true;
            }
    }
    if (FolderQueue *waiting = queueOf(waitingQueues, folder)) {
        for (int i = waiting->downloads.size() - 1; i >= 0; --i) {
            NetUtilsDownload *d = waiting->downloads.at(i);
            if (matches(d)) {
                join(d);
                // Asked for again: it is served next within its queue.
                waiting->downloads.swapItemsAt(i, waiting->downloads.size() - 1);
                return true;
            }
        }
    }
    NetUtilsDownload *download = nullptr;
    if (FolderQueue *held = queueOf(heldQueues, folder)) {
        for (int i = held->downloads.size() - 1; i >= 0; --i) {
            if (matches(held->downloads.at(i))) {
                download = held->downloads.at(i);
                download->priority = qMax(download->priority, priority);
                removeFrom(heldQueues, held, download);
                break;
            }
        }
    }
    if (!download)
        download = new NetUtilsDownload(fileKey, docFolder, relativePath, priority);
    download->addWaiters(itemIds, group, index, size, receiver, slot);
    if (homeCopy)
        download->setHomeCopy();
    if (overwrite)
        download->setOverwrite();
    if (!md5.isEmpty())
        download->setChecksum(size, md5);
    const bool openTitle = QDir(titlecontext::docFolder()) == folder;
    const qint64 budget = downloadBudget(openTitle ? &folder : nullptr);
    if (budget < size || budget < 0) {
        appendTo(waitingQueues, download, folder);
        return true;
    }
    if (!startDownload(download, false))
        return false;
    appendTo(runningQueues, download, folder);
    return true;
}

bool NetUtils::startDownload(NetUtilsDownload *download, bool notifyOnFailure)
{
    if (download->transfer) {
        if (download->transfer->resume())
            return true;
        download->notifyDone();
        delete download;
        return false;
    }
    TmpFileInfo *partial = partialFiles.take(download->destinationPath(false));
    TmpFileDownload *transfer = download->startTransfer(partial);
    if (transfer)
        delete partial;
    else
        dropPartial(partial);
    if (transfer) {
        if (connect(transfer, &TmpFileDownload::finished, this, &NetUtils::onDownloadFileFinished1,
                    Qt::DirectConnection))
            return true;
    }
    if (notifyOnFailure)
        download->notifyDone();
    delete download;
    return false;
}

qint64 NetUtils::downloadBudget(const QDir *folder) const
{
    int places = 4;
    qint64 sum = 0;
    for (int i = runningQueues.size() - 1; i >= 0; --i) {
        const FolderQueue *queue = runningQueues.at(i);
        places -= queue->downloads.size();
        if (places < 0)
            return -1;
        if (folder && queue->folder != *folder)
            continue;
        for (const NetUtilsDownload *d : queue->downloads) {
            const qint64 size = d->totalSize();
            if (size < 0 || size > std::numeric_limits<qint64>::max() - sum)
                return -1;
            sum += size;
        }
    }
    if (places == 0)
        return 100000;
    if (sum <= 99999)
        return std::numeric_limits<qint64>::max();
    if (sum <= 999999)
        return 10000000;
    if (sum <= 9999999)
        return 1000000;
    return 100000;
}

void NetUtils::onDownloadFileFinished1()
{
    onDownloadFileFinished2();
    emit downloadOfSomeFileMayBeFinished();
}

void NetUtils::onDownloadFileFinished2()
{
    bool folderRanEmpty = false;
    // Notifications may queue more files meanwhile (appended at the ends),
    // so the lists are read afresh after every removal.
    for (int q = runningQueues.size() - 1; q >= 0; --q) {
        if (q >= runningQueues.size())
            continue;
        FolderQueue *queue = runningQueues.at(q);
        for (int i = queue->downloads.size() - 1; i >= 0; --i) {
            NetUtilsDownload *download = queue->downloads.at(i);
            const int state = download->transfer ? download->transfer->state : -2;
            if (state == 0)
                continue;
            if (state == -1) {
                if (TmpFileInfo *partial = download->transfer->takePartial()) {
                    const QString key = download->destinationPath(false);
                    dropPartial(partialFiles.take(key));
                    partialFiles.insert(key, partial);
                }
            }
            download->releaseTransfer();
            noteOutcome(download, state);
            const bool last = queue->downloads.size() == 1;
            removeFrom(runningQueues, queue, download);
            download->notifyDone();
            delete download;
            if (last) {
                folderRanEmpty = true;
                break;
            }
        }
    }
    while (!waitingQueues.isEmpty()) {
        const QDir current(titlecontext::docFolder());
        FolderQueue *queue = queueOf(waitingQueues, current);
        qint64 budget = 0;
        bool turn = false;
        if (queue) {
            budget = downloadBudget(&current);
            if (budget < 0)
                break;
        } else {
            budget = downloadBudget(nullptr);
            if (budget < 0)
                break;
            if (roundRobinIndex >= waitingQueues.size())
                roundRobinIndex = 0;
            queue = waitingQueues.at(roundRobinIndex);
            turn = true;
        }
        NetUtilsDownload *chosen = nullptr;
        for (int i = queue->downloads.size() - 1; i >= 0; --i)
            if (!chosen || queue->downloads.at(i)->priority > chosen->priority)
                chosen = queue->downloads.at(i);
        if (budget < chosen->totalSize())
            break;
        removeFrom(waitingQueues, queue, chosen);
        if (turn)
            ++roundRobinIndex;
        if (startDownload(chosen, true))
            appendTo(runningQueues, chosen, QDir(chosen->docFolder));
    }
    if (folderRanEmpty)
        emit downloadsOfSomeDocMayBeFinished();
}

void NetUtils::forgetFailedFiles(const QString &folderPath)
{
    const QString inside = QDir(folderPath).absolutePath() + QLatin1Char('/');
    for (auto it = failedFiles.begin(); it != failedFiles.end();) {
        if (it.value().absolutePath().startsWith(inside))
            it = failedFiles.erase(it);
        else
            ++it;
    }
    for (auto it = wrongCopies.begin(); it != wrongCopies.end();) {
        if (it->startsWith(inside))
            it = wrongCopies.erase(it);
        else
            ++it;
    }
}

void NetUtils::pauseFolderDownloads(const QString &folderPath)
{
    const QDir folder(folderPath);
    moveQueue(heldQueues, waitingQueues, folder);
    if (FolderQueue *running = queueOf(runningQueues, folder)) {
        for (int i = running->downloads.size() - 1; i >= 0; --i) {
            NetUtilsDownload *download = running->downloads.at(i);
            if (!download->transfer || download->transfer->state != 0)
                continue;
            download->transfer->pause();
            const bool last = running->downloads.size() == 1;
            removeFrom(runningQueues, running, download);
            appendTo(heldQueues, download, folder);
            if (last)
                break;
        }
    }
    onDownloadFileFinished2();
}

void NetUtils::resumeFolderDownloads(const QString &folder)
{
    moveQueue(waitingQueues, heldQueues, QDir(folder));
    onDownloadFileFinished2();
}

void NetUtils::cancelFolderDownloads(const QString &folderPath)
{
    const QDir folder(folderPath);
    QueueList taken;
    for (QueueList *list : {&waitingQueues, &heldQueues, &runningQueues}) {
        const int index = queueIndex(*list, folder);
        if (index >= 0)
            taken.append(list->takeAt(index));
    }
    for (int q = taken.size() - 1; q >= 0; --q) {
        for (NetUtilsDownload *download : qAsConst(taken.at(q)->downloads)) {
            download->notifyDone();
            delete download;
        }
        delete taken.at(q);
    }
    onDownloadFileFinished1();
    emit downloadsOfSomeDocMayBeFinished();
}

int NetUtils::pendingDownloadCount(const QString &folderPath, bool withHeld) const
{
    const QDir folder(folderPath);
    int count = 0;
    for (const QueueList *list : {&runningQueues, &waitingQueues, &heldQueues}) {
        if (list == &heldQueues && !withHeld)
            continue;
        if (const FolderQueue *queue = queueOf(*list, folder))
            count += queue->downloads.size();
    }
    return count;
}

int NetUtils::pendingDownloadCountOfOpenTitle() const
{
    return pendingDownloadCount(titlecontext::docFolder(), false);
}

qint64 NetUtils::remainingBytes(const QString &folderPath) const
{
    const QDir folder(folderPath);
    qint64 sum = 0;
    for (const QueueList *list : {&runningQueues, &waitingQueues, &heldQueues})
        if (const FolderQueue *queue = queueOf(*list, folder))
            for (const NetUtilsDownload *d : queue->downloads)
                sum += d->remainingBytes();
    return sum;
}

int NetUtils::runningDownloadCount() const
{
    int count = 0;
    for (const FolderQueue *queue : runningQueues)
        count += queue->downloads.size();
    return count;
}

} // namespace vq
