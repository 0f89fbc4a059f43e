// Saving the open title: the edited pictures the main window holds are
// written into the title folder, then the open transaction is committed and
// the next one begun; the autosave timer, discarding changes and the
// question whether anything is unsaved.

#include "titledb/ItemPictureState.h"
#include "titledb/VarnelFile.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "titledb/TitleBackupDays.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleContext.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/FilePage.h"
#include "titledb/TitleChangeJournal.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/UndoLog.h"
#include "titledb/WindowState.h"
#include "users/SessionUser.h"
#include "util/FileFacts.h"
#include "util/Folders.h"
#include "util/WriteFailure.h"
#include "util/PathConfinement.h"
#include "titledb/RelocateFileRef.h"
#include "titledb/SqliteSavedState.h"
#include "util/SafeNames.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <cmath>
#include <sqlite3.h>

namespace vq {

namespace {

// The largest autosave period in minutes whose milliseconds fit a timer.
const int saveMaxAutosavePeriod = 35791;
// While the title is busy the autosave tries again after this time.
const int saveBusyRetryMs = 1000;

enum SavePictureKind { saveKindHighRes, saveKindDisplayed, saveKindLowRes };

struct SavePendingPicture
{
    int itemId = 0;
    FileItemCache files;
    int kind = saveKindDisplayed;
    QByteArray png;
    QSize target;
};

QString saveSlashed(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Writes the picture whole or not at all, in the format its extension names.
bool saveWritePicture(const QImage &image, const QString &path)
{
    return !path.isEmpty() && saveTitleImage(image, path);
}

enum SaveRelocationState { saveRelocationUntried, saveRelocationDone, saveRelocationFailed };

// The picture scaled to exactly that size; null when it cannot be.
QImage saveScaledExactly(const QImage &image, const QSize &size)
{
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    const QImage scaled =
        image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled.size() == size ? scaled : QImage();
}

// Writes the picture into the storage in use under the safe, unique form of
// the file name; its path relative to the storage, empty when not written.
QString saveIntoUserImages(const QImage &image, const QString &folder, const QString &name)
{
    const QString relative = QStringLiteral("images/user_images/");
    if (!isPlainFileName(name))
        return QString();
    const QString path = safeUniqueFilePath(folder + relative + name);
    if (!saveWritePicture(image, path))
        return QString();
    return relative + QFileInfo(path).fileName();
}

// An edited picture of an item whose files lie in the other storage: it is
// written into "images/user_images/" of the storage in use and the row
// follows it there. The row is changed only when everything it then names
// is in the storage in use; otherwise it stays as it was.
void saveIntoCurrentStorage(const SavePendingPicture &picture, const QImage &image,
                            const QSize &target, int &relocation)
{
    const bool homeNow = titlecontext::homeMode != 0;
    const QString folder = titlecontext::docFolderPath(homeNow);
    if (relocation == saveRelocationFailed)
        return;
    if (relocation == saveRelocationUntried) {
        relocation = makePathOrWarn(folder + QStringLiteral("images/user_images/"))
                         ? saveRelocationDone
                         : saveRelocationFailed;
        if (relocation == saveRelocationFailed)
            return;
    }
    const FileItemCache &files = picture.files;
    const QString shown = saveSlashed(files.displayImage());
    if (files.showsSrc()) {
        QString newSrc;
        QString newHigh;
        if (picture.kind == saveKindHighRes) {
            newHigh = saveIntoUserImages(image, folder,
                                         QFileInfo(saveSlashed(files.highresImg)).fileName());
            if (newHigh.isEmpty())
                return;
            const QImage scaled = saveScaledExactly(image, target);
            if (!scaled.isNull())
                newSrc = saveIntoUserImages(scaled, folder, QFileInfo(shown).fileName());
            if (newSrc.isEmpty()) {
                // No display picture: the item keeps the one it shows, brought
                // into the storage in use; the row stays when it cannot be.
                FileItemCache kept(files.type, files.src, QString(), QString(), files.home);
                if (!relocateFileRef(kept))
                    return;
                newSrc = kept.src;
            }
        } else {
            newSrc = saveIntoUserImages(image, folder, QFileInfo(shown).fileName());
            if (newSrc.isEmpty())
                return;
        }
        openTitle->setItemImageFiles(picture.itemId, homeNow, newSrc, newHigh);
        return;
    }

    // The other kinds show prevImg: their remaining files move along.
    FileItemCache rest = files;
    rest.prevImg.clear();
    if (!relocateFileRef(rest)) {
        // The item stays in its storage; the edit is kept there, in place.
        saveWritePicture(image, resolveInside(titlecontext::docFolderPath(files.home), shown));
        return;
    }
    const QString newPrev = saveIntoUserImages(image, folder, QFileInfo(shown).fileName());
    if (newPrev.isEmpty())
        return;
    openTitle->setItemPrevImg(picture.itemId, homeNow, newPrev);
    if (rest.highresImg != files.highresImg) {
        // A high-resolution picture moved along too: the row names its copy.
        openTitle->setItemImageFiles(picture.itemId, homeNow, rest.src, rest.highresImg);
    } else if (rest.src != files.src) {
        openTitle->setItemSrc(picture.itemId, homeNow ? 1 : 0, rest.src);
    } else {
        emit openTitle->itemFilesChanged(picture.itemId, homeNow, rest.src, rest.highresImg);
    }
}

} // namespace

TitleBusyGuard::TitleBusyGuard(VarnelFile *title)
    : guarded(title)
{
    if (guarded)
        ++guarded->busyCount;
}

TitleBusyGuard::~TitleBusyGuard()
{
    if (guarded)
        --guarded->busyCount;
}

void VarnelFile::save()
{
    commitChanges();
}

bool VarnelFile::commitChanges()
{
    return commitTransaction(EmptyTransaction::End);
}

bool VarnelFile::commitTransaction(EmptyTransaction empty)
{
    if (!database)
        return false;
    delete autosaveTimer;
    // The commit lets go of the write lock for a moment: the rows still
    // waiting are read as the open found them.
    completePages();

    if (readOnly) {
        // Nothing can have been written; edited pictures cannot be saved.
        if (isModified() > 0) {
            checkWritable();
            return false;
        }
        unsavedState = 0;
        tellUnsavedChange();
        lastSaveTime = QDateTime::currentMSecsSinceEpoch();
        return true;
    }

    const auto transactionReady = [this]() {
        if (checkTransaction())
            return true;
        // The changes are kept in memory only: nothing can be committed
        // before they are in the transaction again.
        if (changesOnlyInMemory())
            failSave(writeFailureReason(restoreFailureCode, restoreFailureText));
        armAutosave(qint64(prefs.autoSavePeriod) * 60000);
        return false;
    };
    if (!transactionReady())
        return false;

    // --- the free-hand drawings of every user's layer, each under its owner
    if (FreeHandScene *scene = shownpage::scene())
        scene->saveFreeHand(this);

    // --- the edited pictures, written before the rows that name them
    QList<SavePendingPicture> pending;
    // Most saves (an open's among them) find no edited picture.
    QHash<int, QList<ItemPictureState>> *table = windowstate::itemPictureTable();
    if (table && !table->isEmpty()) {
        const QString login = sessionuser::login();
        const bool homeNow = titlecontext::homeMode != 0;
        QList<int> done;
        for (auto it = table->begin(); it != table->end(); ++it) {
            QList<ItemPictureState> &states = it.value();
            if (states.isEmpty()) {
                done.append(it.key());
                continue;
            }
            ItemPictureState state = states.takeLast();
            states.clear();
            if (state.deletedCount != 0) {
                done.append(it.key());
                continue;
            }
            if (!state.isNotMathml() || (!state.createdBy.isEmpty() && state.createdBy != login)) {
                states.append(state);
                continue;
            }
            const QString prefix = state.home ? QStringLiteral("1") : QStringLiteral("0");
            const QString shown = saveSlashed(state.displayImage());
            QString key;
            int kind = saveKindDisplayed;
            if (!state.highresImg.isEmpty()
                && state.versions.contains(prefix + saveSlashed(state.highresImg))) {
                key = prefix + saveSlashed(state.highresImg);
                kind = saveKindHighRes;
            } else if (state.versions.contains(prefix + shown)) {
                key = prefix + shown;
                kind = saveKindDisplayed;
            } else if (state.versions.contains(prefix + lowResName(shown))) {
                key = prefix + lowResName(shown);
                kind = saveKindLowRes;
            }
            if (!key.isEmpty() && !state.versions.value(key).isEmpty()) {
                const ItemPictureVersion &version = state.versions.value(key).last();
                SavePendingPicture picture;
                picture.itemId = it.key();
                picture.files = state;
                picture.kind = kind;
                picture.png = version.png;
                picture.target = version.targetSize;
                pending.append(picture);
            }
            for (auto v = state.versions.begin(); v != state.versions.end();) {
                if (v.key().isEmpty())
                    ++v;
                else
                    v = state.versions.erase(v);
            }
            if (state.versions.isEmpty())
                done.append(it.key());
            else
                states.append(state);
        }
        for (const int id : qAsConst(done))
            table->remove(id);

        const QString folder = titlecontext::docFolderPath(homeNow);
        int relocation = saveRelocationUntried;
        for (int i = pending.size() - 1; i >= 0; --i) {
            const SavePendingPicture &picture = pending.at(i);
            const QString displayPath = saveSlashed(picture.files.displayImage());
            int width = picture.target.width();
            int height = picture.target.height();
            bool factors = false;
            qreal fx = 0;
            qreal fy = 0;
            if (picture.kind == saveKindHighRes && (width < 1 || height < 1)) {
                const QString own = titlecontext::docFolderPath(picture.files.home);
                const QString shownFile = resolveInside(own, displayPath);
                const QString highFile = resolveInside(own, saveSlashed(picture.files.highresImg));
                const QSize shownSize = shownFile.isEmpty() ? QSize() : imageFileSize(shownFile);
                const QSize highSize = highFile.isEmpty() ? QSize() : imageFileSize(highFile);
                if (shownSize.width() >= 1 && shownSize.height() >= 1 && highSize.width() >= 1
                    && highSize.height() >= 1) {
                    factors = true;
                    fx = qreal(shownSize.width()) / highSize.width();
                    fy = qreal(shownSize.height()) / highSize.height();
                }
            }
            QImage image;
            if (!image.loadFromData(picture.png, "PNG") || image.width() < 1 || image.height() < 1)
                continue;
            if (picture.kind == saveKindLowRes) {
                saveWritePicture(image, resolveInside(folder, lowResName(displayPath)));
                continue;
            }
            if (factors) {
                width = qMax(1, int(std::round(image.width() * fx)));
                height = qMax(1, int(std::round(image.height() * fy)));
            }
            if (picture.files.home != homeNow) {
                saveIntoCurrentStorage(picture, image, QSize(width, height), relocation);
                continue;
            }
            if (picture.kind == saveKindHighRes) {
                const bool written = saveWritePicture(
                    image, resolveInside(folder, saveSlashed(picture.files.highresImg)));
                const QImage scaled = saveScaledExactly(image, QSize(width, height));
                if (written && !scaled.isNull())
                    saveWritePicture(scaled, resolveInside(folder, displayPath));
            } else {
                saveWritePicture(image, resolveInside(folder, displayPath));
            }
        }
    }

    // --- the commit
    // A write of the save itself (the shown page's preview) that met a full
    // disk cost SQLite the transaction: the changes go into a new one first,
    // so that a failure is told with the reason of the write, never with
    // the commit's "no transaction is active".
    if (!transactionReady())
        return false;
    // Kept, a transaction that has written nothing holds its write lock:
    // its commit and the next one's begin would leave the file as it is.
    const bool nothingWritten
        = empty == EmptyTransaction::Keep && sqliteTransactionIsEmpty(sqliteHandle(*database));
    bool committed = true;
    QSqlError commitError;
    if (!nothingWritten) {
        commitAllowed = true;
        QSqlQuery commit(*database);
        committed = commit.exec(QStringLiteral("COMMIT;"));
        commitError = commit.lastError();
        commit.finish();
        commitAllowed = false;
    }
    if (!committed) {
        // A commit that failed on a full disk or a file that cannot be
        // written takes the transaction with it: the changes are written
        // again into a new one, or kept in memory until that can be done.
        // Changes given up were told already.
        if (checkTransaction() || changesOnlyInMemory())
            failSave(writeFailureReason(commitError.nativeErrorCode().toInt(), commitError.databaseText()));
        armAutosave(qint64(prefs.autoSavePeriod) * 60000);
        return false;
    }
    if (changeJournal)
        changeJournal->clear();
    lastSaveFailure.clear();
    if (!nothingWritten)
        renewTransaction();
    settlePendingFiles(TitlePendingFiles::Outcome::Saved);

    for (FilePage *page : qAsConst(pagesReadSoFar())) {
        if (page->previewState < 0)
            page->previewState = 0;
    }
    if (undoLog)
        undoLog->clearUndoLog();
    unsavedState = 0;
    tellUnsavedChange();
    lastSaveTime = QDateTime::currentMSecsSinceEpoch();
    armAutosave(qint64(prefs.autoSavePeriod) * 60000);
    // A page read from the file while the changes were kept in memory only
    // showed the title without them: shown again, it has them.
    const bool staleLoads = loadsWhileInMemory >= 0 && loadsWhileInMemory != pageLoadCounter;
    loadsWhileInMemory = -1;
    if (staleLoads && shownpage::scene())
        showActPage();
    return true;
}

void VarnelFile::armAutosave(qint64 interval)
{
    delete autosaveTimer;
    const int period = prefs.autoSavePeriod;
    if (period < 1 || period > saveMaxAutosavePeriod || readOnly || !database || interval < 1)
        return;
    autosaveTimer = new QTimer(this);
    autosaveTimer->setSingleShot(true);
    autosaveTimer->setInterval(int(qMin<qint64>(interval, qint64(saveMaxAutosavePeriod) * 60000)));
    connect(autosaveTimer, &QTimer::timeout, this, [this]() { autosaveDue(); });
    autosaveTimer->start();
}

void VarnelFile::autosaveDue()
{
    QTimer *fired = autosaveTimer;
    autosaveTimer = nullptr;
    if (fired)
        fired->deleteLater();
    // Never commit in the middle of an operation of several steps, nor from
    // inside a dialog or another nested event loop: wait for them to end.
    const bool nested = QThread::currentThread()->loopLevel() > 1 || !prompts::dialogStack.isEmpty();
    if (busyCount > 0 || nested) {
        armAutosave(saveBusyRetryMs);
        return;
    }
    save();
}

void VarnelFile::startAutosaveTimer()
{
    if (lastSaveTime == 0)
        return;
    delete autosaveTimer;
    const int period = prefs.autoSavePeriod;
    if (period < 1 || readOnly)
        return;
    const qint64 due = lastSaveTime + qint64(period * 60000) - QDateTime::currentMSecsSinceEpoch();
    if (due <= 0) {
        save();
        return;
    }
    armAutosave(due);
}

bool VarnelFile::checkTransaction()
{
    if (!database || readOnly)
        return true;
    sqlite3 *handle = sqliteHandle(*database);
    if (!handle)
        return true;
    if (changeJournal && changeJournal->connection() != handle) {
        // The connection was closed and opened again under the title: what
        // the old one held is gone, the new one is watched from now on.
        changeJournal->forgetConnection();
        changeJournal.reset();
        changeJournal = std::make_unique<TitleChangeJournal>(handle);
    }
    const bool dropped = sqlite3_get_autocommit(handle) != 0;
    if (!dropped && !changesOnlyInMemory())
        return true;
    if (dropped && changeJournal) {
        // The statement that failed never wrote anything.
        changeJournal->dropUnfinishedStatement();
        if (!changeJournal->isEmpty() || changeJournal->schemaChanged)
            changeJournal->pending = true;
    }
    if (!changeJournal || changeJournal->schemaChanged) {
        giveUpChanges(QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_extended_errcode(handle));
        return false;
    }
    if (restoreChanges())
        return true;
    // Only a full disk or a file that cannot be written at the moment keeps
    // the changes waiting; any other failure means they cannot be written.
    if (!isWriteThatCanWait(restoreFailureCode))
        giveUpChanges(restoreFailureText, restoreFailureCode);
    else if (loadsWhileInMemory < 0)
        loadsWhileInMemory = pageLoadCounter;
    return false;
}

bool VarnelFile::isWriteThatCanWait(int sqliteCode)
{
    if (sqliteCode == SQLITE_CONSTRAINT_COMMITHOOK)
        return true;
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
        return true;
    default:
        return false;
    }
}

bool VarnelFile::changesOnlyInMemory() const
{
    return changeJournal && changeJournal->pending;
}

bool VarnelFile::restoreChanges()
{
    sqlite3 *handle = sqliteHandle(*database);
    if (!handle || !changeJournal)
        return false;
    // Begun afresh: the new transaction holds exactly what the journal says.
    changeJournal->paused = true;
    QSqlQuery control(*database);
    if (sqlite3_get_autocommit(handle) == 0)
        control.exec(QStringLiteral("ROLLBACK;"));
    const bool began = control.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    const QSqlError beginError = control.lastError();
    control.finish();
    changeJournal->paused = false;
    if (!began) {
        // The file cannot even be read until it can be written again.
        restoreFailureCode = beginError.nativeErrorCode().toInt();
        restoreFailureText = beginError.databaseText();
        changeJournal->pending = true;
        return false;
    }
    // The undo log's tables may have gone with the transaction they were
    // made in: their rows come back with the journal.
    if (undoLog) {
        changeJournal->paused = true;
        undoLog->makeTablesIfGone();
        changeJournal->paused = false;
    }
    if (changeJournal->replay(&restoreFailureCode, &restoreFailureText)) {
        restoreFailureCode = 0;
        restoreFailureText.clear();
        if (unsavedState <= 0)
            unsavedState = 1;
        tellUnsavedChange();
        return true;
    }
    // Back to the saved state inside a transaction of its own; the journal
    // keeps everything for the next try.
    changeJournal->paused = true;
    if (sqlite3_get_autocommit(handle) == 0)
        control.exec(QStringLiteral("ROLLBACK;"));
    control.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    control.finish();
    changeJournal->paused = false;
    changeJournal->pending = true;
    if (unsavedState <= 0)
        unsavedState = 1;
    tellUnsavedChange();
    return false;
}

void VarnelFile::giveUpChanges(const QString &reason, int sqliteCode)
{
    // A damaged file costs SQLite the transaction as well, whether or not
    // anything had been changed in it: the damage is what the user needs
    // to hear, the loss only when there were changes to lose.
    const bool hadChanges = unsavedState > 0 || (changeJournal && !changeJournal->isEmpty());
    if (isDamageCode(sqliteCode)) {
        damageTold = true;
        emit noticeReady(Notice::TitleDamaged, damagedTitleText(reason, hadChanges));
    } else
        emit noticeReady(Notice::ChangesLost, tr("Změny od posledního uložení se nepodařilo zachovat (%1), titul "
                                                 "proto obsahuje stav z posledního uložení.")
                                                  .arg(reason));
    if (changeJournal)
        changeJournal->clear();
    loadsWhileInMemory = -1;
    sqlite3 *handle = sqliteHandle(*database);
    if (handle && sqlite3_get_autocommit(handle) == 0)
        QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
    if (!renewTransaction())
        return;
    settlePendingFiles(TitlePendingFiles::Outcome::RolledBack);
    if (undoLog)
        undoLog->clearUndoLog();
    reloadAfterRollback();
    unsavedState = 0;
    tellUnsavedChange();
    // What the page and its preview showed was never saved.
    if (shownpage::scene()) {
        showActPage();
        emit TitleChanges::instance()->pagePreviewsReverted();
    }
}

bool VarnelFile::isDamageCode(int sqliteCode)
{
    return (sqliteCode & 0xff) == SQLITE_CORRUPT || (sqliteCode & 0xff) == SQLITE_NOTADB;
}

void VarnelFile::renewAfterDamage(const QString &reason, int sqliteCode)
{
    if (!isDamageCode(sqliteCode) || !database || readOnly)
        return;
    sqlite3 *handle = sqliteHandle(*database);
    if (!handle)
        return;
    const bool changes = changeJournal && (!changeJournal->isEmpty() || changeJournal->schemaChanged);
    if (changes) {
        // What cannot be written again (a change in the damaged part, a
        // change of the schema) costs every change since the save.
        const bool replayable = !changeJournal->schemaChanged;
        if (!replayable || !restoreChanges()) {
            const bool replayFailed = replayable && restoreFailureCode != 0;
            giveUpChanges(replayFailed ? restoreFailureText : reason, replayFailed ? restoreFailureCode : sqliteCode);
            return;
        }
    } else {
        if (sqlite3_get_autocommit(handle) == 0)
            QSqlQuery(*database).exec(QStringLiteral("ROLLBACK;"));
        if (!renewTransaction())
            return;
    }
    if (damageTold)
        return;
    damageTold = true;
    emit noticeReady(Notice::TitleDamaged, damagedTitleText(reason, false));
}

QString VarnelFile::damagedTitleText(const QString &reason, bool changesLost) const
{
    const QFileInfo file(fileName_);
    QString text = tr("Soubor titulu \"%1\" je poškozený (%2).")
                       .arg(QDir::toNativeSeparators(file.absoluteFilePath()), reason);
    if (changesLost)
        text += QLatin1Char(' ') + tr("Změny od posledního uložení se proto nepodařilo zachovat.");
    text += QLatin1Char(' ')
        + tr("Titul zůstává otevřený: strany, které se ze souboru dají přečíst, si můžete prohlížet, ale změny "
             "v poškozené části se nemusí podařit uložit.");
    const QString backup = TitleBackupDays::newestCopyFolder(file.absolutePath(), file.fileName());
    if (backup.isEmpty())
        text += QLatin1Char(' ')
            + tr("Denní záloha titulu neexistuje; nepoškozený titul získáte z vlastní zálohy nebo novým "
                 "stažením.");
    else
        text += QLatin1Char(' ')
            + tr("Nepoškozenou kopii titulu najdete v poslední denní záloze ve složce \"%1\"; obnovíte ji "
                 "příkazem Soubor > Automatické zálohy.")
                  .arg(backup);
    return text;
}

void VarnelFile::failSave(const QString &reason)
{
    if (unsavedState <= 0)
        unsavedState = 1;
    tellUnsavedChange();
    lastSaveFailure = reason;
    if (reportSaveFailures)
        emit noticeReady(Notice::SaveFailed, tr("Titul se nepodařilo uložit, protože %1; změny zůstávají v "
                                                "programu neuložené a uložíte je, až bude zápis opět možný.")
                                                 .arg(reason));
}

bool VarnelFile::keepFailedWrite(const QString &sql, const QVariantList &values, int code, const QString &text,
                                 int pageId)
{
    if (!changeJournal)
        return false;
    changeJournal->keepFailedStatement(sql, values);
    if (loadsWhileInMemory < 0)
        loadsWhileInMemory = pageLoadCounter;
    setUnsaved(pageId);
    // One box for one action of the user, however many rows it wrote (a
    // move of several items).
    if (quiet || failedWriteTold)
        return true;
    failedWriteTold = true;
    emit noticeReady(Notice::WriteKept, tr("Změnu se nepodařilo zapsat do titulu, protože %1; zůstává "
                                           "neuložená a zapíše se při příštím uložení.")
                                            .arg(writeFailureReason(code, text)));
    QTimer::singleShot(0, this, [this]() { failedWriteTold = false; });
    return true;
}

void VarnelFile::insertFailed(int sqliteCode, const QString &text)
{
    // SQLite may have written the row's journal entries before the write
    // failed: a row that never was must not be written by a later replay.
    if (changeJournal)
        changeJournal->dropUnfinishedStatement();
    insertFailure = writeFailureReason(sqliteCode, text);
}

QString VarnelFile::writeFailureReason(int sqliteCode, const QString &databaseText)
{
    // A write refused because SQLite had dropped the transaction meets a
    // file that could not take the writes before it.
    if (sqliteCode == SQLITE_CONSTRAINT_COMMITHOOK)
        return tr("do souboru titulu nelze zapisovat");
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return fullDiskReason();
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return tr("do souboru titulu nelze zapisovat");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return tr("soubor titulu má právě zamčený jiný program");
    default:
        return databaseText.isEmpty() ? tr("databáze titulu hlásí chybu")
                                      : tr("databáze titulu hlásí „%1“").arg(databaseText);
    }
}

