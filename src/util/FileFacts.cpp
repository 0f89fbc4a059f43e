#include "util/FileFacts.h"

#include "util/MediaInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fileFactsTr(const char *text)
{
    return QCoreApplication::translate("FileFacts", text);
}

quint32 fileFactsBe32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint32 fileFactsLe32(const uchar *p)
{
    return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | quint32(p[0]);
}

int fileFactsBe16(const uchar *p)
{
    return (int(p[0]) << 8) | int(p[1]);
}

int fileFactsLe16(const uchar *p)
{
    return (int(p[1]) << 8) | int(p[0]);
}

// A window of 256 bytes over the file through which the JPEG markers are
// walked; refills end at file offsets that are multiples of 128.
class FileFactsJpegWindow
{
public:
    FileFactsJpegWindow(QFile &file, const uchar *head, int headLength)
        : file(file), length(headLength)
    {
        std::memcpy(buffer, head, size_t(headLength));
    }

    // True when at least count bytes are available at the position.
    bool need(int count)
    {
        if (position <= length && length - position >= count)
            return true;
        if (position > length) {
            const qint64 offset = bufferOffset + position;
            if (!file.seek(offset))
                return false;
            bufferOffset = offset;
            length = 0;
        } else {
            const int left = length - position;
            std::memmove(buffer, buffer + position, size_t(left));
            bufferOffset += position;
            length = left;
        }
        position = 0;
        const qint64 start = bufferOffset + length;
        qint64 end = start + (qint64(sizeof buffer) - length);
        const qint64 aligned = end / 128 * 128;
        if (aligned > start)
            end = aligned;
        const qint64 got = file.read(reinterpret_cast<char *>(buffer) + length, end - start);
        if (got > 0)
            length += int(got);
        return length - position >= count;
    }

    const uchar *at() const { return buffer + position; }
    void skip(int count) { position += count; }

private:
    QFile &file;
    uchar buffer[256];
    int length = 0;
    int position = 2;        // after the start-of-image marker
    qint64 bufferOffset = 0; // file offset of buffer[0]
};

bool fileFactsIsFrameMarker(int code)
{
    return (code >= 0xC0 && code <= 0xC3) || (code >= 0xC5 && code <= 0xC7)
           || (code >= 0xC9 && code <= 0xCB) || (code >= 0xCD && code <= 0xCF);
}

// Walks the markers of a JPEG file up to its frame header.
bool fileFactsJpegSize(QFile &file, const uchar *head, int headLength, QSize &size)
{
    FileFactsJpegWindow window(file, head, headLength);
    int width = 0;   // from a frame header that left the height to a DNL segment
    int lines = 0;   // from a DNL segment read before the frame header
    for (;;) {
        if (!window.need(1) || window.at()[0] != 0xFF)
            return false;
        window.skip(1);
        int code = 0xFF;
        while (code == 0xFF) {
            if (!window.need(1))
                return false;
            code = window.at()[0];
            window.skip(1);
        }
        if (fileFactsIsFrameMarker(code)) {
            if (!window.need(7))
                return false;
            const uchar *p = window.at();
            const int segment = fileFactsBe16(p);
            const int y = fileFactsBe16(p + 3);
            const int x = fileFactsBe16(p + 5);
            if (segment < 11 || x == 0)
                return false;
            if (y != 0) {
                size = QSize(x, y);
                return true;
            }
            if (lines != 0) {
                size = QSize(x, lines);
                return true;
            }
            if (width != 0 && width != x)
                return false;
            width = x;
            window.skip(segment);
        } else if (code == 0xDC) {
            if (!window.need(4))
                return false;
            const uchar *p = window.at();
            const int segment = fileFactsBe16(p);
            const int number = fileFactsBe16(p + 2);
            if (segment != 4 || number == 0)
                return false;
            if (width != 0) {
                size = QSize(width, number);
                return true;
            }
            if (lines != 0 && lines != number)
                return false;
            lines = number;
            window.skip(segment);
        } else if ((code >= 0xD0 && code <= 0xD9) || code == 0x00 || code == 0x01) {
            continue;
        } else {
            if (!window.need(2))
                return false;
            const int segment = fileFactsBe16(window.at());
            if (segment < 2)
                return false;
            window.skip(segment);
        }
    }
}

