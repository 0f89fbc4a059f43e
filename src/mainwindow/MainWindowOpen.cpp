// Opening a title: the requests that lead to it (File > Open, the queued
// requests of start-up and of link items), the checks on the file, the
// per-user home copy, the repair of a damaged title and the hand-over to the
// loader (MainWindowLoad.cpp).
#include "MainWindow.h"

#include "AfterFirstPaint.h"
#include "InputTurns.h"
#include "OpenedTitleRefresh.h"
#include "tools/QuickPanel.h"

#include "app/PrefStore.h"
#include "items/LinkItem.h"
#include "player/NavigPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/HandOverDriver.h"
#include "titledb/TitleUseLock.h"
#include "titledb/SchemaSnapshot.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleOpenCheck.h"
#include "titledb/VarnelFile.h"
#include "titles/ModalTitleDownload.h"
#include "util/FileNames.h"
#include "titles/TitleInfo.h"
#include "util/FileFacts.h"
#include "util/FileIdentity.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <functional>

namespace vq {

namespace {

const char openCheckConnection[] = "vq_open_check";
// The wait of the check's connection when SQLite finds the file locked: the
// SQLite driver's own default, set when it is opened so that the write lock
// can be tried with a shorter one without asking it first.
const int openCheckBusyTimeoutMs = 5000;

// What the check of a title file before it is opened found.
struct OpenCheckResult
{
    bool opened = false;     // the database could be opened
    bool isTitle = false;    // it has the document row of a title
    bool inUse = false;      // another running copy holds it
    bool damaged = false;    // it cannot be written for another reason than a read-only file, use or its disk
    QString updatedOn;       // the document row's update stamp
};

// Whether the file on the connection reads as a title, its document row
// read as the title list reads it: no function of this program runs through
// the file's schema meanwhile. The row's update stamp is kept. The row is
// read whole, with what else the title's open reads first, for the open to
// take over; a title of an older version is read as the title list reads it.
bool readsAsTitle(QSqlDatabase &db, sqlite3 *handle, QString &updatedOn, TitleOpenCheck &found)
{
    if (!handle)
        return false;
    int trusted = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    bool read = found.readOpeningRows(db);
    if (read) {
        updatedOn = found.documentRow().updatedOn;
    } else {
        QString name, description, published, assoc;
        read = readDocumentsRow(name, description, published, updatedOn, assoc, db);
    }
    if (trusted == 1)
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 1, nullptr);
    return read;
}

// The check of a title file on its own connection, before the old title
// closes; syncUsers brings the file's users up to date with the service's.
void checkTitleConnection(QSqlDatabase &db, OpenCheckResult &check, TitleOpenCheck &found,
                          const std::function<bool(QSqlDatabase &)> &syncUsers)
{
    // The write lock first: the steps of the check then run in one
    // transaction, which keeps nothing unless the upgrade or the users
    // changed the file. Nothing is written before the file reads as a
    // title. A title that another running copy edits is in use, not
    // damaged; none of the writes here could reach it anyway.
    // The SQLite connection is looked up once for the whole check.
    sqlite3 *handle = sqliteHandleOf(db);
    const int began = VarnelFile::beginWriteBriefly(handle, openCheckBusyTimeoutMs);
    const bool locked = began == SQLITE_OK;
    const QString path = db.databaseName();
    check.isTitle = readsAsTitle(db, handle, check.updatedOn, found);
    // Under the write lock the lock of use is taken as soon as no other
    // copy holds it: from then on the others see the title in use, and the
    // title's own open finds it held. It is let go of again unless the
    // title can be written.
    bool heldElsewhere = false;
    TitleUseLock::Held use = TitleUseLock::Held::Not;
    if (check.isTitle && !VarnelFile::isInUseCode(began)) {
        if (locked)
            use = TitleUseLock::holdUnlessHeldElsewhere(path, &heldElsewhere);
        else
            heldElsewhere = TitleUseLock::heldElsewhere(path);
    }
    check.inUse = check.isTitle && (VarnelFile::isInUseCode(began) || heldElsewhere);
    // Asked under the write lock: the title's own open need not ask again.
    if (check.isTitle && !check.inUse && locked)
        found.noteFreeOfUse();
    bool changed = false;
    bool walked = false;
    VarnelFile::WriteTest probe = VarnelFile::WriteTest::Damaged;
    if (check.isTitle && !check.inUse) {
        bool complete = false;
        changed = VarnelFile::upgradeTables(&db, true, &complete) == 0;
        if (complete && !locked)
            found.noteCompleteSchema(SchemaSnapshot::schemaVersion(db));
        // Once the upgrade wrote, or without the write lock, the write test
        // comes before the users' sync, in a savepoint or in a transaction
        // of its own. Otherwise it is the last step of the check's
        // transaction: when nothing else wrote, that is rolled back and
        // takes the test's delete with it.
        if (!locked || changed)
            probe = VarnelFile::writeTest(&db);
        if (locked) {
            const bool upgraded = changed;
            changed = syncUsers(db) || changed;
            // The schema's version is asked only when the open may need it:
            // the rows read first, with which the open takes the finding
            // over, stand only while the transaction writes nothing. The
            // users' rows leave the schema as it was.
            if (complete)
                found.noteCompleteSchema(changed || !found.openingRowsRead() ? SchemaSnapshot::schemaVersion(db) : -1);
            // The walk of the main tables that the title's open makes, on
            // the file as this transaction leaves it: the open need not walk
            // them again on this connection while nobody writes the file.
            // Made with the rows read first unless the transaction wrote
            // since.
            const bool walkPasses = found.openingRowsRead() && !changed
                ? found.walkPassedWithRows()
                : VarnelFile::mainTablesWalkPasses(handle);
            if (!upgraded)
                probe = VarnelFile::writeTest(&db, changed ? VarnelFile::TestUndo::Savepoint
                                                           : VarnelFile::TestUndo::CallersRollback);
            walked = walkPasses && probe != VarnelFile::WriteTest::Damaged;
        } else if (db.transaction()) {
            if (syncUsers(db))
                db.commit();
            else
                db.rollback();
        }
        check.damaged = probe == VarnelFile::WriteTest::Damaged;
        if (probe == VarnelFile::WriteTest::Writable)
            found.noteWritable();
        found.noteUseTaken(use == TitleUseLock::Held::Now && probe == VarnelFile::WriteTest::Writable);
    }
    if (use == TitleUseLock::Held::Now && !found.useTaken())
        TitleUseLock::release(path);
    if (!locked)
        return;
    const bool committed = changed && sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed)
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
    unsigned int dataVersion = 0;
    const bool versioned = sqliteDataVersion(handle, &dataVersion);
    if (walked && committed == changed && versioned)
        found.noteTablesWalked(handle, dataVersion);
    // The rows read first stand while the file is as they were read in.
    if (check.isTitle && !check.inUse && !check.damaged && !changed && versioned)
        found.noteOpeningRowsRead(handle, dataVersion);
}

} // namespace

