// The title upgrade engine: the checks of the update, reading it, the file
// plan, the merge plan and the chapter rebuild; the removal of the rows the
// update no longer has is TitleUpgradeRemoval's.

#include "interchange/TitleUpgrade.h"

#include "interchange/PageMerge.h"
#include "interchange/StyleSheetSelectors.h"
#include "interchange/TitleUpgradeRemoval.h"
#include "interchange/SourceTitle.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/FileChapter.h"
#include "titledb/FilePageRow.h"
#include "titledb/TitleMediaList.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleFileListMatch.h"
#include "users/UserRegistry.h"
#include "util/PathConfinement.h"
#include "util/TextFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

// Qt replaces an existing connection when one of the same name is added, so two upgrades must not
// hold their sources at the same time.
const char upgradeConnectionName[] = "qt_sql_upgrade_src";

QString titleUpgradeText(const char *text)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP entries of readUpdate, whose texts
    // are translated only here.
    return QCoreApplication::translate("vq::TitleUpgrade", text);
}

// The switch that lets page deletion remove published main pages: put back
// to what it was whenever the guard is told so, and at the latest when it
// goes out of scope.
class UpgradeDeletionSwitch
{
public:
    // The old value is read when the guard is made, so the guard must exist before anyone changes
    // the switch. Calling restore more than once does no harm.
    explicit UpgradeDeletionSwitch(VarnelFile *file) : file(file), was(file->deletePublishedPages) {}
    ~UpgradeDeletionSwitch() { restore(); }
    UpgradeDeletionSwitch(const UpgradeDeletionSwitch &) = delete;
    UpgradeDeletionSwitch &operator=(const UpgradeDeletionSwitch &) = delete;
    void restore() { file->deletePublishedPages = was; }
    bool previous() const { return was; }

private:
    VarnelFile *file;
    bool was;
};

// Writes on behalf of the publisher while the guard lives.
class UpgradeLogin
{
public:
    // The guard remembers no earlier login to return to, so two of them must not be nested on one
    // file.
    UpgradeLogin(VarnelFile *file, const QString &login) : file(file) { file->setUserOverride(login); }
    ~UpgradeLogin() { file->clearUserOverride(); }
    UpgradeLogin(const UpgradeLogin &) = delete;
    UpgradeLogin &operator=(const UpgradeLogin &) = delete;

private:
    VarnelFile *file;
};

// "<first>"<a>"<second>"<b>". — the pieces translated one by one.
QString upgradeMismatchText(const char *first, const QString &a, const char *second, const QString &b)
{
    const QLatin1Char quote('"');
    return titleUpgradeText(first) + quote + a + quote + titleUpgradeText(second) + quote + b + quote
           + QLatin1Char('.');
}

QDateTime upgradeMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

} // namespace

TitleUpgrade::TitleUpgrade(int *steps, QFile *updateFile, const QString &dateText,
                           const TitleFileList &fileList)
    : fileList(fileList), updateFile(updateFile), openTitle(vq::openTitle)
{
    *steps = -1;
    // A failed plan leaves the count at -1. A successful one leaves at least two steps: the
    // preferences and one final pass.
    planned = plan(dateText);
    if (planned)
        *steps = stepsLeft();
}

TitleUpgrade::~TitleUpgrade()
{
    releaseSource();
}

void TitleUpgrade::fail(const QString &title, const QString &text)
{
    prompts::critical(prompts::dialogParent(), title, text, QMessageBox::Ok);
}

int TitleUpgrade::stepsLeft() const
{
    // One unit for each call of step that is still due. With 3 merge steps, the preferences, 5
    // files, 10 entries and 1 final pass the sum is 20. Queued files leave the sum as step moves
    // them into the dropped lists.
    return mergeStepsLeft + preferencesPending + filesToRemove.size() + exerciseFilesToRemove.size()
           + exerciseFoldersToRemove.size() + entriesToCheck + finalPassesLeft;
}

