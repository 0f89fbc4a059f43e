#include "util/FileIdentity.h"

#include <QFile>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vq {

namespace {

FileIdentity::Kind identityKind(unsigned mode)
{
    if (S_ISREG(mode))
        return FileIdentity::Kind::File;
    if (S_ISDIR(mode))
        return FileIdentity::Kind::Folder;
    return FileIdentity::Kind::Other;
}

qint64 identityNs(qint64 seconds, qint64 nanoseconds)
{
    return seconds * 1000000000 + nanoseconds;
}

} // namespace

FileIdentity FileIdentity::of(const QString &path)
{
    if (path.isEmpty())
        return FileIdentity();
    return ofStatx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW);
}

FileIdentity FileIdentity::ofEncoded(const QByteArray &encodedPath)
{
    if (encodedPath.isEmpty())
        return FileIdentity();
    return ofStatx(AT_FDCWD, encodedPath.constData(), AT_SYMLINK_NOFOLLOW);
}

FileIdentity FileIdentity::ofOpen(int fd)
{
    return fd < 0 ? FileIdentity() : ofStatx(fd, "", AT_EMPTY_PATH);
}

FileIdentity FileIdentity::at(int folder, const char *name)
{
    return folder < 0 || !name || !*name ? FileIdentity() : ofStatx(folder, name, AT_SYMLINK_NOFOLLOW);
}

FileIdentity FileIdentity::ofStatx(int folder, const char *name, int flags)
{
    FileIdentity identity;
    struct statx status;
    if (::statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &status) == 0) {
        identity.fileKind = identityKind(status.stx_mode);
        identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
        identity.inode = status.stx_ino;
        identity.ownerId = status.stx_uid;
        identity.size = qint64(status.stx_size);
        identity.modified = identityNs(status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec);
        if (status.stx_mask & STATX_BTIME)
            identity.birth = identityNs(status.stx_btime.tv_sec, status.stx_btime.tv_nsec);
        return identity;
    }
    if (errno != ENOSYS)
        return identity;
    struct stat plain;
    if (::fstatat(folder, name, &plain, flags) != 0)
        return identity;
    identity.fileKind = identityKind(plain.st_mode);
    identity.device = plain.st_dev;
    identity.inode = plain.st_ino;
    identity.ownerId = plain.st_uid;
    identity.size = qint64(plain.st_size);
    identity.modified = identityNs(plain.st_mtim.tv_sec, plain.st_mtim.tv_nsec);
    return identity;
}

bool FileIdentity::sameObject(const FileIdentity &other) const
{
    return exists() && fileKind == other.fileKind && device == other.device && inode == other.inode
           && ownerId == other.ownerId && (birth == 0 || other.birth == 0 || birth == other.birth);
}

bool FileIdentity::holds(const FileIdentity &noted) const
{
    if (!sameObject(noted))
        return false;
    return fileKind != Kind::File || (size == noted.size && modified == noted.modified);
}

QByteArray FileIdentity::text() const
{
    return char(fileKind) + (':' + QByteArray::number(device)) + ':' + QByteArray::number(inode) + ':'
           + QByteArray::number(ownerId) + ':' + QByteArray::number(size) + ':' + QByteArray::number(modified)
           + ':' + QByteArray::number(birth);
}

FileIdentity FileIdentity::fromText(const char *text, int size)
{
    FileIdentity identity;
    if (size < 2 || text[1] != ':')
        return identity;
    const char kind = text[0];
    if (kind != char(Kind::File) && kind != char(Kind::Folder) && kind != char(Kind::Other))
        return identity;
    // Six decimal numbers after the kind, each after a ":"; records are
    // read by the ten thousand, so nothing is copied on the way.
    qint64 numbers[6] = {};
    int at = 2;
    for (int n = 0; n < 6; ++n) {
        if (n > 0) {
            if (at >= size || text[at] != ':')
                return identity;
            ++at;
        }
        const bool negative = at < size && text[at] == '-' && n >= 3;
        if (negative)
            ++at;
        const int start = at;
        quint64 value = 0;
        while (at < size && text[at] >= '0' && text[at] <= '9') {
            if (value > (std::numeric_limits<quint64>::max() - 9) / 10)
                return identity;
            value = value * 10 + quint64(text[at] - '0');
            ++at;
        }
        if (at == start || (n >= 3 && value > quint64(std::numeric_limits<qint64>::max())))
            return identity;
        numbers[n] = negative ? -qint64(value) : qint64(value);
        if (n == 0 || n == 1)
            (n == 0 ? identity.device : identity.inode) = value;
    }
    if (at != size || numbers[2] < 0 || quint64(numbers[2]) > std::numeric_limits<uint>::max())
        return identity;
    identity.fileKind = Kind(kind);
    identity.ownerId = uint(numbers[2]);
    identity.size = numbers[3];
    identity.modified = numbers[4];
    identity.birth = numbers[5];
    return identity;
}

} // namespace vq
