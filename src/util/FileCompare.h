#ifndef VQ_FILECOMPARE_H
#define VQ_FILECOMPARE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <unzip.h>

class QFile;
class QFileDevice;
class QIODevice;

namespace vq {

// Compares two files that are not open yet (they are opened read-only and
// closed again). 0 equal, 1 different, -1 on an error with error set.
int compareFiles(QString &error, QFile &first, QFile &second);

// Compares bytes with the content of a device that is not open yet. 0 equal,
// 1 different or unreadable.
int compareDataWithDevice(const QByteArray &data, QIODevice &device);

// Compares the current entry of an open archive with a file that is not open
// yet. 0 equal, 1 different (also an entry whose checksum does not match), -1
// on an error with error set.
int compareZipEntryWithFile(QString &error, unzFile zip, QFile &file);

// Lists the entries of the archive whose names (decoded, "\" read as "/")
// begin with prefix:
// each as replacement followed by the rest of its name. The list is cleared
// first. True when every entry was visited; false on an archive error and for
// an archive without entries.
bool listZipEntriesUnder(QStringList &names, unzFile zip, const QString &prefix,
                         const QString &replacement);

// One line of the device without its "\n" or "\r\n".
QByteArray readLineNoEol(QIODevice &device);

// Writes all length bytes; false when the device stops taking them.
bool writeAll(QIODevice &device, const char *data, qint64 length);

// Appends everything the device still holds, decoded as UTF-8 up to a first
// zero byte, to text; opens the device as text when it is not open. False
// when it cannot be read.
bool appendDeviceText(QIODevice &device, QString &text);

// Replaces the contents of an open file with those of the file at path, in
// pieces. True when the whole file was copied; on failure the device holds
// what was copied so far.
bool copyFileIntoDevice(const QString &path, QFileDevice &device);
// The file's text (UTF-8, up to a first zero byte); empty when it cannot be
// read.
QString readFileToString(const QString &path);
// True unless both files have identical contents (also when either cannot be
// read).
bool filesDiffer(const QString &first, const QString &second);
// The file copied to the target path as QFile::copy would (never over an
// existing target nor through a link there, the source's permissions),
// written straight into it, in the kernel where the file systems allow it.
bool copyFile(const QString &sourcePath, const QString &targetPath);
bool copyFile(QFile &source, const QString &targetPath);
// As copyFile for a plain file only: a link at the source's name is not
// followed, and a folder, pipe or device there is refused.
bool copyPlainFile(const QString &sourcePath, const QString &targetPath);

} // namespace vq

#endif
