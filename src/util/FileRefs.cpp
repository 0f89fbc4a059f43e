/*
 * Finds the files that a web page or an XML configuration names, and where in the bytes those
 * names stand. Both scans pass each candidate through fileRefPath, so a name leading out of the
 * title folder never reaches refs. Page comments are read straight from the bytes, which gives
 * their offsets directly. QXmlStreamReader does not tell the byte offset of an attribute value, so
 * collectConfigFileRefs first writes offsets into its own copy of the bytes as marks, and
 * fileRefsEnter takes them out of the parsed values again.
 */
#include "util/FileRefs.h"

#include "util/Markup.h"
#include "util/PathConfinement.h"
#include "util/SafeFileWriter.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vq {

namespace {

bool fileRefsIsSpace(char c)
{
    // HTML's five white-space characters; isspace would also accept the vertical tab.
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool fileRefsIsWordByte(char c)
{
    // Where char is signed, a byte above 0x7F is negative, so the comparisons need the unsigned
    // value.
    const uchar u = uchar(c);
    return u > 0x7F || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Extends the newest entry with exactly this name, or starts one; an offset that entry already
// holds is not added twice.
void fileRefsAddOccurrence(QList<FileRefOccurrences> &refs, const QString &name, qint32 offset,
                           qint32 length)
{
    for (int i = refs.size() - 1; i >= 0; --i) {
        if (refs.at(i).fileName != name)
            continue;
        for (const QPair<qint32, qint32> &occurrence : refs.at(i).occurrences) {
            if (occurrence.first == offset)
                return;
        }
        refs[i].occurrences.append(qMakePair(offset, length));
        return;
    }
    FileRefOccurrences ref;
    ref.fileName = name;
    ref.occurrences.append(qMakePair(offset, length));
    refs.append(ref);
}

// Handles the attributes of one marked comment; text starts at textStart in
// the page.
void fileRefsScanComment(QList<FileRefOccurrences> &refs, QStringList &configNames,
                         const QByteArray &text, int textStart, const QDir &folder, const QDir &root,
                         QStringList *outside)
{
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    if (parseXmlAttributes(names, starts, lengths, text.constData(), text.size()) < 0 || names.isEmpty())
        return;
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray attribute = names.at(i).toLower();
        const bool isFile = attribute == "file";
        if ((!isFile && attribute != "xml_ref_file") || starts.at(i) < 0)
            continue;   // a name without a value names nothing
        // The range covers the raw bytes between starts and lengths, while the name is their UTF-8
        // reading, so length may exceed the name's character count.
        const QString value = QString::fromUtf8(text.mid(starts.at(i), lengths.at(i)));
        if (fileRefPath(folder, value, root).isEmpty()) {
            if (outside && !outside->contains(value))
                outside->append(value);
            continue;
        }
        if (isFile)
            fileRefsAddOccurrence(refs, value, textStart + starts.at(i), lengths.at(i));
        else if (!configNames.contains(value))
            configNames.append(value);
    }
}

// The marker that opens a mark: "A" and the smallest number not found in the
// bytes.
QByteArray fileRefsMarker(const QByteArray &bytes)
{
    // Ends because the bytes are finite: if they hold "A0" and "A1" but not "A2", the marker is
    // "A2". Whatever matches it later was therefore put there by fileRefsMarked.
    for (int n = 0;; ++n) {
        const QByteArray marker = 'A' + QByteArray::number(n);
        if (!bytes.contains(marker))
            return marker;
    }
}

// Encloses every run of a word that holds bytes above 0x7F between a start
// mark (marker, its offset, "Z") and an end mark (marker, the offset after its
// last such byte, "Z"), so that the parsed values tell where they stood.
QByteArray fileRefsMarked(const QByteArray &bytes, const QByteArray &marker)
{
    QByteArray marked = bytes;
    // Going from the end to the start keeps every offset still to be written valid, as an
    // insertion shifts only the bytes behind it. With marker "A0", the bytes a="xéy" (é being
    // bytes 4 and 5) become a="A03ZxéA06Zy".
    int j = bytes.size() - 1;
    while (j >= 0) {
        if (uchar(bytes.at(j)) <= 0x7F) {
            --j;
            continue;
        }
        marked.insert(j + 1, marker + QByteArray::number(j + 1) + 'Z');
        int s = j;
        // Stepping back over all bytes above 0x7F also keeps the mark from splitting a UTF-8
        // character.
        while (s > 0 && fileRefsIsWordByte(bytes.at(s - 1)))
            --s;
        marked.insert(s, marker + QByteArray::number(s) + 'Z');
        j = s - 1;
    }
    return marked;
}

// Enters one collected value: its name without marks, and the byte range of
// the whole value when it held marks. Names of files that are not there, or
// not inside root, are dropped.
void fileRefsEnter(QMap<QString, QList<QPair<qint32, qint32>>> &found, const QString &value,
                   const QString &marker, const QDir &folder, const QDir &root)
{
    if (value.isEmpty())
        return;
    QString name;
    int firstMark = -1;
    int firstNumber = 0;
    int lastNumber = 0;
    int afterLast = 0;
    int from = 0;
    for (;;) {
        const int mark = value.indexOf(marker, from);
        const int close = mark < 0 ? -1 : value.indexOf(QLatin1Char('Z'), mark + marker.size());
        if (close < 0) {
            name += value.mid(from);
            break;
        }
        name += value.mid(from, mark - from);
        const int number = value.mid(mark + marker.size(), close - mark - marker.size()).toInt();
        if (firstMark < 0) {
            firstMark = mark;
            firstNumber = number;
        }
        lastNumber = number;
        // Overwritten at each mark, so the last one decides: the characters behind it are the tail
        // of the value that no mark encloses.
        afterLast = value.size() - (close + 1);
        from = close + 1;
    }
    const QString path = fileRefPath(folder, name, root);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The lookup itself creates the entry, so a name without marks is still listed, with no
    // ranges.
    QList<QPair<qint32, qint32>> &occurrences = found[name];
    if (firstMark < 0)
        return;
    // A mark holds the offset of its own place, so going back by the characters before it gives
    // the start of the value. For "A03ZxéA06Zy" the first mark is at 0 with number 3, the last has
    // number 6 and one character after it: start 3, end 7, length 4, the bytes of "xéy".
    const qint32 start = firstNumber - firstMark;
    const qint32 end = lastNumber + afterLast;
    occurrences.append(qMakePair(start, end - start));
}

// The picture names of a "source" text of game 4: each part after "\image".
QStringList fileRefsGame4Pictures(const QString &text)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s")), Qt::SkipEmptyParts);
    QStringList pictures;
    // Starting at the last but one part keeps i + 1 in range: fewer than two parts give nothing,
    // and a trailing "\image" names no picture.
    int i = parts.size() - 2;
    while (i >= 0) {
        if (parts.at(i) == QLatin1String("\\image")) {
            pictures.append(parts.at(i + 1));
            // Skips the part before the hit too: if that is also "\image", its name would be this
            // "\image". So "\image \image a.png" gives only "a.png".
            i -= 2;
        } else {
            --i;
        }
    }
    return pictures;
}

} // namespace

