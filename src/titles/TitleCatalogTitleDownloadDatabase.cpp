/*
 * Fetches the current item's database into the temporary file, checks it and moves it into place.
 * startDatabaseDownload() sends the request, and slot_netObj() writes each chunk, asks for the
 * next and calls finishDatabase() at the end. A pause or a switch to the mirror leaves the partial
 * file, whose length is the starting point of the next request. Failures set errorText first and
 * then go through databaseFailed(), which discards the file. A checked database is renamed, and
 * chooseFiles() takes over with its media inventory.
 */
#include "titles/TitleCatalogTitleDownload.h"

#include "net/DocumentServers.h"
#include "net/http/NetObjAlter.h"
#include "net/http/ResumedAnswer.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleMediaList.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleInfo.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/HtmlPage.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

namespace vq {

namespace {

// checkDatabase() and verifyDatabase() use this connection name in turn, so each must remove the
// connection before the other adds it.
const char *const justDownloadedConnection = "qt_sql_just_downloaded";

// Bytes read to tell an HTML page from a database.
const qint64 htmlSniffBytes = 65536;

QString databaseText(const char *text)
{
    return QCoreApplication::translate("TitleCatalogTitleDownload", text);
}

// True when the file's MD5 is the checksum as the manifest writes it.
bool fileMd5Is(const QString &path, const QByteArray &md5)
{
    // The file is hashed as a stream, not loaded whole. toHex() writes lower case, hence the
    // lowering of the manifest's text: "AB12" matches "ab12".
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return false;
    return hash.result().toHex() == md5.toLower();
}

bool startsWithHtmlPage(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isHtmlPage(file.read(htmlSniffBytes));
}

// The reasons of a failed check, for a title and for a workbook (%1 its
// folder), in the order of TitleCatalogTitleDownload::DatabaseCheck.
struct DatabaseCheckText {
    const char *title;
    const char *workbook;
};
// Only marks the texts for the translation tools; they are translated when used, in the language
// then installed.
#define VQ_CHECK_TEXT(text) QT_TRANSLATE_NOOP("TitleCatalogTitleDownload", text)
const DatabaseCheckText databaseCheckTexts[] = {
    {"", ""},
    {VQ_CHECK_TEXT("Místo databáze titulu se načetla html stránka. Prosím prověřte konfiguraci firewallu/proxy."),
     VQ_CHECK_TEXT("Místo databáze pracovního sešitu %1 se načetla html stránka. Prosím prověřte konfiguraci "
                   "firewallu/proxy.")},
    {VQ_CHECK_TEXT("Stažená databáze nemá očekávanou velikost."),
     VQ_CHECK_TEXT("Stažená databáze pracovního sešitu %1 nemá očekávanou velikost.")},
    {VQ_CHECK_TEXT("Stažená databáze neodpovídá kontrolnímu součtu."),
     VQ_CHECK_TEXT("Stažená databáze pracovního sešitu %1 neodpovídá kontrolnímu součtu.")},
    {VQ_CHECK_TEXT("Staženou databázi se nepodařilo otevřít."),
     VQ_CHECK_TEXT("Staženou databázi pracovního sešitu %1 se nepodařilo otevřít.")},
    {VQ_CHECK_TEXT("Stažená databáze je poškozená."),
     VQ_CHECK_TEXT("Stažená databáze pracovního sešitu %1 je poškozená.")},
    {VQ_CHECK_TEXT("Ze stažené databáze nelze načíst položky."),
     VQ_CHECK_TEXT("Ze stažené databáze pracovního sešitu %1 nelze načíst položky.")},
};
#undef VQ_CHECK_TEXT
// This guards the number of pairs, not their order: a new DatabaseCheck value needs its pair at
// the same position.
static_assert(sizeof(databaseCheckTexts) / sizeof(databaseCheckTexts[0])
                  == TitleCatalogTitleDownload::DatabaseItemsUnreadable + 1,
              "one text pair for every result of the database check");

// The database's name as the list stores it, up to a NUL byte.
QByteArray databaseName(const TitleFileList &list)
{
    const int nul = list.name.indexOf('\0');
    return nul < 0 ? list.name : list.name.left(nul);
}

} // namespace

QString TitleCatalogTitleDownload::itemText(const char *titleText, const char *workbookText) const
{
    // Only the workbook text has a %1 to fill.
    if (state & Workbook)
        return databaseText(workbookText).arg(itemName());
    return databaseText(titleText);
}

QString TitleCatalogTitleDownload::databaseCheckText(DatabaseCheck check)
{
    if (check == DatabaseFine)
        return QString();
    // A static call knows no current item, so the wording for a title is used; itemCheckText()
    // chooses between the two.
    return databaseText(databaseCheckTexts[check].title);
}

QString TitleCatalogTitleDownload::itemCheckText(DatabaseCheck check) const
{
    if (check == DatabaseFine)
        return QString();
    return itemText(databaseCheckTexts[check].title, databaseCheckTexts[check].workbook);
}

QString TitleCatalogTitleDownload::finalPath() const
{
    // Exactly a folder name, "/" and a file name: nothing else of a manifest
    // may name where a database is written.
    const QStringList parts = QString::fromUtf8(databaseName(item())).split(QLatin1Char('/'));
    // "abc/title.db" passes the count with two parts, while "title.db" and "a/b/c.db" do not. The
    // empty result stops the download before it starts and also stops the rename.
    if (parts.size() != 2 || !isPlainFileName(parts.at(0)) || !isPlainFileName(parts.at(1)))
        return QString();
    return resolveInside(item().baseFolder(), parts.join(QLatin1Char('/')));
}

// Starts or resumes the fetch; the temporary file's length alone decides which.
void TitleCatalogTitleDownload::startDatabaseDownload()
{
    const QByteArray name = databaseName(item());
    if (!sizeFromServer)
        totalBytes = item().totalSize();
    // What is on the disk already was not fetched in this run, so it is the base of the rate as
    // well as the start of the range.
    rateBaseBytes = tempFile ? tempFile->size() : 0;
    QStringList urls = finalPath().isEmpty() ? QStringList() : DocumentServers::fileUrls(QString::fromUtf8(name));
    // The first address is the one that broke off; it is dropped only if another remains.
    if (mirrorOnly && urls.size() > 1)
        urls.removeFirst();
    QList<QNetworkRequest> requests;
    for (const QString &url : qAsConst(urls)) {
        QNetworkRequest request{QUrl(url)};
        // With 4096 bytes in the file the header reads "bytes=4096-", everything from the byte
        // after the last one held. An empty file sends no range.
        if (rateBaseBytes > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(rateBaseBytes) + '-');
        requests.append(request);
    }
    rateBaseTime = QDateTime::currentMSecsSinceEpoch();
    requestStart = rateBaseBytes;
    firstChunkPending = true;
    QString error;
    request = (tempFile && !requests.isEmpty()) ? NetObjAlter::create(error, requests) : nullptr;
    if (request) {
        connect(request, &NetObjAlter::notif, this, &TitleCatalogTitleDownload::slot_netObj);
        restartTimer();
        return;
    }
    // Without a valid path or an open file no request was created, so the text is supplied here.
    if (requests.isEmpty() || !tempFile)
        error = databaseText("Interní chyba - neplatná data.");
    errorText = (state & Workbook) ? databaseText("Pracovní sešit %1: ").arg(itemName()) + error : error;
    databaseFailed();
}

// Ends the database phase of the current item; errorText must be set before. A failed workbook is
// handed to itemFailed(), whereas a failed title ends the whole download.
void TitleCatalogTitleDownload::databaseFailed()
{
    stopTimer();
    // deleteLater() because this can run inside a slot called by that very request.
    if (request)
        request->deleteLater();
    request = nullptr;
    discardTempFile();
    if (state & Workbook) {
        itemFailed();
        return;
    }
    // Assigned, not added, so Paused and all other bits are gone.
    state = Failed | Database;
    if (constructing)
        QMetaObject::invokeMethod(this, "updateRows", Qt::QueuedConnection);
    else
        updateRows();
}

// Decides, before any byte is written, where the first chunk goes. False means that the file could
// not be positioned or emptied; after true the caller must still see whether request was replaced.
bool TitleCatalogTitleDownload::takeFirstChunk()
{
    firstChunkPending = false;
    // Without a range the answer starts at byte 0, where the empty file stands.
    if (requestStart <= 0)
        return true;
    switch (resumedAnswer(request->httpStatus(), request->contentRange(), requestStart)) {
    case ResumedAnswer::Continues:
        return tempFile->seek(tempFile->size());
    case ResumedAnswer::WholeFile:
        // The server sent the whole file: the partial one starts over.
        return tempFile->resize(0) && tempFile->seek(0);
    case ResumedAnswer::Unusable:
        break;
    }
    // Another part than asked for is never appended: the file starts over and
    // the whole database is asked for again.
    request->deleteLater();
    request = nullptr;
    if (!tempFile->resize(0) || !tempFile->seek(0))
        return false;
    // The file is empty now, so this request carries no range and the next first chunk returns
    // early: the restart cannot repeat itself endlessly.
    startDatabaseDownload();
    return true;
}

void TitleCatalogTitleDownload::slot_netObj(int n)
{
    // A request given to deleteLater() may still signal; comparing the sender keeps its data out
    // of the file that now belongs to its successor.
    if (!request || sender() != request || !(state & Database) || (state & (Paused | Failed)))
        return;
    const QString failedHead = itemText("Stahování skončilo", "Stahování pracovního sešitu %1 skončilo");
    // A negative n is a failure, a positive one the number of bytes waiting in data(), and 0 the
    // end of the database.
    if (n < 0) {
        // The documents server broke off after data had arrived: the mirror
        // goes on from the partial file's end, never writing a byte twice.
        const QStringList urls = DocumentServers::fileUrls(QString::fromUtf8(databaseName(item())));
        // The switch needs data from this very request and an address other than the last. With
        // mirrorOnly set, the next break is reported as an error.
        if (!mirrorOnly && urls.size() > 1 && tempFile && tempFile->size() > requestStart
            && QUrl(request->url()) != QUrl(urls.last())) {
            mirrorOnly = true;
            request->deleteLater();
            request = nullptr;
            startDatabaseDownload();
            return;
        }
        errorText = request->errorString(failedHead);
        databaseFailed();
        return;
    }
    if (sizeFromServer) {
        const qint64 length = request->contentLength();
        if (length > 0 && length != totalBytes)
            totalBytes = length;
    }
    if (firstChunkPending) {
        // Kept only for the comparison below. After a restart this chunk belongs to the dropped
        // request and must not be written.
        NetObjAlter *asked = request;
        if (!takeFirstChunk()) {
            errorText = itemText("Stahování skončilo chybou při zapisování dat.",
                                 "Stahování pracovního sešitu %1 skončilo chybou při zapisování dat.");
            databaseFailed();
            return;
        }
        if (request != asked)
            return;   // asked again without "Range"
    }
    if (n > 0) {
        // Flushed at once: what lies on the disk is what a resumption asks after.
        if (!writeAll(*tempFile, request->data(), n) || !tempFile->flush()) {
            errorText = itemText("Stahování skončilo chybou při zapisování dat.",
                                 "Stahování pracovního sešitu %1 skončilo chybou při zapisování dat.");
            databaseFailed();
            return;
        }
        // The next chunk is asked for only after this one is written, as the request's data may
        // change from here on.
        if (!request->start()) {
            errorText = request->errorString(failedHead);
            databaseFailed();
            return;
        }
        refreshProgress();
        return;
    }
    finishDatabase();
}

TitleCatalogTitleDownload::DatabaseCheck TitleCatalogTitleDownload::checkDatabase(const QString &path,
                                                                                  const QByteArray &md5, qint64 size,
                                                                                  QString *updatedOn,
                                                                                  TitleMediaList **media)
{
    // Looked at first, since a web page would also fail the later checks but with a reason that
    // does not help the user.
    if (startsWithHtmlPage(path))
        return DatabaseIsWebPage;
    // The manifest's own line of the database gives its exact size and
    // checksum: a file that differs is not the title's, however well it opens.
    if (!md5.isEmpty()) {
        // The size costs no reading, so it is compared before the whole file is hashed.
        if (QFileInfo(path).size() != size)
            return DatabaseWrongSize;
        if (!fileMd5Is(path, md5))
            return DatabaseWrongChecksum;
    }
    DatabaseCheck result = DatabaseFine;
    {
        // The inner block destroys db and its query before removeDatabase(), which must not be
        // called while the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(justDownloadedConnection));
        db.setDatabaseName(path);
        if (!openDatabaseFile(db)) {
            result = DatabaseUnreadable;
        } else {
            QSqlQuery query(db);
            // A downloaded file is foreign input: its schema runs no function
            // of ours, and it must be whole before anything reads it.
            const bool intact = query.exec(QStringLiteral("PRAGMA trusted_schema=OFF;"))
                                && query.exec(QStringLiteral("PRAGMA quick_check;")) && query.next()
                                && query.value(0).toString() == QLatin1String("ok");
            // Releases the check's statement before the connection reads on.
            query.finish();
            QString name, description, published, updated, assoc;
            if (!intact) {
                result = DatabaseUnreadable;
            } else if (!readDocumentsRow(name, description, published, updated, assoc, db)) {
                result = DatabaseDamaged;
            } else {
                bool ok = false;
                // The constructor reports through ok, so a list that could not be read is deleted
                // here. *media is written only on success; on every other path the caller's
                // pointer stays as it was.
                auto *list = new TitleMediaList(&ok, &db, TitleMediaList::ExcludeHome, QString());
                if (!ok) {
                    delete list;
                    result = DatabaseItemsUnreadable;
                } else {
                    if (updatedOn)
                        *updatedOn = updated;
                    if (media)
                        *media = list;
                    else
                        delete list;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(justDownloadedConnection));
    return result;
}

QString TitleCatalogTitleDownload::verifyDatabase(const QString &path, TitleMediaList **media, QString *updatedOn)
{
    const TitleFileList &list = item();
    const DatabaseCheck check = checkDatabase(path, list.md5, list.size, updatedOn, media);
    if (check != DatabaseFine)
        return itemCheckText(check);
    // The state is compared whole, so this is for the title alone. Writing the preference changes
    // the file's bytes, so it must follow the size and checksum comparison; checking the same file
    // again afterwards could fail.
    if (state == Database && !sizeFromServer && !downloadTypeOpen) {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(justDownloadedConnection));
            db.setDatabaseName(path);
            if (openDatabaseFile(db)) {
                QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
                VarnelFile::insertPreference(QStringLiteral("downloadType"),
                                             baseOnly ? QStringLiteral("base") : QStringLiteral("full"), QString(),
                                             &db);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QLatin1String(justDownloadedConnection));
    }
    return QString();
}

// The order matters: the length is taken while the file is open, the file is closed before SQLite
// opens it and before it is renamed, and the request goes only after that.
void TitleCatalogTitleDownload::finishDatabase()
{
    errorText.clear();
    const QString path = tempFile->fileName();
    // updateProgressBar() falls back on this value once tempFile is null.
    bytesDone = tempFile->size();
    tempFile->close();
    TitleMediaList *media = nullptr;
    QString updatedOn;
    errorText = verifyDatabase(path, &media, &updatedOn);
    const QString target = finalPath();
    if (errorText.isEmpty()) {
        // QFile::rename never replaces a file; an existing one is left as is.
        if (target.isEmpty() || isPathTaken(target)
            || !QFile::rename(path, target))
            errorText = itemText("Staženou databázi se nepodařilo přejmenovat.",
                                 "Staženou databázi pracovního sešitu %1 se nepodařilo přejmenovat.");
    }
    request->deleteLater();
    request = nullptr;
    if (!errorText.isEmpty()) {
        // The check may have passed and only the rename failed, in which case the inventory is
        // still owned here. After a failed check it is null and the delete does nothing.
        delete media;
        databaseFailed();
        return;
    }
    // The file now bears its final name, so only the object is deleted; discardTempFile() is for a
    // part that is to go.
    delete tempFile;
    tempFile = nullptr;
    if (keepOnlyTitleFile)
        clearFolderExcept(QFileInfo(target).absolutePath(), QFileInfo(target).fileName());
    // The inventory is handed on and not touched here again.
    chooseFiles(media, updatedOn);
}

void TitleCatalogTitleDownload::keepForNextTry()
{
    // Toggling would resume a paused download, so only a running one is toggled.
    if ((state & (Database | Files)) && !(state & (Paused | Failed)))
        togglePause();
    if (!tempFile || !(state & Database) || (state & Failed))
        return;
    // Closed, not removed: its bytes are asked for no more ("Range").
    tempFile->close();
    delete tempFile;
    // With no file object left, the destructor's discardTempFile() returns at once and the partial
    // file survives.
    tempFile = nullptr;
}

void TitleCatalogTitleDownload::discardTempFile()
{
    if (!tempFile)
        return;
    // The name is read first because the folder is still needed after the object is deleted.
    const QString path = tempFile->fileName();
    tempFile->close();
    forceRemove(*tempFile);
    delete tempFile;
    tempFile = nullptr;
    // rmdir() removes only an empty folder, so one that holds anything else stays.
    if (!partFolderOfCaller)
        QDir().rmdir(QFileInfo(path).absolutePath());
    // The caller's claim covers one folder; parts discarded later, such as a workbook's, have
    // theirs removed when empty.
    partFolderOfCaller = false;
}

} // namespace vq
