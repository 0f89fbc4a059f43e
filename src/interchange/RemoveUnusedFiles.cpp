/*
 * Makes a copy of the open title in another folder, giving the media safe names and adjusting the
 * references in the copied database; nothing is deleted from the source. removeUnusedFiles asks
 * for the folder and reports the outcome. copyTitleWithSafeNames copies the title file, then the
 * media its inventory names, and collects the renames, which safeCopyRewrite applies to the copy
 * through a connection of its own. Media that could not be copied are listed in the result and do
 * not fail the run, while trouble with the database does.
 */
#include "interchange/RemoveUnusedFiles.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleMediaList.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vq {

namespace {

// A separate connection name keeps the rewriting of the copy away from the connection of the open
// title.
const char *const safeCopyConnection = "vqSafeNamesCopy";

QString safeCopyTr(const char *text)
{
    return QCoreApplication::translate("removeUnusedFiles", text);
}

// A plain file or folder of the title reached without any link on the way;
// anything else gives "".
QString safeCopySource(const QString &titleFolder, const QString &relative)
{
    const QString path = resolveInside(titleFolder, relative);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    // Each level is tested, not just the last: for "images/a/b.png" these are "images", "images/a"
    // and the file itself. The title folder as such may be a link.
    QString step = QDir::cleanPath(titleFolder);
    for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        step += QLatin1Char('/') + part;
        if (QFileInfo(step).isSymLink())
            return QString();
    }
    return path;
}

// The references of the copy follow the renamed files and folders.
bool safeCopyRewrite(const QString &copy, const QList<QPair<QString, QString>> &renames, QString &error)
{
    if (renames.isEmpty())
        return true;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(safeCopyConnection));
        db.setDatabaseName(copy);
        // All renames share one transaction, so a failure halfway leaves the references in the
        // copy as they were.
        ok = db.open() && db.transaction();
        // replace works on part of the text, so renaming a folder also reaches the paths below it:
        // "ext/á" to "ext/a" turns "ext/á/index.html" into "ext/a/index.html". The instr condition
        // leaves rows without the old name untouched.
        QStringList statements{QStringLiteral("update items set src = replace(src, ?, ?) where instr(src, ?) > 0")};
        // A title whose web files were never listed has no such table.
        if (ok && db.tables().contains(QStringLiteral("web_files")))
            statements << QStringLiteral("update web_files set files = replace(files, ?, ?) where instr(files, ?) > 0");
        for (const auto &rename : renames) {
            for (const QString &sql : qAsConst(statements)) {
                if (!ok)
                    break;
                QSqlQuery query(db);
                query.prepare(sql);
                query.addBindValue(rename.first);
                query.addBindValue(rename.second);
                // The old name is bound twice, first for replace and now for instr; the order must
                // follow the placeholders.
                query.addBindValue(rename.first);
                ok = query.exec();
                if (!ok)
                    error = query.lastError().text();
            }
        }
        if (ok && !db.commit()) {
            ok = false;
            error = db.lastError().text();
        }
        // Covers a failed open or transaction start, where no statement has run that could have
        // set a text.
        if (!ok && error.isEmpty())
            error = db.lastError().text();
        db.close();
    }
    // db and the queries have gone out of scope by now, as Qt requires before a connection is
    // removed.
    QSqlDatabase::removeDatabase(QLatin1String(safeCopyConnection));
    return ok;
}

} // namespace

