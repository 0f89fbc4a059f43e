#include "util/ZipFiles.h"

#include "util/ConfinedFolder.h"
#include "util/ConfinementWalk.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"
#include "util/TitleSideFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class ZipFilesPlan { Outside, Extract, Skip };

QString zipFilesTr(const char *text)
{
    return QCoreApplication::translate("ZipFiles", text);
}

bool zipFilesHasParentPart(const QString &name)
{
    const QVector<QStringRef> parts = name.splitRef(QLatin1Char('/'));
    for (const QStringRef &part : parts) {
        if (part == QLatin1String(".."))
            return true;
    }
    return false;
}

// True when a name below the target folder is no deeper and no longer than
// any archive of the program holds.
bool zipFilesNameFits(const QStringRef &relative)
{
    return relative.size() <= vq::maxArchiveNameLength
           && relative.count(QLatin1Char('/')) <= vq::maxArchiveNameFolders;
}

// Decides what happens to the current entry, whose decoded name is given:
// Outside when the name does not begin with the prefix; Skip when its name
// alone forbids extracting it (a link, an absolute name, a ".." part, a name
// past the caps, a title's side file); Extract otherwise, with relative the
// name below the folder, "/" for "\". rest receives the name after the prefix
// as stored, for the list of skipped names.
ZipFilesPlan zipFilesPlanEntry(const QString &storedName, const unz_file_info64 &info,
                               const QString &prefix, const QString &folder,
                               QString &rest, QString &relative, bool &isFolder)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!name.startsWith(prefix))
        return ZipFilesPlan::Outside;
    rest = storedName.mid(prefix.length());
    relative = name.mid(prefix.length());
    isFolder = name.endsWith(QLatin1Char('/'));

    if (vq::isZipSymlinkEntry(info))
        return ZipFilesPlan::Skip;
    if (relative.startsWith(QLatin1Char('/')) || vq::confinementIsDriveName(relative)
        || zipFilesHasParentPart(relative) || relative.contains(QChar(0))
        || !zipFilesNameFits(QStringRef(&relative)))
        return ZipFilesPlan::Skip;
    // The list and the journals beside a title are the program's and
    // SQLite's own: one from an archive would decide or roll back a title.
    if (vq::isTitleSideFile(relative))
        return ZipFilesPlan::Skip;
    // The entry of the prefix folder itself stands for the target folder.
    if (relative.isEmpty() && (!isFolder || folder.isEmpty()))
        return ZipFilesPlan::Skip;
    return ZipFilesPlan::Extract;
}

enum class ZipFilesPlace { Ready, Skip, Failed };

// A folder as the system knows it, to tell that a path still leads to it.
struct ZipFilesFolderId
{
    dev_t device = 0;
    ino_t inode = 0;
};

// True, with its identity, when path (links followed) is a folder.
bool zipFilesFolderAt(const QString &path, ZipFilesFolderId &id)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    id.device = status.st_dev;
    id.inode = status.st_ino;
    return true;
}

// The folders that one extraction has made or found below its target folder,
// each known by its identity once it was checked to lie inside: the target
// folder by the confinement helper's walk, every other one in a known folder
// above it. An entry in a known folder costs one look at that folder instead
// of a walk of every folder above it, so a deep chain is checked once and not
// once for each of its files. A known folder whose path no longer leads to
// it (something replaced it meanwhile) is checked again from the nearest
// folder above that still holds, or from the target folder.
struct ZipFilesFolders
{
    explicit ZipFilesFolders(const QString &folder) : target(folder), confined(folder) {}

    QString target;
    vq::ConfinedFolder confined;
    // Cleaned paths below the target folder ("" for the folder itself).
    QHash<QString, ZipFilesFolderId> known;
};

QString zipFilesAbsolute(const ZipFilesFolders &folders, const QString &relative)
{
    return relative.isEmpty() ? folders.confined.base()
                              : folders.confined.base() + QLatin1Char('/') + relative;
}

bool zipFilesStillKnown(const ZipFilesFolders &folders, const QString &relative)
{
    const auto found = folders.known.constFind(relative);
    ZipFilesFolderId id;
    return found != folders.known.constEnd() && zipFilesFolderAt(zipFilesAbsolute(folders, relative), id)
           && id.device == found->device && id.inode == found->inode;
}

