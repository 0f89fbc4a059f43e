#include "util/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTextCodec>

#include <algorithm>
#include <iterator>
#include <sys/stat.h>

namespace vq {

namespace {

// The upper half (0x80 to 0xFF) of DOS code page 852, byte by byte.
const char16_t fileNamesCp852Upper[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

struct FileNamesCp852Pair
{
    char16_t ch;
    unsigned char byte;
};

// The same 128 characters sorted by character, for the way back.
const FileNamesCp852Pair fileNamesCp852Sorted[128] = {
    {0x00A0, 0xFF}, {0x00A4, 0xCF}, {0x00A7, 0xF5}, {0x00A8, 0xF9}, {0x00AB, 0xAE}, {0x00AC, 0xAA},
    {0x00AD, 0xF0}, {0x00B0, 0xF8}, {0x00B4, 0xEF}, {0x00B8, 0xF7}, {0x00BB, 0xAF}, {0x00C1, 0xB5},
    {0x00C2, 0xB6}, {0x00C4, 0x8E}, {0x00C7, 0x80}, {0x00C9, 0x90}, {0x00CB, 0xD3}, {0x00CD, 0xD6},
    {0x00CE, 0xD7}, {0x00D3, 0xE0}, {0x00D4, 0xE2}, {0x00D6, 0x99}, {0x00D7, 0x9E}, {0x00DA, 0xE9},
    {0x00DC, 0x9A}, {0x00DD, 0xED}, {0x00DF, 0xE1}, {0x00E1, 0xA0}, {0x00E2, 0x83}, {0x00E4, 0x84},
    {0x00E7, 0x87}, {0x00E9, 0x82}, {0x00EB, 0x89}, {0x00ED, 0xA1}, {0x00EE, 0x8C}, {0x00F3, 0xA2},
    {0x00F4, 0x93}, {0x00F6, 0x94}, {0x00F7, 0xF6}, {0x00FA, 0xA3}, {0x00FC, 0x81}, {0x00FD, 0xEC},
    {0x0102, 0xC6}, {0x0103, 0xC7}, {0x0104, 0xA4}, {0x0105, 0xA5}, {0x0106, 0x8F}, {0x0107, 0x86},
    {0x010C, 0xAC}, {0x010D, 0x9F}, {0x010E, 0xD2}, {0x010F, 0xD4}, {0x0110, 0xD1}, {0x0111, 0xD0},
    {0x0118, 0xA8}, {0x0119, 0xA9}, {0x011A, 0xB7}, {0x011B, 0xD8}, {0x0139, 0x91}, {0x013A, 0x92},
    {0x013D, 0x95}, {0x013E, 0x96}, {0x0141, 0x9D}, {0x0142, 0x88}, {0x0143, 0xE3}, {0x0144, 0xE4},
    {0x0147, 0xD5}, {0x0148, 0xE5}, {0x0150, 0x8A}, {0x0151, 0x8B}, {0x0154, 0xE8}, {0x0155, 0xEA},
    {0x0158, 0xFC}, {0x0159, 0xFD}, {0x015A, 0x97}, {0x015B, 0x98}, {0x015E, 0xB8}, {0x015F, 0xAD},
    {0x0160, 0xE6}, {0x0161, 0xE7}, {0x0162, 0xDD}, {0x0163, 0xEE}, {0x0164, 0x9B}, {0x0165, 0x9C},
    {0x016E, 0xDE}, {0x016F, 0x85}, {0x0170, 0xEB}, {0x0171, 0xFB}, {0x0179, 0x8D}, {0x017A, 0xAB},
    {0x017B, 0xBD}, {0x017C, 0xBE}, {0x017D, 0xA6}, {0x017E, 0xA7}, {0x02C7, 0xF3}, {0x02D8, 0xF4},
    {0x02D9, 0xFA}, {0x02DB, 0xF2}, {0x02DD, 0xF1}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA},
    {0x2510, 0xBF}, {0x2514, 0xC0}, {0x2518, 0xD9}, {0x251C, 0xC3}, {0x2524, 0xB4}, {0x252C, 0xC2},
    {0x2534, 0xC1}, {0x253C, 0xC5}, {0x2550, 0xCD}, {0x2551, 0xBA}, {0x2554, 0xC9}, {0x2557, 0xBB},
    {0x255A, 0xC8}, {0x255D, 0xBC}, {0x2560, 0xCC}, {0x2563, 0xB9}, {0x2566, 0xCB}, {0x2569, 0xCA},
    {0x256C, 0xCE}, {0x2580, 0xDF}, {0x2584, 0xDC}, {0x2588, 0xDB}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x25A0, 0xFE},
};

QString fileNamesDecodeCp852(const char *bytes, int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        text.append(b < 0x80 ? QChar(b) : QChar(fileNamesCp852Upper[b - 0x80]));
    }
    return text;
}

// True for a name that other archivers stored as UTF-8 without saying so
// (Info-ZIP on Linux does): valid UTF-8 whose letters beyond ASCII all lie in
// the Latin ranges U+00A0 to U+024F. Central European names in code page 852
// practically never pass, since they would need the box-drawing bytes 0xC2 to
// 0xC9 before a letter.
bool fileNamesIsLatinUtf8(const char *bytes, int length, QString &decoded)
{
    bool beyondAscii = false;
    for (int i = 0; i < length && !beyondAscii; ++i)
        beyondAscii = static_cast<unsigned char>(bytes[i]) >= 0x80;
    if (!beyondAscii)
        return false;
    QTextCodec *utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = utf8->toUnicode(bytes, length, &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0x24F))
            return false;
    }
    decoded = text;
    return true;
}

} // namespace

