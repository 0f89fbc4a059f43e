/*
 * Downloads a title update in two parts: the database into a temporary file, then the manifest
 * into memory, which has to confirm the database. startPart creates the request of a part,
 * slot_netObj takes its blocks, and endPart goes on to the manifest or to Finished. currentState
 * holds the flag of the running part, with Paused added during a pause; Failed, Finished and
 * Cancelled end the run. expectedSize and resumeOffset tie a new answer to the bytes already held.
 * The dialog displays the progress and passes on a cancel, while a table keeps downloads by title
 * path for a retry.
 */
#include "titles/TitleUpdateDownload.h"

#include "app/QuitDuringWait.h"
#include "net/DocumentServers.h"
#include "net/http/NetObj.h"
#include "net/http/NetObjAlter.h"
#include "net/http/ResumedAnswer.h"
#include "net/http/UniqueTempFile.h"
#include "util/FileCompare.h"
#include "util/HtmlPage.h"
#include "titles/ProgressDialogDownload.h"
#include "util/TitleLimits.h"
#include "util/WriteFailure.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QHBoxLayout>
#include <QNetworkRequest>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStorageInfo>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Equals the maximum that the dialog gives its bar; both shares below add up to it.
const double barEnd = 2147483647.0;
// The database fills 64/65 of the bar, the information the last 1/65.
const double databaseShare = barEnd * 64.0 / 65.0;
const double infoShare = barEnd / 65.0;

} // namespace

TitleUpdateDownload::TitleUpdateDownload(const QString &titlePath)
    : titlePath(titlePath)
{
    // A failure during construction comes before anyone can connect to chng, so the creator has to
    // read the state afterwards.
    tempFile = createUniqueTempFile(QStringLiteral(".vq"));
    if (!tempFile) {
        currentState = Failed;
        error.message = tr("Nepodařilo se vytvořit soubor pro stažení aktualizace.");
        return;
    }
    startPart();
}

TitleUpdateDownload::~TitleUpdateDownload()
{
    delete request;
    request = nullptr;
    // After takeFile the pointer is null, so a file handed over outlives the download.
    dropTempFile(tempFile, true);
}

qint64 TitleUpdateDownload::receivedBytes() const
{
    // The database stays in its file while the information arrives, so the sum covers both parts.
    return (tempFile ? tempFile->size() : 0) + infoData.size();
}

namespace {

// Downloads set aside for a retry, by title path. The table owns them until takeKept hands one
// back.
QHash<QString, TitleUpdateDownload *> &keptUpdateDownloads()
{
    static QHash<QString, TitleUpdateDownload *> kept;
    return kept;
}

} // namespace

// Takes over ownership: the caller must not use the pointer afterwards, since a download without a
// file is deleted at once.
void TitleUpdateDownload::keepForRetry(TitleUpdateDownload *download)
{
    if (!download)
        return;
    if (!download->file()) {
        delete download;
        return;
    }
    QHash<QString, TitleUpdateDownload *> &kept = keptUpdateDownloads();
    // The hook is set once; without an application object it is left for a later call.
    static bool hooked = false;
    if (!hooked && QCoreApplication::instance()) {
        hooked = true;
        // The kept files go from the temporary folder with the program.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, []() {
            qDeleteAll(keptUpdateDownloads());
            keptUpdateDownloads().clear();
        });
    }
    // A newer download replaces the earlier one of the same title. The comparison protects an
    // object that is kept twice from being deleted and then stored.
    TitleUpdateDownload *earlier = kept.value(download->titlePath);
    if (earlier != download)
        delete earlier;
    // This cuts the listeners of the download's own signals, such as a dialog. The link from the
    // request to slot_netObj is not touched, so a running transfer goes on.
    download->disconnect();
    kept.insert(download->titlePath, download);
}

// Ownership passes to the caller. The file is checked again because a kept download that is still
// running can fail in the meantime.
TitleUpdateDownload *TitleUpdateDownload::takeKept(const QString &titlePath)
{
    TitleUpdateDownload *download = keptUpdateDownloads().take(titlePath);
    if (download && !download->file()) {
        delete download;
        return nullptr;
    }
    return download;
}

// Clearing tempFile hands the file to the caller and stops the destructor from dropping it; a
// second call returns null.
QFile *TitleUpdateDownload::takeFile()
{
    if (currentState != Finished)
        return nullptr;
    QFile *file = tempFile;
    tempFile = nullptr;
    return file;
}