// On failure the target folder keeps what was copied so far; result.titleCopy is set once the
// title file has been copied.
bool copyTitleWithSafeNames(const QString &targetFolder, SafeCopyResult &result, QString &error)
{
    result = SafeCopyResult();
    if (!openTitle) {
        error = safeCopyTr("Není otevřen žádný titul.");
        return false;
    }
    const QString titleFolder = openTitleFolder();
    const QString titleFile = QFileInfo(openTitle->fileName()).fileName();
    const QString copy = QDir(targetFolder).filePath(safeFileName(titleFile));
    // exists follows links and is false for a link whose target is gone, so links are tested
    // separately.
    if (QFileInfo::exists(copy) || QFileInfo(copy).isSymLink()) {
        error = safeCopyTr("Ve zvolené složce už soubor %1 je.").arg(QFileInfo(copy).fileName());
        return false;
    }
    // The inventory is read before anything is written, so a failure here leaves the target folder
    // untouched.
    bool inventoryRead = false;
    const TitleMediaList inventory(&inventoryRead, nullptr, 0, QString());
    if (!inventoryRead) {
        error = safeCopyTr("Soubory titulu se nepodařilo zjistit.");
        return false;
    }
    // The file is copied from disk, so changes not yet committed would be missing from the copy.
    if (!openTitle->commitChanges()) {
        error = safeCopyTr("Titul se nepodařilo uložit.");
        return false;
    }
    if (!QFile::copy(openTitle->fileName(), copy)) {
        error = safeCopyTr("Soubor %1 se nepodařilo zkopírovat.").arg(titleFile);
        return false;
    }
    result.titleCopy = copy;

    QStringList files;
    QStringList listed;
    QStringList wholeFolders;
    inventory.classify(files, listed, wholeFolders);
    files += listed;
    QList<QPair<QString, QString>> renames;
    const auto copyOne = [&](const QString &entry, bool folder) {
        const QString relative = QDir::cleanPath(entry);
        const QString source = safeCopySource(titleFolder, relative);
        if (source.isEmpty()) {
            // A missing file is no loss; a link or a way out is left behind.
            const QString raw = QDir(titleFolder).filePath(relative);
            if (QFileInfo::exists(raw) || QFileInfo(raw).isSymLink())
                result.notCopied << relative;
            return;
        }
        if (folder != QFileInfo(source).isDir())
            return;
        // Different source names can end up as the same safe name, and the folder may already hold
        // such a file. uniqueFileName therefore gets the target before the copy, and the rename is
        // read from target afterwards.
        QString target = resolveInside(targetFolder, safeFileName(relative));
        if (!target.isEmpty() && QFileInfo::exists(target))
            uniqueFileName(target);
        bool copied = false;
        if (!target.isEmpty() && makePath(QFileInfo(target).absolutePath())) {
            QString ignored;
            copied = folder ? copyDirRecursive(source, target, ignored) : QFile::copy(source, target);
        }
        if (!copied) {
            result.notCopied << relative;
            return;
        }
        const QString renamed = QDir(targetFolder).relativeFilePath(target);
        // Compared with entry as the inventory spells it, not with the cleaned path, because that
        // spelling is what the database text is searched for. Unchanged names need no rewrite.
        if (renamed != entry)
            renames.append({entry, renamed});
    };
    for (const QString &entry : qAsConst(files))
        copyOne(entry, false);
    for (const QString &entry : qAsConst(wholeFolders))
        copyOne(entry, true);
    // Runs last, when the final name of every copied file is known.
    if (!safeCopyRewrite(copy, renames, error)) {
        error = safeCopyTr("Odkazy v kopii titulu se nepodařilo upravit: %1").arg(error);
        return false;
    }
    return true;
}

void removeUnusedFiles(QWidget *parent)
{
    if (!openTitle)
        return;
    const QString source = openTitleFolder();
    const QString target = MainWindow::getExistingDirectory(parent, safeCopyTr("Zvolte cílovou složku"), source);
    if (target.isEmpty())
        return;
    const QString title = safeCopyTr("Vytvoření kompletní kopie bez diakritiky v názvu médií");
    if (isSameFolder(target, source)) {
        MainWindow::warning(parent, title, safeCopyTr("Cílová složka je stejná jako zdrojová."));
        return;
    }
    SafeCopyResult result;
    QString error;
    if (!copyTitleWithSafeNames(target, result, error)) {
        MainWindow::critical(parent, title, error);
        return;
    }
    // The title file and its references are done at this point, so missing media give a warning
    // with their names instead of an error.
    if (!result.notCopied.isEmpty()) {
        MainWindow::warning(parent, title,
                            safeCopyTr("Kopie ve složce \"%1\" je neúplná. Tyto soubory nebyly zkopírovány:\n%2")
                                .arg(QDir::toNativeSeparators(target), result.notCopied.join(QLatin1Char('\n'))));
        return;
    }
    MainWindow::information(parent, title,
                            safeCopyTr("Ve složce \"%1\" byla úspěšně vytvořena kopie s bezpečnými názvy souborů "
                                       "odkazovaných z databáze.")
                                .arg(QDir::toNativeSeparators(target)));
}

} // namespace vq