// The target folder itself, made with its parents when missing: the caller
// chose it, no archive did.
ZipFilesPlace zipFilesTargetFolder(ZipFilesFolders &folders)
{
    if (zipFilesStillKnown(folders, QString()))
        return ZipFilesPlace::Ready;
    folders.known.clear();
    const QString base = folders.confined.base();
    if (base.isEmpty())
        return ZipFilesPlace::Skip;
    if (!vq::isPathTaken(base) && !QDir().mkpath(base))
        return ZipFilesPlace::Failed;
    // Walked again: it was missing, or it is no longer the folder it was.
    folders.confined = vq::ConfinedFolder(folders.target);
    ZipFilesFolderId id;
    if (!zipFilesFolderAt(base, id))
        return ZipFilesPlace::Failed;
    folders.known.insert(QString(), id);
    return ZipFilesPlace::Ready;
}

// Makes or checks the folder below (cleaned, below the target folder) in its
// parent, which is known. A plain name in a folder that lies inside the
// target lies inside too; a link there is resolved as a whole path through
// the confinement helper and must stay inside. A missing folder is made, one
// that is there must be a folder.
ZipFilesPlace zipFilesFolderBelow(ZipFilesFolders &folders, const QString &below)
{
    const QByteArray path = QFile::encodeName(zipFilesAbsolute(folders, below));
    struct stat status;
    if (::lstat(path.constData(), &status) != 0) {
        // A folder made meanwhile by someone else is looked at as it is.
        if (errno != ENOENT || (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
            || ::lstat(path.constData(), &status) != 0)
            return ZipFilesPlace::Failed;
    }
    if (S_ISLNK(status.st_mode)) {
        if (folders.confined.resolve(below).isEmpty())
            return ZipFilesPlace::Skip;
        if (::stat(path.constData(), &status) != 0)
            return ZipFilesPlace::Failed;
    }
    if (!S_ISDIR(status.st_mode))
        return ZipFilesPlace::Failed;
    folders.known.insert(below, ZipFilesFolderId{status.st_dev, status.st_ino});
    return ZipFilesPlace::Ready;
}

// Makes or checks the folder at relative (cleaned, below the target folder)
// and every folder above it that is not known yet, from the nearest known
// one down.
ZipFilesPlace zipFilesFolder(ZipFilesFolders &folders, const QString &relative)
{
    if (relative.isEmpty())
        return zipFilesTargetFolder(folders);
    if (zipFilesStillKnown(folders, relative))
        return ZipFilesPlace::Ready;
    // The nearest folder above that is still known; from the target folder
    // when none is.
    int from = relative.lastIndexOf(QLatin1Char('/'));
    while (from > 0 && !zipFilesStillKnown(folders, relative.left(from)))
        from = relative.lastIndexOf(QLatin1Char('/'), from - 1);
    if (from <= 0) {
        const ZipFilesPlace base = zipFilesTargetFolder(folders);
        if (base != ZipFilesPlace::Ready)
            return base;
        from = 0;
    }
    while (from < relative.size()) {
        int end = relative.indexOf(QLatin1Char('/'), from + 1);
        if (end < 0)
            end = relative.size();
        from = end;
        const ZipFilesPlace placed = zipFilesFolderBelow(folders, relative.left(end));
        if (placed != ZipFilesPlace::Ready)
            return placed;
    }
    return ZipFilesPlace::Ready;
}

// Where the planned entry goes: a folder entry's folder, or a file entry's
// path, with the folders above made. A file name in a known folder needs no
// walk: the folder lies inside the target, and the name is one plain part;
// only a link standing there is resolved as a whole path, as before.
ZipFilesPlace zipFilesPlaceEntry(ZipFilesFolders &folders, const QString &relative, bool isFolder,
                                 QString &target)
{
    const QString cleaned = relative.isEmpty() ? QString() : QDir::cleanPath(relative);
    // A name such as "./" stands for the target folder by its text alone.
    if (cleaned == QLatin1String("."))
        return ZipFilesPlace::Skip;
    const int slash = cleaned.lastIndexOf(QLatin1Char('/'));
    const QString folder = isFolder ? cleaned : cleaned.left(qMax(slash, 0));
    const ZipFilesPlace placed = zipFilesFolder(folders, folder);
    if (placed != ZipFilesPlace::Ready)
        return placed;
    target = zipFilesAbsolute(folders, folder);
    if (isFolder)
        return ZipFilesPlace::Ready;
    target += QLatin1Char('/') + cleaned.mid(slash + 1);
    struct stat status;
    if (::lstat(QFile::encodeName(target).constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        target = folders.confined.resolve(cleaned);
        if (target.isEmpty())
            return ZipFilesPlace::Skip;
    }
    return ZipFilesPlace::Ready;
}

// Extracts the planned entry: a folder entry makes its folder, a file entry
// the folders above it, replaces what is there and writes the data.
ZipFilesPlace zipFilesExtractPlanned(unzFile zip, ZipFilesFolders &folders, const QString &relative,
                                     bool isFolder)
{
    QString target;
    const ZipFilesPlace placed = zipFilesPlaceEntry(folders, relative, isFolder, target);
    if (placed != ZipFilesPlace::Ready || isFolder)
        return placed;
    return vq::unzipCurrentEntry(zip, target) ? ZipFilesPlace::Ready : ZipFilesPlace::Failed;
}

// Copies the open entry into the file; true when exactly the declared
// number of bytes came and all were written. The header's size caps what is
// written, whatever the data say.
bool zipFilesCopyEntry(unzFile zip, QFile &out, qint64 declared)
{
    const int bufferSize = 65536;
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const int n = unzReadCurrentFile(zip, buffer.data(), unsigned(bufferSize));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += n;
        if (total > declared || out.write(buffer.constData(), n) != n)
            return false;
    }
    return total == declared && out.flush();
}

// Puts the written file in place of path. A file that replaces an old one is
// on the disk before the rename, so that the old one is never lost half way.
bool zipFilesPutInPlace(QTemporaryFile &written, const QString &path)
{
    const bool replacing = vq::isPathTaken(path);
    if (replacing && ::fsync(written.handle()) != 0)
        return false;
    written.close();
    if (written.error() != QFileDevice::NoError)
        return false;
    // As a file newly extracted: the temporary file's own permissions are
    // for the owner only.
    QFile::setPermissions(written.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(written.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return false;
    written.setAutoRemove(false);
    return true;
}

bool zipFilesBadNameChar(QChar c)
{
    const ushort u = c.unicode();
    return u < 32 || u == '"' || u == '*' || u == ':' || u == '<' || u == '>'
           || u == '?' || u == '|';
}

} // namespace

namespace vq {

bool zipMeasureSelection(unzFile zip, const QString &prefix, ZipSelectionMeasure &measure)
{
    measure = ZipSelectionMeasure();
    if (!zip || unzGoToFirstFile(zip) != UNZ_OK)
        return false;
    QByteArray nameBuffer;
    // The folders are told apart by a hash of their paths, taken at every
    // "/" of one pass over the name: a deep name costs no more than its
    // length, and the set stops growing just past the cap.
    QSet<quint64> folders;
    for (;;) {
        QString name;
        unz_file_info64 info;
        if (!currentZipEntryName(zip, nameBuffer, name, &info))
            return false;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.startsWith(prefix)) {
            const qint64 declared = info.uncompressed_size > ZPOS64_T(std::numeric_limits<qint64>::max())
                                        ? std::numeric_limits<qint64>::max()
                                        : qint64(info.uncompressed_size);
            measure.bytes = addByteCounts(measure.bytes, declared);
            ++measure.entries;
            const QStringRef relative = name.midRef(prefix.size());
            measure.longestName = qMax(measure.longestName, qint64(relative.size()));
            measure.deepestName = qMax(measure.deepestName, qint64(relative.count(QLatin1Char('/'))));
            quint64 hash = 14695981039346656037ULL;
            for (int i = prefix.size(); i < name.size() && folders.size() <= maxArchiveFolders; ++i) {
                const ushort c = name.at(i).unicode();
                if (c == '/' && i > prefix.size())
                    folders.insert(hash);
                hash = (hash ^ c) * 1099511628211ULL;
            }
        }
        const int rc = unzGoToNextFile(zip);
        if (rc == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (rc != UNZ_OK)
            return false;
    }
    measure.folders = folders.size();
    return unzGoToFirstFile(zip) == UNZ_OK;
}

bool zipSelectionFits(unzFile zip, const QString &prefix, const QString &folder)
{
    ZipSelectionMeasure measure;
    if (!zipMeasureSelection(zip, prefix, measure) || measure.bytes > maxArchiveUnpackedBytes
        || measure.entries > maxArchiveEntries || measure.folders > maxArchiveFolders
        || measure.deepestName > maxArchiveNameFolders || measure.longestName > maxArchiveNameLength)
        return false;
    const qint64 declared = measure.bytes;
    QString existing = QDir(folder).absolutePath();
    while (!QFileInfo(existing).exists() && !QDir(existing).isRoot())
        existing = QFileInfo(existing).absolutePath();
    const QStorageInfo disk(existing);
    return !disk.isValid() || declared <= disk.bytesAvailable();
}

bool isZipSymlinkEntry(const unz_file_info64 &info)
{
    const uLong mode = (info.external_fa >> 16) & 0xFFFFu;
    return (mode & 0170000u) == 0120000u;
}

bool unzipCurrentEntry(unzFile zip, const QString &path)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;

    // The entry is written beside its place and renamed over what lies there
    // only once it is whole and its checksum matched: a damaged entry, a full
    // disk or a crash leaves the old file as it was. The rename replaces a
    // link at the place itself, never what it points at.
    // The temporary name is cut short so that a long name still fits.
    const QFileInfo place(path);
    QTemporaryFile out(place.absolutePath() + QStringLiteral("/.") + place.fileName().left(64)
                       + QStringLiteral(".XXXXXX"));
    bool ok = !(place.isDir() && !place.isSymLink()) && out.open();
    if (ok)
        ok = zipFilesCopyEntry(zip, out, qint64(info.uncompressed_size));
    // A checksum that does not match marks a damaged entry.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        ok = false;
    if (ok)
        ok = zipFilesPutInPlace(out, path);
    return ok;
}

bool readZipEntry(unzFile zip, const QString &name, QByteArray &data)
{
    data.clear();
    if (!zip || name.isEmpty() || unzLocateFile(zip, toCp852(name).constData(), 0) != UNZ_OK)
        return false;
    int size = 0;
    data = readCurrentZipEntry(size, zip);
    if (size <= 0)
        data.clear();
    return size > 0;
}

bool unzipAll(unzFile zip, const QString &prefix, const QString &folder, QStringList *skipped)
{
    if (!zipSelectionFits(zip, prefix, folder) || unzGoToFirstFile(zip) != UNZ_OK)
        return false;
    QByteArray nameBuffer;
    ZipFilesFolders folders(folder);
    for (;;) {
        QString name;
        unz_file_info64 info;
        if (!currentZipEntryName(zip, nameBuffer, name, &info))
            return false;
        QString rest;
        QString relative;
        bool isFolder = false;
        switch (zipFilesPlanEntry(name, info, prefix, folder, rest, relative, isFolder)) {
        case ZipFilesPlan::Outside:
            break;
        case ZipFilesPlan::Skip:
            if (skipped)
                skipped->append(rest);
            break;
        case ZipFilesPlan::Extract: {
            const ZipFilesPlace placed = zipFilesExtractPlanned(zip, folders, relative, isFolder);
            if (placed == ZipFilesPlace::Failed)
                return false;
            if (placed == ZipFilesPlace::Skip && skipped)
                skipped->append(rest);
            break;
        }
        }
        const int rc = unzGoToNextFile(zip);
        if (rc == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (rc != UNZ_OK)
            return false;
    }
}

int unzipNextEntry(QStringList &skipped, unzFile zip, const QString &prefix, const QString &folder)
{
    QByteArray nameBuffer;
    for (;;) {
        QString name;
        unz_file_info64 info;
        if (!currentZipEntryName(zip, nameBuffer, name, &info))
            return -1;
        QString rest;
        QString relative;
        bool isFolder = false;
        const ZipFilesPlan plan = zipFilesPlanEntry(name, info, prefix, folder, rest, relative, isFolder);
        if (plan == ZipFilesPlan::Outside) {
            const int rc = unzGoToNextFile(zip);
            if (rc == UNZ_END_OF_LIST_OF_FILE)
                return 1;
            if (rc != UNZ_OK)
                return -1;
            continue;
        }

        bool badName = plan == ZipFilesPlan::Skip;
        for (const QChar c : qAsConst(rest))
            badName = badName || zipFilesBadNameChar(c);
        // One entry a step: its folders are checked afresh each time.
        ZipFilesFolders folders(folder);
        const ZipFilesPlace placed =
            badName ? ZipFilesPlace::Skip : zipFilesExtractPlanned(zip, folders, relative, isFolder);
        if (placed == ZipFilesPlace::Failed)
            return -1;
        if (placed == ZipFilesPlace::Skip)
            skipped.append(rest);

        const int rc = unzGoToNextFile(zip);
        if (rc == UNZ_OK)
            return 0;
        return rc == UNZ_END_OF_LIST_OF_FILE ? 1 : -1;
    }
}

QString unzipCurrentEntryToFolder(unzFile zip, const QDir &folder)
{
    QByteArray nameBuffer;
    QString name;
    unz_file_info64 info;
    if (!currentZipEntryName(zip, nameBuffer, name, &info) || isZipSymlinkEntry(info))
        return QString();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QString();
    const QString safeName = safeFileName(fileName);
    if (isTitleSideFile(fileName) || isTitleSideFile(safeName))
        return QString();
    QString path = resolveInside(folder.absolutePath(), safeName);
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        uniqueFileName(path);
    if (!unzipCurrentEntry(zip, path))
        return QString();
    return path;
}

QString zipAddFile(zipFile zip, const QString &sourcePath, const QString &entryName)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return zipFilesTr("Soubor \"%1\" se nepodařilo otevřít.").arg(QDir::toNativeSeparators(sourcePath));

    const QDateTime modified = QFileInfo(source).lastModified().toLocalTime();
    const QDate date = modified.date();
    const QTime time = modified.time();
    zip_fileinfo fileInfo;
    fileInfo.tmz_date.tm_sec = uInt(time.second());
    fileInfo.tmz_date.tm_min = uInt(time.minute());
    fileInfo.tmz_date.tm_hour = uInt(time.hour());
    fileInfo.tmz_date.tm_mday = uInt(date.day());
    fileInfo.tmz_date.tm_mon = uInt(date.month() - 1);
    fileInfo.tmz_date.tm_year = uInt(date.year());
    fileInfo.dosDate = 0;
    fileInfo.internal_fa = 0;
    fileInfo.external_fa = 0;

    const QByteArray encodedName = toCp852(entryName);
    // Files of 4 GiB and more need the 64-bit extension of the format.
    const int zip64 = source.size() >= qint64(0xFFFFFFFFu) ? 1 : 0;
    int err = zipOpenNewFileInZip64(zip, encodedName.constData(), &fileInfo, nullptr, 0,
                                    nullptr, 0, nullptr, Z_DEFLATED, 9, zip64);
    if (err != ZIP_OK)
        return zipFilesTr("Chyba %1 při zakládání souboru \"").arg(err) + entryName
               + zipFilesTr("\" v archivu ZIP.");

    const qint64 pieceSize = 262144;
    QByteArray buffer(int(pieceSize), Qt::Uninitialized);
    while (!source.atEnd()) {
        const qint64 n = source.read(buffer.data(), pieceSize);
        if (n <= 0)
            return zipFilesTr("Chyba %1 při čtení souboru \"").arg(n) + sourcePath
                   + zipFilesTr("\".");
        err = zipWriteInFileInZip(zip, buffer.constData(), unsigned(n));
        if (err != ZIP_OK)
            return zipFilesTr("Chyba %1 při zapisování souboru \"").arg(err) + entryName
                   + zipFilesTr("\" do archivu ZIP.");
    }
    err = zipCloseFileInZip(zip);
    if (err != ZIP_OK)
        return zipFilesTr("Chyba %1 při zavírání souboru \"").arg(err) + entryName
               + zipFilesTr("\" v archivu ZIP.");
    return QString();
}

QString zipAddFolder(zipFile zip, const QString &folderPath, const QString &prefix)
{
    const QDir folder(folderPath);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    const QStringList files = folder.entryList(QDir::Files, order);
    for (const QString &file : files) {
        const QString error = zipAddFile(zip, folder.filePath(file), prefix + file);
        if (!error.isEmpty())
            return error;
    }
    // Linked folders are left out: a link to a folder above would never end.
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, order);
    for (const QString &sub : subfolders) {
        const QString error = zipAddFolder(zip, folder.filePath(sub), prefix + sub + QLatin1Char('/'));
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

} // namespace vq
