#include "interchange/ItemFileCopier.h"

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
    return trText("type=%1 id=%2 pgId=%3 locked=%4 deact=%5 name=%6")
        .arg(row.FileItemCache::type)
        .arg(row.id)
        .arg(row.pgId)
        .arg(row.locked ? 1 : 0)
        .arg(row.deactivated ? 1 : 0)
        .arg(row.name);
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

} // namespace vq