// Does one unit of work and returns how many are left: 0 when done, -1 on failure. The phases run
// strictly in the order of the tests below, each starting once the one before is used up. Merge
// and preferences write to the title; the later phases only sort out which files go and which are
// still wanted.
int TitleUpgrade::step()
{
    // A negative count is sent to mergeStep as well, so no later phase begins while the merge
    // stands as failed.
    if (mergeStepsLeft != 0)
        return mergeStep();
    if (preferencesPending == 1) {
        if (!upgradePreferences()) {
            // Since plan saved the title, the open transaction holds the upgrade's changes alone,
            // so the user's earlier work is not lost with it.
            openTitle->discardChanges();
            return -1;
        }
        // No later step reads the update.
        releaseSource();
        preferencesPending = 0;
        return stepsLeft();
    }
    // The old version's files stay on disk until the upgraded title is
    // saved: a run cut short before that leaves the old version whole.
    if (!filesToRemove.isEmpty()) {
        droppedFiles.append(filesToRemove.takeFirst());
        return stepsLeft();
    }
    if (!exerciseFilesToRemove.isEmpty()) {
        droppedExerciseFiles.append(exerciseFilesToRemove.takeFirst());
        return stepsLeft();
    }
    if (!exerciseFoldersToRemove.isEmpty()) {
        droppedExerciseFolders.append(exerciseFoldersToRemove.takeFirst());
        return stepsLeft();
    }
    if (entriesToCheck > 0) {
        // The count doubles as the index: with 10 entries the calls look at 9 down to 0. The list
        // must therefore keep its length during this phase, and the passes that take entries out
        // come after it.
        --entriesToCheck;
        const QString outdated = fileList.outdatedLocalFile(entriesToCheck);
        if (!outdated.isEmpty()) {
            const QString relative = QDir(titleFolder).relativeFilePath(outdated);
            if (mayGoAsOutdated(relative)) {
                outdatedFiles.append(relative);
                fileList.files[entriesToCheck].replacesLocal = true;
            }
        }
        return stepsLeft();
    }
    if (finalPassesLeft > 0) {
        // With two passes, the first call goes from 2 to 1 and compares with the shared copy; the
        // second goes from 1 to 0, compares with the title folder and hands the files over. With
        // one pass only the latter happens. The handover comes last because outdatedFiles and the
        // dropped lists must be complete.
        --finalPassesLeft;
        if (finalPassesLeft == 0) {
            dropPresentFiles();
            handOverFiles();
        } else {
            dropSharedCopyFiles();
        }
        return stepsLeft();
    }
    return 0;
}

void TitleUpgrade::handOverFiles()
{
    TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr;
    // Without the title's pending files nothing is removed: the files stay.
    // A file of an exercise folder never goes alone (droppedExerciseFiles
    // stay): only a folder that nobody uses goes whole.
    if (pending)
        pending->addUpgrade(titleFolder, droppedFiles, droppedExerciseFolders, outdatedFiles, versionBefore,
                            versionText);
}

int TitleUpgrade::mergeStep()
{
    if (!mergeEngine || !openTitle) {
        mergeStepsLeft = -1;
        return -1;
    }
    QString errorText;
    QString errorTitle;
    {
        // The block ends before the result is looked at, so the switch is back at its old value
        // when changes are discarded or a message is shown.
        UpgradeDeletionSwitch deletion(openTitle);
        openTitle->deletePublishedPages = true;
        mergeStepsLeft = mergeEngine->step(&errorText, &errorTitle);
    }
    if (mergeStepsLeft < 0) {
        openTitle->discardChanges();
        fail(errorTitle, errorText);
        return -1;
    }
    return stepsLeft();
}

bool TitleUpgrade::mayGoAsOutdated(const QString &relative) const
{
    const QString lower = relative.toLower();
    if (!lower.contains(QLatin1Char('/')) && lower != QLatin1String("index.png"))
        return false;
    return !namedByOthers.contains(lower);
}

void TitleUpgrade::dropPresentFiles()
{
    // Runs after the entries have been checked, since outdatedFiles has to be complete. An
    // outdated file left in this index would make its entry count as present, and the new version
    // would be struck off the list.
    TitleLocalFileMap local = indexFolderFiles(titleFolder);
    // An outdated copy goes once the title is saved: it is no copy of the
    // new version.
    for (const QString &outdated : qAsConst(outdatedFiles))
        local.remove(outdated.toLower());
    fileList.removePresent(local);
    fileList.promoteWholeFolders(local, updateExerciseFolders);
}

