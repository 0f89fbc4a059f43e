/*
 * Makes a copy of the open title in another folder and gives its unsafely named media files new
 * names there. createSafeNamesCopy first collects the files and exercise variants, then copies the
 * title's database file and lets safeCopyFill work on that copy. One SafeCopyRun carries the state
 * through the steps: planning fills renames and sources, the database rewrites read the renames,
 * the web file rewrites note what they wrote, and the file copy skips those files. Failures of
 * single files gather in run.errors and are shown together, so one bad file does not stop the
 * others.
 */
#include "interchange/SafeNamesCopy.h"

#include "dialogs/MessageBoxWithSB.h"
#include "interchange/FileSet.h"
#include "interchange/PlayerCopy.h"
#include "interchange/SafeNamePlan.h"
#include "interchange/WebFileRefRewrite.h"
#include "mainwindow/MainWindow.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemCache.h"
#include "titledb/TitleMediaList.h"
#include "titledb/VarnelFile.h"
#include "titledb/WebFilesRow.h"
#include "titles/TitleIcon.h"
#include "util/ConfinedFolder.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vq {

namespace {

// A fixed name: safeCopyFill opens the connection and createSafeNamesCopy removes it afterwards,
// which frees the name for the next run.
const char *const safeCopyConnection = "qt_sql_export_connection";

QString safeCopyTr(const char *text)
{
    return QCoreApplication::translate("createSafeNamesCopy", text);
}

QString safeCopySlashed(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString safeCopyFailure(const QString &source, const QString &target)
{
    // Both paths go in with one arg call, so a "%2" that happens to stand in the source path is
    // not replaced by the target.
    return safeCopyTr("Nepodařilo se zkopírovat soubor \"%1\" do \"%2\".")
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
}

// The state of one copy while it is filled.
struct SafeCopyRun {
    QString source;           // the title folder
    QString target;           // the copy's folder
    FileSet files;
    QList<FileItem> items;
    QList<WebFilesRecord> variants;
    // The first newNameCount entries have a new name, the others an empty one. Renamed files are
    // prepended and the rest appended, so an index below the count is enough to tell them apart.
    QList<SafeCopyEntry> renames;
    int newNameCount = 0;
    QList<SafeNamePlan> plans;
    // The source of each listed path, looked at once when the list is made;
    // "" for one reached through a link, which is never followed.
    QHash<QString, QString> sources;
    QStringList errors;
    // Paths relative to the target that the web file rewrites have already written; the file copy
    // must leave them alone.
    QStringList written;
};

// A folder that does not resolve inside the title folder is passed over without an error.
void safeCopyAddFolder(SafeCopyRun &run, const QString &folder)
{
    if (resolveInside(run.source, safeCopySlashed(folder)).isEmpty())
        return;
    QString relative = folder;
    run.files.addFolderTree(run.source + QLatin1Char('/'), relative);
}

// Fills run.files with the icon, the single files and the whole folders the title uses. When the
// media list cannot be read it says so and returns false, and the caller stops before the title
// file is copied.
bool safeCopyCollectMedia(SafeCopyRun &run)
{
    QImage icon;
    QString iconName;
    // Loaded to learn its name; an icon that gives no image adds nothing to the list.
    loadTitleIcon(icon, iconName, QDir(run.source));
    if (!icon.isNull() && !iconName.isEmpty())
        run.files.addFile(iconName);
    bool ok = false;
    const TitleMediaList inventory(&ok, nullptr, TitleMediaList::ExcludeHome, QString());
    if (!ok) {
        prompts::critical(prompts::dialogParent(), safeCopyTr("Chyba"), safeCopyTr("Z databáze nelze načíst položky."));
        return false;
    }
    QStringList single;
    QStringList listed;
    QStringList whole;
    inventory.classify(single, listed, whole);
    for (QString path : single + listed) {
        // "./a.png" and "a.png" name the same file, so both are listed under the shorter text.
        if (path.startsWith(QLatin1String("./")))
            path = path.mid(2);
        run.files.addFile(path);
    }
    for (const QString &folder : qAsConst(whole))
        safeCopyAddFolder(run, folder);
    return true;
}

// The exercise variant folders beside each exercise: copied whole, and their
// web files rewritten like the exercise's own.
bool safeCopyCollectVariants(SafeCopyRun &run)
{
    for (const FileItem &item : qAsConst(run.items)) {
        QString src = safeCopySlashed(item.FileItemCache::src);
        // Repeated, since one pass over "a////b" still leaves "a//b".
        while (src.contains(QLatin1String("//")))
            src.replace(QLatin1String("//"), QLatin1String("/"));
        if (src.left(7).toLower() != QLatin1String("swf/exc"))
            continue;
        // "swf/exc12/index.html" splits into the folder "swf/exc12" and the rest "/index.html",
        // which leads to the variants "swf/exc12-ES6" and "swf/exc12-V2". The search starts behind
        // the seven characters of the prefix, so the slash within the prefix is not the one found.
        const int slash = src.indexOf(QLatin1Char('/'), 7);
        const QString folder = slash < 0 ? src : src.left(slash);
        const QString rest = slash < 0 ? QString() : src.mid(slash);
        for (const char *suffix : {"-ES6", "-V2"}) {
            const QString variant = folder + QLatin1String(suffix);
            const QString path = resolveInside(run.source, variant);
            // A missing or empty variant folder is no error, just nothing to copy. Hidden and
            // system entries count as content.
            if (path.isEmpty() || !QFileInfo(path).isDir()
                || QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
                continue;
            safeCopyAddFolder(run, variant);
            // The web files are collected through a copy of the item whose src points into the
            // variant, so the item in run.items keeps its own src.
            FileItem copy = item;
            copy.FileItemCache::src = variant + rest;
            WebFilesRow row;
            if (!openTitle->collectItemWebFiles(row, copy))
                return false;
            if (row.files.isEmpty())
                continue;
            WebFilesRecord record;
            // The colons at both ends give the same form as the table rows get in
            // safeCopyRewriteWebFiles, so the same rewrite handles both.
            record.files = QLatin1Char(':') + row.files + QLatin1Char(':');
            record.xml = QLatin1Char(':') + row.xml + QLatin1Char(':');
            // "swf/exc12-ES6/index.html" ends up as the parts "swf" and "exc12-ES6" with
            // "index.html" in last.
            record.parts = copy.FileItemCache::src.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (!record.parts.isEmpty())
                record.last = record.parts.takeLast();
            run.variants.append(record);
        }
    }
    return true;
}

// The plan of the file's folder, made when the folder has none yet.
const SafeNamePlan &safeCopyPlanOf(SafeCopyRun &run, const QString &folder)
{
    // Both sides are cleaned, so different spellings of a folder share one plan. Building a plan
    // lists the folder on disk, which this search spares for the folder's further files. The
    // caller uses the returned reference at once, before another plan can be prepended.
    const QString wanted = QDir::cleanPath(folder);
    for (const SafeNamePlan &plan : qAsConst(run.plans)) {
        if (QDir::cleanPath(plan.folder.absolutePath()) == wanted)
            return plan;
    }
    run.plans.prepend(SafeNamePlan(QDir(wanted)));
    return run.plans.first();
}

// Turns the collected paths into run.renames and run.sources, so it has to run before the rewrites
// and the file copy. A path with nothing behind it on disk is dropped without an error.
void safeCopyPlanRenames(SafeCopyRun &run)
{
    const ConfinedFolder title(run.source);
    for (const QString &path : run.files.paths()) {
        if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
            continue;
        ConfinedFolder::Walked walked;
        const QString absolute = title.resolve(path, &walked);
        if (absolute.isEmpty()) {
            // A link that leads out of the title is left behind and reported.
            const QString raw = run.source + QLatin1Char('/') + path;
            // QFileInfo::exists follows links and is false for a dangling one, so that case needs
            // the separate isSymLink.
            if (QFileInfo(raw).isSymLink() || QFileInfo::exists(raw))
                run.errors << safeCopyFailure(raw, run.target + QLatin1Char('/') + path);
            continue;
        }
        if (!walked.exists)
            continue;
        // A path reached through a link stays in the list with an empty source. safeCopyOneFile
        // then fails on it, and that is how it gets reported.
        run.sources.insert(path, walked.linked ? QString() : absolute);
        const QString name = path.section(QLatin1Char('/'), -1);
        if (safeFileName(name) == name) {
            run.renames.append({path, QString()});
            continue;
        }
        QString newName = name;
        safeCopyPlanOf(run, QFileInfo(absolute).absolutePath()).newName(newName);
        ++run.newNameCount;
        run.renames.prepend({path, newName});
    }
}

// The renamed files by their cleaned absolute source paths; where two name
// the same file, the later entry of the renames.
using SafeCopyRenameIndex = QHash<QString, int>;

SafeCopyRenameIndex safeCopyRenameIndex(const SafeCopyRun &run)
{
    SafeCopyRenameIndex index;
    index.reserve(run.newNameCount);
    for (int i = 0; i < run.newNameCount; ++i)
        index.insert(QDir::cleanPath(run.source + QLatin1Char('/') + run.renames.at(i).path), i);
    return index;
}

// The new value of a field naming a renamed file, empty when it names none.
QString safeCopyRenamed(const SafeCopyRun &run, const SafeCopyRenameIndex &index, const QString &value)
{
    // Cleaning lets "img/á.png", "./img/á.png" and "img//á.png" find the same entry. If its new
    // name is "a.png", the result is "img/a.png" for all three, because the folder is taken from
    // the listed path and not from the field.
    const QString wanted = QDir::cleanPath(run.source + QLatin1Char('/') + safeCopySlashed(value));
    const auto found = index.constFind(wanted);
    if (found == index.constEnd())
        return QString();
    const SafeCopyEntry &entry = run.renames.at(found.value());
    const int slash = entry.path.lastIndexOf(QLatin1Char('/'));
    QString result = slash < 0 ? entry.newName : entry.path.left(slash + 1) + entry.newName;
    if (result.startsWith(QLatin1String("./")))
        result = result.mid(2);
    return result;
}

// Judges the last part of the path alone, since a rename changes that part and leaves the folder
// names as they are.
bool safeCopyUnsafe(const QString &value)
{
    const QString name = safeCopySlashed(value).section(QLatin1Char('/'), -1);
    return safeFileName(name) != name;
}

// Points the items of the copy at the renamed files. The new values are worked out before anything
// is written, so an item that names no renamed file is left untouched. The setters are those of
// the open title, but they are handed the copy's connection.
void safeCopyRewriteItems(const SafeCopyRun &run, QSqlDatabase &db)
{
    if (run.newNameCount == 0)
        return;
    const SafeCopyRenameIndex comparable = safeCopyRenameIndex(run);
    for (const FileItem &item : run.items) {
        const QString &type = item.FileItemCache::type;
        const QString &src = item.FileItemCache::src;
        QString newSrc;
        // A src for which srcKind gives 0 or more is not looked up as a file. In the same way
        // prevImg is left alone for image types below.
        if (!src.isEmpty() && FileItemCache::srcKind(type, src) < 0 && safeCopyUnsafe(src))
            newSrc = safeCopyRenamed(run, comparable, src);
        QString newPrev;
        const QString &prev = item.FileItemCache::prevImg;
        if (!prev.isEmpty() && !FileItemCache::isImageType(type) && safeCopyUnsafe(prev))
            newPrev = safeCopyRenamed(run, comparable, prev);
        QString newHighres;
        const QString &highres = item.FileItemCache::highresImg;
        if (!highres.isEmpty() && safeCopyUnsafe(highres))
            newHighres = safeCopyRenamed(run, comparable, highres);
        if (newSrc.isEmpty() && newPrev.isEmpty() && newHighres.isEmpty())
            continue;
        // Set to the item's own creator for its up to three writes and cleared right after them,
        // so it does not carry over to the next item.
        openTitle->setUserOverride(item.getCreatedBy());
        if (!newSrc.isEmpty())
            openTitle->setItemSrc(item.id, false, newSrc, &db);
        if (!newPrev.isEmpty())
            openTitle->setItemPrevImg(item.id, false, newPrev, &db);
        if (!newHighres.isEmpty())
            openTitle->setItemHighresImg(item.id, false, newHighres, &db);
        openTitle->clearUserOverride();
    }
}

// Reads the rows of web_files, ties them to their items by id to learn the folder, and has each
// one rewritten; the variants follow. When the table cannot be read, that is reported and the
// variants are still rewritten.
void safeCopyRewriteWebFiles(SafeCopyRun &run, QSqlDatabase &db)
{
    QMap<int, WebFilesRecord> records;
    {
        // The query has a block of its own, so the select is finished before the rewrites use the
        // same connection.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select id, files, xml from web_files;"))) {
            run.errors << safeCopyTr("Nepodařilo se načíst tabulku web_files.");
        } else {
            while (query.next()) {
                const QString files = query.value(1).toString();
                // The whole list is tested in one go; a row that safeFileName would not change
                // needs no rewrite and is left out.
                if (safeFileName(files) == files)
                    continue;
                WebFilesRecord record;
                record.files = QLatin1Char(':') + files + QLatin1Char(':');
                record.xml = QLatin1Char(':') + query.value(2).toString() + QLatin1Char(':');
                records.insert(query.value(0).toInt(), record);
            }
        }
    }
    for (const FileItem &item : qAsConst(run.items)) {
        auto it = records.find(item.id);
        if (it == records.end())
            continue;
        QStringList parts = safeCopySlashed(item.FileItemCache::src).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            it->last = parts.takeLast();
        // "swf/exc1/index.html" leaves the parts "swf" and "exc1". A bare "index.html" leaves
        // none, so no folder is known for the web files, and the row is reported and dropped.
        if (parts.isEmpty()) {
            run.errors << safeCopyTr("Ve web_files vedená položka %1 nemá v src adresář.").arg(item.id);
            records.erase(it);
            continue;
        }
        it->parts = parts;
    }
    for (auto it = records.begin(); it != records.end(); ++it)
        rewriteWebFileRefs(run.errors, run.written, it.key(), it.value(), run.source, run.target, &db, run.renames,
                           run.newNameCount);
    // A variant has no table row to update here, so it goes in with id 0 and without a database.
    for (WebFilesRecord &record : run.variants)
        rewriteWebFileRefs(run.errors, run.written, 0, record, run.source, run.target, nullptr, run.renames,
                           run.newNameCount);
}

// The cleaned paths in the copy of the files its web file rewrites wrote.
QSet<QString> safeCopyWrittenPaths(const SafeCopyRun &run)
{
    QSet<QString> paths;
    for (const QString &done : run.written)
        paths.insert(QDir::cleanPath(run.target + QLatin1Char('/') + safeCopySlashed(done)));
    return paths;
}

// Where a file goes in the copy, resolved inside it. A file of a folder met
// before only adds its plain name to that folder's resolved path: the
// folder was walked and made for the first of its files, and the open of
// the new file refuses a name that is taken, a link there included. looked
// tells whether the walk looked at the name itself; taken, then, whether
// something stands there (a dangling link counts).
struct SafeCopyTarget {
    QString path;
    bool looked = false;
    bool taken = false;
};

SafeCopyTarget safeCopyTargetOf(const ConfinedFolder &copy, const QHash<QString, QString> &folders,
                                const QString &relative)
{
    SafeCopyTarget target;
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    // With "media" known, "media/b.png" gets its path by joining and looked stays false. A file at
    // the top of the copy has no folder part and is walked each time.
    if (slash > 0) {
        const auto known = folders.constFind(relative.left(slash));
        const QString name = relative.mid(slash + 1);
        if (known != folders.constEnd() && isPlainFileName(name)) {
            target.path = known.value() + QLatin1Char('/') + name;
            return target;
        }
    }
    ConfinedFolder::Walked walked;
    // The path comes back empty when the name cannot be resolved inside the copy; safeCopyFiles
    // reports that and goes on.
    target.path = copy.resolve(relative, &walked);
    target.looked = true;
    target.taken = walked.exists || walked.linked;
    return target;
}

// The file copied to its target at relative in the copy; what stands at
// the target's name goes first. A name found taken only when the new file's
// open refused it is walked then, as any other: a link there that leads out
// of the copy is left, and the file fails. A linked source is never
// followed: it is left empty and fails, and what stands at the target stays.
bool safeCopyOneFile(const ConfinedFolder &copy, const QString &relative, const QString &source,
                     const SafeCopyTarget &target)
{
    if (source.isEmpty())
        return false;
    const auto removeTaken = [&target]() {
        QFile old(target.path);
        forceRemove(old);
    };
    if (target.looked && target.taken && isPathTaken(target.path))
        removeTaken();
    if (vq::copyPlainFile(source, target.path))
        return true;
    // The second try is for a name not looked at before. If nothing stands there, the first copy
    // failed for another reason; if the walk gives a different path, target.path is not the place
    // to clear, and nothing is removed.
    if (target.looked || !isPathTaken(target.path) || copy.resolve(relative) != target.path)
        return false;
    removeTaken();
    return vq::copyPlainFile(source, target.path);
}

void safeCopyFiles(SafeCopyRun &run)
{
    const ConfinedFolder copy(run.target);
    const QSet<QString> written = safeCopyWrittenPaths(run);
    QSet<QString> madeFolders;
    // The folders made so far, by their paths relative to the copy.
    QHash<QString, QString> knownFolders;
    // From the back, so files that keep their names are copied before the renamed ones at the
    // front.
    for (int i = run.renames.size() - 1; i >= 0; --i) {
        const SafeCopyEntry &entry = run.renames.at(i);
        // The rewrite has put its own text at this path; copying the source over it would bring
        // the old references back.
        if (!written.isEmpty() && written.contains(QDir::cleanPath(run.target + QLatin1Char('/') + entry.path)))
            continue;
        const QString shownSource = run.source + QLatin1Char('/') + entry.path;
        QString relative = entry.path;
        if (i < run.newNameCount && isPlainFileName(entry.newName)) {
            const int slash = relative.lastIndexOf(QLatin1Char('/'));
            // Without a slash left(0) is empty, and the new name stands alone.
            relative = relative.left(slash + 1) + entry.newName;
        }
        const SafeCopyTarget target = safeCopyTargetOf(copy, knownFolders, relative);
        const QString shownTarget = run.target + QLatin1Char('/') + relative;
        if (target.path.isEmpty()) {
            run.errors << safeCopyFailure(shownSource, shownTarget);
            continue;
        }
        if (target.looked) {
            const QString folder = QFileInfo(target.path).absolutePath();
            // A folder that cannot be made enters neither collection, so its next file tries
            // again. The message is added once, however many files fail for it.
            if (!madeFolders.contains(folder) && !QDir().mkpath(folder)) {
                const QString text
                    = safeCopyTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folder));
                if (!run.errors.contains(text))
                    run.errors << text;
                continue;
            }
            madeFolders.insert(folder);
            // A folder is known by the text before a plain name only: "a/."
            // and "a/.." name folders themselves.
            const int slash = relative.lastIndexOf(QLatin1Char('/'));
            if (slash > 0 && isPlainFileName(relative.mid(slash + 1)))
                knownFolders.insert(relative.left(slash), folder);
        }
        if (!safeCopyOneFile(copy, relative, run.sources.value(entry.path), target))
            run.errors << safeCopyFailure(shownSource, shownTarget);
    }
}