QString VarnelFile::refusedWriteReason() const
{
    sqlite3 *handle = database ? sqliteHandle(*database) : nullptr;
    // An operation that failed inside a savepoint has rolled back since: the
    // savepoint kept what its failed step met.
    const int code = TitleSavepoint::lastFailureCode(handle);
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return writeFailureReason(code, QString::fromUtf8(sqlite3_errmsg(handle)));
    default:
        return QString();
    }
}

void VarnelFile::takeChanges(TitleChangeJournal &into)
{
    if (changeJournal)
        changeJournal->moveTo(into);
}

bool VarnelFile::writeChanges(TitleChangeJournal &from)
{
    if (!changeJournal || readOnly)
        return false;
    from.moveTo(*changeJournal);
    return checkTransaction();
}

void VarnelFile::reloadAfterRollback()
{
    reloadDocument();
    reloadPageCache();
    if (pageOrd(activePageId_) < 0)
        activePageId_ = pageIdByOrd(1);
    readPreferences();
    readChapters();
}

bool VarnelFile::discardChanges()
{
    if (!database)
        return false;
    // A read-only title has nothing to roll back nor to read again.
    if (readOnly)
        return rollBackChanges(AfterRollBack::StaysOpen);
    const bool rolledBack = rollBackChanges(AfterRollBack::StaysOpen);
    reloadAfterRollback();
    if (rolledBack)
        settlePendingFiles(TitlePendingFiles::Outcome::RolledBack);
    return rolledBack;
}

