#ifndef VQ_ZIPFILES_H
#define VQ_ZIPFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <unzip.h>
#include <zip.h>

class QDir;

namespace vq {

// Extraction from and writing to ZIP archives opened by the caller with
// minizip (unzOpen/unzClose, zipOpen/zipClose or vq::ZipArchiveWriter).
// Entry names are read and written in DOS code page 852.
//
// Every entry is placed below its target folder only: "\" in a name is read
// as "/", and names that are absolute, hold a ".." part or would reach outside
// the folder (also through a symbolic link already in it) are skipped, as are
// entries that stand for symbolic links; no link is ever created or followed.
// Nor is a title's list or journal ever taken from an archive: entries named
// like a program side file of a title ("t.vq-files", "t.vq-journal", "-wal",
// "-shm") are skipped. An extraction checks each folder it makes or meets
// once; the files in it are then placed without walking the folders above it
// again.

// No archive of the program's unpacks to more than this (16 GiB): an archive
// whose selected entries declare more is refused whole.
constexpr qint64 maxArchiveUnpackedBytes = qint64(16) * 1024 * 1024 * 1024;

// What the entries whose names begin with prefix would make: their declared
// bytes (summed without wrapping), their number, the number of folders
// their names hold below the prefix (counted only to just past
// maxArchiveFolders), and the most folders ("/") and characters of one name
// below the prefix. False on an archive error. Leaves the archive at its
// first entry.
struct ZipSelectionMeasure
{
    qint64 bytes = 0;
    qint64 entries = 0;
    qint64 folders = 0;
    qint64 deepestName = 0;
    qint64 longestName = 0;
};
bool zipMeasureSelection(unzFile zip, const QString &prefix, ZipSelectionMeasure &measure);

// True when the selected entries declare at most maxArchiveUnpackedBytes and
// no more than the disk of folder (or of its nearest existing parent) has
// free, and they are at most maxArchiveEntries entries in at most
// maxArchiveFolders folders, under names at most maxArchiveNameFolders deep
// and maxArchiveNameLength long below the prefix. An entry never writes more
// than it declares, so an archive that fits here cannot fill the disk as it
// is unpacked, nor make files by the hundred thousand, nor keep the program
// walking folder chains thousands deep.
bool zipSelectionFits(unzFile zip, const QString &prefix, const QString &folder);

// True when the entry's external attributes mark a symbolic link (Unix mode
// in their upper 16 bits).
bool isZipSymlinkEntry(const unz_file_info64 &info);

// Writes the current entry to the file at path. The data go to a temporary
// file beside it, which replaces what lies at path (a link there is replaced,
// not followed) only when the entry was read whole, had its declared size,
// matched its checksum and was written completely. On failure the old file
// stays as it was and no temporary file is left.
bool unzipCurrentEntry(unzFile zip, const QString &path);

// Reads the entry of that name (written in code page 852) whole into memory,
// at most maxZipEntryInMemory bytes. False, data empty, when there is no such
// entry, it is empty or larger, or it does not read back whole and intact.
bool readZipEntry(unzFile zip, const QString &name, QByteArray &data);

// Extracts every entry whose name begins with prefix below folder (the prefix
// cut off). True when every selected entry that may be extracted was, and the
// end of the archive was reached; false on the first failure, for an
// archive without entries, and, before anything is written, for one whose
// selected entries do not fit (zipSelectionFits). Entries refused for their
// names or for being links are not failures: their names after the prefix go
// to skipped when given.
bool unzipAll(unzFile zip, const QString &prefix, const QString &folder,
              QStringList *skipped = nullptr);

// One step of a modal extraction: from the current entry on, passes over the
// entries outside the prefix, then extracts the first selected one, or adds
// its name after the prefix to skipped when that name cannot be a file name
// (control characters, '"', '*', ':', '<', '>', '?', '|'), is deeper or longer
// than the caps of zipSelectionFits, leaves the folder or stands for a link.
// Returns 0 when more entries follow, 1 at the end of the archive and -1 on
// an error.
int unzipNextEntry(QStringList &skipped, unzFile zip, const QString &prefix,
                   const QString &folder);

// Extracts the current entry into folder under the ASCII form of its file
// name, numbered when that name is taken. Returns the file's path, or empty
// when the name cannot be read or used (a title's side file among them), the
// entry is a link, or extraction fails.
QString unzipCurrentEntryToFolder(unzFile zip, const QDir &folder);

// Adds the file as a new deflated entry (level 9) dated with the file's last
// modification. Returns an error text, empty on success. After a failure the
// archive must be discarded.
QString zipAddFile(zipFile zip, const QString &sourcePath, const QString &entryName);

// Adds the files of the folder tree (hidden entries and linked folders left
// out) under prefix plus their relative paths. Returns the error text of the
// first failure, empty on success. Folders get no entries of their own.
QString zipAddFolder(zipFile zip, const QString &folderPath, const QString &prefix);

} // namespace vq

#endif