// Compares the list with the title's copy under the documents folder; this pass exists only when
// plan set two final passes, which is also when it filled manifestEntries and updateWebFileGroups.
// For the name "abc/t.vq" the folder is "abc". A name without a folder part, or a folder that
// resolveInside does not resolve, leaves the list as it is.
void TitleUpgrade::dropSharedCopyFiles()
{
    const int slash = fileList.name.lastIndexOf('/');
    if (slash <= 0)
        return;
    const QString shared = resolveInside(titlecontext::documentsDir(), QString::fromUtf8(fileList.name.left(slash)));
    if (shared.isEmpty())
        return;
    fileList.removePresentForUpgrade(indexFolderFiles(shared), updateWebFileGroups, updateExerciseFolders,
                                     manifestEntries);
}

// Brings the publisher's preferences, document row, styles and version in line with the update. It
// needs updateDocument and updatePreferences, which plan read, but not the update's connection. A
// failure returns false and leaves it to step to discard what was written.
bool TitleUpgrade::upgradePreferences()
{
    const QString publisher = updateDocument.createdBy;
    QString failure;
    {
        UpgradeLogin asPublisher(openTitle, publisher);
        // The cache may not hold what the earlier steps wrote.
        openTitle->invalidatePreferences();
        const QHash<QString, QString> own = openTitle->preferencesCreatedBy(publisher);
        // Walks the preferences the title already has from the publisher and stops at the first
        // failure. With a=1, b=2, c=3 here and a=1, b=5 in the update, a is left alone, b becomes
        // 5 and c is deleted. The hash is a local copy, so deleting while walking it is allowed.
        for (auto it = own.constBegin(); it != own.constEnd() && failure.isEmpty(); ++it) {
            const auto update = updatePreferences.constFind(it.key());
            if (update == updatePreferences.constEnd()) {
                if (!openTitle->deletePreference(it.key()))
                    failure = titleUpgradeText("Nepodařilo se smazat preferenci ") + QLatin1Char('"') + it.key()
                              + QLatin1Char('"') + QLatin1Char('.');
            } else if (update.value() != it.value() && !openTitle->setPreference(it.key(), update.value())) {
                failure = titleUpgradeText("Nepodařilo se nastavit hodnotu preference ") + QLatin1Char('"')
                          + it.key() + QLatin1Char('"') + QLatin1Char('.');
            }
        }
        if (failure.isEmpty()) {
            upgradeDocumentRow();
            upgradeStyles();
            // Written last, and only when no preference failed: it marks the title as carrying the
            // update's version.
            openTitle->setDocumentUpdatedOn(versionText);
        }
    }
    // The publisher's login is given up before anything is shown.
    if (!failure.isEmpty()) {
        fail(titleUpgradeText("Chyba"), failure);
        return false;
    }
    openTitle->invalidatePreferences();
    return true;
}

void TitleUpgrade::upgradeDocumentRow()
{
    FileDocument document = openTitle->document();
    // Nothing is written when these four fields agree. The row's other fields keep the title's
    // values; upgradeStyles takes care of the sheet.
    if (document.name == updateDocument.name && document.desc == updateDocument.desc
        && document.startPage == updateDocument.startPage && document.assocVqFile == updateDocument.assocVqFile)
        return;
    document.name = updateDocument.name;
    document.desc = updateDocument.desc;
    document.startPage = updateDocument.startPage;
    document.assocVqFile = updateDocument.assocVqFile;
    openTitle->updateDocument(document);
}

// Puts the update's sheet first and keeps behind it those rules of the old sheet whose selectors
// the update does not style. With the new sheet h1{x} and the old one h1{y} p{z}, removing h1
// leaves p{z}, and the result is both on separate lines. Rules the publisher has dropped remain
// too, because nothing here tells them from the user's own.
void TitleUpgrade::upgradeStyles()
{
    const QString newSheet = updateDocument.styles;
    QString rest = openTitle->document().styles;
    if (rest == newSheet)
        return;
    for (const QString &selector : styleSheetSelectors(newSheet))
        removeStyleSelector(rest, selector);
    // A line break is added only when neither side brings one and both have text, so an empty part
    // yields no blank line.
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('\n')) && !newSheet.isEmpty()
        && !newSheet.endsWith(QLatin1Char('\n')))
        rest.prepend(QLatin1Char('\n'));
    openTitle->setDocumentStyles(newSheet + rest);
}

