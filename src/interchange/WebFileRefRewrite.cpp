/*
 * Adjusts the references inside a web item's files to the new names that files received in a copy
 * of the title. For each file to scan it reads the source, collects the references with their byte
 * positions, looks up the new name of each one that needs it, and writes the changed bytes to the
 * target folder. The record's file list is changed alongside and finally stored in the copy's
 * database. Problems are appended to the error list and the work goes on with the next reference
 * or file. The list of written paths is shared between calls, so a file used by several items is
 * written once.
 */
#include "interchange/WebFileRefRewrite.h"

#include "interchange/ExportWriter.h"
#include "util/FileNames.h"
#include "util/FileRefs.h"
#include "util/PathConfinement.h"
#include "util/SafeFileWriter.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

QString webRefTr(const char *text)
{
    return QCoreApplication::translate("rewriteWebFileRefs", text);
}

// Titles may hold paths with backslashes, which Qt treats as separators on Windows alone; without
// this step "a\b.js" would be one file name elsewhere.
QString webRefSlashed(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The cleaned absolute form of a title path, for comparing paths.
QString webRefComparable(const QString &folder, const QString &path)
{
    // An already absolute path is kept, and "." and ".." are folded: with folder /t, both
    // "a/../b.js" and "b.js" give /t/b.js. Letter case still counts in the comparison.
    return QDir::cleanPath(QDir(folder).absoluteFilePath(webRefSlashed(path)));
}

// The new-name entry of the title path, searched from the newest; -1 without one.
int webRefFindRename(const QString &sourceFolder, const QString &path, const QList<SafeCopyEntry> &renames,
                     int newNameCount)
{
    const QString wanted = webRefComparable(sourceFolder, path);
    // Only the first newNameCount entries are searched, backwards, so the later of two entries for
    // one path wins. With 5 entries and a count of 3 the search starts at index 2; with a count of
    // 0 it ends at once with -1.
    for (int i = qMin(newNameCount, renames.size()) - 1; i >= 0; --i) {
        if (webRefComparable(sourceFolder, renames.at(i).path) == wanted)
            return i;
    }
    return -1;
}

void webRefAddOnce(QStringList &errors, const QString &text)
{
    if (!errors.contains(text))
        errors.append(text);
}

bool webRefWritten(const QStringList &written, const QString &targetFolder, const QString &path)
{
    const QString wanted = webRefComparable(targetFolder, path);
    for (const QString &done : written) {
        if (webRefComparable(targetFolder, done) == wanted)
            return true;
    }
    return false;
}

// Reads the whole file inside the source folder; an empty result with an
// error line otherwise.
bool webRefRead(QStringList &errors, const QString &sourceFolder, const QString &path, QByteArray &bytes)
{
    const QString shown = QDir(sourceFolder).filePath(path);
    const QString confined = resolveInside(sourceFolder, webRefSlashed(path));
    // An empty result of resolveInside and a path that is a folder get the same message as a
    // missing file.
    if (confined.isEmpty() || !QFileInfo(confined).isFile()) {
        errors.append(webRefTr("Nebyl nalezen soubor \"%1\".").arg(shown));
        return false;
    }
    QFile file(confined);
    if (!file.open(QIODevice::ReadOnly)) {
        errors.append(webRefTr("Nepodařilo se otevřít soubor \"%1\".").arg(shown));
        return false;
    }
    if (!readLimitedFile(file, maxTitleTextBytes, &bytes)) {
        errors.append(webRefTr("Nepodařilo se načíst data ze souboru \"%1\".").arg(shown));
        return false;
    }
    return true;
}

// Writes the changed file into the copy; a failed write leaves the earlier
// file (or none) in place.
void webRefWrite(QStringList &errors, const QString &targetFolder, const QString &path, const QByteArray &bytes)
{
    const QString target = resolveInside(targetFolder, webRefSlashed(path));
    const QString shownPath = QDir::toNativeSeparators(QDir(targetFolder).filePath(webRefSlashed(path)));
    if (target.isEmpty()) {
        errors.append(webRefTr("Nepodařilo se vytvořit soubor \"%1\".").arg(shownPath));
        return;
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        // Many files can share a folder, so its failure is reported once and not per file.
        webRefAddOnce(errors, webRefTr("Nepodařilo se vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // A link or a folder already standing at the target path is refused before the writer is
    // opened.
    if (QFileInfo(target).isSymLink() || QFileInfo(target).isDir()) {
        errors.append(webRefTr("Nepodařilo se vytvořit soubor \"%1\".").arg(shownPath));
        return;
    }
    SafeFileWriter file(targetFolder, target);
    if (!file.open()) {
        errors.append(webRefTr("Nepodařilo se vytvořit soubor \"%1\".").arg(shownPath));
        errors.append(webRefTr("Nepodařilo se zapsat do souboru \"%1\".").arg(shownPath));
        return;
    }
    // A short write skips the commit, because the second operand is not evaluated then.
    if (file.file().write(bytes) < bytes.size() || !file.commit())
        errors.append(webRefTr("Nepodařilo se zapsat do souboru \"%1\".").arg(shownPath));
}

void webRefStoreFiles(QStringList &errors, int itemId, const QString &files, QSqlDatabase *copyDb)
{
    QSqlQuery query(*copyDb);
    query.prepare(QStringLiteral("update web_files set files = ? where id = ?"));
    // In memory the list has a colon at both ends, in the table it has none: ":a.png:b.png:" with
    // 13 characters is stored as the 11 of "a.png:b.png".
    query.addBindValue(files.mid(1, files.size() - 2));
    query.addBindValue(itemId);
    // An update that runs but matches no row is an error too, as the item's list would be stored
    // nowhere.
    if (!query.exec() || query.numRowsAffected() < 1)
        errors.append(webRefTr("Nepodařilo se aktualizovat záznam v tabulce web_files pro položku %1.").arg(itemId));
}

} // namespace

// An itemId of 0 means there is no web_files row to keep in step: the messages about the item and
// the database update are left out, while files are still rewritten. The caller's record.files is
// changed even when copyDb is null.
void rewriteWebFileRefs(QStringList &errors, QStringList &written, int itemId, WebFilesRecord &record,
                        const QString &sourceFolder, const QString &targetFolder, QSqlDatabase *copyDb,
                        const QList<SafeCopyEntry> &renames, int newNameCount)
{
    if (record.parts.isEmpty()) {
        if (itemId != 0)
            errors.append(webRefTr("Ve web_files vedená položka %1 nebyla nalezena v items.").arg(itemId));
        return;
    }
    // The list as it came in is kept for the whole run. A second file naming the same reference is
    // checked against it, so it raises no error after the first file has already replaced the
    // entry in record.files.
    const QString incoming = record.files;
    QMap<QString, QString> toScan;
    // Lower-cased keys make names differing only in case one scan; the spelling from the xml list
    // replaces that of record.last.
    toScan.insert(record.last.toLower(), record.last);
    for (const QString &name : record.xml.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        toScan.insert(name.toLower(), name);
    const QString lowerXml = record.xml.toLower();
    const QDir root(sourceFolder);
    const QString itemFolderPath = resolveRelativePath(record.parts, QString());
    const QString itemFolderAbsolute = resolveInside(sourceFolder, webRefSlashed(itemFolderPath));
    for (auto it = toScan.constBegin(); it != toScan.constEnd(); ++it) {
        const QString path = resolveRelativePath(record.parts, it.value());
        if (webRefWritten(written, targetFolder, path))
            continue;
        QByteArray bytes;
        if (!webRefRead(errors, sourceFolder, path, bytes))
            continue;
        QList<FileRefOccurrences> refs;
        // References are only resolved inside the title; the item's folder
        // must be inside it as well.
        if (!itemFolderAbsolute.isEmpty()) {
            const QDir itemFolder(itemFolderAbsolute);
            // The colons on both sides make this a whole-name test, so "b.xml" is not found in
            // ":ab.xml:". Names in the xml list are scanned as configuration files.
            if (lowerXml.contains(QLatin1Char(':') + it.key() + QLatin1Char(':'))
                && !collectConfigFileRefs(refs, itemFolder, bytes, it.value(), root)) {
                errors.append(webRefTr("Obsah souboru \"%1\" není platný.").arg(QDir(sourceFolder).filePath(path)));
                // Drops what was collected before the file proved invalid, so no partial set of
                // references is applied.
                refs.clear();
            }
            // A file that is both the last one and in the xml list goes through both collectors,
            // which add to the same refs.
            if (it.key() == record.last.toLower()) {
                QStringList configNames;
                collectXmlFileRefs(refs, configNames, bytes, itemFolder, root);
            }
        }
        QMap<qint32, QPair<qint32, QByteArray>> replacements;
        for (const FileRefOccurrences &ref : qAsConst(refs)) {
            // A name that safeFileName leaves unchanged needs no new reference.
            if (safeFileName(ref.fileName) == ref.fileName)
                continue;
            const QString resolved = resolveRelativePath(record.parts, ref.fileName);
            const int entry = webRefFindRename(sourceFolder, resolved, renames, newNameCount);
            if (entry < 0) {
                // Both texts are passed in one arg call, so a "%2" occurring inside a path is not
                // taken for a placeholder.
                errors.append(webRefTr("Soubor \"%2\" odkazovaný z \"%1\" nebyl nalezen mezi přejmenovávanými soubory.")
                                  .arg(path, resolved));
                continue;
            }
            const int slash = qMax(ref.fileName.lastIndexOf(QLatin1Char('/')), ref.fileName.lastIndexOf(QLatin1Char('\\')));
            // The folder part of the reference is kept as written and only the name after the last
            // separator changes: "img/a b.png" with the new name "a_b.png" becomes "img/a_b.png".
            QString newRef = slash < 0 ? renames.at(entry).newName
                                       : ref.fileName.left(slash + 1) + renames.at(entry).newName;
            if (newRef.startsWith(QLatin1String("./")))
                newRef = newRef.mid(2);
            const QString old = QLatin1Char(':') + ref.fileName + QLatin1Char(':');
            if (incoming.contains(old))
                record.files.replace(old, QLatin1Char(':') + newRef + QLatin1Char(':'));
            else if (itemId != 0)
                errors.append(webRefTr("V tabulce web_files chybí soubor \"%2\" pro položku %1.").arg(itemId).arg(ref.fileName));
            const QByteArray utf8 = newRef.toUtf8();
            // Keyed by byte offset, so a place found by both collectors is replaced once; the
            // value holds the old length and the new bytes.
            for (const auto &occurrence : ref.occurrences)
                replacements.insert(occurrence.first, qMakePair(occurrence.second, utf8));
        }
        if (replacements.isEmpty())
            continue;
        // Goes from the highest offset down, because a replacement of another length shifts
        // everything after it. With places at 10 and 40, changing 40 first leaves 10 valid.
        for (auto r = replacements.constEnd(); r != replacements.constBegin();) {
            --r;
            bytes.replace(r.key(), r.value().first, r.value().second);
        }
        webRefWrite(errors, targetFolder, path, bytes);
        written.append(path);
    }
    if (itemId != 0 && record.files != incoming && copyDb)
        webRefStoreFiles(errors, itemId, record.files, copyDb);
}

} // namespace vq