QString fileRefPath(const QDir &folder, const QString &name, const QDir &root)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QString rootPath = QDir::cleanPath(root.absolutePath());
    // Expresses folder relative to root, so that the whole way from root is checked and not just
    // the name: root /t, folder /t/web and name img/a.png give web/img/a.png.
    const QString inner = QDir(rootPath).relativeFilePath(QDir::cleanPath(folder.absolutePath()));
    // Compares with ".." and "../" rather than any leading dots, since a folder called "..a" does
    // lie inside root.
    if (inner == QLatin1String("..") || inner.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(inner))
        return QString();
    const bool isRoot = inner.isEmpty() || inner == QLatin1String(".");
    return resolveInside(rootPath, isRoot ? name : inner + QLatin1Char('/') + name);
}

void collectXmlFileRefs(QList<FileRefOccurrences> &refs, QStringList &configNames,
                        const QByteArray &page, const QDir &folder, const QDir &root,
                        QStringList *outside)
{
    configNames.clear();
    static const QByteArray prefix("Folvex:");
    int position = 0;
    for (;;) {
        const int open = page.indexOf("<!--", position);
        if (open < 0)
            return;
        int text = open + 4;
        if (text >= page.size())
            return;
        while (fileRefsIsSpace(page.at(text))) {
            if (++text >= page.size())
                return;
        }
        // Searching from text keeps the dashes of "<!--" from counting towards the end. A comment
        // that never closes ends the scan, and what was gathered before it stays in refs.
        const int close = page.indexOf("-->", text);
        if (close < 0)
            return;
        if (page.mid(text, prefix.size()) == prefix) {
            const int attributes = text + prefix.size();
            // The appended '>' stands behind the text, so offsets still count from attributes. In
            // <!-- Folvex:file="a.png"--> that is 12, and a value starting at 6 in the text lies
            // at 18 in the page.
            const QByteArray attributeText = page.mid(attributes, close - attributes) + '>';
            fileRefsScanComment(refs, configNames, attributeText, attributes, folder, root, outside);
        }
        position = close + 3;
    }
}

