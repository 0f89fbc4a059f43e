/*
 * Holds the life cycle and the visible side of a download: construction replaces the download
 * registered under the same key and starts at once, destruction withdraws what still runs. The
 * state bits steer the methods: Database or Files names the phase, Workbook the kind of item,
 * Paused and Failed what became of it. item() turns currentItem into the title's list or a
 * workbook's. While a phase runs, a timer asks for a redraw every two seconds, and
 * updateProgressBar() then alternates between bytes and remaining time.
 */
#include "titles/TitleCatalogTitleDownload.h"

#include "net/NetUtils.h"
#include "net/http/NetObjAlter.h"
#include "titles/RemainingTime.h"
#include "titles/ShowDocIndex.h"
#include "titles/StudentDocIndex.h"
#include "titles/TitleCatalog.h"
#include "titles/ProgressDialogDownload.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimerEvent>

#include <cmath>
#include <limits>

namespace vq {

namespace {

QString downloadText(const char *text)
{
    return QCoreApplication::translate("TitleCatalogTitleDownload", text);
}

// "Stahování  " and the bytes done, the progress text of a download.
QString downloadFormat(qint64 bytes)
{
    return downloadText("Stahování  ") + sizeText(bytes);
}

} // namespace

// partFolderOfCaller counts only together with a temporary file, since it is discardTempFile()
// that reads it.
TitleCatalogTitleDownload::TitleCatalogTitleDownload(const QString &key, QFile *tempFile,
                                                     const TitleFileList &fileList, bool sizeFromServer,
                                                     bool baseOnly, bool keepOnlyTitleFile, bool silent,
                                                     bool partFolderOfCaller)
    : key(key)
    , baseOnly(baseOnly)
    , tempFile(tempFile)
    , fileList(fileList)
    , keepOnlyTitleFile(keepOnlyTitleFile)
    , silent(silent)
    , sizeFromServer(sizeFromServer)
    , partFolderOfCaller(partFolderOfCaller && tempFile)
{
    // Noted before the download starts, because an empty list later also means a finished item;
    // itemCounterText() needs the initial answer.
    titleHasNothing = fileList.size == 0 && fileList.files.isEmpty();
    constructing = true;
    currentItem = -1;
    QHash<QString, TitleCatalogTitleDownload *> &downloads = registry();
    if (TitleCatalogTitleDownload *old = downloads.value(key)) {
        // The new temporary file took the old one's name: the old download
        // lets its handle go without removing what is now the new file.
        if (old->tempFile && tempFile
            && QFileInfo(old->tempFile->fileName()).absoluteFilePath()
                   == QFileInfo(tempFile->fileName()).absoluteFilePath()) {
            old->tempFile->close();
            delete old->tempFile;
            old->tempFile = nullptr;
        }
        delete old;
    }
    // The destructor leaves the registry alone, so this insert also overwrites the pointer to the
    // download just deleted.
    downloads.insert(key, this);
    // The title comes alone here, and its listed size is only a first total that slot_netObj()
    // corrects from the server's answer.
    if (sizeFromServer) {
        this->fileList.workbooks.clear();
        totalBytes = fileList.size;
    }
    // While constructing is set, refreshProgress() does nothing and databaseFailed() queues its
    // row update: nobody can be connected to changed() before the constructor returns.
    doNext();
    constructing = false;
}

TitleCatalogTitleDownload::~TitleCatalogTitleDownload()
{
    // Deleted at once rather than with deleteLater(), so this destructor must not run inside a
    // slot that the request itself called.
    delete request;
    request = nullptr;
    // An ended download has no files on their way: the folder's other
    // downloads (the open title's pictures) go on.
    if ((state & Files) && !(state & Failed))
        item().stopBackgroundDownloads();
    discardTempFile();
}

TitleFileList &TitleCatalogTitleDownload::item()
{
    // An index outside the workbooks, such as the initial -1, means the title.
    return currentItem < 0 || currentItem >= fileList.workbooks.size() ? fileList
                                                                        : fileList.workbooks[currentItem];
}

const TitleFileList &TitleCatalogTitleDownload::item() const
{
    return currentItem < 0 || currentItem >= fileList.workbooks.size() ? fileList
                                                                        : fileList.workbooks.at(currentItem);
}

int TitleCatalogTitleDownload::downloadState(QString *errorOut) const
{
    if (errorOut)
        *errorOut = (state & Failed) ? errorText : QString();
    return state;
}

QString TitleCatalogTitleDownload::errorTitle() const
{
    // The whole state is compared, so a failure with the Workbook bit set gets no title here.
    if (state == (Failed | Files))
        return downloadText("Stahování nebylo dokončeno");
    return state == (Failed | Database) ? downloadText("Chyba stahování databáze titulu") : QString();
}

QString TitleCatalogTitleDownload::statusTitle() const
{
    if (state & Failed)
        return errorText;
    const bool paused = state & Paused;
    if (state & Workbook) {
        if (state & Files)
            return (paused ? downloadText("Stahování souborů pracovního sešitu %1 pozastaveno")
                           : downloadText("Stahování souborů pracovního sešitu %1"))
                .arg(itemName());
        if (state & Database)
            return (paused ? downloadText("Stahování pracovního sešitu %1 pozastaveno")
                           : downloadText("Stahování pracovního sešitu %1"))
                .arg(itemName());
        return QString();
    }
    if (state & Files)
        return paused ? downloadText("Stahování souborů titulu pozastaveno") : downloadText("Stahování souborů titulu");
    if (state & Database)
        return paused ? downloadText("Stahování titulu pozastaveno") : downloadText("Stahování titulu");
    return QString();
}

QString TitleCatalogTitleDownload::itemCounterText() const
{
    const int workbooks = fileList.workbooks.size();
    // An emptied workbook list counts as done. A title with content and three workbooks, one of
    // them emptied, gives total 4 and current 2, shown as "2/4".
    const int total = titleHasNothing ? workbooks : workbooks + 1;
    if (total < 2)
        return QString();
    int current = 1;
    for (const TitleFileList &workbook : fileList.workbooks)
        if (workbook.size == 0 && workbook.files.isEmpty())
            ++current;
    return QString::number(current) + QLatin1Char('/') + QString::number(total);
}

QString TitleCatalogTitleDownload::itemName() const
{
    const QByteArray name = item().name;
    const int slash = name.indexOf('/');
    return QString::fromUtf8(slash < 0 ? name : name.left(slash));
}

TitleFileList TitleCatalogTitleDownload::currentManifest() const
{
    return item();
}

void TitleCatalogTitleDownload::refreshProgress()
{
    if (constructing)
        return;
    TitleCatalog::refreshProgress();
    ShowDocIndex::refreshActionColumn();
    emit changed();
}

void TitleCatalogTitleDownload::updateRows()
{
    TitleCatalog::updateRows();
    ShowDocIndex::rebuildRowsIfReady();
    StudentDocIndex::refreshDownloadStates();
    emit changed();
}

// The old timer goes first, so one at most runs. With showTime false the bytes show for the first
// two seconds, and the first tick switches to the time.
void TitleCatalogTitleDownload::restartTimer()
{
    stopTimer();
    showTime = false;
    rebasePending = false;
    timerId = startTimer(2000, Qt::CoarseTimer);
}

void TitleCatalogTitleDownload::stopTimer()
{
    if (timerId)
        killTimer(timerId);
    timerId = 0;
}

void TitleCatalogTitleDownload::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId) {
        QObject::timerEvent(event);
        return;
    }
    // A paused, failed or idle download needs no ticks, so the timer ends itself here if it was
    // left running.
    if (state == 0 || (state & ~(Database | Files | Workbook))) {
        stopTimer();
        return;
    }
    showTime = !showTime;
    if (showTime) {
        bestRemaining = std::numeric_limits<double>::max();
        // After at least 2000 ms of the file phase, the rate is measured once from that phase's
        // start, with bytesDone as its base.
        if (rebasePending && QDateTime::currentMSecsSinceEpoch() - filesStartTime > 1999) {
            rebasePending = false;
            rateBaseTime = filesStartTime;
            rateBaseBytes = bytesDone;
        }
    }
    refreshProgress();
}

