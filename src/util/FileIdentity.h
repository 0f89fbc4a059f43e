#ifndef VQ_FILEIDENTITY_H
#define VQ_FILEIDENTITY_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vq {

// Which file or folder a path names at one moment, as the system tells it
// without following a link at the path: its device and inode, its owner,
// its size and modification time, and its birth time where the file system
// keeps one (an inode number used again for a new file then differs). The
// program notes what it made with this identity, and takes a later file of
// the same name for the one it made only while the identity still holds.
class FileIdentity
{
public:
    enum class Kind : char { None = '-', File = 'f', Folder = 'd', Other = 'o' };

    static FileIdentity of(const QString &path);
    // The same for a path already encoded as the system takes it
    // (QFile::encodeName).
    static FileIdentity ofEncoded(const QByteArray &encodedPath);
    // What the open descriptor is, whatever name it has now.
    static FileIdentity ofOpen(int fd);
    // What the name (one plain name) in the open folder is, not following
    // a link there.
    static FileIdentity at(int folder, const char *name);
    // The form text() writes; an identity of no file when the text is of
    // another form.
    static FileIdentity fromText(const QByteArray &text) { return fromText(text.constData(), text.size()); }
    static FileIdentity fromText(const char *text, int size);

    Kind kind() const { return fileKind; }
    bool exists() const { return fileKind != Kind::None; }
    bool isFile() const { return fileKind == Kind::File; }
    bool isFolder() const { return fileKind == Kind::Folder; }
    quint64 deviceId() const { return device; }
    quint64 inodeNumber() const { return inode; }
    uint owner() const { return ownerId; }
    // When it was made, as far as the system tells: its birth time, else
    // its modification time (which is not before its birth).
    qint64 madeNs() const { return birth != 0 ? birth : modified; }
    qint64 modifiedNs() const { return modified; }
    // True when this is the same file system object as other: the same
    // device, inode, kind and owner, and the same birth time where both
    // tell one.
    bool sameObject(const FileIdentity &other) const;
    // True when this is still what was noted as noted: the same object and,
    // for a file, the same size and modification time. A folder's size and
    // time change as files come and go in it, so they do not count.
    bool holds(const FileIdentity &noted) const;
    // One word without blanks or tabs.
    QByteArray text() const;

private:
    static FileIdentity ofStatx(int folder, const char *name, int flags);

    Kind fileKind = Kind::None;
    quint64 device = 0;
    quint64 inode = 0;
    uint ownerId = 0;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 birth = 0;   // 0: not told
};

} // namespace vq

#endif