QString nextNumberedName(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.path();
    QString base = info.completeBaseName();
    const QString suffix = info.suffix();

    bool numbered = false;
    if (base.length() > 5 && base.at(base.length() - 5) == QLatin1Char('-')) {
        bool digits = true;
        for (int i = base.length() - 4; i < base.length(); ++i)
            digits = digits && base.at(i).isDigit();
        if (digits) {
            bool ok = false;
            const int n = base.rightRef(4).toInt(&ok, 10);
            if (ok && n + 1 <= 9999) {
                base = base.left(base.length() - 4)
                       + QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
                numbered = true;
            }
        }
    }
    if (!numbered)
        base += QStringLiteral("-0000");

    QString result = folder + QLatin1Char('/') + base;
    if (!suffix.isEmpty())
        result += QLatin1Char('.') + suffix;
    return result;
}

QString uniqueFileName(QString &path)
{
    // A dangling link counts as taken too: writing to its name would create
    // the file wherever the link points.
    do {
        path = nextNumberedName(path);
    } while (isPathTaken(path));
    return path;
}

QString pngFileName(const QString &name)
{
    const QString last4 = name.right(4).toUpper();
    if (last4 == QLatin1String(".PNG"))
        return name;
    if (last4 == QLatin1String(".GIF") || last4 == QLatin1String(".BMP")
        || last4 == QLatin1String(".JPG"))
        return name.left(name.length() - 4) + QStringLiteral(".png");
    if (name.right(5).toUpper() == QLatin1String(".JPEG"))
        return name.left(name.length() - 5) + QStringLiteral(".png");
    return name + QStringLiteral(".png");
}

QString normalizeSeparators(QString &path)
{
    if (QDir::separator() == QLatin1Char('/'))
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool isPathTaken(const QString &path)
{
    struct stat status;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool forceRemove(QFile &file)
{
    if (file.remove())
        return true;
    // Permissions are set through a link on what it points at: a link is
    // only ever removed as it is.
    if (QFileInfo(file.fileName()).isSymLink())
        return false;
    if (file.setPermissions(QFileDevice::WriteOwner) && file.remove())
        return true;
    if (!file.setPermissions(QFileDevice::WriteUser))
        return false;
    return file.remove();
}

QString fromCp852(const char *name)
{
    if (!name)
        return QString();
    return fileNamesDecodeCp852(name, int(qstrlen(name)));
}

QByteArray toCp852(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.length() + 1);
    const auto begin = std::begin(fileNamesCp852Sorted);
    const auto end = std::end(fileNamesCp852Sorted);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(char(u));
            continue;
        }
        const auto it = std::lower_bound(begin, end, u,
            [](const FileNamesCp852Pair &p, char16_t v) { return p.ch < v; });
        bytes.append(it != end && it->ch == u ? char(it->byte) : '_');
    }
    bytes.append('\0');
    return bytes;
}

bool currentZipEntryName(unzFile zip, QByteArray &nameBuffer, QString &name,
                         unz_file_info64 *info)
{
    if (nameBuffer.size() < 1024)
        nameBuffer.resize(1024);
    unz_file_info64 fi;
    if (unzGetCurrentFileInfo64(zip, &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (fi.size_filename >= uLong(nameBuffer.size()))
        nameBuffer.resize(int(fi.size_filename) + 1);
    if (unzGetCurrentFileInfo64(zip, &fi, nameBuffer.data(), uLong(nameBuffer.size()),
                                nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Every stored byte is decoded, a zero byte inside the name too, so that a
    // name cannot hide a tail behind it; the checks of the callers see it.
    // The program writes code page 852; archives of other programs that mark
    // their names as UTF-8 (flag bit 11), or plainly store UTF-8, are read so.
    const char *raw = nameBuffer.constData();
    const int length = int(fi.size_filename);
    if (fi.flag & 0x800u)
        name = QString::fromUtf8(raw, length);
    else if (!fileNamesIsLatinUtf8(raw, length, name))
        name = fileNamesDecodeCp852(raw, length);
    if (info)
        *info = fi;
    return true;
}

QByteArray readCurrentZipEntry(int &size, unzFile zip)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        size = -1;
        return QByteArray();
    }
    if (info.uncompressed_size == 0) {
        size = 0;
        return QByteArray();
    }
    if (info.uncompressed_size > ZPOS64_T(maxZipEntryInMemory)) {
        size = -2;
        return QByteArray();
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        size = -1;
        return QByteArray();
    }

    // The header's size is only an upper bound: memory grows with the data
    // that really come out of the archive.
    const qint64 expected = qint64(info.uncompressed_size);
    const qint64 chunk = 64 * 1024;
    QByteArray data;
    data.reserve(int(qMin<qint64>(expected, 1024 * 1024)));
    qint64 got = 0;
    bool failed = false;
    while (got < expected) {
        const qint64 want = qMin(chunk, expected - got);
        data.resize(int(got + want));
        const int n = unzReadCurrentFile(zip, data.data() + got, unsigned(want));
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    data.resize(int(got));
    const int closed = unzCloseCurrentFile(zip);
    if (failed || got != expected || closed != UNZ_OK) {
        size = -1;
        return QByteArray();
    }
    size = int(got);
    return data;
}

int countZipEntriesWithPrefix(unzFile zip, const QString &prefix)
{
    if (unzGoToFirstFile(zip) != UNZ_OK)
        return -1;
    QByteArray buffer;
    QString name;
    int count = 0;
    for (;;) {
        if (!currentZipEntryName(zip, buffer, name))
            return -1;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.startsWith(prefix))
            ++count;
        const int rc = unzGoToNextFile(zip);
        if (rc == UNZ_END_OF_LIST_OF_FILE)
            return count;
        if (rc != UNZ_OK)
            return -1;
    }
}

} // namespace vq
