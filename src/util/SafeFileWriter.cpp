#include "util/SafeFileWriter.h"

#include "util/PathConfinement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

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

// The path relative to the folder, or the path as given when it is relative
// already; empty when an absolute path lies outside the folder.
QString safeWriterRelative(const QString &folder, const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return path;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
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

} // namespace

SafeFileWriter::SafeFileWriter(const QString &folder, const QString &path)
{
    const QString relative = safeWriterRelative(folder, path);
    if (relative.isEmpty() || folder.isEmpty())
        return;
    m_final = resolveEntryInside(folder, relative);
    if (!m_final.isEmpty())
        m_temporary = m_final + QLatin1String(safeWriterInfix) + safeWriterSuffix();
}

SafeFileWriter::~SafeFileWriter()
{
    cancel();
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
    if (m_final.isEmpty())
        return fail(safeWriterText("cesta vede mimo složku titulu"));
    if (m_made)
        return fail(safeWriterText("soubor se již zapisuje"));
    const QByteArray finalName = QFile::encodeName(m_final);
    struct stat status;
    const bool exists = ::lstat(finalName.constData(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode))
        return fail(safeWriterText("na místě souboru je odkaz nebo složka"));
    m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
    if (m_fd < 0)
        return fail(qt_error_string(errno));
    m_made = true;
    // A file written anew keeps the permission bits of the one it replaces.
    if (exists)
        ::fchmod(m_fd, status.st_mode & 07777);
    if (!m_file.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return fail(m_file.errorString());
    return true;
}

bool SafeFileWriter::commit()
{
    if (!m_made || m_fd < 0)
        return fail(m_error.isEmpty() ? safeWriterText("soubor není otevřen") : m_error);
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    m_file.close();
    // Qt's own save file waits for the disk too: a rename of bytes still in
    // the cache leaves an empty file after a power cut.
    if (::fsync(m_fd) != 0) {
        const int cause = errno;
        return fail(qt_error_string(cause));
    }
    if (::close(m_fd) != 0) {
        const int cause = errno;
        m_fd = -1;
        return fail(qt_error_string(cause));
    }
    m_fd = -1;
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_final).constData()) != 0) {
        const int cause = errno;
        return fail(qt_error_string(cause));
    }
    m_made = false;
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
        ::unlink(QFile::encodeName(m_temporary).constData());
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
    // check above has found inside; that one is opened without following.
    const QString canonical = QFileInfo(inside).canonicalFilePath();
    const QString resolved = canonical.isEmpty() ? inside : canonical;
    const int fd = ::open(QFile::encodeName(resolved).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return refuse(qt_error_string(errno));
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(safeWriterText("není obyčejný soubor"));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return refuse(safeWriterText("soubor je příliš velký"));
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