void TitleUpdateDownload::startPart()
{
    // Only the database resumes. With 5000 bytes in the file the request asks for "bytes=5000-",
    // which begins at the first byte not yet held.
    resumeOffset = (currentState & Database) && tempFile ? tempFile->size() : 0;
    QString path = titlePath;
    // The manifest lies beside the database: "a/b.vq" loses its last two characters and becomes
    // "a/b.files".
    if (currentState & Manifest)
        path = path.left(path.size() - 2) + QStringLiteral("files");
    // Only a plain folder and file name: the path goes into the server's
    // address as it is.
    const QStringList urls = DocumentServers::fileUrls(path);
    if (urls.isEmpty()) {
        fail(tr("Neplatná cesta titulu \"%1\".").arg(titlePath));
        return;
    }
    QList<QNetworkRequest> requests;
    for (const QString &url : urls) {
        QNetworkRequest request{QUrl(url)};
        if (resumeOffset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(resumeOffset) + '-');
        requests.append(request);
    }
    QString reason;
    request = NetObjAlter::create(reason, requests);
    if (!request) {
        currentState = Failed;
        error.message = reason;
        error.page.clear();
        emit chng();
        return;
    }
    // The information is held in memory: a server cannot make it grow past
    // the size of any title text. The database goes to the disk, and no
    // further than a database can be.
    if (currentState & Database)
        applyDatabaseCap();
    else
        request->setSizeCap(maxTitleTextBytes);
    // Tells checkAnnouncedSize that the next notification is the first of this request, the one
    // moment when a restart is allowed.
    freshRequest = true;
    connect(request, &NetObjAlter::notif, this, &TitleUpdateDownload::slot_netObj);
}

// The value is kept between 0 and maxDatabaseBytes. A running database request takes it at once, a
// later one through startPart.
void TitleUpdateDownload::setDatabaseCap(qint64 bytes)
{
    databaseCap = qBound<qint64>(0, bytes, maxDatabaseBytes);
    if (request && (currentState & Database))
        applyDatabaseCap();
}

void TitleUpdateDownload::applyDatabaseCap()
{
    // The cap is meant for the whole file, so the request gets what is left: a cap of 1000 with
    // 400 bytes held leaves 600.
    request->setSizeCap(qMax<qint64>(0, databaseCap - resumeOffset));
}

// Gives -1 when the disk cannot be queried; both callers then go on, so an unknown disk does not
// stop a download.
qint64 TitleUpdateDownload::freeTempBytes() const
{
    const QStorageInfo disk(QFileInfo(tempFile->fileName()).absolutePath());
    return disk.isValid() && disk.isReady() ? disk.bytesAvailable() : -1;
}

// Here bytes is what the answer will still bring. The partial file already counts as used space,
// so it is not added.
bool TitleUpdateDownload::roomForDatabase(qint64 bytes)
{
    const qint64 free = freeTempBytes();
    const qint64 needed = bytes + freeSpaceMargin;
    if (free < 0 || free >= needed)
        return true;
    fail(tr("Na disku není dost místa pro stažení aktualizace titulu (je potřeba %1 bytů, volných je %2).")
             .arg(needed)
             .arg(free));
    return false;
}

bool TitleUpdateDownload::roomWhileWriting(qint64 bytes)
{
    // A database of no announced length is only bounded by the cap, far
    // more than a temporary folder may hold.
    uncheckedBytes += bytes;
    // The disk is queried again only after spaceCheckBytes have arrived since the last look, not
    // for each block.
    if (uncheckedBytes < spaceCheckBytes)
        return true;
    uncheckedBytes = 0;
    const qint64 free = freeTempBytes();
    // The current block is not written yet, so it is taken off the free space first.
    if (free < 0 || free - bytes >= freeSpaceMargin)
        return true;
    fail(fullDiskText());
    return false;
}

QString TitleUpdateDownload::fullDiskText() const
{
    return sentenceWithReason(tr("Aktualizaci titulu nelze stáhnout."), fullDiskReason());
}

