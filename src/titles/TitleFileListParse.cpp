// Reading a title manifest into a title file list.

#include "titles/TitleFileList.h"
#include "util/TitleLimits.h"
#include "util/TitleSideFiles.h"

#include <QSet>
#include <QString>

#include <limits>

namespace vq {

namespace {

// A plain decimal number of 0 or more that fits in 64 bits; -1 otherwise.
// Signs, blanks and a trailing CR are not part of a number.
qint64 manifestDecimal(const QByteArray &text)
{
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        const int digit = c - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

bool manifestIsDotName(const QByteArray &part)
{
    return part == "." || part == "..";
}

bool manifestIsWhiteSpace(const QByteArray &text)
{
    return text.trimmed().isEmpty();
}

bool manifestHasParentSegment(const QByteArray &path)
{
    const QList<QByteArray> segments = path.split('/');
    for (const QByteArray &segment : segments) {
        if (segment == "..")
            return true;
    }
    return false;
}

// The manifest's lower-casing: the names it tests for are ASCII.
QByteArray manifestLower(const QByteArray &text)
{
    QByteArray lower = text;
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return lower;
}

bool manifestIsWorkbookHead(const QByteArray &line)
{
    return line.startsWith("PS:");
}

// Reads a file line: the path runs up to the first field after the first
// that reads as a size, the checksum follows the size. False for a line to
// be skipped.
bool manifestReadFileLine(const QByteArray &line, TitleFileEntry &entry)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 2)
        return false;
    QByteArray path = fields.at(0);
    int i = 1;
    qint64 size = -1;
    for (; i < fields.size(); ++i) {
        size = manifestDecimal(fields.at(i));
        if (size >= 0)
            break;
        path += ' ';
        path += fields.at(i);
    }
    if (size < 0 || manifestIsWhiteSpace(path) || manifestHasParentSegment(path))
        return false;
    entry.path = path;
    entry.size = qMin(size, maxTitleFileBytes);
    entry.md5 = i + 1 < fields.size() ? fields.at(i + 1) : QByteArray();
    return true;
}

// The position of the "/" after "swf/<folder>" in a lower-cased path, -1
// when the path names no exercise folder ("swf/" alone, "swf//x").
int manifestExerciseSlash(const QByteArray &lower)
{
    if (!lower.startsWith("swf/"))
        return -1;
    const int slash = lower.indexOf('/', 4);
    return slash >= 5 ? slash : -1;
}

bool manifestIsFlashVideo(const QByteArray &lower)
{
    return lower.endsWith(".flv") || lower.endsWith(".f4v");
}

TitleFileKind manifestKindOutsideExercises(const QByteArray &lower)
{
    if (lower == "index.png")
        return TitleFileKind::Base;
    const int dot = lower.lastIndexOf('.');
    if (dot < 0)
        return TitleFileKind::Full;
    const QByteArray extension = lower.mid(dot + 1);
    if (extension == "flv" || extension == "f4v" || extension == "webm")
        return TitleFileKind::Video;
    return TitleFileKind::Full;
}

TitleFileKind manifestKind(const TitleFileEntry &entry, const QSet<QByteArray> &videoFolders)
{
    const QByteArray lower = manifestLower(entry.path);
    if (!lower.startsWith("swf/"))
        return manifestKindOutsideExercises(lower);
    const int slash = manifestExerciseSlash(lower);
    if (slash < 0 || lower.indexOf('/', slash + 1) >= 0)
        return TitleFileKind::Full;
    if (lower.mid(slash + 1) == "swfplay.html")
        return TitleFileKind::Base;
    if (manifestIsFlashVideo(lower) && videoFolders.contains(entry.path.left(slash)))
        return TitleFileKind::Video;
    return TitleFileKind::Full;
}

// Exercise folders (as written) that hold a video player page: their Flash
// videos are videos, elsewhere ".flv" is an ordinary exercise file.
QSet<QByteArray> manifestVideoFolders(const QList<TitleFileEntry> &entries)
{
    QSet<QByteArray> folders;
    for (const TitleFileEntry &entry : entries) {
        const QByteArray lower = manifestLower(entry.path);
        const int slash = manifestExerciseSlash(lower);
        if (slash >= 0 && lower.mid(slash + 1) == "jarisflvplayer.html")
            folders.insert(entry.path.left(slash));
    }
    return folders;
}

// True when the head's database path is "folder/file" with neither part
// empty, "." or "..", and no drive or scheme colon.
bool manifestIsDatabasePath(const QByteArray &path)
{
    if (path.contains(':'))
        return false;
    const int slash = path.indexOf('/');
    if (slash <= 0 || slash == path.size() - 1 || path.indexOf('/', slash + 1) >= 0)
        return false;
    return !manifestIsDotName(path.left(slash)) && !manifestIsDotName(path.mid(slash + 1));
}

bool manifestIsAscii(const QByteArray &text)
{
    for (const char c : text) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

// Same name without regard to case; names are UTF-8. Most lines are ASCII
// and are decided without decoding.
bool manifestSameNameAnyCase(const QByteArray &a, const QByteArray &b)
{
    if (manifestLower(a) == manifestLower(b))
        return true;
    if (manifestIsAscii(a) && manifestIsAscii(b))
        return false;
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// A file line may name any file of the title folder but a database and what
// the program keeps beside one: the title and its workbooks come only through
// their heads, and a list or journal from outside would decide the title's
// files or roll it back to the sender's pages.
bool manifestMayDeliver(const QByteArray &path)
{
    const QString text = QString::fromUtf8(path);
    return !isTitleOrWorkbookFile(text) && !isTitleSideFile(text);
}

} // namespace

TitleFileList::TitleFileList(const QByteArray &manifest)
{
    const QList<QByteArray> lines = manifest.split('\n');
    int titleHead = -1;
    QList<int> workbookHeads;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (manifestIsWorkbookHead(line)) {
            if (titleHead < 0)
                return;
            workbookHeads.append(i);
        } else if (titleHead < 0) {
            titleHead = i;
        }
    }
    if (titleHead < 0)
        return;
    workbookHeads.append(lines.size());
    for (int k = 0; k + 1 < workbookHeads.size(); ++k) {
        const TitleFileList workbook(lines, workbookHeads.at(k), workbookHeads.at(k + 1));
        if (!workbook.isValid()) {
            workbooks.clear();
            return;
        }
        workbooks.append(workbook);
    }
    parseTitleManifest(lines, titleHead, workbookHeads.first());
    if (!isValid())
        workbooks.clear();
}

TitleFileList::TitleFileList(const QList<QByteArray> &lines, int first, int end)
{
    parseTitleManifest(lines, first, end);
}

void TitleFileList::parseTitleManifest(const QList<QByteArray> &lines, int first, int end)
{
    location = Unset;
    size = -1;
    md5.clear();
    if (first >= end || first < 0 || end > lines.size())
        return;
    const QList<QByteArray> head = lines.at(first).split(' ');
    if (head.size() < 2)
        return;
    name = head.at(0);
    if (manifestIsWorkbookHead(name))
        name.remove(0, 3);
    const QList<QByteArray> sizeField = head.at(1).split('/');
    const qint64 headSize = sizeField.size() == 2 ? parseManifestSize(sizeField.at(1)) : -1;
    if (!manifestIsDatabasePath(name) || headSize <= 0) {
        name.clear();
        return;
    }
    size = headSize;
    const QByteArray fileName = name.mid(name.indexOf('/') + 1);

    QList<TitleFileEntry> entries;
    for (int i = first + 1; i < end; ++i) {
        TitleFileEntry entry;
        if (!manifestReadFileLine(lines.at(i), entry))
            continue;
        if (!manifestSameNameAnyCase(entry.path, fileName)) {
            if (!manifestMayDeliver(entry.path))
                continue;
            entries.append(entry);
            continue;
        }
        // The database's own line: no entry; its exact size and checksum
        // when it names the database byte for byte.
        if (entry.path == fileName && entry.size != 0) {
            size = entry.size;
            md5 = entry.md5;
        }
    }
    const QSet<QByteArray> videoFolders = manifestVideoFolders(entries);
    for (TitleFileEntry &entry : entries) {
        entry.kind = manifestKind(entry, videoFolders);
        files.append(entry);
    }
}

qint64 TitleFileList::parseManifestSize(const QByteArray &text)
{
    if (text.isEmpty())
        return -1;
    qint64 factor = 1;
    QByteArray digits = text;
    if (text.endsWith('k'))
        factor = 1000;
    else if (text.endsWith('m'))
        factor = 1000000;
    if (factor != 1)
        digits.chop(1);
    const qint64 value = manifestDecimal(digits);
    if (value < 0 || value > std::numeric_limits<qint64>::max() / factor)
        return -1;
    return value * factor;
}

} // namespace vq