bool MainWindow::isTitleFileName(const QString &path)
{
    // The file name's suffix, in any letter case: no name ends so whose
    // suffix is another.
    return path.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive);
}

bool MainWindow::confirmTitleFile(const QString &path, bool quiet)
{
    QString name, description, published, updatedOn, assoc, refusal;
    const int read = readTitleInfo(name, description, published, updatedOn, assoc, path, &refusal);
    if (read == 0)
        return true;
    if (quiet)
        return false;
    const QString shown = QDir::toNativeSeparators(path);
    if (read == -1)
        critical(dialogParent(), tr("Chyba"), tr("Soubor %1 neexistuje.").arg(shown), QMessageBox::Ok);
    else if (read == -2)
        critical(dialogParent(), tr("Chyba"),
                 tr("Nepodařilo se otevřít databázi.\n") + (refusal.isEmpty() ? fileAccessReport(path) : refusal),
                 QMessageBox::Ok);
    else
        critical(dialogParent(), tr("Chyba"), tr("Soubor %1 není titul Folvexu.").arg(shown), QMessageBox::Ok);
    return false;
}

bool MainWindow::openTitleFile(QString &path, bool *oldTitleClosed, int page, int pageMode, bool quiet,
                               const QByteArray &syncId)
{
    // A backup still waiting for the last open's paint is made before this
    // open reads any file, and the window's refresh for that open first.
    if (openedTitleRefresh)
        openedTitleRefresh->finish();
    finishClosedTitleBackup();
    const QFileInfo requested(path);

    // The extension, in any letter case.
    if (!isTitleFileName(path)) {
        if (!quiet)
            critical(dialogParent(), tr("Chyba"), tr("Soubor %1 nemá příponu VQ.").arg(requested.fileName()),
                     QMessageBox::Ok);
        return false;
    }

    const QString fileName = requested.fileName();
    // The folder's own name: the last part of its path (none for the root).
    const QString requestedFolder = requested.absolutePath();
    const QString titleFolderName = requestedFolder.mid(requestedFolder.lastIndexOf(QLatin1Char('/')) + 1);
    const QString homeBase = homeDocumentsDir();
    QString sourceFile;        // the title as installed under the documents folder
    QString sourceFolder;      // its folder
    QString relativePath;      // relative to the documents folder; empty outside it
    QString documentsFolder;   // what it is relative to
    bool relativeAsked = true; // relativePath made already
    QString homeCopy;          // the copy edited in the home documents folder
    bool homeModeOn = false;
    bool requestNamedCopy = false;

    if (!titleFolderName.isEmpty() && !homeBase.isEmpty()
        && isSameFolder(requestedFolder, homeBase + titleFolderName)) {
        // The request names a home copy already.
        if (!requested.isFile()) {
            if (!quiet)
                critical(dialogParent(), tr("Chyba"),
                         tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok);
            return false;
        }
        homeCopy = requested.absoluteFilePath();
        sourceFolder = QDir::cleanPath(documentsDir() + QLatin1Char('/') + titleFolderName);
        sourceFile = sourceFolder + QLatin1Char('/') + fileName;
        relativePath = titleFolderName + QLatin1Char('/') + fileName;
        homeModeOn = true;
        requestNamedCopy = true;
    } else {
        sourceFile = requested.absoluteFilePath();
        sourceFolder = requestedFolder;
        documentsFolder = QDir::cleanPath(documentsDir());
        relativeAsked = false;
    }
    // The relative path is made only where it is needed: for the home copy
    // and for a damaged title.
    const auto relativeToDocuments = [&]() -> const QString & {
        if (!relativeAsked) {
            relativePath = relativeFilePath(sourceFile, QDir(documentsFolder));
            relativeAsked = true;
        }
        return relativePath;
    };

    OpenCheckResult check;
    // The connection of a check that passed becomes the title's own, as
    // long as the path still names the file it was opened on.
    HandOverDriver::OpenDriver checkedDriver;
    FileIdentity checkedFile;
    TitleOpenCheck checkFound;
    // The file the check took the lock of use for, let go of when the open
    // does not go on to the title that holds it.
    QString checkedPath;
    QByteArray checkedName; // checkedPath encoded, for the checks on it
    const auto letGoOfCheckedUse = [&checkFound, &checkedPath] {
        if (checkFound.useTaken())
            TitleUseLock::release(checkedPath);
        checkFound.noteUseTaken(false);
    };
    for (;;) {
        // The source file found to be a file just now, when it is the one
        // opened: it is not asked again.
        bool chosenIsFile = false;
        if (!requestNamedCopy) {
            homeModeOn = false;
            bool useSource = true;
            if (prefs.flag(PrefFlag::createItemInHome) && !relativeToDocuments().isEmpty()) {
                // The title is edited in the user's home copy.
                if (quiet)
                    return false;
                homeCopy = homeBase + QFileInfo(sourceFolder).fileName() + QLatin1Char('/') + fileName;
                bool ready = QFileInfo(homeCopy).isFile();
                if (!ready && QFileInfo(sourceFile).isFile()) {
                    // Only a title is ever copied: a file that is none stays where it is.
                    if (!confirmTitleFile(sourceFile, quiet))
                        return false;
                    ready = QDir().mkpath(QFileInfo(homeCopy).absolutePath())
                            && copyFileWithProgress(sourceFile, homeCopy);
                }
                if (ready) {
                    const QString icon = sourceFolder + QStringLiteral("/index.png");
                    const QString iconCopy = QFileInfo(homeCopy).absolutePath() + QStringLiteral("/index.png");
                    if (QFileInfo(icon).isFile() && !QFileInfo::exists(iconCopy))
                        QFile::copy(icon, iconCopy);
                    homeModeOn = true;
                    useSource = false;
                } else if (QFileInfo(sourceFile).isFile()) {
                    if (prefs.isFixedByIni(PrefFlag::createItemInHome)) {
                        critical(dialogParent(), tr("Chyba"), tr("Nelze zkopírovat databázi do domovské složky."),
                                 QMessageBox::Ok);
                    } else {
                        critical(dialogParent(), tr("Chyba"),
                                 tr("Nelze zkopírovat databázi do domovské složky.\n"
                                    "Tvorba do domovské složky bude proto nyní vypnuta."),
                                 QMessageBox::Ok);
                        prefs.setFlag(PrefFlag::createItemInHome, false);
                    }
                }
            }
            if (useSource) {
                if (!QFileInfo(sourceFile).isFile()) {
                    if (!quiet)
                        critical(dialogParent(), tr("Chyba"),
                                 tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(sourceFile)),
                                 QMessageBox::Ok);
                    return false;
                }
                chosenIsFile = true;
            }
        }

        // The file about to be opened must be a title before anything
        // upgrades or writes it: that is read first on the connection of
        // the check.
        const QString chosen = homeModeOn ? homeCopy : sourceFile;
        if (!chosenIsFile && !QFileInfo(chosen).isFile()) {
            if (!quiet)
                critical(dialogParent(), tr("Chyba"),
                         tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(chosen)), QMessageBox::Ok);
            return false;
        }
        check = OpenCheckResult();
        letGoOfCheckedUse();
        checkFound = TitleOpenCheck();
        checkedPath = chosen;
        checkedName = QFile::encodeName(chosen);
        const QString refusal = databaseSideFileRefusal(chosen, checkedName);
        if (refusal.isEmpty()) {
            const QString connection = QLatin1String(openCheckConnection);
            {
                QSqlDatabase db = HandOverDriver::addConnection(connection);
                db.setDatabaseName(chosen);
                static const QString checkOptions =
                    QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(openCheckBusyTimeoutMs);
                db.setConnectOptions(checkOptions);
                if (db.open()) {
                    check.opened = true;
                    checkTitleConnection(db, check, checkFound,
                                         [this](QSqlDatabase &connection) { return syncTitleUsers(connection); });
                }
                if (check.isTitle && !check.damaged) {
                    checkedDriver = HandOverDriver::takeOver(db);
                    checkedFile = FileIdentity::ofEncoded(checkedName);
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        }
        if (!check.opened) {
            if (!quiet)
                critical(dialogParent(), tr("Chyba"),
                         tr("Nepodařilo se otevřít databázi.\n")
                             + (refusal.isEmpty() ? fileAccessReport(chosen) : refusal),
                         QMessageBox::Ok);
            return false;
        }
        if (!check.isTitle) {
            if (!quiet)
                critical(dialogParent(), tr("Chyba"),
                         tr("Soubor %1 není titul Folvexu.").arg(QDir::toNativeSeparators(chosen)), QMessageBox::Ok);
            return false;
        }
        if (!check.damaged)
            break;

        // A damaged title.
        if (quiet)
            return false;
        const QString &relative = relativeToDocuments();
        const int slash = relative.indexOf(QLatin1Char('/'), 1);
        const bool usualPlace = slash > 0 && relative.indexOf(QLatin1Char('/'), slash + 1) < 0;
        if (!usualPlace) {
            warning(dialogParent(), tr("Varování"),
                    tr("Databáze %1 je poškozená!").arg(QDir::toNativeSeparators(chosen)), QMessageBox::Ok);
            break;
        }
        if (homeModeOn) {
            const QString copyFolder = QFileInfo(homeCopy).absolutePath();
            const int answer = question(dialogParent(), tr("Varování"),
                                        tr("Titul je poškozen!\nSložka %1 bude smazána.\n"
                                           "Chcete-li zachránit nějaká svoje data, stiskněte \"Ne\".")
                                            .arg(QDir::toNativeSeparators(copyFolder)),
                                        QMessageBox::Yes | QMessageBox::No);
            // A copy that another running copy opened while the question was
            // shown is in use: it is opened read-only, never deleted.
            if (answer != QMessageBox::Yes || VarnelFile::isHeldElsewhere(homeCopy))
                break;
            // Only a folder of the home documents folder is ever deleted here.
            if (isInsideDir(copyFolder, QDir(homeBase)) && !isSameFolder(copyFolder, homeBase))
                removeDirRecursive(copyFolder);
            if (requestNamedCopy)
                return false;
            continue;
        }
        const int answer = question(dialogParent(), tr("Varování"),
                                    tr("Titul %1 je poškozen!\nBude nyní smazán a znovu stažen.\n"
                                       "Chcete-li zachránit nějaká svoje data, stiskněte \"Ne\".")
                                        .arg(QFileInfo(sourceFolder).fileName()),
                                    QMessageBox::Yes | QMessageBox::No);
        // Nor is a title in use downloaded again over the running copy's file.
        if (answer != QMessageBox::Yes || VarnelFile::isHeldElsewhere(sourceFile))
            break;
        // A download never replaces a file: the damaged one waits aside until
        // a checked new database is in place, and comes back when none is.
        const QString aside = sourceFile + QStringLiteral(".damaged");
        removeFile(aside);
        NetErrorInfo error;
        if (!QFile::rename(sourceFile, aside)) {
            error.message = tr("Nelze vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(sourceFile));
            showNetErrorMessage(error, dialogParent(), tr("Chyba"));
            return false;
        }
        if (!downloadTitleModal(&error, relativeToDocuments(), true, QDir(sourceFolder), tr("Stahování titulu"),
                                nullptr, false)) {
            if (!QFileInfo::exists(sourceFile))
                QFile::rename(aside, sourceFile);
            showNetErrorMessage(error, dialogParent(), tr("Chyba"));
            return false;
        }
        removeFile(aside);
    }

    // The home copy becomes what is opened; the source file tells whether the
    // copy is still up to date with it.
    int homeModeValue = 0;
    if (homeModeOn) {
        path = homeCopy;
        createMediaFolders(QFileInfo(homeCopy).absolutePath());
        homeModeValue = checkTitleFile(sourceFolder + QLatin1Char('/') + QFileInfo(homeCopy).fileName(),
                                       check.updatedOn);
    } else {
        path = sourceFile;
    }

    // The closed title's backup waits for the new title's first paint,
    // unless the title is opened again: the connection kept for the copy
    // would hold its write lock against the new one.
    // The path's file is known from the check that passed a moment ago.
    const bool reopened = openTitle
        && (checkedDriver && path == checkedPath ? checkedFile : FileIdentity::of(path))
               .sameObject(FileIdentity::of(openTitle->fileName()));
    // A question about the old title's changes may be waited for: what the
    // check found stands no longer once the user has answered it.
    // Nor is the title held meanwhile: another copy may take it.
    if (hasUnsavedChanges()) {
        letGoOfCheckedUse();
        checkFound = TitleOpenCheck();
    }
    if (!closeOpenTitle(oldTitleClosed, reopened ? ClosedBackup::Now : ClosedBackup::AfterFirstPaint)) {
        letGoOfCheckedUse();
        return false;
    }

    if (checkedDriver
        && !FileIdentity::ofEncoded(path == checkedPath ? checkedName : QFile::encodeName(path))
                .sameObject(checkedFile)) {
        checkedDriver.reset();
        letGoOfCheckedUse();
    }
    // A file the check's write test wrote into a moment ago is one the
    // user may write: it is not asked again. The file dialogs' folders
    // follow after the page's paint, or as soon as one is asked for.
    setDocContext(sourceFolder, homeModeValue, (checkedDriver && checkFound.foundWritable()) || canWriteFile(path),
                  titlecontext::FileDialogsFollow::Later);
    const bool loaded =
        loadDocument(path, page, pageMode, syncId, true, checkedDriver.release(), &checkFound, true);
    // A title that goes on holds the lock of use the check took, and lets
    // go of it when it closes; any other outcome lets go of it now.
    if (!(openTitle && openTitle->writingConnection() && openTitle->fileName() == checkedPath))
        letGoOfCheckedUse();
    awaitPaintForClosedBackup();
    if (!loaded) {
        // No refresh follows: the folders follow the title's folder now.
        prompts::settleFileDialogFollow();
        return false;
    }
    // What a cut run left in the title folder is looked for once the page
    // is shown; the pages' rows the open left are read then too, a part at
    // a time between the window's input.
    // The strip and the quick panel are filled then even when another
    // caller has had the rows read meanwhile: they were left empty.
    QPointer<VarnelFile> opened(openTitle);
    const bool listsLeft = !openTitle->pagesComplete();
    AfterFirstPaint::run(pageView ? pageView->viewport() : nullptr, [this, opened, listsLeft] {
        if (opened)
            finishOpenInTurns(opened, listsLeft);
    });

    updateUserStatusText();
    // The caption and the title list's icon wait for the page's paint; no
    // input comes before them.
    refreshAfterPaint(openTitle->fileName());
    lastOpenedTitlePath = openTitle ? openTitle->fileName() : QString();

    if (!quiet)
        afterTitleOpened(false);
    return true;
}

void MainWindow::finishOpenInTurns(VarnelFile *opened, bool listsLeft)
{
    // The rows a part at a time, then the lists, then the look for
    // leftovers, each in a turn of its own.
    enum class Left { Rows, Lists, Leftovers };
    QPointer<VarnelFile> title(opened);
    InputTurns::queue(pageView ? pageView->viewport() : nullptr, opened,
                      [this, title, listsLeft, left = Left::Rows]() mutable {
                          switch (left) {
                          case Left::Rows:
                              if (title->readWaitingPageRows(pageRowsInATurn, InputTurns::sliceDeadline()))
                                  left = Left::Lists;
                              return false;
                          case Left::Lists:
                              // What the window left for the rows: the page
                              // strip and the quick panel's jumps to the
                              // title's tool pages.
                              if (listsLeft && title == openTitle) {
                                  if (navigPanelObj)
                                      navigPanelObj->refreshLists();
                                  if (quickPanel)
                                      quickPanel->rebuild(openTitle);
                              }
                              left = Left::Leftovers;
                              return false;
                          case Left::Leftovers:
                              title->removeWaitingLeftoverFiles();
                              break;
                          }
                          return true;
                      });
}

void MainWindow::on_actionOpenFile_triggered()
{
    QFileDialog dialog(dialogParent(), tr("Otevření souboru Folvexu"), documentsDir(),
                       tr("Soubor Folvexu (*.vq *.VQ)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    QString path = chosen.first();
    openTitleFile(path, nullptr, 0, 0, false, QByteArray());
}

QString MainWindow::requestBaseFolder() const
{
    return homeMode != 0 ? homeDocumentsDir() : documentsDir() + QLatin1Char('/');
}

QString MainWindow::resolveTitleRequest(const QString &relative) const
{
    // The path comes from a title or a request: it must name a file inside
    // the folder it is relative to.
    QString base = requestBaseFolder();
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return resolveInside(base, relative);
}

void MainWindow::slot_openTitle(QString path, QByteArray syncId, int page, int pageMode)
{
    QString file = resolveTitleRequest(path);
    if (file.isEmpty()) {
        critical(dialogParent(), tr("Chyba"), tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)),
                 QMessageBox::Ok);
        return;
    }
    openTitleFile(file, nullptr, page, pageMode, false, syncId);
}

void MainWindow::slot_openLinkItemTitle(int itemId, QString path, QByteArray syncId, int pageId)
{
    QString file = resolveTitleRequest(path);
    if (!file.isEmpty() && openTitleFile(file, nullptr, pageId, pageId >= 1 ? 2 : 0, true, syncId)) {
        afterTitleOpened(true);
        return;
    }
    // The title cannot be opened here: the link item opens its link the
    // ordinary way.
    FreeHandScene *scene = pageScene();
    GraphicsFileItem *found = scene ? scene->getFileItemById(itemId) : nullptr;
    if (auto *link = dynamic_cast<LinkItem *>(found))
        QMetaObject::invokeMethod(link, "openLink", Qt::DirectConnection);
}

} // namespace vq
