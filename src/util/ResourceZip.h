#ifndef VQ_RESOURCEZIP_H
#define VQ_RESOURCEZIP_H

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QTemporaryFile;

namespace vq {

// One entry of an archive: its name (decoded as the ZIP helpers decode
// names), the number of bytes it unpacks to and the MD5 of those bytes as 32
// lower-case hexadecimal characters.
struct ZipEntryInfo
{
    QString name;
    qint64 size = 0;
    QByteArray md5;
};

// Read access to an archive among the program's resources (or any file). The
// ZIP reader opens archives by file name only, so the archive is copied into
// a temporary file first; the copy lives until close. Entries are written
// only through the safe extraction of the ZIP helpers: every name is
// confined to its target folder and links in the archive are never made.
class ResourceZip
{
public:
    ResourceZip() = default;
    ResourceZip(const ResourceZip &) = delete;
    ResourceZip &operator=(const ResourceZip &) = delete;
    ~ResourceZip();

    // Copies the archive at path into a temporary ".zip" file and opens it.
    // True when it worked; otherwise nothing is held and no copy is left.
    bool open(const QString &path);
    // Closes the archive and removes the temporary copy.
    void close();
    bool isOpen() const { return zip != nullptr; }
    // The path of the temporary copy while open, empty otherwise.
    QString copyPath() const;

    // Every entry in archive order; a read error ends the list there.
    QList<ZipEntryInfo> listEntries();
    // Unpacks the entry of exactly this name (letter case counts) to the same
    // relative path below folder. False when not open, when the archive has
    // no such entry (no folder is made then), when the name would leave the
    // folder, or when writing fails.
    bool extract(const QString &name, const QDir &folder);
    bool extractFile(const QString &name, const QDir &folder) { return extract(name, folder); }
    // Unpacks every entry below folder, which must exist. True when every
    // entry that may be unpacked was.
    bool extractAll(const QString &folder);

    // Flag bits of the marked operations: 1 and 2 the file is wanted at the
    // first or second destination, 4 and 8 the archive holds it for that
    // destination, 16 a local copy of it exists.
    // Unpacks, from the last name to the first, each name whose flag byte has
    // a bit of mask, less its first prefixLength characters, below folder.
    // A success ANDs the byte with keepMask and adds 1 to status; a failure
    // clears the mask bits, adds 2 and makes the result false.
    bool extractMarked(quint8 &status, QVector<quint8> &flags, quint8 mask, quint8 keepMask,
                       const QStringList &names, int prefixLength, const QDir &folder);
    // As extractMarked into destinationBase + subPath (the name less as many
    // characters as subPath has), with a copy from sourceBase + name to
    // destinationBase + name as second choice for names flagged 16. A name
    // that could be neither unpacked nor copied makes the result false.
    bool extractOrCopyMarked(quint8 &status, QVector<quint8> &flags, quint8 mask,
                             const QStringList &names, const QString &subPath,
                             const QString &sourceBase, const QString &destinationBase);

private:
    bool locate(const QString &name);

    std::unique_ptr<QTemporaryFile> file;
    void *zip = nullptr;   // the minizip reading handle (unzFile)
};

// The resource path of the built-in player archive of a template ("tmpl2").
QString html5ExcZipPath(const QString &name);
// The entries of the template's built-in archive, read once per run and kept;
// empty for a template without an archive.
QList<ZipEntryInfo> html5ExcFiles(const QString &name);
// True when some entry has exactly this name (letter case counts).
bool html5ExcHasFile(const QList<ZipEntryInfo> &entries, const QString &name);

// Unpacks the archive (a resource too) below folder through a temporary
// copy: 1 when unpacked, -1 when the folder is missing or the archive cannot
// be read, -2 when it is no archive or an entry could not be written.
int unpackArchive(const QString &archive, const QString &folder);

} // namespace vq

#endif
