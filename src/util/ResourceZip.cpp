/*
 * Lets the minizip reader work on archives that are built into the program, by copying each one to
 * a temporary file and opening the copy by name. ResourceZip owns that copy and the reading handle
 * as a pair: open sets both or neither, and close drops both. A single entry is unpacked by first
 * moving the handle's current entry to it with locate and then writing that entry below a resolved
 * target. The marked operations repeat this over a list of names and report through flag bytes and
 * a status. The free functions use a short-lived ResourceZip, whose destructor removes the copy.
 */
#include "util/ResourceZip.h"

#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/ZipFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

namespace {

// Copies the whole content of the file at path (a resource too) into out.
bool resourceZipCopyInto(const QString &path, QFile &out)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray buffer(65536, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        // The flush makes a late write error, such as a full disk, show up here as a failed copy
        // instead of as a damaged archive later.
        if (n == 0)
            return out.flush();
        if (out.write(buffer.constData(), n) != n)
            return false;
    }
}

// Reads the open entry through to its end, counting and hashing its bytes.
// False on a read error or a checksum that does not match.
bool resourceZipDigestEntry(unzFile zip, vq::ZipEntryInfo &entry)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray buffer(0x4000, Qt::Uninitialized);
    qint64 total = 0;
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
        total += n;
        md5.addData(buffer.constData(), n);
    }
    // The entry is closed after a read error too. Once all bytes are read, minizip reports a
    // checksum mismatch from this call, so its result counts as much as that of the reads.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    if (n < 0 || !closed)
        return false;
    entry.size = total;
    entry.md5 = md5.result().toHex();
    return true;
}

// A prefix of a name cut off by character count, as the callers give it.
QString resourceZipAfter(const QString &name, int length)
{
    return length > 0 ? name.mid(length) : name;
}

} // namespace

