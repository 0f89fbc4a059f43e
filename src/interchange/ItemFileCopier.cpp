#include "interchange/ItemFileCopier.h"

#include "interchange/SourceTitle.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/ZipFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

namespace {

QString trText(const char *text)
{
    return QCoreApplication::translate("vq::ItemFileCopier", text);
}

// The folder part of a "/"-separated relative path, empty for a bare name.
QString folderPart(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// True for a relative path that names something below its base: no absolute
// form, no drive letter and no ".." part. Used for paths inside an archive,
// which have no folder on disk to resolve against.
bool isConfinedRelative(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QChar(0))
        || (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

// The destination of a copy, confined to destBase. Decides between a plain
// copy, a replacement (overwrite) and a new numbered name; same() compares
// the source with an existing destination file (0 equal). Sets done when
// the destination already holds the same file. Empty destination with an
// empty result: the path leaves the folder, nothing is copied.
template<typename Compare>
QString prepareDestination(QString &path, const QString &destBase, bool overwrite,
                           Compare same, QString &destination, bool &done)
{
    done = false;
    destination = resolveInside(destBase, path);
    if (destination.isEmpty())
        return QString();
    const QFileInfo info(destination);
    if (!info.exists() && !info.isSymLink()) {
        makePath(info.absolutePath());
        return QString();
    }
    if (overwrite) {
        QFile existing(destination);
        if (!forceRemove(existing)) {
            const QString message = trText("Nepodařilo se smazat stávající soubor ")
                                    + QDir::toNativeSeparators(destination);
            destination.clear();
            return message;
        }
        return QString();
    }
    // A link is never compared through nor written through: the copy goes
    // beside it under a new name.
    if (!info.isSymLink() && info.isFile() && same(destination) == 0) {
        done = true;
        return QString();
    }
    const QString renamed = safeUniqueFilePath(destination);
    path = joinPath(folderPart(path), QFileInfo(renamed).fileName());
    destination = resolveInside(destBase, path);
    return QString();
}

QString copyFailedMessage(const QString &path)
{
    return trText("Nepodařilo se zkopírovat soubor ") + path;
}

QString typeLine(const FileItem &row)
{
    // One substitution: a "%2" in the row's type or name stays text.
    return trText("type=%1 id=%2 pgId=%3 locked=%4 deact=%5 name=%6")
        .arg(row.FileItemCache::type, QString::number(row.id), QString::number(row.pgId),
             QString::number(row.locked ? 1 : 0), QString::number(row.deactivated ? 1 : 0), row.name);
}

QString copyRelativeFile(QString &path, unzFile zip, const QString &sourceBase,
                         const QString &destBase, bool overwrite, bool *missing)
{
    if (zip)
        return copyFileFromZip(path, zip, sourceBase, destBase, overwrite);
    return copyFileFromFolder(path, sourceBase, destBase, overwrite, missing);
}

// Copies the folder that holds src into the destination's exercise folder
// and points src at its copy there.
QString copyItemFolder(FileItem &row, unzFile zip, QString sourceBase, QString destBase,
                       QSqlDatabase *destDb, const QString &exercisePath, bool *missing)
{
    QString src = row.src;
    normalizeSeparators(src);
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    normalizeSeparators(sourceBase);
    normalizeSeparators(destBase);
    const QString sourceFolder = folderPart(src);
    QString exercise = exercisePath;
    exercise.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString destFolder = VarnelFile::isExerciseSrc(exercise)
        ? folderPart(exercise)
        : QStringLiteral("swf/") + VarnelFile::newExerciseFolder(destBase, destDb);
    const QString destination = resolveInside(destBase, destFolder);
    // A src without a folder of its own, or a folder outside either title,
    // is a missing file: never the whole title folder, never anything outside.
    if (sourceFolder.isEmpty() || destination.isEmpty()) {
        if (missing)
            *missing = true;
        return QString();
    }
    bool copied = false;
    QString shownSource;
    if (zip) {
        if (!isConfinedRelative(sourceFolder)) {
            if (missing)
                *missing = true;
            return QString();
        }
        shownSource = sourceBase + sourceFolder;
        copied = unzipAll(zip, shownSource + QLatin1Char('/'), destination);
    } else {
        const QString source = resolveInside(sourceBase, sourceFolder);
        if (source.isEmpty() || !QFileInfo(source).isDir()) {
            if (missing)
                *missing = true;
            return QString();
        }
        shownSource = source;
        QString error;
        copied = copyDirRecursive(source, destination, error);
    }
    if (!copied)
        return trText("Došlo k chybě při kopírování složky \"%1\".")
            .arg(QDir::toNativeSeparators(shownSource));
    row.src = destFolder + QLatin1Char('/') + QFileInfo(src).fileName();
    return QString();
}


QString zipFailedMessage()
{
    return trText("Došlo k chybě při práci s archivem zip.");
}

QString makeFolderFailedMessage(const QString &folder)
{
    return trText("Nepodařilo se vytvořit složku %1.").arg(QDir::toNativeSeparators(folder));
}

// The relative paths of the files a row names, "/"-separated, resources
// left out. A folder-kind src brings every file below its folder (and, from
// a folder on disk, its sub-folders into folders). False with error set when
// the archive could not be walked.
bool collectSyncFiles(QString &error, const FileItem &row, const SourceTitle &source,
                      const QString &sourceBase, QStringList &files, QStringList &folders)
{
    const QString &type = row.FileItemCache::type;
    QString src = row.src;
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int kind = FileItemCache::srcKind(type, row.src);
    if (kind == -1) {
        files.append(src);
    } else if (kind == -2 && !src.isEmpty()) {
        const QString folder = folderPart(src);
        if (folder.isEmpty()) {
            files.append(src);
        } else if (source.archive) {
            QStringList entries;
            if (!isConfinedRelative(folder)
                || !listZipEntriesUnder(entries, source.archive, sourceBase + folder + QLatin1Char('/'),
                                        folder + QLatin1Char('/'))) {
                error = zipFailedMessage();
                return false;
            }
            files += entries;
        } else {
            const QString sourceFolder = resolveInside(sourceBase, folder);
            if (!sourceFolder.isEmpty() && QFileInfo(sourceFolder).isDir()) {
                const QString prefix = folder + QLatin1Char('/');
                listFilesRecursive(files, sourceFolder, prefix, QDir::Files | QDir::Hidden | QDir::System);
                listFilesRecursive(folders, sourceFolder, prefix,
                                   QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            }
        }
    }
    if (!FileItemCache::isImageType(type))
        files.append(QString(row.prevImg).replace(QLatin1Char('\\'), QLatin1Char('/')));
    files.append(QString(row.highresImg).replace(QLatin1Char('\\'), QLatin1Char('/')));
    for (int i = files.size() - 1; i >= 0; --i) {
        if (files.at(i).isEmpty() || files.at(i).startsWith(QLatin1String(":/")))
            files.removeAt(i);
    }
    return true;
}

// Keeps the paths that lead to a place inside both folders (an archive
// entry has no folder on disk: its name must stay below its prefix).
void dropEscapingPaths(QStringList &paths, bool fromArchive, const QString &sourceBase,
                       const QString &destBase)
{
    for (int i = paths.size() - 1; i >= 0; --i) {
        QString path = paths.at(i);
        if (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const bool inSource = fromArchive ? isConfinedRelative(path)
                                          : !resolveInside(sourceBase, path).isEmpty();
        if (!inSource || resolveInside(destBase, path).isEmpty())
            paths.removeAt(i);
    }
}

// Drops the files the destination holds unchanged, last to first. A file
// that differs (1) or cannot be compared (-1) ends the check with that
// result; 0 when every file left is one the destination lacks.
int checkSyncFiles(QString &error, QStringList &files, const SourceTitle &source,
                   const QString &sourceBase, const QString &destBase)
{
    for (int i = files.size() - 1; i >= 0; --i) {
        const QString &path = files.at(i);
        if (source.archive && path.endsWith(QLatin1Char('/')))
            continue;
        const QString destination = resolveInside(destBase, path);
        int same = 0;
        if (source.archive) {
            if (unzLocateFile(source.archive, toCp852(sourceBase + path).constData(), 0) != UNZ_OK) {
                files.removeAt(i);
                continue;
            }
            if (!QFileInfo::exists(destination))
                continue;
            QFile file(destination);
            same = compareZipEntryWithFile(error, source.archive, file);
        } else {
            const QString sourcePath = resolveInside(sourceBase, path);
            if (!QFileInfo(sourcePath).isFile()) {
                files.removeAt(i);
                continue;
            }
            if (!QFileInfo::exists(destination))
                continue;
            QFile first(sourcePath);
            QFile second(destination);
            same = compareFiles(error, first, second);
        }
        if (same != 0)
            return same;
        files.removeAt(i);
    }
    return 0;
}

int copySyncFilesFromZip(QString &error, const QStringList &files, unzFile zip,
                         const QString &sourceBase, const QString &destBase)
{
    for (const QString &path : files) {
        const bool isFolder = path.endsWith(QLatin1Char('/'));
        const QString destination = resolveInside(destBase, isFolder ? path.chopped(1) : path);
        if (isFolder) {
            if (!makePath(destination)) {
                error = makeFolderFailedMessage(destination);
                return -1;
            }
            continue;
        }
        if (unzLocateFile(zip, toCp852(sourceBase + path).constData(), 0) != UNZ_OK) {
            error = zipFailedMessage();
            return -1;
        }
        const QString folder = QFileInfo(destination).absolutePath();
        if (!makePath(folder)) {
            error = makeFolderFailedMessage(folder);
            return -1;
        }
        if (!unzipCurrentEntry(zip, destination)) {
            error = trText("Nepodařilo se zkopírovat data z archivu zip do souboru %1.")
                        .arg(QDir::toNativeSeparators(destination));
            return -1;
        }
    }
    return 0;
}

int copySyncFilesFromFolder(QString &error, const QStringList &files, const QStringList &folders,
                            const QString &sourceBase, const QString &destBase)
{
    for (const QString &path : files) {
        const QString sourcePath = resolveInside(sourceBase, path);
        if (!QFileInfo(sourcePath).isFile())
            continue;
        const QString destination = resolveInside(destBase, path);
        const QString folder = QFileInfo(destination).absolutePath();
        if (!makePath(folder)) {
            error = makeFolderFailedMessage(folder);
            return -1;
        }
        if (!copyFile(sourcePath, destination)) {
            error = trText("Nepodařilo se zkopírovat soubor %1 do souboru %2.")
                        .arg(QDir::toNativeSeparators(sourcePath), QDir::toNativeSeparators(destination));
            return -1;
        }
    }
    for (const QString &path : folders) {
        const QString destination = resolveInside(destBase, path);
        if (!makePath(destination)) {
            error = makeFolderFailedMessage(destination);
            return -1;
        }
    }
    return 0;
}

} // namespace

QString copyFileFromFolder(QString &path, QString sourceBase, QString destBase, bool overwrite,
                           bool *missing)
{
    if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
        return QString();
    normalizeSeparators(path);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    normalizeSeparators(sourceBase);
    normalizeSeparators(destBase);
    const QString source = resolveInside(sourceBase, path);
    if (source.isEmpty() || !QFileInfo::exists(source) || resolveInside(destBase, path).isEmpty()) {
        if (missing)
            *missing = true;
        return QString();
    }
    QString destination;
    bool done = false;
    const QString error = prepareDestination(
        path, destBase, overwrite,
        [&source](const QString &target) {
            QString ignored;
            QFile first(source);
            QFile second(target);
            return compareFiles(ignored, first, second);
        },
        destination, done);
    if (!error.isEmpty() || done)
        return error;
    if (destination.isEmpty())
        return copyFailedMessage(path);
    if (copyFile(source, destination))
        return QString();
    if (QFileInfo(source).isDir()) {
        path.clear();
        return QString();
    }
    return copyFailedMessage(path);
}

QString copyFileFromZip(QString &path, unzFile zip, QString prefix, QString destBase,
                        bool overwrite)
{
    if (path.isEmpty() || !zip)
        return QString();
    normalizeSeparators(path);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    normalizeSeparators(prefix);
    normalizeSeparators(destBase);
    if (!isConfinedRelative(path) || resolveInside(destBase, path).isEmpty())
        return QString();
    const QString entry = prefix + path;
    if (unzLocateFile(zip, toCp852(entry).constData(), 0) != UNZ_OK)
        return QString();
    QString destination;
    bool done = false;
    const QString error = prepareDestination(
        path, destBase, overwrite,
        [zip](const QString &target) {
            QString ignored;
            QFile file(target);
            return compareZipEntryWithFile(ignored, zip, file);
        },
        destination, done);
    if (!error.isEmpty() || done)
        return error;
    if (destination.isEmpty())
        return copyFailedMessage(path);
    if (unzLocateFile(zip, toCp852(entry).constData(), 0) == UNZ_OK
        && unzipCurrentEntry(zip, destination))
        return QString();
    if (entry.endsWith(QLatin1Char('/'))) {
        path.clear();
        return QString();
    }
    return copyFailedMessage(path);
}

QString copyItemFiles(FileItem &row, unzFile zip, const QString &sourceBase,
                      const QString &destBase, QSqlDatabase *destDb,
                      const QString &exercisePath, bool overwrite, bool *missing)
{
    const QString &type = row.FileItemCache::type;
    const int kind = FileItemCache::srcKind(type, row.src);
    if (kind == -1) {
        const QString error = copyRelativeFile(row.src, zip, sourceBase, destBase, overwrite,
                                               missing);
        if (!error.isEmpty())
            return error + QLatin1Char('\n') + trText("Vlastnosti položky:") + QLatin1Char('\n')
                   + typeLine(row);
    } else if (kind == -2 && !row.src.isEmpty()) {
        const QString error = copyItemFolder(row, zip, sourceBase, destBase, destDb,
                                             exercisePath, missing);
        if (!error.isEmpty())
            return error;
    }
    if (!FileItemCache::isImageType(type)) {
        const QString error = copyRelativeFile(row.prevImg, zip, sourceBase, destBase, overwrite,
                                               nullptr);
        if (!error.isEmpty())
            return error + QLatin1Char('\n') + trText("Vlastnosti položky:") + QLatin1Char('\n')
                   + trText("src.length()=%1 prevImg.length()=%2")
                         .arg(row.src.length())
                         .arg(row.prevImg.length())
                   + QLatin1Char('\n') + typeLine(row) + QLatin1Char('\n')
                   + trText("prevImg=%1").arg(row.prevImg) + QLatin1Char('\n')
                   + trText("src=%1").arg(row.src);
    }
    const QString error = copyRelativeFile(row.highresImg, zip, sourceBase, destBase, overwrite,
                                           nullptr);
    if (!error.isEmpty())
        return error + QLatin1Char('\n') + trText("Vlastnosti položky:") + QLatin1Char('\n')
               + trText("src.length()=%1 highresImg.length()=%2")
                     .arg(row.src.length())
                     .arg(row.highresImg.length())
               + QLatin1Char('\n') + typeLine(row) + QLatin1Char('\n')
               + trText("highresImg=%1").arg(row.highresImg) + QLatin1Char('\n')
               + trText("prevImg=%1").arg(row.prevImg) + QLatin1Char('\n')
               + trText("src=%1").arg(row.src);
    return QString();
}

QString copyItemFilesFromSource(FileItem &row, const SourceTitle &source, const QString &destBase,
                                QSqlDatabase *destDb, const QString &exercisePath, bool overwrite)
{
    return copyItemFiles(row, source.archive, source.folder(), destBase, destDb, exercisePath,
                         overwrite, nullptr);
}

int syncItemFiles(QString &error, const FileItem &row, const SourceTitle &source,
                  const QString &destBase, bool copy)
{
    QString sourceBase = source.folder();
    QString destination = destBase;
    normalizeSeparators(sourceBase);
    normalizeSeparators(destination);
    QStringList files;
    QStringList folders;
    if (!collectSyncFiles(error, row, source, sourceBase, files, folders))
        return -1;
    const bool fromArchive = source.archive != nullptr;
    dropEscapingPaths(files, fromArchive, sourceBase, destination);
    dropEscapingPaths(folders, fromArchive, sourceBase, destination);
    const int check = checkSyncFiles(error, files, source, sourceBase, destination);
    if (check != 0 || !copy)
        return check;
    if (fromArchive)
        return copySyncFilesFromZip(error, files, source.archive, sourceBase, destination);
    return copySyncFilesFromFolder(error, files, folders, sourceBase, destination);
}

} // namespace vq
