#include "util/FileCompare.h"

#include "util/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fileCompareTr(const char *text)
{
    return QCoreApplication::translate("FileCompare", text);
}

QString fileCompareOpenError(const QFile &file)
{
    return fileCompareTr("Nepodařilo se otevřít pro čtení soubor %1.")
        .arg(QDir::toNativeSeparators(file.fileName()));
}

QString fileCompareReadError(const QFile &file)
{
    return fileCompareTr("Došlo k chybě při čtení dat ze souboru %1.")
        .arg(QDir::toNativeSeparators(file.fileName()));
}

qint64 fileCompareRoundUp4(qint64 n)
{
    return (n + 3) & ~qint64(3);
}

const qint64 fileCompareHead = 16 * 1024;

// Closes the descriptor; on Linux one that a signal interrupted is closed
// all the same.
bool fileCopyClose(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

// The rest of source written to target through a buffer; false on an error.
bool fileCopyThroughBuffer(int source, int target, qint64 size)
{
    QByteArray buffer(int(qBound<qint64>(4096, size, 1 << 20)), Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(source, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(target, buffer.constData() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

// Copies source into target, in the kernel where the file systems allow it
// (no trip of the bytes through the program), otherwise through a buffer.
bool fileCopyContents(int source, int target, qint64 size)
{
    // A size of 0 is also what /proc and the like report for files that do
    // hold bytes; only reading tells.
    qint64 copied = 0;
    while (size > 0 && copied < size) {
        const ssize_t n = ::copy_file_range(source, nullptr, target, nullptr, size_t(size - copied), 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        // Across file systems, on old kernels and on files that the kernel
        // cannot copy itself: the buffer goes on from where this stopped.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            return fileCopyThroughBuffer(source, target, size - copied);
        return false;
    }
    // Nothing was copied though the size said there was something, or the
    // size said nothing: read until the end.
    if (copied == 0)
        return fileCopyThroughBuffer(source, target, size);
    return true;
}

// The copy behind copyFile and copyPlainFile: the source opened with flags
// and refused when it is a folder, or anything but a plain file when
// plainOnly. The target is
// made new (never over an existing name, never through a link there), given
// the source's permission bits and removed again when the copy fails.
bool fileCopyFrom(const QString &sourcePath, const QString &targetPath, int flags, bool plainOnly = false)
{
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return false;
    const QByteArray sourceName = QFile::encodeName(sourcePath);
    const int source = ::open(sourceName.constData(), flags | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat status;
    if (::fstat(source, &status) != 0 || S_ISDIR(status.st_mode) || (plainOnly && !S_ISREG(status.st_mode))) {
        fileCopyClose(source);
        return false;
    }
    // O_NONBLOCK, where asked for, stays: it changes nothing for a plain file.
    const QByteArray targetName = QFile::encodeName(targetPath);
    const int target = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (target < 0) {
        fileCopyClose(source);
        return false;
    }
    bool ok = fileCopyContents(source, target, qint64(status.st_size));
    // The source's permission bits, as QFile::copy gives them where the
    // file system keeps any (a FAT stick refuses them; the copy stands).
    if (ok)
        ::fchmod(target, status.st_mode & 0777);
    ok = fileCopyClose(target) && ok;
    fileCopyClose(source);
    if (!ok)
        ::unlink(targetName.constData());
    return ok;
}

} // namespace

namespace vq {

namespace {

// A resource read through Qt into a target made new, as copyFile does.
bool copyResourceFile(QFile &source, const QString &targetPath)
{
    if (targetPath.isEmpty() || !source.open(QIODevice::ReadOnly))
        return false;
    QFile target(targetPath);
    // NewOnly refuses a target that is there already, and a link even
    // without its file, as QFile::copy does.
    bool ok = target.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (ok) {
        const QByteArray bytes = source.readAll();
        ok = writeAll(target, bytes.constData(), bytes.size()) && target.flush();
        target.close();
        ok = ok && target.error() == QFileDevice::NoError;
        if (!ok)
            target.remove();
    }
    source.close();
    return ok;
}

} // namespace

int compareFiles(QString &error, QFile &first, QFile &second)
{
    if (!first.open(QIODevice::ReadOnly)) {
        error = fileCompareOpenError(first);
        return -1;
    }
    if (!second.open(QIODevice::ReadOnly)) {
        error = fileCompareOpenError(second);
        first.close();
        return -1;
    }
    auto finish = [&first, &second](int result) {
        first.close();
        second.close();
        return result;
    };

    const qint64 size = first.size();
    if (size != second.size())
        return finish(1);
    if (size == 0)
        return finish(0);

    const qint64 chunk = size > 1048575 ? 1048576 : size;
    QByteArray a(int(fileCompareRoundUp4(chunk)), Qt::Uninitialized);
    QByteArray b(int(fileCompareRoundUp4(chunk)), Qt::Uninitialized);

    // Reads n bytes of both files and compares them: 0 equal, 1 different,
    // -1 on a short read.
    auto compareNext = [&](qint64 n) {
        if (first.read(a.data(), n) != n) {
            error = fileCompareReadError(first);
            return -1;
        }
        if (second.read(b.data(), n) != n) {
            error = fileCompareReadError(second);
            return -1;
        }
        return std::memcmp(a.constData(), b.constData(), size_t(n)) == 0 ? 0 : 1;
    };

    qint64 pos = 0;
    // Files that differ mostly differ at their start: look there first.
    if (chunk > fileCompareHead) {
        const int r = compareNext(fileCompareHead);
        if (r != 0)
            return finish(r);
        pos = fileCompareHead;
    }
    while (pos < size) {
        const qint64 n = qMin(chunk, size - pos);
        const int r = compareNext(n);
        if (r != 0)
            return finish(r);
        pos += n;
    }
    return finish(0);
}

int compareDataWithDevice(const QByteArray &data, QIODevice &device)
{
    if (!device.open(QIODevice::ReadOnly))
        return 1;
    auto finish = [&device](int result) {
        device.close();
        return result;
    };
    const qint64 size = device.size();
    if (size != data.size())
        return finish(1);
    if (size == 0)
        return finish(0);

    const qint64 bufferSize = qMin<qint64>(fileCompareRoundUp4(size), 33554432);
    const qint64 chunk = qMin(bufferSize, size);
    QByteArray buffer(int(bufferSize), Qt::Uninitialized);

    qint64 pos = 0;
    auto compareNext = [&](qint64 n) {
        if (device.read(buffer.data(), n) != n)
            return 1;
        return std::memcmp(buffer.constData(), data.constData() + pos, size_t(n)) == 0 ? 0 : 1;
    };
    if (chunk > fileCompareHead) {
        if (compareNext(fileCompareHead) != 0)
            return finish(1);
        pos = fileCompareHead;
    }
    while (pos < size) {
        const qint64 n = qMin(chunk, size - pos);
        if (compareNext(n) != 0)
            return finish(1);
        pos += n;
    }
    return finish(0);
}

int compareZipEntryWithFile(QString &error, unzFile zip, QFile &file)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        error = fileCompareTr("Nepodařilo se načíst informace o souboru z archivu zip.");
        return -1;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileCompareOpenError(file);
        return -1;
    }
    const qint64 size = file.size();
    if (quint64(size) != quint64(info.uncompressed_size)) {
        file.close();
        return 1;
    }
    if (size == 0) {
        file.close();
        return 0;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        file.close();
        error = fileCompareTr("Nepodařilo se otevřít soubor v archivu zip.");
        return -1;
    }
    auto finish = [&file, zip](int result) {
        // A checksum that does not match means the entry's real content is
        // not what was compared.
        const int closed = unzCloseCurrentFile(zip);
        file.close();
        if (result == 0 && closed == UNZ_CRCERROR)
            return 1;
        return result;
    };

    const qint64 maxChunk = 64 * 1024;
    QByteArray fromFile(int(maxChunk), Qt::Uninitialized);
    QByteArray fromZip(int(maxChunk), Qt::Uninitialized);
    qint64 pos = 0;
    qint64 chunk = qMin(size, fileCompareHead);
    while (pos < size) {
        const qint64 n = qMin(chunk, size - pos);
        if (file.read(fromFile.data(), n) != n) {
            error = fileCompareReadError(file);
            return finish(-1);
        }
        qint64 got = 0;
        while (got < n) {
            const int r = unzReadCurrentFile(zip, fromZip.data() + got, unsigned(n - got));
            if (r <= 0) {
                error = fileCompareTr("Došlo k chybě při čtení dat z archivu zip.");
                return finish(-1);
            }
            got += r;
        }
        if (std::memcmp(fromFile.constData(), fromZip.constData(), size_t(n)) != 0)
            return finish(1);
        pos += n;
        // 16 KiB, then 48 KiB, then whole 64 KiB blocks.
        chunk = pos == fileCompareHead ? maxChunk - fileCompareHead : maxChunk;
    }
    return finish(0);
}

bool listZipEntriesUnder(QStringList &names, unzFile zip, const QString &prefix,
                         const QString &replacement)
{
    names.clear();
    if (unzGoToFirstFile(zip) != UNZ_OK)
        return false;
    QByteArray buffer;
    QString name;
    for (;;) {
        if (!currentZipEntryName(zip, buffer, name))
            return false;
        // Read "\" as "/", as the extraction does, so that both agree.
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.startsWith(prefix))
            names.append(replacement + name.mid(prefix.length()));
        const int rc = unzGoToNextFile(zip);
        if (rc == UNZ_END_OF_LIST_OF_FILE)
            return true;
        if (rc != UNZ_OK)
            return false;
    }
}

QByteArray readLineNoEol(QIODevice &device)
{
    QByteArray line = device.readLine();
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return line;
}

bool writeAll(QIODevice &device, const char *data, qint64 length)
{
    while (length > 0) {
        const qint64 n = device.write(data, length);
        if (n <= 0)
            return false;
        data += n;
        length -= n;
    }
    return true;
}

bool appendDeviceText(QIODevice &device, QString &text)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly | QIODevice::Text)
        && !device.isReadable())
        return false;
    const QByteArray bytes = device.readAll();
    text += QString::fromUtf8(bytes.constData());
    return true;
}

bool copyFileIntoDevice(const QString &path, QFileDevice &device)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    if (device.size() != 0 && (!device.resize(0) || device.size() != 0))
        return false;
    QByteArray buffer(32768, '\0');
    const qint64 total = source.size();
    qint64 copied = 0;
    while (copied < total) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n <= 0)
            return false;
        if (!writeAll(device, buffer.constData(), n))
            return false;
        copied += n;
    }
    return source.atEnd();
}

QString readFileToString(const QString &path)
{
    QFile file(path);
    QString text;
    text.reserve(int(qMin<qint64>(file.size(), 64 * 1024 * 1024)));
    if (!appendDeviceText(file, text))
        return QString();
    return text;
}

bool filesDiffer(const QString &first, const QString &second)
{
    QString error;
    QFile a(first);
    QFile b(second);
    return compareFiles(error, a, b) != 0;
}

bool copyFile(const QString &sourcePath, const QString &targetPath)
{
    // The program's own resources are no files of the system.
    if (sourcePath.startsWith(QLatin1Char(':'))) {
        QFile source(sourcePath);
        return copyResourceFile(source, targetPath);
    }
    return fileCopyFrom(sourcePath, targetPath, O_RDONLY);
}

bool copyPlainFile(const QString &sourcePath, const QString &targetPath)
{
    // O_NONBLOCK: a pipe put in a file's place must not hang the open before
    // it is seen not to be a plain file.
    return fileCopyFrom(sourcePath, targetPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, true);
}

bool copyFile(QFile &source, const QString &targetPath)
{
    if (source.fileName().isEmpty())
        return false;
    source.close();
    return copyFile(source.fileName(), targetPath);
}

} // namespace vq
