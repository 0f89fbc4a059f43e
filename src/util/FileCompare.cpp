#include "util/FileCompare.h"

#include "util/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cstring>
#include <sys/stat.h>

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

} // namespace

namespace vq {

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
    QFile source(sourcePath);
    return copyFile(source, targetPath);
}

bool copyFile(QFile &source, const QString &targetPath)
{
    // Straight into the final name: QFile::copy writes a temporary file and
    // waits for the disk once per file, which a copy of a title's thousands
    // of pictures feels. Like it, an existing target is never overwritten and
    // a failed copy leaves no target behind.
    if (source.fileName().isEmpty() || targetPath.isEmpty())
        return false;
    source.close();
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QFile target(targetPath);
    // NewOnly refuses a target that is there already, and a link even
    // without its file, as QFile::copy does.
    bool ok = target.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (ok) {
        QByteArray buffer(int(qBound<qint64>(1, source.size(), 1 << 20)), Qt::Uninitialized);
        for (;;) {
            const qint64 n = source.read(buffer.data(), buffer.size());
            if (n < 0 || (n > 0 && !writeAll(target, buffer.constData(), n))) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
        }
        ok = target.flush() && ok;
        // The source's permission bits, taken from and given to the open
        // files themselves.
        struct stat status;
        if (ok && ::fstat(source.handle(), &status) == 0)
            ::fchmod(target.handle(), status.st_mode & 0777);
        target.close();
        ok = ok && target.error() == QFileDevice::NoError;
        if (!ok)
            target.remove();
    }
    source.close();
    return ok;
}

} // namespace vq