void TitleUpgrade::releaseSource()
{
    // The engine was given updateSource and sortedPages as pointers, so it goes first and they
    // follow. All pointers are nulled because the destructor calls this again after step has done
    // so.
    delete mergeEngine;
    mergeEngine = nullptr;
    delete[] sortedPages;
    sortedPages = nullptr;
    // Closes the connection and removes it by name. The file is the
    // driver's: it stays until the upgraded title is saved.
    delete updateSource;
    updateSource = nullptr;
    updateFile = nullptr;
}

// Runs all the checks and reads the whole update before touching the title; the first change comes
// only after commitChanges in part 13. It returns true with a merge engine ready to step. On
// failure it has told the user why, and the source is released by releaseSource, at the latest in
// the destructor.
bool TitleUpgrade::plan(const QString &dateText)
{
    const QString error = titleUpgradeText("Chyba");
    if (!openTitle || !openTitle->hasConnection()) {
        fail(error, titleUpgradeText("Není otevřen žádný titul."));
        return false;
    }

    // 1. Where the title lies decides where its files are looked for.
    const int homeMode = titlecontext::homeMode;
    // Mode 0 looks for the title under the documents folder. A positive mode looks in the home
    // folder and adds the final pass that compares with the shared copy.
    fileList.location = homeMode == 0 ? TitleFileList::Documents : TitleFileList::Home;
    finalPassesLeft = homeMode > 0 ? 2 : 1;
    titleFolder = titlecontext::docFolderPath(homeMode != 0);

    // 2, 3. The file list must describe this very title.
    const QString expected = fileList.locationFolder() + QString::fromUtf8(fileList.name);
    const QString ownFile = openTitle->fileName();
    // Compared as QDir rather than as strings, so that differing letter case does not count where
    // the file system ignores it.
    if (QDir(expected) != QDir(ownFile)) {
        fail(error, titleUpgradeText("Nesouhlasí cesty %1 a %2.").arg(ownFile, expected));
        return false;
    }
    const QDir expectedFolder = QFileInfo(expected).dir();
    if (expectedFolder != QDir(titleFolder)) {
        fail(error, titleUpgradeText("Nesouhlasí složky %1 a %2.").arg(titleFolder, expectedFolder.path()));
        return false;
    }

    // 4. The database is here already, and workbooks are not upgraded.
    fileList.workbooks.clear();
    fileList.size = 0;

    // 5, 6. The update database, adopted as a title from elsewhere: its
    // schema is distrusted before it is brought to the current version.
    // SQLite would create a missing file, so one that is not there fails.
    const QString badDatabase = titleUpgradeText("Chybná databáze");
    const QString notOpened = titleUpgradeText("Nepodařilo se otevřít databázi s aktualizací titulu.");
    if (!updateFile || !QFileInfo(updateFile->fileName()).isFile()) {
        fail(badDatabase, notOpened);
        return false;
    }
    {
        auto *connection = new QSqlDatabase(
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(upgradeConnectionName)));
        connection->setDatabaseName(updateFile->fileName());
        if (!openDatabaseFile(*connection)) {
            // The handle must be gone before removeDatabase, otherwise Qt warns that the
            // connection is still in use.
            delete connection;
            QSqlDatabase::removeDatabase(QLatin1String(upgradeConnectionName));
            fail(badDatabase, notOpened);
            return false;
        }
        // SourceTitle owns the connection from here on, so the failing returns below need no
        // clean-up of their own for it.
        updateSource = new SourceTitle(connection);
    }
    QSqlDatabase *updateDb = updateSource->connection;
    updateDocument = FileDocument::loadWithoutBgcol1(*updateDb, 1);
    if (updateDocument.id != 1) {
        // Not a title database: it has no documents row to compare with.
        fail(badDatabase, notOpened);
        return false;
    }

    // 7, 8. The same publisher and the same publication.
    const FileDocument own = openTitle->document();
    if (own.createdBy != updateDocument.createdBy) {
        prompts::warning(prompts::dialogParent(), error,
                         upgradeMismatchText("Aktualizaci vypublikoval uživatel ",
                                             userDisplayName(updateDocument.createdBy),
                                             ", zatímco stávající dokument vypublikoval uživatel ",
                                             userDisplayName(own.createdBy)),
                         QMessageBox::Ok);
        return false;
    }
    if (own.createdOn != updateDocument.createdOn) {
        prompts::warning(prompts::dialogParent(), error,
                         upgradeMismatchText("Aktualizace byla vypublikována v čase ", updateDocument.createdOn,
                                             ", zatímco stávající dokument byl vypublikován v čase ",
                                             own.createdOn),
                         QMessageBox::Ok);
        return false;
    }
    const QString publisher = updateDocument.createdBy;

    // 9. The version the title will carry.
    versionText = updateDocument.updatedOn;
    // Falls back on the eight-character text when the update carries no version: "12345678"
    // becomes "1234-56-78". Text of another length leaves the version empty.
    if (versionText.isEmpty() && dateText.size() == 8)
        versionText = dateText.left(4) + QLatin1Char('-') + dateText.mid(4, 2) + QLatin1Char('-') + dateText.mid(6, 2);

    // 10, 11. The update's pages and the publisher's rows in it.
    UpdateRowKeys keys;
    if (!readUpdate(keys))
        return false;

    // 12. Only the files the update references are of interest.
    bool ok = false;
    const TitleMediaList updateInventory(&ok, updateDb, 0, QString());
    if (!ok) {
        fail(error, titleUpgradeText("V databázi s aktualizací titulu se nepodařilo identifikovat používané soubory."));
        return false;
    }
    fileList.keepReferenced(updateInventory);
    // Taken after keepReferenced has shortened the list, since step uses this count as an index
    // into it.
    entriesToCheck = fileList.files.size();
    if (finalPassesLeft == 2) {
        // Copies for dropSharedCopyFiles, taken before the final passes begin to strike entries
        // off fileList.
        manifestEntries = fileList.files;
        updateWebFileGroups = updateInventory.webFileLists;
    }
    updateExerciseFolders = updateInventory.swfFolders;

    // 13. What the user changed before is saved; from here on the open
    // transaction holds the upgrade's changes alone. A failed save has told
    // the user why.
    if (!openTitle->commitChanges())
        return false;
    // Has to be read before the upgrade writes, because setDocumentUpdatedOn later replaces the
    // title's version. handOverFiles passes on both versions.
    versionBefore = TitlePendingFiles::storedVersion(openTitle->database.get());

    // 14. The publisher's old files, less what anyone still uses.
    if (!planFiles(publisher, updateInventory))
        return false;

    // 15. The publisher's rows that the update dropped or moved.
    UpgradeDeletionSwitch deletion(openTitle);
    QString removalError;
    // Comes after planFiles, which lists the publisher's old files while the rows that use them
    // are still there. The guard's earlier value is passed along.
    if (!TitleUpgradeRemoval::removeDroppedRows(&removalError, openTitle, publisher, keys, deletion.previous())) {
        fail(error, removalError);
        return false;
    }

    // 16. The merge plan creates the update's new main pages at once.
    sortedPages = sortedPageArray(updatePages);
    QString errorText;
    QString errorTitle;
    QString createdOn = updateDocument.createdOn;
    const QDateTime farFuture = upgradeMidnight(7999, 9, 9);
    // The engine reports its first count through mergeStepsLeft, negative on failure. It is handed
    // pointers to the source, the sorted pages and pageSelection, so these must stay in place
    // until releaseSource deletes it.
    mergeEngine = new PageMerge(&mergeStepsLeft, &errorText, &errorTitle, {{publisher, publisher}}, false,
                                updateSource, nullptr, titleFolder, sortedPages, updatePages.size(), &pageSelection,
                                nullptr, true, upgradeMidnight(1900, 1, 1), farFuture, true,
                                dateTimeFromIso(createdOn), farFuture, 4);
    if (mergeStepsLeft < 0) {
        // Restored by hand because the guard itself would act only on return, after the discard
        // and the message.
        deletion.restore();
        openTitle->discardChanges();
        fail(errorTitle, errorText);
        return false;
    }

    // 17. The chapter tree belongs to the publisher: it becomes the update's.
    QString chapterError;
    bool copied = false;
    {
        // Must follow the engine's construction: copyChapters asks it for the ids of the pages in
        // this title, among them the main pages it has just created.
        UpgradeLogin asPublisher(openTitle, publisher);
        copied = copyChapters(&chapterError, updateDb, mergeEngine, openTitle);
    }
    if (!copied) {
        mergeStepsLeft = -1;
        deletion.restore();
        openTitle->discardChanges();
        fail(error, chapterError);
        return false;
    }

    // 18.
    deletion.restore();
    preferencesPending = 1;
    return true;
}