void TitleCatalogTitleDownload::updateProgressBar(QProgressBar *bar)
{
    if (!(state & (Database | Files)) || (state & ~(Database | Files | Paused | Workbook)))
        return;
    qint64 done = 0;
    // The database is measured by its file, or by bytesDone once the file object is gone. The
    // total grows with it, so the bar cannot pass its end.
    if (state & Database) {
        done = tempFile ? tempFile->size() : bytesDone;
        if (done > totalBytes)
            totalBytes = done;
    } else {
        done = totalBytes - fileService()->remainingBytes(itemFolder());
    }
    if (done < 1) {
        bar->setFormat(downloadFormat(0));
        bar->setValue(0);
        return;
    }
    // Scaled so that the whole is 2147483647: 512 of 2048 bytes give 536870912. The product is
    // formed in double because it would overflow qint64 from 4 GiB on.
    bar->setValue(totalBytes > 0 ? int(std::llround(double(done) * 2147483647.0 / double(totalBytes))) : 0);
    if ((state & Paused) || !showTime) {
        bar->setFormat(downloadFormat(done));
        return;
    }
    const QString remaining = remainingTimeText(bestRemaining, done, totalBytes, rateBaseTime, rateBaseBytes);
    bar->setFormat(remaining.isEmpty() ? downloadFormat(done) : remaining);
}