// The size from the first bytes of the file; false when the header is not
// recognised or fails its checks.
bool fileFactsHeaderSize(QFile &file, const uchar *p, int n, QSize &size)
{
    static const uchar pngSignature[16] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                           0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (n >= 24 && std::memcmp(p, pngSignature, 16) == 0) {
        const quint32 w = fileFactsBe32(p + 16);
        const quint32 h = fileFactsBe32(p + 20);
        // Sizes beyond 2^31 - 1 are invalid PNG; they must not turn negative.
        if (w > 0x7fffffffu || h > 0x7fffffffu)
            return false;
        size = QSize(int(w), int(h));
        return true;
    }
    if (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0) {
        size = QSize(fileFactsLe16(p + 6), fileFactsLe16(p + 8));
        return true;
    }
    static const char bmpKinds[][3] = {"BM", "BA", "CI", "CP", "IC", "PT"};
    for (const char *kind : bmpKinds) {
        if (p[0] != uchar(kind[0]) || p[1] != uchar(kind[1]))
            continue;
        if (n < 26)
            return false;
        const quint32 headerSize = fileFactsLe32(p + 14);
        if (headerSize >= 65536 || headerSize < 12)
            return false;
        int w = 0;
        int h = 0;
        if (headerSize == 12) {
            w = fileFactsLe16(p + 18);
            h = fileFactsLe16(p + 20);
        } else {
            w = qint32(fileFactsLe32(p + 18));
            h = qint32(fileFactsLe32(p + 22));
        }
        if (w <= 0 || h <= 0)
            return false;
        size = QSize(w, h);
        return true;
    }
    if (p[0] == 0xFF && p[1] == 0xD8)
        return fileFactsJpegSize(file, p, n, size);
    return false;
}

} // namespace

namespace vq {

QSize imageFileSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QSize(-1, -1);
    uchar head[256];
    const qint64 n = file.read(reinterpret_cast<char *>(head), sizeof head);
    QSize size;
    if (n >= 10 && fileFactsHeaderSize(file, head, int(n), size))
        return size;
    file.close();
    // Other formats tell their size through their reader, from the header
    // as well; the picture is never decoded, whatever size it claims.
    // A bitmap stored top-down tells a negative height: the picture has its
    // absolute value. A size it cannot tell is (-1, -1).
    QImageReader reader(path);
    const QSize told = reader.size();
    const qint64 h = qAbs(qint64(told.height()));
    if (told.width() < 1 || h < 1 || h > INT_MAX)
        return QSize(0, 0);
    return QSize(told.width(), int(h));
}

int mediaDurationMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    file.close();
    return mediaInfoDurationMs(path);
}

QString fileAccessReport(const QString &path)
{
    QString text = fileFactsTr("Soubor \"") + QDir::toNativeSeparators(path) + QStringLiteral("\" ");
    if (!QFile::exists(path))
        return text + fileFactsTr("neexistuje.");
    text += fileFactsTr("má přístupová práva 0x%1")
                .arg(QString::number(uint(QFile::permissions(path)), 16));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text + fileFactsTr(" a nelze jej otevřít pro čtení.");
    file.close();
    if (file.open(QIODevice::ReadWrite)) {
        file.close();
        return text + fileFactsTr(" a lze jej otevřít pro čtení i pro zápis.");
    }
    return text + fileFactsTr(", lze jej otevřít pro čtení ale nelze jej otevřít pro zápis.");
}

bool canWriteFile(const QString &path)
{
    // A file that is there is asked, not opened: closing a descriptor of it
    // would end every lock this process holds on it, the write lock of a
    // title open on it among them.
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (!name.isEmpty() && ::stat(name.constData(), &status) == 0)
        return S_ISREG(status.st_mode) && ::faccessat(AT_FDCWD, name.constData(), R_OK | W_OK, AT_EACCESS) == 0;
    const QFileInfo before(path);
    const bool existed = before.exists();
    // Opening a dangling link creates the file it points at; that file is
    // the one to remove again, not the link.
    const QString created = !existed && before.isSymLink() ? before.symLinkTarget() : path;
    QFile file(path);
    // A file that was there is only opened, never made again: removed by
    // someone else meanwhile, it would otherwise come back empty and stay.
    const QIODevice::OpenMode mode = existed ? QIODevice::ReadWrite | QIODevice::ExistingOnly : QIODevice::ReadWrite;
    if (!file.open(mode))
        return false;
    const bool empty = file.size() == 0;
    file.close();
    if (!existed && empty)
        QFile::remove(created);
    return true;
}

} // namespace vq