// Collects what the update contains, without writing to the title. Every page goes into
// keys.pages, but only those with an empty sub are merged as main pages. Rows with sub "", "a", ""
// give three keys, two updatePages and the selection 0, 1: the selection counts positions in
// updatePages, not rows.
bool TitleUpgrade::readUpdate(UpdateRowKeys &keys)
{
    const QString error = titleUpgradeText("Chyba");
    QSqlDatabase *updateDb = updateSource->connection;
    const QString publisher = updateDocument.createdBy;
    for (const FilePageRow &row : VarnelFile::readPages(updateDb)) {
        keys.pages.append(row);
        if (row.sub.isEmpty()) {
            updatePages.append(ImportVQBalancedSortTreePage(row));
            pageSelection.append(updatePages.size() - 1);
        }
    }
    if (updatePages.isEmpty()) {
        fail(error, titleUpgradeText("Z databáze s aktualizací titulu se nepodařilo načíst žádnou stránku."));
        return false;
    }
    // All seven reads run while this array is being filled, even when an early one fails. The loop
    // below then reports the first failure in the order listed, so one message appears at most.
    const struct
    {
        bool ran;
        const char *message;
    } reads[] = {
        {readUserItemKeys(keys.items, publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade", "Z databáze s aktualizací titulu se nepodařilo načíst položky.")},
        {readUserAuditRows(keys.groups, QStringLiteral("item_groups"), publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade",
                           "Z databáze s aktualizací titulu se nepodařilo načíst skupiny položek.")},
        {readUserImageMapKeys(keys.imageMaps, publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade",
                           "Z databáze s aktualizací titulu se nepodařilo načíst obrázkové mapy.")},
        {readUserAuditRows(keys.albums, QStringLiteral("photo_albums"), publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade", "Z databáze s aktualizací titulu se nepodařilo načíst alba.")},
        {readUserAuditRows(keys.questions, QStringLiteral("questions"), publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade",
                           "Z databáze s aktualizací titulu se nepodařilo načíst testovací otázky.")},
        {readUserAnswerKeys(keys.answers, publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade",
                           "Z databáze s aktualizací titulu se nepodařilo načíst odpovědi na testovací otázky.")},
        {readUserPreferences(updatePreferences, publisher, updateDb),
         QT_TRANSLATE_NOOP("vq::TitleUpgrade", "Z databáze s aktualizací titulu se nepodařilo načíst preference.")},
    };
    for (const auto &read : reads) {
        if (!read.ran) {
            fail(error, titleUpgradeText(read.message));
            return false;
        }
    }
    return true;
}

// Works out which of the publisher's files nobody needs once the upgrade is done, without deleting
// any. When the publisher used a, b and c, the update uses a and another user b, only c is left to
// remove. It also fills namedByOthers, which mayGoAsOutdated reads.
bool TitleUpgrade::planFiles(const QString &publisher, const TitleMediaList &updateInventory)
{
    const QString error = titleUpgradeText("Chyba");
    bool ok = false;
    {
        const TitleMediaList published(&ok, nullptr, TitleMediaList::ExcludeHome | TitleMediaList::OnlyAuthor,
                                       publisher);
        if (!ok) {
            fail(error, titleUpgradeText("Nepodařilo se identifikovat soubory používané publikujícím uživatelem."));
            return false;
        }
        published.splitForRemoval(filesToRemove, exerciseFilesToRemove, exerciseFoldersToRemove);
    }
    keepFilesUsedBy(updateInventory);
    const TitleMediaList others(&ok, nullptr, TitleMediaList::ExceptAuthor, publisher);
    if (!ok) {
        fail(error, titleUpgradeText("Nepodařilo se identifikovat soubory používané nepublikujícími uživateli."));
        return false;
    }
    keepFilesUsedBy(others);
    for (const TitleFileEntry &entry : qAsConst(fileList.files)) {
        const QString path = QString::fromUtf8(entry.path);
        // An entry another user relies on must not be replaced by the update's version. Files
        // below "swf/" also count when they are merely part of an exercise somebody else uses.
        if (others.containsFileName(path)
            || (path.startsWith(QLatin1String("swf/"), Qt::CaseInsensitive) && others.needsExerciseFile(path)))
            namedByOthers.insert(path.toLower());
    }
    return true;
}

void TitleUpgrade::keepFilesUsedBy(const TitleMediaList &inventory)
{
    // Goes backwards because removeAt moves only the later elements, which have already been
    // looked at. The same holds for the two loops below.
    for (int i = filesToRemove.size() - 1; i >= 0; --i) {
        if (inventory.containsFileName(filesToRemove.at(i)))
            filesToRemove.removeAt(i);
    }
    for (int i = exerciseFilesToRemove.size() - 1; i >= 0; --i) {
        if (inventory.needsExerciseFile(exerciseFilesToRemove.at(i)))
            exerciseFilesToRemove.removeAt(i);
    }
    for (int i = exerciseFoldersToRemove.size() - 1; i >= 0; --i) {
        if (inventory.needsExerciseFolder(exerciseFoldersToRemove.at(i)))
            exerciseFoldersToRemove.removeAt(i);
    }
}

// Replaces the title's chapter tree with the update's, giving each chapter a new id and mapping
// old ids to new ones. If chapter 4 lies under the root and 9 under 4, and 4 is inserted as 2,
// then 9 is inserted with parent 2. A failure may come after the old tree is gone, so the caller
// has to discard the changes.
bool TitleUpgrade::copyChapters(QString *message, QSqlDatabase *updateDb, const PageMerge *merge, VarnelFile *title)
{
    QSqlQuery query(*updateDb);
    if (!query.exec(QStringLiteral("select id, parent_id, desc, show_in_panel, right_part, page_id from chapters "
                                   "where parent_id > 0 order by parent_id, id;"))) {
        *message = titleUpgradeText("Z databáze s aktualizací titulu se nepodařilo načíst kapitoly.");
        return false;
    }
    QList<QPair<int, FileChapter>> chapters;
    while (query.next()) {
        // The page id is the last column selected but the second argument of FileChapter. The two
        // flags count as set only when the stored value is 1.
        chapters.append({query.value(0).toInt(),
                         FileChapter(query.value(1).toInt(), query.value(5).toInt(),
                                     query.value(2).isNull() ? QString() : query.value(2).toString(),
                                     query.value(3).toInt() == 1, query.value(4).toInt() == 1)});
    }
    query.finish();

    if (!title->deleteAllChapters()) {
        *message = titleUpgradeText("Došlo k chybě při mazání kapitol.");
        return false;
    }
    // The root row was not selected from the update, as its parent_id is not above 0. The new root
    // must get id 1, because the map below starts with 1 leading to 1.
    if (title->insertChapter(FileChapter(0, 0, QStringLiteral("root"), false, false)) != 1) {
        *message = titleUpgradeText("Nepodařilo se vytvořit kořen kapitol.");
        return false;
    }
    QHash<int, int> newIds{{1, 1}};
    for (const auto &entry : qAsConst(chapters)) {
        const FileChapter &chapter = entry.second;
        const auto parent = newIds.constFind(chapter.parentId);
        // A parent has to be inserted before its children. The query's order by parent_id puts the
        // root's children first; a chapter whose parent is not in the map yet ends the copy.
        if (parent == newIds.constEnd() || parent.value() < 0) {
            *message = titleUpgradeText("Nepodařilo se získat id kapitoly.");
            return false;
        }
        const int page = merge->targetPageId(chapter.pageId, 0);
        const int id = title->insertChapter(
            FileChapter(parent.value(), page, chapter.desc, chapter.showInPanel, chapter.rightPart));
        // Id 1 belongs to the root, so a real chapter must come back with a higher one.
        if (id <= 1) {
            *message = titleUpgradeText("Nepodařilo se vytvořit kapitolu.");
            return false;
        }
        newIds.insert(entry.first, id);
    }
    return true;
}

} // namespace vq