// One error goes into a plain box, several go line by line into a single MessageBoxWithSB, and an
// empty list shows nothing.
void safeCopyShowErrors(const QStringList &errors)
{
    if (errors.size() == 1)
        prompts::critical(prompts::dialogParent(), safeCopyTr("Chyba"), errors.first());
    else if (errors.size() > 1)
        MessageBoxWithSB::critical(prompts::dialogParent(), safeCopyTr("Chyby"), errors.join(QLatin1Char('\n')));
}

// The title file was copied before this question, so saving the date in the open title does not
// reach the copy, which gets a write of its own through db. For that the copy's connection must
// still be open. Nothing is asked when the date is today's already.
void safeCopyVersionDate(QSqlDatabase &db)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (openTitle->document().updatedOn == today)
        return;
    const int answer = prompts::question(
        prompts::dialogParent(), safeCopyTr("Datum aktuální verze"),
        safeCopyTr("Nastavit v aktuálně otevřeném dokumentu i ve vytvořené kopii\ndatum aktuální verze na \"%1\"?")
            .arg(today),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    openTitle->setDocumentUpdatedOn(today);
    openTitle->save();
    openTitle->setDocumentUpdatedOn(today, &db);
}

// Opens the copy, fills it and reports; false when the copy could not be opened.
bool safeCopyFill(SafeCopyRun &run, const QString &copyPath)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(safeCopyConnection));
    db.setDatabaseName(copyPath);
    QString failure;
    if (!openDatabaseFile(db, &failure)) {
        prompts::critical(prompts::dialogParent(), safeCopyTr("Chyba"),
                             safeCopyTr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(QDir::toNativeSeparators(copyPath))
                                 + failure);
        return false;
    }
    db.transaction();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The order matters: planning fills the renames that both rewrites read, and the web files
    // must be rewritten before the file copy, which skips what they wrote.
    safeCopyPlanRenames(run);
    safeCopyRewriteItems(run, db);
    safeCopyRewriteWebFiles(run, db);
    safeCopyFiles(run);
    QApplication::restoreOverrideCursor();
    // Shown after the wait cursor is gone, since this call and the next can open a dialog.
    safeCopyShowErrors(run.errors);
    safeCopyVersionDate(db);
    // Committed even when single files failed: the copy remains, with its failures already
    // reported.
    db.commit();
    db.close();
    return true;
}

} // namespace