// False means the caller must drop the current block: the part has failed or starts over, and the
// request is released. It has to run before anything is written, or an answer that begins at byte
// 0 would land behind the partial file.
bool TitleUpdateDownload::checkAnnouncedSize()
{
    const bool first = freshRequest;
    freshRequest = false;
    bool restart = false;
    // A resumed database request goes on only when the server continues at
    // the partial file's end; anything else starts the file over.
    if (first && (currentState & Database) && resumeOffset > 0
        && resumedAnswer(request->httpStatus(), request->contentRange(), resumeOffset) != ResumedAnswer::Continues)
        restart = true;
    const qint64 length = request->contentLength();
    if (first && !restart && (currentState & Database) && length >= 0 && !roomForDatabase(length))
        return false;
    if (!restart && length >= 0) {
        // A resumed answer announces only the rest: 600 bytes on top of 400 held make 1000, which
        // must equal the size remembered from before the pause.
        const qint64 size = length + resumeOffset;
        if (expectedSize == -1)
            expectedSize = size;
        if (size != expectedSize) {
            // A new total in the first answer of a database request, say 1200 instead of 1000,
            // means another file on the server, so the download starts over. A change in
            // mid-answer or in the information is an error.
            if (!first || !(currentState & Database)) {
                fail(tr("Velikost stahovaného souboru se změnila z %1 na %2 bytů.").arg(expectedSize).arg(size));
                return false;
            }
            restart = true;
        }
    }
    if (!restart)
        return true;
    // The whole database again from its first byte.
    releaseRequest();
    // startPart derives the offset from the file's size, so the emptied file leads to a request
    // without a range.
    tempFile->resize(0);
    tempFile->seek(0);
    expectedSize = -1;
    if (!(currentState & Paused))
        startPart();
    emit chng();
    return false;
}

// A positive n is a block of n bytes, 0 the end of the answer, a negative n an error.
void TitleUpdateDownload::slot_netObj(int n)
{
    // A released request lives until its deferred deletion; the sender check drops what it may
    // still send.
    if (!request || sender() != request || !inPart())
        return;
    const QString prefix = tr("Stahování souboru s aktualizací skončilo");
    if (n >= 0 && !checkAnnouncedSize())
        return;
    if (n > 0) {
        if (currentState & Database) {
            if (!roomWhileWriting(n))
                return;
            if (!writeAll(*tempFile, request->data(), n)) {
                fail(isFullDiskError(tempFile->errorString(), tempFile->fileName())
                         ? fullDiskText()
                         : tr("Chyba při zapisování stahovaných dat."));
                return;
            }
        } else {
            infoData.append(request->data(), n);
        }
        if (!request->start()) {
            fail(request->errorString(prefix));
            return;
        }
        emit chng();
    } else if (n < 0 && request->state() == NetObj::tooLargeState) {
        fail((currentState & Database) ? tr("Stahovaná databáze aktualizace je větší než %1 bytů.").arg(databaseCap)
                                       : tr("Stažené informace o titulu jsou příliš velké."));
    } else if (n < 0) {
        fail(request->errorString(prefix));
    } else {
        error.message.clear();
        endPart();
    }
}

void TitleUpdateDownload::endPart()
{
    releaseRequest();
    if (currentState & Database) {
        // The size is read next and the checksum is later taken through the file's name, so no
        // byte may remain in the write buffer.
        tempFile->flush();
        databaseSize = tempFile->size();
        // A broken transfer can look like a finished one; the comparison catches it whenever the
        // server announced a size.
        if (expectedSize != -1 && expectedSize != databaseSize) {
            fail(tr("Velikost stažené databáze (%1 bytů) se liší od velikost řečené serverem (%2 bytů).")
                     .arg(databaseSize)
                     .arg(expectedSize));
            return;
        }
        // The state changes before startPart, which chooses the path, the offset and the size cap
        // by it.
        currentState = Manifest;
        expectedSize = -1;
        startPart();
        // If startPart failed, it has already emitted chng with the new state.
        if (currentState == Manifest)
            emit chng();
        return;
    }
    const QByteArray data = infoData;
    infoData.clear();
    if (expectedSize != -1 && expectedSize != data.size()) {
        fail(tr("Velikost stažených informací o titulu (%1 bytů) se liší od velikost řečené serverem (%2 bytů).")
                 .arg(data.size())
                 .arg(expectedSize));
        return;
    }
    manifest = TitleFileList(data);
    if (!manifest.isValid()) {
        if (isHtmlPage(data))
            fail(tr("Místo informací o titulu se stáhl neznámý html soubor. Prosím prověřte konfiguraci "
                    "firewallu/proxy."),
                 data);
        else
            fail(tr("Stažené informace o titulu mají neznámý formát."));
        return;
    }
    if (QString::fromUtf8(manifest.name).toLower() != titlePath.toLower()) {
        fail(tr("Stažené informace patří jinému titulu."));
        return;
    }
    // The information vouches for the database: its exact size and checksum.
    TitleFileEntry database;
    database.size = manifest.size;
    database.md5 = manifest.md5;
    if (!titleListFileMatches(tempFile->fileName(), database)) {
        fail(tr("Stažená databáze neodpovídá kontrolnímu součtu z informací o titulu."));
        return;
    }
    currentState = Finished;
    emit chng();
}

