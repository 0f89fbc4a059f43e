#include "util/ZipFiles.h"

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
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <limits>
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

// Decides what happens to the current entry, whose decoded name is given:
// Outside when the name does not begin with the prefix; Skip when it must not
// be extracted (a link, an absolute name, a ".." part, a place outside the
// folder); Extract with the target path otherwise. rest receives the name
// after the prefix as stored, for the list of skipped names.
ZipFilesPlan zipFilesPlanEntry(const QString &storedName, const unz_file_info64 &info,
                               const QString &prefix, const QString &folder,
                               QString &rest, QString &target, bool &isFolder)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!name.startsWith(prefix))
        return ZipFilesPlan::Outside;
    rest = storedName.mid(prefix.length());
    const QString relative = name.mid(prefix.length());
    isFolder = name.endsWith(QLatin1Char('/'));

    if (vq::isZipSymlinkEntry(info))
        return ZipFilesPlan::Skip;
    if (relative.startsWith(QLatin1Char('/')) || vq::confinementIsDriveName(relative)
        || zipFilesHasParentPart(relative) || relative.contains(QChar(0)))
        return ZipFilesPlan::Skip;
    // The list and the journals beside a title are the program's and
    // SQLite's own: one from an archive would decide or roll back a title.
    if (vq::isTitleSideFile(relative))
        return ZipFilesPlan::Skip;
    if (relative.isEmpty()) {
        // The entry of the prefix folder itself stands for the target folder.
        if (!isFolder || folder.isEmpty())
            return ZipFilesPlan::Skip;
        target = QDir::cleanPath(QDir(folder).absolutePath());
        return ZipFilesPlan::Extract;
    }
    target = vq::resolveInside(folder, relative);
    return target.isEmpty() ? ZipFilesPlan::Skip : ZipFilesPlan::Extract;
}

// Extracts the planned entry: a folder entry creates its folder, a file entry
// its parent folder, replaces what is there and writes the data.
bool zipFilesExtractPlanned(unzFile zip, const QString &target, bool isFolder)
{
    if (isFolder)
        return QDir().mkpath(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    return vq::unzipCurrentEntry(zip, target);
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

qint64 zipDeclaredBytes(unzFile zip, const QString &prefix)
{
    ZipSelectionMeasure measure;
    return zipMeasureSelection(zip, prefix, measure) ? measure.bytes : -1;
}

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
        || measure.entries > maxArchiveEntries || measure.folders > maxArchiveFolders)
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
    for (;;) {
        QString name;
        unz_file_info64 info;
        if (!currentZipEntryName(zip, nameBuffer, name, &info))
            return false;
        QString rest;
        QString target;
        bool isFolder = false;
        switch (zipFilesPlanEntry(name, info, prefix, folder, rest, target, isFolder)) {
        case ZipFilesPlan::Outside:
            break;
        case ZipFilesPlan::Skip:
            if (skipped)
                skipped->append(rest);
            break;
        case ZipFilesPlan::Extract:
            if (!zipFilesExtractPlanned(zip, target, isFolder))
                return false;
            break;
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
        QString target;
        bool isFolder = false;
        const ZipFilesPlan plan = zipFilesPlanEntry(name, info, prefix, folder, rest, target, isFolder);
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
        if (badName)
            skipped.append(rest);
        else if (!zipFilesExtractPlanned(zip, target, isFolder))
            return -1;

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
