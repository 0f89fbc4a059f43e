#include "util/SafeFileWriter.h"

#include "util/PathConfinement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QVector>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

const char safeWriterInfix[] = ".folvex-save-";
const int safeWriterDigits = 8;

QString safeWriterText(const char *text)
{
    return QCoreApplication::translate("vq::SafeFileWriter", text);
}

QString safeWriterBase(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// The path relative to the folder, or the path as given when it is relative
// already; empty when an absolute path lies outside the folder.
QString safeWriterRelative(const QString &folder, const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return path;
    const QString base = safeWriterBase(folder);
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(base + QLatin1Char('/')))
        return QString();
    return clean.mid(base.size() + 1);
}

QString safeWriterSuffix()
{
    return QString::number(QRandomGenerator::global()->generate(), 16)
        .rightJustified(safeWriterDigits, QLatin1Char('0'));
}

bool isLowerHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// The path below the base, a cleaned absolute path that starts with it, as
// its components.
QStringList safeWriterComponents(const QString &base, const QString &path)
{
    const QString head = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (!path.startsWith(head))
        return QStringList();
    return path.mid(head.size()).split(QLatin1Char('/'));
}

// The components below the base of physical, a path with its links
// followed (canonical), as the system finds them now; empty for the base
// itself. False when it does not lie in the base.
bool safeWriterPartsBelow(const QString &base, const QString &physical, QStringList *parts)
{
    const QString physicalBase = QFileInfo(base).canonicalFilePath();
    if (physicalBase.isEmpty() || physical.isEmpty())
        return false;
    parts->clear();
    if (physical == physicalBase)
        return true;
    *parts = safeWriterComponents(physicalBase, physical);
    return !parts->isEmpty();
}

#ifdef O_PATH
const int safeWriterSearchOnly = O_PATH;
#else
const int safeWriterSearchOnly = O_RDONLY;
#endif

// The reason of a failed step of a walk from folder into name: a link that
// stands there now is named as one.
QString safeWriterWalkError(int folder, const QByteArray &name, int cause)
{
    struct stat status;
    if ((cause == ELOOP || cause == ENOTDIR) && ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(status.st_mode))
        return safeWriterText("cesta vede přes odkaz");
    return qt_error_string(cause);
}

// Opens the folder reached from the base through parts, each of them opened
// without following a link: what is opened lies inside the base whatever was
// changed on the way after a check. The last folder is opened with the given
// access (O_RDONLY to send it to the disk), the others only to look up the
// next. -1, with the reason in *error, when a step fails. The base itself
// is the program's choice and opened as its path leads.
int safeWriterOpenFolder(const QString &base, const QStringList &parts, int access, QString *error)
{
    int fd = ::open(QFile::encodeName(base).constData(),
                    (parts.isEmpty() ? access : safeWriterSearchOnly) | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return -1;
    }
    for (int i = 0; i < parts.size(); ++i) {
        const QByteArray name = QFile::encodeName(parts.at(i));
        const int flags = (i + 1 == parts.size() ? access : safeWriterSearchOnly) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        const int next = ::openat(fd, name.constData(), flags);
        if (next < 0) {
            *error = safeWriterWalkError(fd, name, errno);
            ::close(fd);
            return -1;
        }
        ::close(fd);
        fd = next;
    }
    return fd;
}

// The new file has what a new file gets (0666 less the umask, as the system
// made the temporary file); a file the user keeps narrower stays so. Bits of
// a file planted by someone else, a hard link to another's file included,
// and set-id, sticky and executable bits are never taken over.
bool safeWriterNarrowPermissions(int fd, const struct stat &replaced)
{
    struct stat made;
    if (replaced.st_uid != ::geteuid())
        return true;
    if (::fstat(fd, &made) != 0)
        return false;
    const mode_t mode = made.st_mode & replaced.st_mode & 0666;
    return mode == (made.st_mode & 07777) || ::fchmod(fd, mode) == 0;
}

} // namespace

SafeFileWriter::SafeFileWriter(const QString &folder, const QString &path)
{
    const QString name = resolve(folder, path);
    if (name.isEmpty())
        return;
    const QString temporaryName = name + QLatin1String(safeWriterInfix) + safeWriterSuffix();
    m_temporary = m_final + temporaryName.mid(name.size());
    m_temporaryName = QFile::encodeName(temporaryName);
    holdFolder(safeWriterBase(folder));
}

SafeFileWriter::SafeFileWriter(const QString &folder, const QString &path, const QString &temporaryName)
{
    const QString name = resolve(folder, path);
    if (name.isEmpty())
        return;
    if (!isTemporaryName(temporaryName, name)) {
        m_final.clear();
        return;
    }
    m_temporary = m_final + temporaryName.mid(name.size());
    m_temporaryName = QFile::encodeName(temporaryName);
    holdFolder(safeWriterBase(folder));
}