namespace vq {

ResourceZip::~ResourceZip()
{
    close();
}

bool ResourceZip::open(const QString &path)
{
    // Whatever was open before is dropped first, so a failed open leaves the object closed, not on
    // the old archive.
    close();
    // The process id in the name tells a later start that the copy of a run
    // that ended is left over (EndedRunTempFiles).
    auto copy = std::make_unique<QTemporaryFile>(
        QDir::tempPath() + QStringLiteral("/VQ%1_XXXXXX.zip").arg(QCoreApplication::applicationPid()));
    if (!copy->open())
        return false;
    const bool copied = resourceZipCopyInto(path, *copy);
    // Closing keeps the file on disk under its name, since a QTemporaryFile removes it on
    // destruction; minizip can then open it by that name.
    copy->close();
    if (!copied)
        return false;   // the temporary file goes with its object
    zip = unzOpen64(QFile::encodeName(copy->fileName()).constData());
    if (!zip)
        return false;
    file = std::move(copy);
    return true;
}

void ResourceZip::close()
{
    // The handle reads from the temporary file, so it is closed before the reset below deletes
    // that file.
    if (zip)
        unzClose(zip);
    zip = nullptr;
    file.reset();
}

QString ResourceZip::copyPath() const
{
    return file ? file->fileName() : QString();
}

QList<ZipEntryInfo> ResourceZip::listEntries()
{
    QList<ZipEntryInfo> entries;
    if (!zip || unzGoToFirstFile(zip) != UNZ_OK)
        return entries;
    QByteArray nameBuffer;
    do {
        ZipEntryInfo entry;
        if (!currentZipEntryName(zip, nameBuffer, entry.name) || unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        // An entry that fails its checksum is left out along with all that follow it; the ones
        // before it stay in the list.
        if (!resourceZipDigestEntry(zip, entry))
            break;
        entries.append(entry);
    } while (unzGoToNextFile(zip) == UNZ_OK);
    return entries;
}

// On success the entry found is the handle's current one, which extract relies on. The first entry
// of that name decides: if it is a link, a later duplicate is not tried. The handle must be open.
bool ResourceZip::locate(const QString &name)
{
    // Names are compared as the listing decodes them, so that every name
    // listed is found again, whatever encoding the archive used.
    if (unzGoToFirstFile(zip) != UNZ_OK)
        return false;
    QByteArray nameBuffer;
    do {
        QString entryName;
        unz_file_info64 info;
        if (!currentZipEntryName(zip, nameBuffer, entryName, &info))
            return false;
        if (entryName == name)
            return !isZipSymlinkEntry(info);
    } while (unzGoToNextFile(zip) == UNZ_OK);
    return false;
}

bool ResourceZip::extract(const QString &name, const QDir &folder)
{
    if (!zip || !locate(name))
        return false;
    const QString target = resolveInside(folder.absolutePath(), name);
    // A name ending in a slash stands for a folder, which has no file content to write.
    if (target.isEmpty() || name.endsWith(QLatin1Char('/')))
        return false;
    if (!makePath(QFileInfo(target).absolutePath()))
        return false;
    return unzipCurrentEntry(zip, target);
}

bool ResourceZip::extractAll(const QString &folder)
{
    return zip && unzipAll(zip, QString(), folder);
}

bool ResourceZip::extractMarked(quint8 &status, QVector<quint8> &flags, quint8 mask,
                                quint8 keepMask, const QStringList &names, int prefixLength,
                                const QDir &folder)
{
    bool all = true;
    // Names without a flag byte, or flag bytes without a name, are ignored; with either list empty
    // the loop does not run and the result is true.
    for (int i = qMin(names.size(), flags.size()) - 1; i >= 0; --i) {
        if (!(flags.at(i) & mask))
            continue;
        if (extract(resourceZipAfter(names.at(i), prefixLength), folder)) {
            flags[i] &= keepMask;
            // Status collects bits over the whole run, so 3 means that some names worked and some
            // failed.
            status |= 1;
        } else {
            flags[i] &= quint8(~mask);
            status |= 2;
            all = false;
        }
    }
    return all;
}

bool ResourceZip::extractOrCopyMarked(quint8 &status, QVector<quint8> &flags, quint8 mask,
                                      const QStringList &names, const QString &subPath,
                                      const QString &sourceBase, const QString &destinationBase)
{
    // With subPath "data/", the name "data/a.js" is looked up in the archive as "a.js" and written
    // below destinationBase + "data/", so it lands where the copy further down would put it.
    const QString targetFolder =
        subPath.isEmpty() ? destinationBase : resolveInside(destinationBase, subPath);
    bool all = true;
    for (int i = qMin(names.size(), flags.size()) - 1; i >= 0; --i) {
        const QString &name = names.at(i);
        if (!(flags.at(i) & mask))
            continue;
        // Shifting by two turns a wanted bit into its "archive holds it" bit: 1 becomes 4 and 2
        // becomes 8.
        if (flags.at(i) & quint8(mask << 2)) {
            if (!targetFolder.isEmpty() && extract(resourceZipAfter(name, subPath.length()), QDir(targetFolder))) {
                flags[i] &= quint8(~mask);
                status |= 1;
                continue;
            }
            // A failed unpacking stays in status even if the copy then succeeds. With mask 2 and
            // flags 26 (2 + 8 + 16), that course ends with flags 24, status 3 and a true result.
            status |= 2;
        }
        bool copied = false;
        if (flags.at(i) & 16) {
            const QString from = resolveInside(sourceBase, name);
            const QString to = resolveInside(destinationBase, name);
            if (!from.isEmpty() && !to.isEmpty() && QFileInfo(from).isFile()
                && makePath(QFileInfo(to).absolutePath())) {
                if (isPathTaken(to))
                    removeFile(to);
                copied = vq::copyFile(from, to);
            }
            if (copied) {
                flags[i] &= quint8(~mask);
                status |= 1;
            } else {
                status |= 2;
            }
        }
        // Unlike in extractMarked, the mask bit stays set on a name that failed. A name with
        // neither source flagged makes the result false without touching status.
        if (!copied)
            all = false;
    }
    return all;
}

QString html5ExcZipPath(const QString &name)
{
    return QStringLiteral(":/html5/exc/resources/web/html5/exc/") + name + QStringLiteral(".zip");
}

QList<ZipEntryInfo> html5ExcFiles(const QString &name)
{
    // Read once per run: the built-in archives never change while it lasts.
    static QHash<QString, QList<ZipEntryInfo>> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return found.value();
    ResourceZip archive;
    QList<ZipEntryInfo> entries;
    // Template names come from title rows: plain names only, so that they
    // never reach another of the program's resources.
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
                       && !name.contains(QLatin1String(".."));
    if (plain && archive.open(html5ExcZipPath(name)))
        entries = archive.listEntries();
    // Empty lists are kept as well, so a template without a readable archive is not tried again.
    cache.insert(name, entries);
    return entries;
}

bool html5ExcHasFile(const QList<ZipEntryInfo> &entries, const QString &name)
{
    for (const ZipEntryInfo &entry : entries) {
        if (entry.name == name)
            return true;
    }
    return false;
}

int unpackArchive(const QString &archive, const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return -1;
    ResourceZip zip;
    // An existing archive that cannot be copied or opened gives -2; -1 is left for a path where
    // nothing exists.
    if (!zip.open(archive))
        return QFileInfo::exists(archive) ? -2 : -1;
    return zip.extractAll(folder) ? 1 : -2;
}

} // namespace vq
