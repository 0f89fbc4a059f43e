/*
 * Drives a title download through its phases, one item at a time: the title itself (currentItem
 * -1) or a workbook (its index in fileList.workbooks). doNext() picks the next phase from what is
 * left in fileList: a nonzero size means a database still to fetch, a non-empty files list means
 * side files still to fetch. A files phase queues its entries with the NetUtils service, waits in
 * someFileDownloaded() until the folder has none pending, then marks the item done and calls
 * doNext() again. Problems gather in errorList, which doNextFinish() joins into one message unless
 * the download is silent.
 */
#include "titles/TitleCatalogTitleDownload.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "net/NetUtils.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleMediaList.h"
#include "titledb/VarnelFile.h"
#include "titles/DownloadTitle2.h"
#include "titles/ShowDocIndex.h"
#include "titles/TitleInfo.h"
#include "titles/TitleMediaListFile.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/TitleSideFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace vq {

const QString adminHelpUrl = QStringLiteral("https://www.folvex.cz/windows-7-spousteni-aplikace-vzdy-jako-spravce");

namespace {

// Free functions have no tr() of their own, so the translation context is given by hand; changing
// that string would lose the translations stored under it.
QString filesText(const char *text)
{
    return QCoreApplication::translate("TitleCatalogTitleDownload", text);
}

// Used when createItemInHome is already on, so unlike the text below it does not suggest turning
// that setting on.
QString rightsTextForHome()
{
    return filesText("Nemáte dostatečná práva pro instalaci titulu.<br><a href=\"%1\">Spusťte aplikaci Folvex "
                     "jako správce a akci zopakujte.</a>")
        .arg(adminHelpUrl);
}

QString rightsTextForDocuments()
{
    return filesText("Nemáte dostatečná práva pro instalaci titulu.<br><a href=\"%1\">Spusťte aplikaci Folvex "
                     "jako správce</a> a akci zopakujte,<br>nebo v nastaveních zapněte tvorbu do domovské složky.")
        .arg(adminHelpUrl);
}

bool entryIsVideo(const TitleFileEntry &entry)
{
    return entry.kind == TitleFileKind::Video;
}

// The exercise folder ("swf/<folder>/...") of a lower-cased path and the
// rest after it; empty folder when the path lies in none.
QString exerciseFolderOf(const QString &lower, QString *rest)
{
    if (!lower.startsWith(QLatin1String("swf/")))
        return QString();
    const int slash = lower.indexOf(QLatin1Char('/'), 4);
    // Covers both a missing second slash (-1) and an empty folder name, as in "swf//a.js" (4).
    // rest is left untouched in these cases.
    if (slash <= 4)
        return QString();
    if (rest)
        *rest = lower.mid(slash + 1);
    // For "swf/ex1/js/a.js" the slash is at 7, so the folder is mid(4, 3) = "ex1" and rest is
    // "js/a.js".
    return lower.mid(4, slash - 4);
}

// The title part of a list (not its workbooks) becomes that of another.
void replaceTitlePart(TitleFileList &list, const TitleFileList &from)
{
    list.location = from.location;
    list.name = from.name;
    list.size = from.size;
    list.md5 = from.md5;
    list.files = from.files;
}

// Writes the download type chosen late into the installed title.
void insertDownloadType(const QString &path, bool baseOnly)
{
    if (path.isEmpty())
        return;
    const QString connection = QStringLiteral("qt_sql_just_downloaded");
    {
        // The inner block ends the life of db before removeDatabase() runs; Qt warns about a
        // connection still in use when a QSqlDatabase copy outlives it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (openDatabaseFile(db)) {
            // Comes before the insert, so that triggers or views in the file's own schema cannot
            // call SQL functions that are not marked innocuous.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            VarnelFile::insertPreference(QStringLiteral("downloadType"),
                                         baseOnly ? QStringLiteral("base") : QStringLiteral("full"), QString(), &db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

QString TitleCatalogTitleDownload::itemFolder() const
{
    // The trailing slash goes so that the service is given one spelling of the folder when files
    // are queued, resumed and counted.
    QString folder = item().titleFolder();
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Looks at the whole list afresh after each phase. Base files of items with no database to fetch
// come first, then the title's database, the title's other files, and last the workbooks in turn,
// each with its database before its files. Whoever calls this after a phase must have emptied the
// item or noted it in incompleteItems, otherwise the same phase starts again.
void TitleCatalogTitleDownload::doNext()
{
    currentItem = -1;
    mirrorOnly = false;
    if (fileList.size == 0 && fileList.hasBaseFiles() && filesWanted(-1)) {
        state = Files;
        startFilesPhase();
        return;
    }
    for (int i = 0; i < fileList.workbooks.size(); ++i) {
        const TitleFileList &workbook = fileList.workbooks.at(i);
        if (workbook.size == 0 && workbook.hasBaseFiles() && filesWanted(i)) {
            currentItem = i;
            state = Workbook | Files;
            startFilesPhase();
            return;
        }
    }
    if (fileList.size != 0) {
        state = Database;
        if (!tempFile) {
            // Without a file from the caller the engine makes its own.
            QString message;
            const QString target = finalPath();
            tempFile = target.isEmpty() ? nullptr
                                        : openTitleTempFile(message, target + QStringLiteral(".tmp"), false, nullptr);
        }
        startDatabaseDownload();
        return;
    }
    if (!fileList.files.isEmpty() && filesWanted(-1)) {
        state = Files;
        startFilesPhase();
        return;
    }
    for (int i = 0; i < fileList.workbooks.size(); ++i) {
        TitleFileList &workbook = fileList.workbooks[i];
        if (workbook.size != 0) {
            // prepareWorkbookFile() has already put the reason into errorList. Emptying the
            // workbook keeps later passes from trying it again, and the loop goes on with the next
            // one.
            if (!prepareWorkbookFile(i)) {
                workbook.size = 0;
                workbook.files.clear();
                continue;
            }
            currentItem = i;
            state = Workbook | Database;
            startDatabaseDownload();
            return;
        }
        if (!workbook.files.isEmpty() && filesWanted(i)) {
            currentItem = i;
            state = Workbook | Files;
            startFilesPhase();
            return;
        }
    }
    // Files that did not arrive leave the download failed, with its text on
    // the row and a way to try again.
    state = incompleteItems.isEmpty() ? 0 : (Failed | Files);
    stopTimer();
    // Queued, so that the message boxes open from the event loop and not inside the caller, which
    // may be in the middle of a loop over downloads, as in stopFilesOfFolder(). Qt drops the call
    // if this object is deleted first.
    QMetaObject::invokeMethod(this, "doNextFinish", Qt::QueuedConnection);
}

// An incomplete item keeps its missing files in its list. Without this test doNext() would find
// them there and start the same files phase again without end.
bool TitleCatalogTitleDownload::filesWanted(int index) const
{
    return !incompleteItems.contains(index);
}

bool TitleCatalogTitleDownload::prepareWorkbookFile(int index)
{
    // finalPath() answers for currentItem, so the index is switched for that one call and put back
    // before any return.
    const int saved = currentItem;
    currentItem = index;
    const QString target = finalPath();
    currentItem = saved;
    const TitleFileList &workbook = fileList.workbooks.at(index);
    if (target.isEmpty()) {
        errorList.append(filesText("Pracovní sešit %1 má neplatný název.")
                             .arg(QString::fromUtf8(workbook.name)));
        return false;
    }
    // exists() follows links and is false for a dangling one, hence the second test. A workbook
    // already in place is reported and not overwritten.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        errorList.append(filesText("Pracovní sešit %1 už existuje.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    const QString tempPath = target + QStringLiteral(".tmp");
    // A file still open under this very name is emptied and used again. If that fails, the code
    // below drops it and opens a new one.
    if (tempFile && tempFile->isOpen() && tempFile->fileName() == tempPath) {
        if (tempFile->resize(0) && tempFile->seek(0))
            return true;
    }
    discardTempFile();
    makePath(QFileInfo(tempPath).absolutePath());
    auto *file = new QFile(tempPath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete file;
        errorList.append(prefs.flag(PrefFlag::createItemInHome) ? rightsTextForHome() : rightsTextForDocuments());
        return false;
    }
    tempFile = file;
    partFolderOfCaller = false;
    return true;
}

// Settles which files to fetch once the item's database is there, then starts them. Takes over
// media, which may be null, and deletes it after startFileDownloads() has read it.
void TitleCatalogTitleDownload::chooseFiles(TitleMediaList *media, const QString &updatedOn)
{
    TitleFileList &current = item();
    if (current.location != TitleFileList::Documents && current.location != TitleFileList::Unset
        && (sizeFromServer || !current.files.isEmpty())) {
        // The same version in the application's documents folder already
        // holds the files: none are fetched into the home copy.
        QString name, description, published, otherUpdated, assoc;
        const QString other = resolveInside(TitleFileList::baseFolderFor(TitleFileList::Documents),
                                            QString::fromUtf8(current.name));
        if (!other.isEmpty() && readTitleInfo(name, description, published, otherUpdated, assoc, other) == 0
            && otherUpdated == updatedOn) {
            sizeFromServer = false;
            current.files.clear();
        }
    }
    if (sizeFromServer) {
        // The choice of parts was put off until the database arrived.
        state |= Paused;
        // The dialog runs its own event loop, so Paused is set and the timer stopped for as long
        // as it is open; both are undone below.
        sizeFromServer = false;
        stopTimer();
        refreshProgress();
        DownloadTitle2 dialog(QString::fromUtf8(current.name), true);
        // Three outcomes: an accepted dialog gives its list and has the download type written into
        // the database; a cancelled one with a valid list gives that list cut down by
        // removeKindsBelow(); failing that, the defaults come from media, if there is one.
        if (prompts::runOnDialogStack(&dialog) == QDialog::Accepted) {
            replaceTitlePart(current, dialog.fileList);
            insertDownloadType(finalPath(), dialog.isBaseOnly());
        } else if (dialog.fileList.isValid()) {
            TitleFileList chosen = dialog.fileList;
            chosen.workbooks.clear();
            chosen.removeKindsBelow(int(TitleFileKind::Base));
            // replaceTitlePart() copies the location too, so the current one is put in first to
            // survive the copy.
            chosen.location = current.location;
            replaceTitlePart(current, chosen);
        } else if (media) {
            current.setDefaultBaseFiles(*media);
        }
        // replaceTitlePart() may have overwritten size. It must be nonzero for a title whose
        // database has arrived, because someFileDownloaded() announces the title only then.
        current.size = bytesDone;
        state &= ~Paused;
        restartTimer();
    }
    // Changes only the phase bits, so Workbook stays set. This has to come before
    // startFileDownloads(), which calls someFileDownloaded() directly when nothing is pending, and
    // that returns at once unless Files is set.
    state = (state & ~Database) | Files;
    startFileDownloads(media);
    rebasePending = true;
    delete media;
    refreshProgress();
}

// Starts a files phase with no database fetched just before it, so the byte counts begin at zero.
// The null media list makes startFileDownloads() read one from the item's file on disk.
void TitleCatalogTitleDownload::startFilesPhase()
{
    bytesDone = 0;
    rateBaseBytes = 0;
    startFileDownloads(nullptr);
    rateBaseTime = filesStartTime;
    restartTimer();
}

void TitleCatalogTitleDownload::startFileDownloads(TitleMediaList *media)
{
    // Entries are taken out of this copy as they are queued; the item's own list stays whole until
    // someFileDownloaded() replaces it.
    TitleFileList copy = item();
    queuedFiles.clear();
    refusedFiles.clear();
    const QByteArray name = copy.name;
    const int slash = name.lastIndexOf('/');
    const QString folder = itemFolder();
    // A name without a folder part gives the files no place to go. Both lists are empty by now, so
    // nothing is reported missing, and with no files pending the item is closed.
    if (slash < 1 || folder.isEmpty()) {
        pendingFiles = 0;
        someFileDownloaded();
        return;
    }
    const QString relativeFolder = QString::fromUtf8(name.left(slash));
    if (media) {
        copy.keepUsedFiles(*media);
        copy.unpackBuiltInFiles(*media);
    } else if (TitleMediaList *installed = loadTitleMediaList(finalPath(), QStringLiteral("qt_sql_dt2grf"))) {
        copy.unpackBuiltInFiles(*installed);
        delete installed;
    }

    // Marks a folder -1 if it holds swfplay.html and 1 if not, whatever the order of entries:
    // "swf/a/x.js" sets a to 1, "swf/a/swfplay.html" turns it to -1, and a later "swf/a/y.js"
    // leaves it there.
    QHash<QString, int> exerciseMarks;
    for (const TitleFileEntry &entry : qAsConst(copy.files)) {
        QString rest;
        const QString exercise = exerciseFolderOf(QString::fromUtf8(entry.path).toLower(), &rest);
        if (exercise.isEmpty())
            continue;
        if (rest == QLatin1String("swfplay.html"))
            exerciseMarks[exercise] = -1;
        else if (!exerciseMarks.contains(exercise))
            exerciseMarks[exercise] = 1;
    }

    NetUtils *service = fileService();
    // Asked for by the user: files that failed before in this folder are
    // tried again.
    service->forgetFailedFiles(folder);
    service->resumeFolderDownloads(folder);
    filesStartTime = QDateTime::currentMSecsSinceEpoch();

    // Says whether an entry belongs to a pass. With a page in folder a and none in b, "swf/a/x.js"
    // goes at -1, "swf/a/swfplay.html" at -2 after the parts it stands beside, "cover.png" at -3,
    // "swf/b/y.js" at -4, "img/p.png" at -5, and videos in subfolders at -6.
    auto takes = [&](int priority, const TitleFileEntry &entry) {
        const QString path = QString::fromUtf8(entry.path);
        QString rest;
        const QString exercise = exerciseFolderOf(path.toLower(), &rest);
        const int mark = exerciseMarks.value(exercise, 0);
        switch (priority) {
        case -1:
            return !entryIsVideo(entry) && mark == -1 && rest != QLatin1String("swfplay.html");
        case -2:
            return !entryIsVideo(entry) && mark == -1;
        case -3:
            return !path.contains(QLatin1Char('/'));
        case -4:
            return !entryIsVideo(entry) && !exercise.isEmpty();
        case -5:
            return !entryIsVideo(entry) && path.contains(QLatin1Char('/'));
        default:
            return true;
        }
    };
    // Ends at -6 at the latest, since the default case takes whatever is left.
    for (int priority = -1; !copy.files.isEmpty(); --priority) {
        // Runs backwards so that removeAt() does not shift entries still to be visited. Within a
        // pass the files are therefore queued in reverse order of the list.
        for (int i = copy.files.size() - 1; i >= 0; --i) {
            // A copy and not a reference, because the entry is removed from the list before it is
            // used.
            const TitleFileEntry entry = copy.files.at(i);
            if (!takes(priority, entry))
                continue;
            copy.files.removeAt(i);
            const QString path = QString::fromUtf8(entry.path);
            // A manifest names files inside the title folder only, and
            // never a database or what the program keeps beside one: those
            // would replace a workbook or roll a title back at its next open.
            if (resolveInside(folder, path).isEmpty() || isTitleOrWorkbookFile(path) || isTitleSideFile(path)) {
                // Such an entry goes into neither queuedFiles nor refusedFiles, so it is named in
                // the closing message but does not make the item incomplete.
                errorList.append(filesText("Soubor %1 titulu má neplatný název.").arg(path));
                continue;
            }
            // A plain local file that is no user's insert is the publisher's
            // copy: the server's, once it has come whole and passed its
            // checksum, takes its name in one rename. Until then it stays.
            const bool replaces =
                entry.replacesLocal || (!entry.md5.isEmpty() && !isUserItemFolderPath(path));
            // The first argument must be built just as in filesNotArrived(), which asks
            // failedBefore() with the same string. A refused entry is not yet a failure: it counts
            // as missing only if its file is not there at the end.
            if (service->startFileDownload(relativeFolder + QLatin1Char('/') + path, folder, false, path, replaces,
                                           priority, nullptr, nullptr, 0, entry.size, this,
                                           SLOT(refreshProgress()), entry.md5))
                queuedFiles.append(entry);
            else
                refusedFiles.append(entry);
        }
    }

    // bytesDone still holds the database's bytes when the files follow it: 2000 done and 500
    // remaining give a total of 2500.
    totalBytes = bytesDone + service->remainingBytes(folder);
    pendingFiles = service->pendingDownloadCount(folder, false);
    if (pendingFiles != 0)
        connect(service, &NetUtils::downloadOfSomeFileMayBeFinished, this,
                &TitleCatalogTitleDownload::someFileDownloaded,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    else
        someFileDownloaded();
}

void TitleCatalogTitleDownload::someFileDownloaded()
{
    // The signal is delivered through the queue and may arrive when the phase is already over.
    if (!(state & Files))
        return;
    const QString folder = itemFolder();
    const int count = folder.isEmpty() ? 0 : fileService()->pendingDownloadCount(folder, true);
    if (count != 0) {
        if (count != pendingFiles) {
            pendingFiles = count;
            refreshProgress();
        }
        return;
    }
    // What failed on the way, the copies dropped for their checksum among
    // them: those leave the download not complete, and the local files as
    // they were.
    const QList<TitleFileEntry> missing = filesNotArrived();
    checkFetchedFiles();
    // Cleared only now, because filesNotArrived() and checkFetchedFiles() both read these lists.
    queuedFiles.clear();
    refusedFiles.clear();
    TitleFileList &current = item();
    // A nonzero size here means that the title's database came in this download; a phase that only
    // fetched files announces nothing.
    if (currentItem < 0 && current.size != 0) {
        const QByteArray name = current.name;
        titleAnnounced =
            ShowDocIndex::addFoundTitle(QString::fromUtf8(name.left(name.lastIndexOf('/'))), false) == 0;
    }
    // Tells doNext() that this item has no database to fetch. The missing files stay listed, and
    // noteIncomplete() must record the item before doNext() looks at them.
    current.size = 0;
    current.files = missing;
    if (!missing.isEmpty())
        noteIncomplete(missing);
    doNext();
}

// Works on the current item and both lists, so it has to run before currentItem moves on or the
// lists are cleared.
QList<TitleFileEntry> TitleCatalogTitleDownload::filesNotArrived() const
{
    QList<TitleFileEntry> missing;
    const QString folder = item().titleFolder();
    const QByteArray name = item().name;
    const QString relativeFolder = QString::fromUtf8(name.left(name.lastIndexOf('/')));
    const NetUtils *service = fileService();
    for (const QList<TitleFileEntry> *list : {&queuedFiles, &refusedFiles}) {
        for (const TitleFileEntry &entry : *list) {
            const QString relative = QString::fromUtf8(entry.path);
            const QString path = folder.isEmpty() ? QString() : resolveInside(folder, relative);
            // A local file that the failed download left in place is no
            // sign that the server's copy came.
            if (path.isEmpty() || !QFileInfo(path).isFile()
                || service->failedBefore(relativeFolder + QLatin1Char('/') + relative, path))
                missing.append(entry);
        }
    }
    return missing;
}

void TitleCatalogTitleDownload::noteIncomplete(const QList<TitleFileEntry> &missing)
{
    incompleteItems.append(currentItem);
    QStringList names;
    for (const TitleFileEntry &entry : missing) {
        // Seven missing files give five names and "a další"; exactly five are listed without it.
        if (names.size() == 5) {
            names.append(filesText("a další"));
            break;
        }
        names.append(QString::fromUtf8(entry.path));
    }
    const QString text =
        currentItem < 0
            ? filesText("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: %1. Stahování zkuste znovu.")
                  .arg(names.join(QStringLiteral(", ")))
            : filesText("Stahování pracovního sešitu %1 nebylo dokončeno, nepodařilo se stáhnout: %2. Stahování "
                        "zkuste znovu.")
                  .arg(itemName(), names.join(QStringLiteral(", ")));
    // The title's own text is the row's status line; every text comes in
    // the closing message.
    if (errorText.isEmpty() || currentItem < 0)
        errorText = text;
    errorList.append(text);
}

void TitleCatalogTitleDownload::checkFetchedFiles()
{
    // The service checked each copy against its manifest line before it
    // went into place; here the ones it dropped are named.
    const QString folder = item().titleFolder();
    if (folder.isEmpty())
        return;
    const NetUtils *service = fileService();
    for (const TitleFileEntry &entry : qAsConst(queuedFiles)) {
        // Entries without a checksum get an empty path here and are passed over.
        const QString path = entry.md5.isEmpty() ? QString() : resolveInside(folder, QString::fromUtf8(entry.path));
        if (!path.isEmpty() && service->failedItsCheck(path))
            errorList.append(filesText("Stažený soubor %1 neodpovídá kontrolnímu součtu a nebyl uložen.")
                                 .arg(QDir::toNativeSeparators(path)));
    }
}

// Gives up the current item, its files included, and goes on with the rest, so workbooks are still
// tried after the title has failed. errorText is added only when a database was still due.
void TitleCatalogTitleDownload::itemFailed()
{
    TitleFileList &current = item();
    if (current.size != 0)
        errorList.append(errorText);
    current.size = 0;
    current.files.clear();
    doNext();
}

void TitleCatalogTitleDownload::doNextFinish()
{
    // The rows are brought up to date even for a silent download; only the messages are left out.
    updateRows();
    if (silent)
        return;
    const QString message = errorList.join(QStringLiteral("\n\n"));
    QWidget *parent = prompts::dialogParent();
    // The title arrived but the library is not live, so the user is told where to open it. Any
    // errors join the same box, which then becomes a warning.
    if (titleAnnounced && !ShowDocIndex::libraryLive()) {
        QString text = filesText("Titul byl stažen. Pro otevření zvolte Soubor > Moje tituly.");
        if (!message.isEmpty()) {
            text += QStringLiteral("\n\n") + message;
            prompts::warning(parent, filesText("Titul stažen"), text, QMessageBox::Ok);
        } else {
            prompts::information(parent, filesText("Titul stažen"), text, QMessageBox::Ok);
        }
        return;
    }
    if (message.isEmpty())
        return;
    if (!incompleteItems.isEmpty())
        prompts::critical(parent, filesText("Stahování nebylo dokončeno"), message, QMessageBox::Ok);
    else
        prompts::critical(parent,
                          errorList.size() == 1 ? filesText("Chyba stahování pracovního sešitu")
                                                : filesText("Chyba stahování pracovních sešitů"),
                          message, QMessageBox::Ok);
}

// Returns an open, empty file that the caller owns, or null. Null with a text in message means
// there is something to show; null with an empty message means the user has already been asked
// about the home folder, and a Yes has switched the setting on.
QFile *openTitleTempFile(QString &message, const QString &path, bool mayAsk, QWidget *parent)
{
    makePath(QFileInfo(path).absolutePath());
    // Clears away an old file or link, dangling ones included, because open() follows a link and
    // would truncate its target.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        removeFile(path);
    auto *file = new QFile(path);
    if (file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file->resize(0);
        return file;
    }
    delete file;
    if (prefs.flag(PrefFlag::createItemInHome)) {
        message = rightsTextForHome();
    } else if (!mayAsk || prefs.iniOnlyFlags.test(PrefFlag::createItemInHome)) {
        message = rightsTextForDocuments();
    } else {
        message.clear();
        if (prompts::question(parent, filesText("Tvorba do domovské složky"),
                              filesText("Nemáte dostatečná práva pro instalaci titulu.\n\nZapnout tvorbu do "
                                        "domovské složky?"),
                              QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            prefs.setFlag(PrefFlag::createItemInHome, true);
    }
    return nullptr;
}

} // namespace vq
