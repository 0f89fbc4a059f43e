#ifndef VQ_FILENAMES_H
#define VQ_FILENAMES_H

#include <QByteArray>
#include <QString>

#include <unzip.h>

class QFile;

namespace vq {

// --- numbered names

// The next candidate of the numbering that avoids overwriting: "a.png" gives
// "a-0000.png", "a-0041.png" gives "a-0042.png", "a-9999.png" restarts with a
// further number ("a-9999-0000.png"). The folder is kept ("." for a bare name).
QString nextNumberedName(const QString &path);

// Applies nextNumberedName at least once until the candidate does not exist;
// stores the result in path and returns it.
QString uniqueFileName(QString &path);

// The name under which a picture is stored as PNG: ".png" stays, ".gif",
// ".bmp", ".jpg" and ".jpeg" (any case) become ".png", anything else gets
// ".png" appended.
QString pngFileName(const QString &name);

// Turns the backslashes of a path from another system into "/" where "/" is
// the platform separator; changes the argument and returns it.
QString normalizeSeparators(QString &path);

// Removes the file, granting the owner write permission when the plain removal
// is refused. True when the file is gone. The file may keep changed
// permissions when every attempt fails. A symbolic link is removed as a link;
// what it points at is never changed.
bool forceRemove(QFile &file);
// forceRemove by path (FileRemoval.cpp).
bool removeFile(const QString &path);
// True when the path names anything, a symbolic link too, also one whose
// target is missing; one look at the path itself, no link followed.
bool isPathTaken(const QString &path);

// --- ZIP entry names: the program reads and writes them in DOS code page 852

// Decodes a zero-terminated name: bytes below 0x80 as themselves, the others
// through code page 852.
QString fromCp852(const char *name);

// Encodes a text as code page 852, one byte per UTF-16 unit ("_" for what the
// code page lacks), followed by a zero byte: the result has length() + 1 bytes.
QByteArray toCp852(const QString &text);

// --- reading open archives (minizip unzFile)

// Fetches the current entry's information and its name decoded from code page
// 852 (names that the archive marks as UTF-8, or that are UTF-8 of Latin
// letters as other archivers store them, are read as UTF-8). nameBuffer is kept by the caller across entries: it starts at 1024
// bytes and grows to the name length plus one when a name does not fit.
// info may be null. False when the archive cannot give the entry.
bool currentZipEntryName(unzFile zip, QByteArray &nameBuffer, QString &name,
                         unz_file_info64 *info = nullptr);

// The most bytes readCurrentZipEntry keeps in memory for one entry.
constexpr qint64 maxZipEntryInMemory = 256 * 1024 * 1024;

// Reads the whole current entry into memory. size receives its length, 0 for
// an empty entry, -1 on an error (unreadable, damaged or shorter than its
// header says) and -2 when the entry is too large to be held in memory; the
// result is empty whenever size is not positive. The header's size is never
// trusted for the allocation: the data are read in chunks and growth stops at
// maxZipEntryInMemory.
QByteArray readCurrentZipEntry(int &size, unzFile zip);

// The number of entries whose name (decoded, "\" read as "/") begins with the
// prefix; -1 on an archive error. An empty prefix counts every entry.
int countZipEntriesWithPrefix(unzFile zip, const QString &prefix);

} // namespace vq

#endif