bool collectConfigFileRefs(QList<FileRefOccurrences> &refs, const QDir &folder, QByteArray bytes,
                           const QString &ownName, const QDir &root)
{
    refs.clear();
    // The marker must be chosen from the bytes before marking, and the same one is needed to read
    // the values back.
    const QByteArray markerBytes = fileRefsMarker(bytes);
    const QString marker = QString::fromLatin1(markerBytes);
    bytes = fileRefsMarked(bytes, markerBytes);
    const bool game4 = ownName == QLatin1String("game4_config.xml");

    QMap<QString, QList<QPair<qint32, qint32>>> found;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // Trimming comes before the marks are evaluated, so a range leaves out white space
            // around the value.
            for (const QXmlStreamAttribute &attribute : attributes)
                fileRefsEnter(found, attribute.value().toString().trimmed(), marker, folder, root);
            if (game4 && reader.name() == QLatin1String("source")) {
                // Attributes are handled first because this call moves the reader on to the end
                // tag. A child element inside "source" makes it raise an error, and the whole scan
                // then returns false. Marks hold no white space, so splitting the text leaves them
                // whole and each picture gets its own range.
                const QStringList pictures = fileRefsGame4Pictures(reader.readElementText());
                for (const QString &picture : pictures)
                    fileRefsEnter(found, picture, marker, folder, root);
            }
        }
    }
    // atEnd is also true after an error, so only this check tells a broken document from a
    // finished one; refs is still empty here.
    if (reader.hasError())
        return false;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
        FileRefOccurrences ref;
        ref.fileName = it.key();
        ref.occurrences = it.value();
        refs.append(ref);
    }
    return true;
}

bool collectConfigFileRefsFromFile(QList<FileRefOccurrences> &refs, const QDir &folder,
                                   const QString &path, const QDir &root)
{
    QByteArray bytes;
    // A link that leads out of the title is not read.
    if (!readFileInside(root.absolutePath(), path, maxTitleTextBytes, &bytes) || bytes.isEmpty())
        return false;
    // A list of its own is needed because collectConfigFileRefs clears the one it gets, which
    // would lose the caller's earlier entries. Entries are appended without merging equal names.
    QList<FileRefOccurrences> collected;
    const bool ok = collectConfigFileRefs(collected, folder, bytes, QFileInfo(path).fileName(), root);
    refs.append(collected);
    return ok;
}

} // namespace vq
