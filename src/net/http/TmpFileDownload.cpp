#include "net/http/TmpFileDownload.h"

#include "net/http/NetObjAlter.h"
#include "net/http/ResumedAnswer.h"
#include "net/http/TmpFileInfo.h"
#include "net/http/UniqueTempFile.h"
#include "util/FileCompare.h"
#include "util/FilePlacement.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vq {

TmpFileDownload::TmpFileDownload(QObject *parent)
    : QObject(parent)
{
}

TmpFileDownload::~TmpFileDownload()
{
    discard();
    delete kept;
    if (partial && partial->isUnchanged())
        QFile::remove(partial->path);
    delete partial;
}

QList<QNetworkRequest> TmpFileDownload::requests(qint64 offset) const
{
    QList<QNetworkRequest> list;
    for (const QString &url : urls) {
        QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
        if (offset >= 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        list.append(request);
    }
    return list;
}

bool TmpFileDownload::start(const QStringList &urlList, const QString &target)
{
    reset();
    urls = urlList;
    destination = target;
    announcedSize = -1;
    resumedFrom = -1;
    return startRequests(requests(-1));
}

bool TmpFileDownload::startRequests(const QList<QNetworkRequest> &list)
{
    QString error;
    request = NetObjAlter::create(error, list);
    if (!request) {
        state = -1;
        return false;
    }
    state = 0;
    request->setNotFoundFinal(notFoundFinal);
    // A body that is, or grows, larger than allowed fails the request.
    if (maxBytes > 0)
        request->setSizeCap(maxBytes);
    connect(request, &NetObjAlter::notif, this, &TmpFileDownload::slot_netObj);
    return true;
}

void TmpFileDownload::dropRequest()
{
    // Deleting the request aborts its transfer.
    delete request;
    request = nullptr;
}

void TmpFileDownload::pause()
{
    if (state != 0)
        return;
    state = 1;
    dropRequest();
    if (!tempFile)
        return;
    tempFile->close();
    pausedSize = QFileInfo(tempFile->fileName()).size();
    if (pausedSize < 1) {
        pausedSize = 0;
    } else {
        pausedTime = QFileInfo(tempFile->fileName()).lastModified();
        pausedPath = tempFile->fileName();
    }
    dropTempFile(tempFile, pausedSize == 0);
}

bool TmpFileDownload::resume()
{
    if (state != 1)
        return true;
    const QString path = pausedPath;
    const qint64 size = pausedSize;
    pausedPath.clear();
    pausedSize = 0;
    return resumeFrom(path, size, pausedTime);
}

bool TmpFileDownload::resumeFrom(const QString &path, qint64 size, const QDateTime &time)
{
    qint64 offset = -1;
    if (size > 0) {
        tempFile = reopenOwnTempFile(path);
        if (tempFile) {
            const qint64 present = tempFile->size();
            const QDateTime modified = tempFile->fileTime(QFileDevice::FileModificationTime);
            if (present == size && modified == time) {
                offset = present;
            } else if (present != 0) {
                // Changed since the pause: it is not ours to continue.
                dropTempFile(tempFile, false);
            }
        }
    }
    resumedFrom = offset;
    return startRequests(requests(offset));
}

bool TmpFileDownload::startFrom(const QStringList &urlList, const QString &target, const TmpFileInfo &from)
{
    reset();
    urls = urlList;
    destination = target;
    announcedSize = -1;
    return resumeFrom(from.path, from.size, from.modified);
}

TmpFileInfo *TmpFileDownload::takePartial()
{
    TmpFileInfo *taken = partial;
    partial = nullptr;
    return taken;
}

void TmpFileDownload::discard()
{
    state = -2;
    dropRequest();
    if (tempFile) {
        dropTempFile(tempFile, true);
    } else if (pausedSize > 0 && !pausedPath.isEmpty()) {
        const QFileInfo info(pausedPath);
        if (info.isFile() && !info.isSymLink() && info.size() == pausedSize && info.lastModified() == pausedTime)
            QFile::remove(pausedPath);
    }
}

void TmpFileDownload::reset()
{
    const int was = state;
    discard();
    pausedPath.clear();
    pausedSize = 0;
    if (was == 0 || was == 1)
        emit finished();
}

qint64 TmpFileDownload::size() const
{
    return tempFile ? tempFile->size() : pausedSize;
}

qint64 TmpFileDownload::totalSize() const
{
    return qMax(size(), announcedSize);
}

QString TmpFileDownload::temporaryPath() const
{
    return tempFile ? tempFile->fileName() : QString();
}

// The first answer to a resume decides what the partial file is worth.
// False when the download ended or was asked for again.
bool TmpFileDownload::checkResumedAnswer()
{
    const qint64 from = resumedFrom;
    resumedFrom = -1;
    const ResumedAnswer kind = resumedAnswer(request->httpStatus(), request->contentRange(), from);
    if (kind == ResumedAnswer::Continues) {
        if (announcedSize == -1) {
            const qint64 rest = request->contentLength();
            announcedSize = rest < 0 ? -2 : from + rest;
        }
        return true;
    }
    // The partial data is worth nothing now: the file starts over empty.
    if (tempFile && !tempFile->resize(0)) {
        state = -1;
        ending();
        return false;
    }
    if (kind == ResumedAnswer::WholeFile) {
        announcedSize = -1;
        return true;
    }
    // Some other part of the file: ask for all of it.
    request->disconnect(this);
    request->deleteLater();
    request = nullptr;
    announcedSize = -1;
    if (!startRequests(requests(-1)))
        ending();
    return false;
}

void TmpFileDownload::slot_netObj(int n)
{
    if (state != 0 || sender() != request)
        return;
    if (n < 0) {
        state = -1;
        keepReceived();
        ending();
        return;
    }
    if (resumedFrom >= 0 && !checkResumedAnswer())
        return;
    if (announcedSize == -1) {
        const qint64 length = request->contentLength();
        announcedSize = length < 0 ? -2 : length;
    }
    if (!tempFile) {
        tempFile = createUniqueTempFile(QString());
        if (!tempFile) {
            state = -2;
            ending();
            return;
        }
    }
    if (n > 0) {
        if (writeAll(*tempFile, request->data(), n) && request->start()) {
            emit sizeChanged();
            return;
        }
        state = -1;
        ending();
        return;
    }
    complete();
    ending();
}

void TmpFileDownload::complete()
{
    if (destination.isEmpty()) {
        tempFile->close();
        delete kept;
        kept = new TmpFileInfo;
        kept->fill(*tempFile);
        dropTempFile(tempFile, false);
        state = 2;
        return;
    }
    // What lies at the destination stays until the file that replaces it
    // is known to be the right one.
    if (!checksum.isEmpty() && !arrivedAsExpected()) {
        // Fewer bytes than the file has from a server that told no length
        // and ended the body with the connection: the body was cut short,
        // and what came is the file's beginning.
        if (announcedSize == -2 && tempFile->size() < checkedSize) {
            state = -1;
            keepReceived();
            return;
        }
        state = -4;
        return;
    }
    // Written owner-only; in place it is read by every account that shares
    // the folder.
    if (!giveNewFileMode(*tempFile)) {
        state = -1;
        return;
    }
    if (!moveTo(destination, destinationFolder, overwrite) && !fallbackDestination.isEmpty())
        moveTo(fallbackDestination, fallbackFolder, false);
}

// The size first, so that a file of another size is never read.
bool TmpFileDownload::arrivedAsExpected()
{
    if (!tempFile->flush() || tempFile->size() != checkedSize || !tempFile->seek(0))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    return hash.addData(tempFile) && hash.result().toHex() == checksum;
}

bool TmpFileDownload::moveTo(const QString &path, const QString &folder, bool replace)
{
    const QString inside = folder.isEmpty() ? QFileInfo(path).path() : folder;
    switch (moveFileInside(*tempFile, inside, path, replace)) {
    case FileMove::Moved:
        state = 2;
        return true;
    case FileMove::Taken:
        state = -3;
        return false;
    case FileMove::Failed:
        break;
    }
    state = -1;
    return false;
}

void TmpFileDownload::keepReceived()
{
    // What came is kept for a later try, which asks only for the rest.
    if (!keepPartial || !tempFile || tempFile->size() <= 0)
        return;
    tempFile->close();
    delete partial;
    partial = new TmpFileInfo;
    partial->fill(*tempFile);
    dropTempFile(tempFile, false);
}

void TmpFileDownload::ending()
{
    dropTempFile(tempFile, state < 0);
    if (request) {
        request->disconnect(this);
        request->deleteLater();
        request = nullptr;
    }
    emit finished();
}

} // namespace vq

#include "moc_TmpFileDownload.cpp"
