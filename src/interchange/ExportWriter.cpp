/*
 * Writes a reduced copy of the open title to a file the user picks. exportVq saves the title,
 * copies its database file under a passing name and hands the copy to exportFilterCopy, which
 * strips and compacts it over a second SQLite connection. copyReferencedFiles then reads the rows
 * that are left, so only media of kept items is gathered into FileSets and carried into the
 * archive or the output folder. The connection has to be closed before the database is packed or
 * renamed, and that packing or renaming comes last. Helpers that return a QString report success
 * as an empty text.
 */
#include "interchange/ExportWriter.h"

#include "interchange/ExportRowFilter.h"
#include "interchange/ItemFileCopier.h"
#include "interchange/FileSet.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleMediaList.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleIcon.h"
#include "util/FileCompare.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/ZipArchiveWriter.h"
#include "util/ZipFiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace vq {

namespace {

// A separate connection name keeps the work on the copy apart from the title's own connection.
// exportVq removes the connection under this same name.
const char exportConnectionName[] = "qt_sql_export_connection";

QString exportWriterText(const char *text)
{
    return QCoreApplication::translate("vq::ExportWriter", text);
}

QString exportNative(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file of the export that must not outlive a failure (the copy of the
// database, an icon beside the copy); removed unless kept.
class ExportPassingFile
{
public:
    ExportPassingFile() = default;
    explicit ExportPassingFile(const QString &path) : path(path) {}
    ~ExportPassingFile()
    {
        // An empty path means there is nothing to remove: either no file was set or keep() has
        // released it.
        if (!path.isEmpty())
            QFile::remove(path);
    }
    // Two holders of one path would both delete the file, one of them even after the other had
    // called keep(), so copying is ruled out.
    ExportPassingFile(const ExportPassingFile &) = delete;
    ExportPassingFile &operator=(const ExportPassingFile &) = delete;
    void set(const QString &file) { path = file; }
    void keep() { path.clear(); }

private:
    QString path;
};

// The choices of one export, handed to the steps on the copy.
struct ExportChoice
{
    // The three pointers borrow exportVq's reference parameters, so a choice must not outlive that
    // call.
    const QMap<QString, QString> *ownerMap = nullptr;
    const QList<int> *pageIds = nullptr;
    const QSet<QString> *typeSet = nullptr;
    bool questions = false;
    QDateTime changedFrom;
    QDateTime changedTo;
    bool letterCoords = false;
};

// Steps on the copy's own connection, up to the copy of the media. False
// after a failure that was shown. The caller removes the connection.
bool exportFilterCopy(const ExportChoice &choice, const QString &copyPath, const QStringList &sourceFolders,
                      zipFile zip, const QString &outputFolder, QWidget *parent)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(exportConnectionName));
    db.setDatabaseName(copyPath);
    QString failure;
    if (!openDatabaseFile(db, &failure)) {
        prompts::critical(parent, exportWriterText("Soubor nelze otevřít"),
                          exportWriterText("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(exportNative(copyPath))
                              + failure);
        return false;
    }
    // Deleted rows are overwritten in the file, so that no removed user's
    // digest and no dropped item can be read from the copy.
    QSqlQuery query(db);
    // The chain stops at its first failure, so users are deleted only once secure_delete is on and
    // a transaction is open. The filter and the home update below join the same transaction and
    // are committed or rolled back with it.
    const bool cleared = query.exec(QStringLiteral("PRAGMA secure_delete=ON;")) && db.transaction()
                         && query.exec(QStringLiteral("delete from users;"));
    if (!cleared) {
        db.rollback();
        db.close();
        prompts::critical(parent, exportWriterText("Chyba při mazání uživatelů"),
                          exportWriterText("V databázi \"%1\" se nepodařilo smazat uživatele.")
                              .arg(exportNative(copyPath)));
        return false;
    }
    if (!choice.letterCoords)
        openTitle->clearLetterCoords(&db);
    // From here error carries the first failure: each later step runs only while it is empty, so a
    // follow-up problem cannot replace the text that is shown.
    QString error = filterExportRows(&db, *choice.ownerMap, *choice.pageIds, *choice.typeSet, choice.questions,
                                     choice.changedFrom, choice.changedTo);
    // The export holds every file of its items beside itself: no row names
    // the home copy it may have come from.
    if (error.isEmpty() && !query.exec(QStringLiteral("update items set home = 0 where home <> 0;")))
        error = exportWriterText("V databázi \"%1\" se nepodařilo zapsat, kde leží soubory položek.\n")
                    .arg(exportNative(copyPath))
                + query.lastError().text();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (error.isEmpty()) {
        openTitle->setDocumentUpdatedOn(today, &db);
        // The commit has to come before VACUUM, which SQLite refuses to run inside a transaction.
        if (!db.commit())
            error = exportWriterText("Změny databáze \"%1\" se nepodařilo uložit.\n").arg(exportNative(copyPath))
                    + db.lastError().text();
    }
    // The free pages of the file still hold what was deleted and what the
    // title had deleted before: the file is rebuilt without them.
    if (error.isEmpty() && !query.exec(QStringLiteral("VACUUM;")))
        error = exportWriterText("Databázi \"%1\" se nepodařilo vyčistit od smazaných dat.\n")
                    .arg(exportNative(copyPath))
                + query.lastError().text();
    if (!error.isEmpty()) {
        // When it was VACUUM that failed, the transaction is already committed and the rollback
        // has nothing to undo. The unfinished copy is still removed, by the ExportPassingFile in
        // exportVq.
        db.rollback();
        query.finish();
        db.close();
        prompts::critical(parent, exportWriterText("Chyba při promazání databáze"), error);
        return false;
    }
    // The date string taken for the copy is used again, so the copy and the open title agree even
    // when the work runs past midnight.
    openTitle->setDocumentUpdatedOn(today);
    if (!openTitle->commitChanges()) {
        query.finish();
        db.close();
        return false;
    }
    // The page id -1 takes the items of every page, which by now means the pages and items the
    // filter has left in the copy.
    error = copyReferencedFiles(&db, sourceFolders, zip, outputFolder, -1);
    // Statement and connection are released before returning because exportVq packs or renames the
    // file next, and Windows does not rename a file that is open.
    query.finish();
    db.close();
    if (!error.isEmpty()) {
        prompts::critical(parent, exportWriterText("Chyba při kopírování souborů"), error);
        return false;
    }
    return true;
}

// The folder part of a folder-kind src, "." when it has none.
QString exportSrcFolder(const QString &src)
{
    // Backslashes are converted first so that one search finds the last separator:
    // "swf\exc1\start.swf" gives "swf/exc1", while "start.swf" gives ".".
    QString slashed = src;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = slashed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slashed.left(slash);
}

// Adds the files of the folder from every source folder that holds it
// inside; false when none does.
bool exportAddFolder(FileSet &files, const QStringList &bases, const QString &folder)
{
    // The loop goes on after a hit: a folder may be spread over the title's folder and a home
    // copy, and the set then holds the files of both. A path found in both is kept once, and
    // exportCopyFile later takes it from the first folder that has it.
    bool any = false;
    for (const QString &base : bases) {
        const QString inside = resolveInside(base, folder);
        if (inside.isEmpty() || !QFileInfo(inside).isDir())
            continue;
        // addFolderTree rewrites its argument (separators, trailing slash), so each round works on
        // a fresh copy of folder.
        QString added = folder;
        files.addFolderTree(base, added);
        any = true;
    }
    return any;
}

// Where a file of the export is taken from: the first source folder that
// holds it, or none; outside when the path leaves the title.
struct ExportSource
{
    // Empty while outside is false means that no source folder holds the file, which the caller
    // may count as missing.
    QString path;
    bool outside = false;
};

ExportSource exportFindSource(const QStringList &bases, const QString &relative, QString *base)
{
    ExportSource source;
    for (const QString &folder : bases) {
        const QString path = resolveInside(folder, relative);
        // One folder that refuses the path ends the search: later folders are not tried, and the
        // caller passes the file over without listing it as missing.
        if (path.isEmpty()) {
            source.outside = true;
            return source;
        }
        if (QFileInfo(path).isFile()) {
            // base is written only together with a found path, so the caller must check path
            // before it uses the folder.
            source.path = path;
            *base = folder;
            return source;
        }
    }
    return source;
}

// Adds a path named by an item row; the row's own string stays as it is.
void exportAddFile(FileSet &files, QString path)
{
    // addFile changes the string it is given, hence the parameter by value. Empty columns drop out
    // here too, as addFile ignores a path whose last part is empty.
    files.addFile(path);
}

// Copies one file of the export from the first source folder that holds it
// into the archive or the destination folder. A file in none of them is
// appended to missing unless it is optional. Empty on success, else the
// error.
QString exportCopyFile(const QString &path, bool optional, const QStringList &sourceFolders, zipFile zip,
                       const QString &destinationFolder, QStringList &missing)
{
    // The prefix ":/" marks a Qt resource, which is built into the program and has no file to
    // bring along.
    if (path.startsWith(QLatin1String(":/")))
        return QString();
    QString folder;
    const ExportSource found = exportFindSource(sourceFolders, path, &folder);
    // A row naming a path outside the title folder brings nothing along.
    if (found.outside)
        return QString();
    if (found.path.isEmpty()) {
        // The one-letter markers of prev_img name no file.
        if (!optional && path.size() > 1)
            missing.append(path);
        return QString();
    }
    // The entry is stored under the title path, not under the place on disk where it was found, so
    // the rows of the copy still point to it.
    if (zip)
        return zipAddFile(zip, found.path, path);
    // The comparison uses the folder this file was found in. With two source folders, one may be
    // the destination while files of the other still have to be copied.
    if (isSameFolder(folder, destinationFolder))
        return QString();
    // copyFileFromFolder can change the name passed to it. A changed name means a different file
    // already had that name in the destination; the rows of the copy would still name the old one,
    // so this is reported as an error.
    QString copied = path;
    const QString error = copyFileFromFolder(copied, folder, destinationFolder, false);
    if (!error.isEmpty())
        return error;
    if (copied != path)
        return exportWriterText("Kopírování souboru %1 skončilo kolizí s jiným stejně pojmenovaným souborem.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

} // namespace

// From the filter step on, a failure sets failed instead of returning at once, so that one place
// decides whether the output is discarded or published. The destructors of copyFile and iconCopy
// then remove what was not kept.
int exportVq(const QMap<QString, QString> &ownerMap, const QList<int> &pageIds, const QSet<QString> &typeSet,
             bool questions, const QDateTime &changedFrom, const QDateTime &changedTo, bool letterCoords,
             bool icon, QWidget *parent)
{
    if (!openTitle || !openTitle->hasConnection())
        return -1;
    const QString source = openTitle->fileName();
    const QFileInfo sourceInfo(source);
    const QString sourceFolder = sourceInfo.absolutePath() + QLatin1Char('/');
    // The title's files: the open file's folder first, then the title's
    // other folder (a home copy holds only what the user added to it).
    QStringList sourceFolders{sourceFolder};
    // The open file's folder is left out here because it already stands first, and that position
    // makes its files win over those of the other folders.
    for (const QString &folder : titlecontext::titleFileFolders())
        if (!isSameFolder(folder, sourceFolder))
            sourceFolders.append(folder);

    // Only the last suffix is replaced: "my.title.vq" suggests "my.title.zip".
    QString suggested = QDir(titlecontext::documentsDir()).filePath(sourceInfo.completeBaseName()
                                                                    + QStringLiteral(".zip"));
    QString chosen;
    // The dialog's own overwrite question is turned off because an existing file is not accepted
    // at all; the user is asked again until the name is free or the choice is cancelled.
    for (;;) {
        chosen = prompts::getSaveFileName(parent, exportWriterText("Zvolte výstupní soubor VQ nebo archiv ZIP"),
                                          suggested,
                                          exportWriterText("Výstupní soubor VQ / archiv ZIP (*.vq *.zip)"),
                                          QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty())
            return 0;
        const QFileInfo picked(chosen);
        // exists() follows links and is false for a link whose target is gone, so the link itself
        // needs its own test.
        if (!picked.exists() && !picked.isSymLink())
            break;
        prompts::warning(parent, exportWriterText("Zvolený soubor existuje"),
                         exportWriterText("Zvolený soubor existuje.\nZvolte, prosím, neexistující soubor."));
        suggested = chosen;
    }
    const QFileInfo output(chosen);
    const QString outputFolder = output.absolutePath() + QLatin1Char('/');

    std::unique_ptr<ZipArchiveWriter> archive;
    QString entryName;
    QString copyPath;
    // Letter case does not matter, so ".ZIP" makes an archive too. Any other suffix, or none,
    // makes a plain title file.
    if (output.suffix().toLower() == QLatin1String("zip")) {
        archive.reset(new ZipArchiveWriter(chosen));
        if (!archive->open()) {
            prompts::critical(parent, exportWriterText("Vytvoření archivu"),
                              exportWriterText("Nepodařilo se vytvořit archiv \"%1\".").arg(exportNative(chosen)));
            return -1;
        }
        // The name inside the archive is kept apart from the passing file's name: "trip.zip" holds
        // "trip.vq" even if the loose copy had to get another name because "trip.vq" already lies
        // in the folder.
        entryName = output.completeBaseName() + QStringLiteral(".vq");
        copyPath = safeUniqueFilePath(outputFolder + entryName);
    } else {
        // Written under a passing name; the chosen name only once complete.
        copyPath = safeUniqueFilePath(outputFolder + QStringLiteral("~export_") + output.fileName());
    }
    ExportPassingFile copyFile;

    // The copy is made from the file on disk, so pending changes have to be saved first or they
    // would be absent from the export.
    if (!openTitle->commitChanges())
        return -1;
    // The local variable copyFile hides the function of that name, hence the qualified call.
    if (!vq::copyFile(source, copyPath)) {
        // copyFile does not guard the path yet, so whatever a failed copy left behind is removed
        // by hand.
        QFile::remove(copyPath);
        prompts::critical(parent, exportWriterText("Chyba"),
                          exportWriterText("Aktuálně otevřený soubor ") + exportNative(source)
                              + exportWriterText(" se nepodařilo zkopírovat do ") + exportNative(copyPath)
                              + QLatin1Char('.'));
        return -1;
    }
    copyFile.set(copyPath);

    ExportChoice choice;
    choice.ownerMap = &ownerMap;
    choice.pageIds = &pageIds;
    choice.typeSet = &typeSet;
    choice.questions = questions;
    choice.changedFrom = changedFrom;
    choice.changedTo = changedTo;
    choice.letterCoords = letterCoords;
    // A null handle tells the media step to copy into outputFolder instead of an archive.
    bool failed = !exportFilterCopy(choice, copyPath, sourceFolders, archive ? archive->handle() : nullptr,
                                    outputFolder, parent);
    // This has to stay outside exportFilterCopy: Qt wants no QSqlDatabase or QSqlQuery of a
    // connection to exist when it is removed, and the ones in that function are gone only after it
    // returns.
    QSqlDatabase::removeDatabase(QLatin1String(exportConnectionName));

    ExportPassingFile iconCopy;
    if (!failed && icon) {
        QImage image;
        QString iconName;
        QString iconFolder;
        // As with the media, the first source folder that yields an icon is used.
        for (const QString &folder : qAsConst(sourceFolders)) {
            loadTitleIcon(image, iconName, QDir(folder));
            if (!image.isNull()) {
                iconFolder = folder;
                break;
            }
        }
        // With no icon, or a name that does not resolve inside its folder, iconPath is empty and
        // the export goes on without an icon and without a warning.
        const QString iconPath = image.isNull() ? QString() : resolveEntryInside(iconFolder, iconName);
        QString failure;
        if (!iconPath.isEmpty() && archive) {
            const QString error = zipAddFile(archive->handle(), iconPath, iconName);
            if (!error.isEmpty())
                failure = exportWriterText("Nepodařilo se zkopírovat ikonu. Chyba: ") + error;
        } else if (!iconPath.isEmpty() && !isSameFolder(iconFolder, outputFolder)) {
            const QString target = outputFolder + iconName;
            // The target is guarded only after it was copied here. An icon that already lies in
            // the output folder because that is its source folder is never registered, so a failed
            // export cannot delete the title's own icon.
            if (vq::copyFile(iconPath, target))
                iconCopy.set(target);
            else
                failure = exportWriterText("Nepodařilo se zkopírovat ikonu.");
        }
        // A lost icon is not fatal by itself: only the answer Yes turns it into a failed export.
        if (!failure.isEmpty()
            && prompts::warning(parent, exportWriterText("Ikona nezkopírována"),
                                failure + exportWriterText("\nUkončit kvůli tomu export?"),
                                QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes)
            failed = true;
    }

    if (archive) {
        // keep() is not called on this path, so the loose database copy is deleted on return,
        // whether or not it was packed.
        if (!failed) {
            const QString error = zipAddFile(archive->handle(), copyPath, entryName);
            if (!error.isEmpty()) {
                prompts::critical(parent, exportWriterText("Ukládání databáze do archivu"), error);
                failed = true;
            }
        }
        if (failed) {
            archive->discard();
        } else if (!archive->commit()) {
            prompts::critical(parent, exportWriterText("Chyba při zavírání archivu"), archive->errorString());
            failed = true;
        }
    } else if (!failed) {
        // rename never replaces a file that appeared meanwhile.
        if (QFile::rename(copyPath, chosen)) {
            // The file has moved to the chosen name, so its guard is released.
            copyFile.keep();
        } else {
            prompts::critical(parent, exportWriterText("Chyba"),
                              exportWriterText("Soubor \"%1\" se nepodařilo uložit jako \"%2\".")
                                  .arg(exportNative(copyPath), exportNative(chosen)));
            failed = true;
        }
    }
    if (failed)
        return -1;
    iconCopy.keep();
    prompts::information(parent, exportWriterText("Hotovo"), exportWriterText("Export proběhl úspěšně."));
    return 1;
}

QString copyReferencedFiles(QSqlDatabase *db, const QString &sourceFolder, zipFile zip,
                            const QString &destinationFolder, int pageId)
{
    return copyReferencedFiles(db, QStringList{sourceFolder}, zip, destinationFolder, pageId);
}

QString copyReferencedFiles(QSqlDatabase *db, const QStringList &sourceFolders, zipFile zip,
                            const QString &destinationFolder, int pageId)
{
    if (sourceFolders.isEmpty())
        return QString();
    // The shortcut holds for a single source folder only. With several, files from the others may
    // still be needed in the destination, and exportCopyFile decides that file by file.
    if (!zip && sourceFolders.size() == 1 && isSameFolder(sourceFolders.first(), destinationFolder))
        return QString();
    const QList<FileItem> items = VarnelFile::readItems(-1, pageId, QString(), QString(), QString(), db);
    FileSet files;
    // What comes with an item's file where there is one (a video's chapters).
    FileSet companions;
    QStringList missing;
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &item = items.at(i);
        const QString &type = item.FileItemCache::type;
        exportAddFile(files, item.highresImg);
        if (!FileItemCache::isImageType(type))
            exportAddFile(files, item.prevImg);
        // The kind decides what src brings along: nothing for 0 and 1, its whole folder for -2,
        // one file otherwise. The two pictures are gathered above this point so that skipping src
        // does not lose them.
        const int kind = FileItemCache::srcKind(type, item.src);
        if (kind == 0 || kind == 1)
            continue;
        if (kind == -2) {
            const QString folder = exportSrcFolder(item.src);
            // A src without a folder part would otherwise pull in the whole title folder; it falls
            // through and is added as a single file.
            if (folder != QLatin1String(".")) {
                if (!exportAddFolder(files, sourceFolders, folder))
                    missing.append(folder);
                // For "swf/exc12" the sibling folders "swf/exc12-V2" and "swf/exc12-ES6" come
                // along where they exist. Their results are ignored, so an absent sibling is not
                // reported as missing.
                const QString start = folder.left(7).toLower();
                if (start == QLatin1String("swf/exc") || start == QLatin1String("swf\\exc")) {
                    exportAddFolder(files, sourceFolders, folder + QStringLiteral("-V2"));
                    exportAddFolder(files, sourceFolders, folder + QStringLiteral("-ES6"));
                }
                continue;
            }
        }
        exportAddFile(files, item.src);
        for (const QString &companion : TitleMediaList::companionFiles(item.src))
            exportAddFile(companions, companion);
    }
    // A path in both sets stays with files: it is then copied once, and its absence is reported
    // instead of being excused as optional.
    companions.subtract(files);
    for (const QString &path : files.paths()) {
        const QString error = exportCopyFile(path, false, sourceFolders, zip, destinationFolder, missing);
        if (!error.isEmpty())
            return error;
    }
    for (const QString &path : companions.paths()) {
        const QString error = exportCopyFile(path, true, sourceFolders, zip, destinationFolder, missing);
        if (!error.isEmpty())
            return error;
    }
    if (missing.isEmpty())
        return QString();
    QStringList shown;
    for (const QString &path : qAsConst(missing))
        shown.append(QDir::toNativeSeparators(path));
    // Several items can name the same absent folder, and each of them appended it.
    shown.removeDuplicates();
    return exportWriterText("Tyto soubory titulu se nenašly, výsledek je neobsahuje:\n") + shown.join(QLatin1Char('\n'));
}

QString resolveRelativePath(const QStringList &folderParts, const QString &reference)
{
    // With the parts "a" and "b", "../c/x.png" drops "b" and gives "a/c/x.png". Once the parts run
    // out, further climbs stay in the text: "../../../x.png" gives "../x.png", which leads out of
    // the title folder. A bare ".." without a separator is not climbed.
    int n = folderParts.size();
    QString rest = reference;
    while (n > 0 && rest.length() >= 3 && rest.startsWith(QLatin1String(".."))
           && (rest.at(2) == QLatin1Char('/') || rest.at(2) == QLatin1Char('\\'))) {
        rest = rest.mid(3);
        --n;
    }
    QString result;
    for (int i = 0; i < n; ++i)
        result += folderParts.at(i) + QLatin1Char('/');
    return result + rest;
}

} // namespace vq