bool VarnelFile::discardChangesBeforeClosing()
{
    if (!database)
        return false;
    if (readOnly)
        return rollBackChanges(AfterRollBack::Closes);
    // The caches are not read again for a title that goes, nor are its
    // pages walked for the previews written since the save.
    const bool rolledBack = rollBackChanges(AfterRollBack::Closes);
    if (rolledBack)
        settlePendingFiles(TitlePendingFiles::Outcome::RolledBack);
    return rolledBack;
}

bool VarnelFile::rollBackChanges(AfterRollBack after)
{
    emit discarding();
    if (readOnly) {
        unsavedState = 0;
        tellUnsavedChange();
        return true;
    }
    // The journal, emptied, has nothing to note of the rollback of the
    // whole transaction.
    const bool journalWasPaused = changeJournal && changeJournal->paused;
    if (changeJournal) {
        changeJournal->clear();
        changeJournal->paused = true;
    }
    loadsWhileInMemory = -1;
    // A transaction that has written nothing is ended and begun again all
    // the same: the new BEGIN takes the write lock anew, and the process
    // loses that lock, SQLite unaware, whenever a descriptor of the file is
    // closed anywhere in it. A title that closes keeps its connection for
    // the backup, and nobody may write into the file until the copy is made.
    // On SQLite's own handle, as the renewal's BEGIN is.
    sqlite3 *handle = sqliteHandle(*database);
    bool rolledBack = handle && sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (changeJournal)
        changeJournal->paused = journalWasPaused;
    // A transaction SQLite had already dropped leaves the saved state too.
    if (!rolledBack && handle && sqlite3_get_autocommit(handle) != 0)
        rolledBack = true;
    renewTransaction();
    // A preview written since the save went with the rollback.
    if (after == AfterRollBack::StaysOpen) {
        for (FilePage *page : qAsConst(pagesReadSoFar())) {
            if (page->previewState < 0)
                page->previewState = 1;
        }
    }
    // The log of a title that closes goes with it, and its end has the
    // window's undo actions set for whatever is open then.
    if (undoLog)
        undoLog->clearUndoLog(after == AfterRollBack::Closes ? UndoLog::UndoActions::RefreshWhenLogGoes
                                                             : UndoLog::UndoActions::RefreshNow);
    unsavedState = 0;
    tellUnsavedChange();

    emit changesDiscarded(*database);
    return rolledBack;
}

int VarnelFile::isModified() const
{
    if (unsavedState > 0)
        return 1;
    // A drawing whose picture could not be written is still unsaved.
    if (const FreeHandScene *scene = shownpage::scene()) {
        if (scene->isFreeHandUnsaved())
            return 1;
    }
    // The session's login is asked only when there are pictures to judge.
    const QHash<int, QList<ItemPictureState>> *table = windowstate::itemPictureTable();
    if (table && !table->isEmpty()) {
        const QString login = sessionuser::login();
        for (auto it = table->constBegin(); it != table->constEnd(); ++it) {
            if (it.value().isEmpty())
                continue;
            const ItemPictureState &state = it.value().last();
            if (state.deletedCount != 0 || !state.isNotMathml()
                || (!state.createdBy.isEmpty() && state.createdBy != login))
                continue;
            // Any picture of the item that a save writes: the high-resolution
            // one, the shown one or its low-resolution copy.
            for (auto v = state.versions.constBegin(); v != state.versions.constEnd(); ++v) {
                if (!v.key().isEmpty() && !v.value().isEmpty())
                    return 1;
            }
        }
    }
    return unsavedState;
}

} // namespace vq