QString SafeFileWriter::resolve(const QString &folder, const QString &path)
{
    const QString relative = safeWriterRelative(folder, path);
    if (relative.isEmpty() || folder.isEmpty())
        return QString();
    m_final = resolveEntryInside(folder, relative);
    if (m_final.isEmpty())
        return QString();
    const QString name = m_final.mid(m_final.lastIndexOf(QLatin1Char('/')) + 1);
    m_name = QFile::encodeName(name);
    return name;
}

SafeFileWriter::~SafeFileWriter()
{
    cancel();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

// Opens the folder of the final name once, where it stands now: a link that
// stays inside is followed here, as the check followed it, and nothing on
// the way is followed after that.
void SafeFileWriter::holdFolder(const QString &base)
{
    const QString physical = QFileInfo(m_final.left(m_final.lastIndexOf(QLatin1Char('/')))).canonicalFilePath();
    if (physical.isEmpty()) {
        m_folderError = qt_error_string(ENOENT);
        return;
    }
    QStringList parts;
    if (!safeWriterPartsBelow(base, physical, &parts)) {
        m_final.clear();
        m_temporary.clear();
        return;
    }
    m_folderFd = safeWriterOpenFolder(base, parts, O_RDONLY, &m_folderError);
}

bool SafeFileWriter::isTemporaryName(const QString &name, const QString &finalName)
{
    // The final name may come with its folder part (a title's relative
    // path): the temporary file lies beside it, under the last part.
    const QString base = finalName.mid(finalName.lastIndexOf(QLatin1Char('/')) + 1);
    const QString head = base + QLatin1String(safeWriterInfix);
    if (base.isEmpty() || name.contains(QLatin1Char('/')) || name.size() != head.size() + safeWriterDigits
        || !name.startsWith(head))
        return false;
    for (int i = head.size(); i < name.size(); ++i) {
        if (!isLowerHexDigit(name.at(i)))
            return false;
    }
    return true;
}

QString SafeFileWriter::errorString() const
{
    if (!m_error.isEmpty())
        return m_error;
    return m_file.error() != QFileDevice::NoError ? m_file.errorString() : QString();
}

bool SafeFileWriter::fail(const QString &error)
{
    m_error = error;
    cancel();
    return false;
}

bool SafeFileWriter::open()
{
    if (m_folderFd < 0)
        return fail(m_final.isEmpty() || m_folderError.isEmpty() ? safeWriterText("cesta vede mimo složku titulu")
                                                                 : m_folderError);
    if (m_made)
        return fail(safeWriterText("soubor se již zapisuje"));
    struct stat status;
    const bool exists = ::fstatat(m_folderFd, m_name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(status.st_mode))
        return fail(safeWriterText("na místě souboru je odkaz nebo složka"));
    m_fd = ::openat(m_folderFd, m_temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
    if (m_fd < 0)
        return fail(qt_error_string(errno));
    m_made = true;
    if (exists && !safeWriterNarrowPermissions(m_fd, status))
        return fail(qt_error_string(errno));
    if (!m_file.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return fail(m_file.errorString());
    return true;
}

bool SafeFileWriter::commit(Wait wait)
{
    if (!m_made || m_fd < 0)
        return fail(m_error.isEmpty() ? safeWriterText("soubor není otevřen") : m_error);
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    m_file.close();
    // Qt's own save file waits for the disk too: a rename of bytes still in
    // the cache leaves an empty file after a power cut. A caller that waits
    // later for many files has this one's bytes set out now, so that the
    // disk works on them meanwhile.
    if (wait == Wait::Later) {
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    } else if (::fsync(m_fd) != 0) {
        const int cause = errno;
        return fail(qt_error_string(cause));
    }
    if (::close(m_fd) != 0) {
        const int cause = errno;
        m_fd = -1;
        return fail(qt_error_string(cause));
    }
    m_fd = -1;
    if (::renameat(m_folderFd, m_temporaryName.constData(), m_folderFd, m_name.constData()) != 0) {
        const int cause = errno;
        return fail(qt_error_string(cause));
    }
    m_made = false;
    // Until the folder's entry is on the disk, a power cut can bring back
    // the old file. A file system that cannot sync a folder says EINVAL.
    if (wait == Wait::ForDisk && ::fsync(m_folderFd) != 0 && errno != EINVAL) {
        const int cause = errno;
        return fail(qt_error_string(cause));
    }
    return true;
}

void SafeFileWriter::cancel()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_made) {
        ::unlinkat(m_folderFd, m_temporaryName.constData(), 0);
        m_made = false;
    }
}

bool writeFileInside(const QString &folder, const QString &path, const QByteArray &bytes, QString *error)
{
    SafeFileWriter writer(folder, path);
    const bool ok = writer.open() && writer.file().write(bytes) == bytes.size() && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

namespace {

// Files held open at once by one pass of sendToDisk.
const int syncBatchFiles = 256;

// A file opened for a wait for the disk: read only, never through a link at
// its name, never blocking on a fifo. -1 when it is no plain file now.
int syncOpenFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits for the bytes of the files from the index on (at most
// syncBatchFiles of them), all set out first. -1, or the index of the file
// that failed with the reason in *cause.
int syncFileBatch(const QStringList &files, int from, int *cause)
{
    const int end = qMin(files.size(), from + syncBatchFiles);
    QVector<int> fds;
    fds.reserve(end - from);
    for (int i = from; i < end; ++i) {
        fds.append(syncOpenFile(files.at(i)));
        if (fds.last() >= 0)
            ::sync_file_range(fds.last(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    int failed = -1;
    for (int i = 0; i < fds.size(); ++i) {
        if (fds.at(i) < 0)
            continue;
        if (failed < 0 && ::fdatasync(fds.at(i)) != 0) {
            *cause = errno;
            failed = from + i;
        }
        ::close(fds.at(i));
    }
    return failed;
}

} // namespace

bool sendToDisk(const QString &folder, const QStringList &files, QString *failedPath, QString *error)
{
    const auto failed = [&](const QString &path, int cause) {
        if (failedPath)
            *failedPath = path;
        if (error)
            *error = qt_error_string(cause);
        return false;
    };
    const QString base = safeWriterBase(folder);
    QStringList inside;
    QSet<QString> folders;
    for (const QString &file : files) {
        const QString clean = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
        if (!clean.startsWith(base + QLatin1Char('/')))
            continue;
        inside.append(clean);
        // A folder made on the way is an entry of the one above it.
        for (QString up = QFileInfo(clean).path(); up.size() >= base.size() && !folders.contains(up);
             up = QFileInfo(up).path())
            folders.insert(up);
    }
    for (int from = 0; from < inside.size(); from += syncBatchFiles) {
        int cause = 0;
        const int at = syncFileBatch(inside, from, &cause);
        if (at >= 0)
            return failed(inside.at(at), cause);
    }
    for (const QString &held : qAsConst(folders)) {
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A file system that cannot sync a folder says EINVAL.
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
        const int cause = errno;
        ::close(fd);
        if (!synced)
            return failed(held, cause);
    }
    return true;
}

bool openFileInside(const QString &folder, const QString &path, qint64 maxBytes, QFile &file, QString *error)
{
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (file.isOpen())
        file.close();
    const QString relative = safeWriterRelative(folder, path);
    const QString inside = relative.isEmpty() || folder.isEmpty() ? QString() : resolveInside(folder, relative);
    if (inside.isEmpty())
        return refuse(safeWriterText("cesta vede mimo složku titulu"));
    // A link that stays inside is read as what it points at, which the
    // check above has found inside. The file is then reached from the folder
    // along what the link led to, one component at a time and without
    // following any link: a link planted after the check fails the open.
    // A name that does not resolve (missing, a dangling link) is taken as
    // it stands, for the system to refuse.
    const QString base = safeWriterBase(folder);
    const QString physical = QFileInfo(inside).canonicalFilePath();
    QStringList parts;
    if (physical.isEmpty())
        parts = safeWriterComponents(base, inside);
    else if (!safeWriterPartsBelow(base, physical, &parts))
        return refuse(safeWriterText("cesta vede mimo složku titulu"));
    if (parts.isEmpty())
        return refuse(safeWriterText("není obyčejný soubor"));
    const QByteArray name = QFile::encodeName(parts.takeLast());
    QString why;
    const int folderFd = safeWriterOpenFolder(base, parts, safeWriterSearchOnly, &why);
    if (folderFd < 0)
        return refuse(why);
    // Without blocking: a fifo planted at the name is opened and refused
    // below instead of waiting for a writer.
    const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    const int cause = errno;
    if (fd < 0) {
        why = safeWriterWalkError(folderFd, name, cause);
        ::close(folderFd);
        return refuse(why);
    }
    ::close(folderFd);
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(safeWriterText("není obyčejný soubor"));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return refuse(safeWriterText("soubor je příliš velký"));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int failed = errno;
        ::close(fd);
        return refuse(qt_error_string(failed));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(file.errorString());
    }
    return true;
}

bool readFileInside(const QString &folder, const QString &path, qint64 maxBytes, QByteArray *bytes,
                    QString *error)
{
    QFile file;
    if (!openFileInside(folder, path, maxBytes, file, error))
        return false;
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // One byte past the limit: a file that grew meanwhile past it is
    // refused too.
    const QByteArray read = file.read(qMin(file.size(), maxBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (read.size() > maxBytes)
        return refuse(safeWriterText("soubor je příliš velký"));
    if (bytes)
        *bytes = read;
    return true;
}

} // namespace vq
