#include "app/IniFile.h"
#include "util/WriteFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <sys/stat.h>
#include <time.h>

namespace vq {

QString iniFilePath()
{
    return QStringLiteral("../vq.ini");
}

namespace {

// Qt's INI format, read straight from the file's bytes. QSettings would do
// the same, but it keeps parsed files in a process-wide cache that it
// refreshes only when the size or time stamp of the file changed, and so
// misses a rewrite of the same size within the time-stamp granularity.

bool iniReaderIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One logical line from pos on: leading blanks skipped, a ";" comment line
// skipped whole, a quoted or backslash-escaped line break kept inside; the
// line ends before a line break or a ";" outside quotes. equalsAt is the first
// "=" outside quotes, or -1.
bool iniReaderLine(const QByteArray &data, int &pos, int &lineStart, int &lineLength, int &equalsAt)
{
    const int size = data.size();
    bool inQuotes = false;
    equalsAt = -1;
    lineStart = pos;
    while (lineStart < size && iniReaderIsSpace(data.at(lineStart)))
        ++lineStart;
    int i = lineStart;
    while (i < size) {
        const char c = data.at(i++);
        if (c == '=') {
            if (!inQuotes && equalsAt == -1)
                equalsAt = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data.at(i++);
                if (i < size) {
                    const char after = data.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == lineStart + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && iniReaderIsSpace(data.at(i)))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    lineLength = i - lineStart;
    return lineLength > 0;
}

// A key or section name: "%XX" and "%UXXXX" are characters, "\" is "/".
QString iniReaderKey(const QByteArray &data, int from, int to)
{
    QString key;
    int i = from;
    while (i < to) {
        const char c = data.at(i);
        if (c == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != '%' || i == to - 1) {
            key += QLatin1Char(c);
            ++i;
            continue;
        }
        int digitsAt = i + 1;
        int digits = 2;
        if (data.at(i + 1) == 'U') {
            ++digitsAt;
            digits = 4;
        }
        bool ok = false;
        const int code = digitsAt + digits <= to ? data.mid(digitsAt, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(code);
        i = digitsAt + digits;
    }
    return key;
}

void iniReaderChopBlanks(QString &text, int limit)
{
    int n = text.size();
    while (n > limit && (text.at(n - 1) == QLatin1Char(' ') || text.at(n - 1) == QLatin1Char('\t')))
        --n;
    text.truncate(n);
}

// A value: quotes group, backslash escapes as in C, text between them UTF-8,
// blanks around unquoted parts dropped. An unquoted "," makes it a list,
// which reads as no text.
QString iniReaderValue(const QByteArray &data, int from, int to)
{
    QString text;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    int i = from;
    auto skipBlanks = [&] {
        while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
            ++i;
    };
    skipBlanks();
    int chopLimit = 0;
    while (i < to) {
        const char c = data.at(i);
        if (c == '\\') {
            if (++i >= to)
                break;
            const char e = data.at(i++);
            static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                              {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
            const char *hit = nullptr;
            for (const char *pair : escapes) {
                if (pair[0] == e) {
                    hit = pair;
                    break;
                }
            }
            if (hit) {
                text += QLatin1Char(hit[1]);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                int code = e == 'x' ? 0 : e - '0';
                int digits = e == 'x' ? 0 : 1;
                while (i < to) {
                    bool ok = false;
                    const int d = QByteArray(1, data.at(i)).toInt(&ok, base);
                    if (!ok)
                        break;
                    code = code * base + d;
                    ++digits;
                    ++i;
                }
                if (digits > 0)
                    text += QChar(ushort(code));
            } else if (e == '\n' || e == '\r') {
                if (i < to && (data.at(i) == '\n' || data.at(i) == '\r') && data.at(i) != e)
                    ++i;
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                iniReaderChopBlanks(text, chopLimit);
            isList = true;
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"' && (data.at(j) != ',' || inQuotes))
                ++j;
            text += QString::fromUtf8(data.constData() + i, j - i);
            i = j;
        }
    }
    if (isList)
        return QString();
    if (!quoted)
        iniReaderChopBlanks(text, chopLimit);
    // Typed values: "@@" escapes a leading "@", "@ByteArray(...)" and
    // "@String(...)" are text, the other types ("@Variant(...)", "@Rect(...)",
    // "@Invalid()" and the like) are no text here.
    if (text.startsWith(QLatin1Char('@'))) {
        if (text.endsWith(QLatin1Char(')'))) {
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return QString::fromUtf8(text.mid(11, text.size() - 12).toLatin1());
            if (text.startsWith(QLatin1String("@String(")))
                return text.mid(8, text.size() - 9);
            for (const char *type : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
                if (text.startsWith(QLatin1String(type)))
                    return QString();
            if (text == QLatin1String("@Invalid()"))
                return QString();
        }
        if (text.startsWith(QLatin1String("@@")))
            return text.mid(1);
    }
    return text;
}

} // namespace

QString iniTextValue(const QByteArray &data, const QString &group, const QString &key)
{
    const QString wantedSection = group + QLatin1Char('/');
    QString section;
    QString value;
    int pos = data.startsWith("\xef\xbb\xbf") ? 3 : 0;
    int lineStart = 0;
    int lineLength = 0;
    int equalsAt = -1;
    while (iniReaderLine(data, pos, lineStart, lineLength, equalsAt)) {
        const int lineEnd = lineStart + lineLength;
        if (data.at(lineStart) == '[') {
            int close = data.indexOf(']', lineStart);
            if (close < 0 || close >= lineEnd)
                close = lineEnd;
            const QByteArray name = data.mid(lineStart + 1, close - lineStart - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
            else
                section = iniReaderKey(name, 0, name.size()) + QLatin1Char('/');
            continue;
        }
        if (equalsAt < 0)
            continue;
        int keyEnd = equalsAt;
        while (keyEnd > lineStart && (data.at(keyEnd - 1) == ' ' || data.at(keyEnd - 1) == '\t'))
            --keyEnd;
        // The later line wins, as in Qt's reader.
        if (section == wantedSection && iniReaderKey(data, lineStart, keyEnd) == key)
            value = iniReaderValue(data, equalsAt + 1, lineEnd);
    }
    return value.trimmed();
}

namespace {

// How long before its read the INI file must have last changed for its text
// to be kept: far more than the kernel's clock for the files' times runs
// behind the one read here (a tick), so that any change made after the read
// gives the file a change time other than the one kept.
const qint64 iniKeptAfterChangeNs = 1000000000;

// The INI file's text as last read, with what the file was then.
struct IniFileSeen
{
    bool kept = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};
    struct timespec changed = {};
    QByteArray text;
    // The values of group "vqcfg" asked of that text so far.
    QHash<QString, QString> values;
};

IniFileSeen &iniFileSeen()
{
    static IniFileSeen seen;
    return seen;
}

QMutex &iniFileSeenLock()
{
    static QMutex lock;
    return lock;
}

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameFileState(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && sameTime(a.st_mtim, b.st_mtim)
        && sameTime(a.st_ctim, b.st_ctim);
}

qint64 nanoseconds(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

// The text read last (and what was asked of it) is taken again only while
// the file is the same regular file, unchanged since: the same device,
// inode, size and times, and changed for the last time well before that
// read (a file changed just before could change again within the same tick
// of the files' clock).
QString iniValue(const QString &key)
{
    const QString path = iniFilePath();
    const QByteArray name = QFile::encodeName(path);
    struct stat before;
    const bool stated = ::stat(name.constData(), &before) == 0 && S_ISREG(before.st_mode);
    QMutexLocker locker(&iniFileSeenLock());
    IniFileSeen &seen = iniFileSeen();
    if (stated && seen.kept && seen.device == before.st_dev && seen.inode == before.st_ino
        && seen.size == before.st_size && sameTime(seen.modified, before.st_mtim)
        && sameTime(seen.changed, before.st_ctim)) {
        const auto known = seen.values.constFind(key);
        if (known != seen.values.constEnd())
            return known.value();
        const QString value = iniTextValue(seen.text, QStringLiteral("vqcfg"), key);
        seen.values.insert(key, value);
        return value;
    }
    seen.kept = false;
    seen.text.clear();
    seen.values.clear();
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = file.readAll();
    const QString value = iniTextValue(text, QStringLiteral("vqcfg"), key);
    struct stat after;
    if (!stated || ::fstat(file.handle(), &after) != 0 || !sameFileState(before, after)
        || nanoseconds(after.st_ctim) > nanoseconds(now) - iniKeptAfterChangeNs
        || nanoseconds(after.st_mtim) > nanoseconds(now) - iniKeptAfterChangeNs)
        return value;
    seen.kept = true;
    seen.device = after.st_dev;
    seen.inode = after.st_ino;
    seen.size = after.st_size;
    seen.modified = after.st_mtim;
    seen.changed = after.st_ctim;
    seen.text = text;
    seen.values.insert(key, value);
    return value;
}

bool writeBuiltInIniFile()
{
    const QString path = iniFilePath();
    const QFileInfo info(path);
    if (info.exists() && info.size() > 0)
        return false;
    QFile builtIn(QStringLiteral(":/ini/vq.ini"));
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = builtIn.readAll();
    // Written beside the file and renamed into place: never left half-written.
    QSaveFile file(path);
    // A read-only installation folder is a valid set-up: the program then runs
    // on its defaults without the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !commitWhole(file)) {
        file.cancelWriting();
        qWarning("vq.ini: the built-in copy could not be written: %s", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace vq