// Message, page and state are set before chng goes out, because a directly connected listener
// reads them at once.
void TitleUpdateDownload::fail(const QString &text, const QByteArray &page)
{
    releaseRequest();
    error.message = text;
    error.page = page;
    currentState = Failed;
    infoData.clear();
    // A failed download is never taken nor resumed: what it wrote goes now,
    // not when its owner lets it go.
    dropTempFile(tempFile, true);
    emit chng();
}

void TitleUpdateDownload::releaseRequest()
{
    // This can run inside the request's own signal, where a plain delete would destroy the sender
    // while it is still emitting.
    if (request)
        request->deleteLater();
    request = nullptr;
}

bool TitleUpdateDownload::togglePause()
{
    if (!inPart())
        return false;
    // The toggle leaves the part's flag alone, so Database becomes Database with Paused and back,
    // and the resumed part is known.
    currentState ^= Paused;
    if (currentState & Paused) {
        delete request;
        request = nullptr;
        // The information is requested again from its first byte; old bytes left here would stand
        // in front of the new ones.
        infoData.clear();
    } else {
        // The database goes on from its partial file, the information anew.
        startPart();
    }
    emit chng();
    return true;
}

void TitleUpdateDownload::updateProgressBar(QProgressBar *bar) const
{
    double value = 0;
    qint64 shown = 0;
    if (currentState & Database) {
        const qint64 done = tempFile ? tempFile->size() : 0;
        // With a known size, 500 of 1000 bytes fill half of the database's share. With none
        // announced, the divisor is at least 25000000 and stays at least 1000000 ahead: 30000000
        // bytes fill 30/31, so the share never fills up.
        const double denominator = done < expectedSize ? double(expectedSize)
                                                        : double(std::max<qint64>(25000000, done + 1000000));
        value = double(done) * databaseShare / denominator;
        shown = done;
    } else {
        const qint64 done = infoData.size();
        // Without an announced size the information is estimated at 1/64 of the database. For a
        // database of 64000000 bytes that is 1000000; beyond 937500 received bytes the divisor
        // keeps 62500 ahead instead.
        const double denominator = done < expectedSize ? double(expectedSize)
                                                        : std::max(double(databaseSize) / 64.0,
                                                                   double(databaseSize) / 1024.0 + double(done));
        // The divisor is 0 only for an empty database with no information received yet.
        value = databaseShare + (denominator > 0 ? double(done) * infoShare / denominator : 0.0);
        shown = databaseSize + done;
    }
    const double rounded = std::round(value);
    bar->setValue(rounded > 2147483646.0 ? 2147483646 : int(rounded));
    bar->setFormat(tr("Stahování ") + sizeText(shown));
}

// Cancelling also discards a finished download whose file has not been taken. A second call does
// nothing and emits nothing.
void TitleUpdateDownload::cancel()
{
    if (currentState == Cancelled)
        return;
    currentState = Cancelled;
    delete request;
    request = nullptr;
    dropTempFile(tempFile, true);
    emit chng();
}

TitleUpdateDownloadPD::TitleUpdateDownloadPD(TitleUpdateDownload *download, QWidget *parent)
    : QDialog(parent), download(download)
{
    setObjectName(QStringLiteral("TitleUpdateDownloadPD"));
    setWindowTitle(tr("Stahování aktualizace titulu"));
    resize(300, 100);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setMaximum(2147483647);
    progressBar->setValue(0);
    layout->addWidget(progressBar);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    row->addWidget(cancel);
    layout->addLayout(row);
    // The button and the quit both end in the download's cancel, whose chng brings slot_refresh to
    // close the dialog.
    connect(download, &TitleUpdateDownload::chng, this, &TitleUpdateDownloadPD::slot_refresh);
    connect(cancel, &QPushButton::clicked, download, &TitleUpdateDownload::cancel);
    // The quit ends the download as "Zrušit" does.
    QuitDuringWait::whileShown(this, [this] {
        this->download->cancel();
        hide();
    });
}

void TitleUpdateDownloadPD::slot_refresh()
{
    const int state = download->state();
    // A paused download still carries its part's flag, so the dialog stays open during a pause.
    if (!(state & (TitleUpdateDownload::Database | TitleUpdateDownload::Manifest))) {
        close();
        return;
    }
    download->updateProgressBar(progressBar);
}

// Closing the window only hides it, which ends a running exec(); the download itself is not
// cancelled here.
void TitleUpdateDownloadPD::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

} // namespace vq

#include "moc_TitleUpdateDownload.cpp"