// Only a running or paused phase can be toggled; an idle or failed download returns false
// unchanged.
bool TitleCatalogTitleDownload::togglePause()
{
    if (!(state & (Database | Files)) || (state & ~(Database | Files | Paused | Workbook)))
        return false;
    state ^= Paused;
    const bool paused = state & Paused;
    if (state & Files) {
        if (paused) {
            stopTimer();
            fileService()->pauseFolderDownloads(itemFolder());
        } else {
            // The rate starts again from what is done now, so the time spent paused does not lower
            // it. A remainder above the total counts as nothing done.
            rateBaseBytes = qMax(totalBytes - fileService()->remainingBytes(itemFolder()), qint64(0));
            rateBaseTime = QDateTime::currentMSecsSinceEpoch();
            fileService()->resumeFolderDownloads(itemFolder());
            restartTimer();
        }
    } else if (paused) {
        stopTimer();
        // Pausing a database drops the request but keeps the partial file open;
        // startDatabaseDownload() later asks for the rest from that file's length.
        if (request)
            request->deleteLater();
        request = nullptr;
    } else {
        startDatabaseDownload();
    }
    refreshProgress();
    return true;
}

// Fills in the title's part only while it is empty and the download is under way. The fields are
// copied singly so that the workbooks already listed stay.
bool TitleCatalogTitleDownload::replaceTitleManifest(const TitleFileList &list)
{
    if (state == 0 || (state & Failed) || fileList.size != 0 || !fileList.files.isEmpty())
        return false;
    fileList.location = list.location;
    fileList.name = list.name;
    fileList.size = list.size;
    fileList.md5 = list.md5;
    fileList.files = list.files;
    refreshProgress();
    return true;
}

bool TitleCatalogTitleDownload::addWorkbook(const TitleFileList &list)
{
    const int slash = list.name.indexOf('/');
    if (state == 0 || (state & Failed) || slash <= 0)
        return false;
    // Folders are compared in lower case, so "Abc/x.db" and "abc/y.db" name the same workbook.
    const QString folder = QString::fromUtf8(list.name.left(slash)).toLower();
    if (folder == key)
        return false;
    for (int i = fileList.workbooks.size() - 1; i >= 0; --i) {
        TitleFileList &workbook = fileList.workbooks[i];
        const int at = workbook.name.indexOf('/');
        if (QString::fromUtf8(workbook.name.left(at)).toLower() != folder)
            continue;
        // A workbook with work left is not replaced. An emptied one is overwritten in its place,
        // which keeps the indexes of the others valid.
        if (workbook.size != 0 || !workbook.files.isEmpty())
            return false;
        workbook = list;
        refreshProgress();
        return true;
    }
    fileList.workbooks.append(list);
    refreshProgress();
    return true;
}

} // namespace vq