// Checks, asks for the folder and collects before the title file is copied, so a refusal or a
// failed collection leaves no half-made copy. After errors it ends without a further message,
// because safeCopyFill has shown them; the player copy is offered after a run without errors.
void createSafeNamesCopy(MainWindow *window)
{
    if (!openTitle)
        return;
    const QString refusal = titleCopyOwnerError(window, openTitle->document());
    if (!refusal.isEmpty()) {
        prompts::critical(prompts::dialogParent(), safeCopyTr("Chyba"), refusal);
        return;
    }
    SafeCopyRun run;
    const QString titlePath = openTitle->fileName();
    run.source = QDir::cleanPath(QFileInfo(titlePath).absolutePath());
    run.target = chooseTitleCopyTarget(run.source);
    if (run.target.isEmpty())
        return;
    // The file on disk is what gets copied, so changes not saved here would be missing from the
    // copy.
    openTitle->save();
    if (!openTitle->rebuildWebFilesTable(&run.items))
        return;
    if (!safeCopyCollectMedia(run) || !safeCopyCollectVariants(run))
        return;

    const QString copyPath = run.target + QLatin1Char('/') + QFileInfo(titlePath).fileName();
    const QString copyFolder = QFileInfo(copyPath).absolutePath();
    if (!QDir().mkpath(copyFolder)) {
        prompts::critical(prompts::dialogParent(), safeCopyTr("Chyba"),
                             safeCopyTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(copyFolder)));
        return;
    }
    QFile old(copyPath);
    // Whatever stands at the name goes first, so that the copy starts with a free path.
    if (isPathTaken(copyPath))
        forceRemove(old);
    if (!vq::copyFile(titlePath, copyPath)) {
        prompts::critical(prompts::dialogParent(), safeCopyTr("Chyba"), safeCopyFailure(titlePath, copyPath));
        return;
    }
    const bool filled = safeCopyFill(run, copyPath);
    // Has to wait until safeCopyFill has returned, as Qt wants no QSqlDatabase handle in use when
    // a connection is removed. This also runs when the copy could not be opened.
    QSqlDatabase::removeDatabase(QLatin1String(safeCopyConnection));
    if (!filled || !run.errors.isEmpty())
        return;
    const int answer = prompts::question(
        prompts::dialogParent(), safeCopyTr("Kopie vytvořena. Studentskou kopii?"),
        safeCopyTr("Ve složce \"%1\" byla úspěšně vytvořena kopie s bezpečnými názvy souborů odkazovaných z "
                   "databáze.\n\nVytvořit kopii pro studentský player?")
            .arg(QDir::toNativeSeparators(run.target)),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        createPlayerCopy(window, copyPath);
}

} // namespace vq
