#include "interchange/ImportXMLRepair.h"

#include "interchange/ImportXMLInput.h"
#include "interchange/ImportXMLProgress.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace vq {

namespace {

const int xmlRepairBufferSize = 262144;
const int xmlRepairMaxItems = 1000;
const int xmlRepairContext = 30;
const int xmlRepairLineChunk = 65536;
// A line longer than this is not searched for a repair.
const qint64 xmlRepairMaxLine = qint64(64) << 20;

bool xmlRepairIsNameStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool xmlRepairIsStop(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('>') || c == QLatin1Char(';')
           || c == QLatin1Char('<');
}

QString xmlRepairText(const char *text, const QString &path)
{
    return QCoreApplication::translate("prepareXmlCorrections", text).arg(path);
}

struct XmlRepairWaitCursor {
    XmlRepairWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~XmlRepairWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The open file read a block at a time, the last two blocks kept: the
// parses, the repairs and the walks of the check read the same stretch of
// the file again and again, each from a little before where the last one
// left off. The file can be made to end early, for a parse that is to stop
// at a place.
class XmlRepairFileBlocks : public QIODevice
{
public:
    explicit XmlRepairFileBlocks(QFile &file) : file(file), fileSize(file.size()), end(fileSize) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return end; }
    // Ends the file at the byte (the whole file when -1).
    void endAt(qint64 byte) { end = byte < 0 ? fileSize : qMin(byte, fileSize); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 out = 0;
        while (out < maxSize && pos() + out < end) {
            const qint64 at = pos() + out;
            const QByteArray *block = blockAt(at / xmlRepairBufferSize);
            if (!block)
                return out > 0 ? out : -1;
            const qint64 from = at % xmlRepairBufferSize;
            const qint64 count = qMin(qMin(maxSize - out, block->size() - from), end - at);
            if (count <= 0)
                break;
            std::memcpy(data + out, block->constData() + from, size_t(count));
            out += count;
        }
        return out;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray *blockAt(qint64 index)
    {
        for (int i = 0; i < 2; ++i) {
            if (indices[i] == index)
                return &blocks[i];
        }
        const int slot = older;
        older = 1 - older;
        indices[slot] = -1;
        if (!file.seek(index * xmlRepairBufferSize))
            return nullptr;
        blocks[slot] = file.read(xmlRepairBufferSize);
        if (blocks[slot].isEmpty())
            return nullptr;
        indices[slot] = index;
        return &blocks[slot];
    }

    QFile &file;
    const qint64 fileSize;
    qint64 end;
    QByteArray blocks[2];
    qint64 indices[2] = {-1, -1};
    int older = 0;
};

// Reads the bytes of the file at [from, from + count), fewer at its ends.
bool xmlRepairReadAt(QIODevice &file, qint64 from, qint64 count, QByteArray &out)
{
    if (from < 0) {
        count += from;
        from = 0;
    }
    out.clear();
    if (count <= 0)
        return true;
    if (!file.seek(from))
        return false;
    out = file.read(count);
    return true;
}

// The bytes from the file's place to the end of the line, its line feed
// included, limit bytes at most (QIODevice::readLine without its reading of
// one byte at a time).
QByteArray xmlRepairReadLine(QIODevice &file, qint64 limit)
{
    QByteArray line;
    while (line.size() < limit) {
        const QByteArray chunk = file.read(qMin<qint64>(xmlRepairLineChunk, limit - line.size()));
        if (chunk.isEmpty())
            break;
        const char *lf = static_cast<const char *>(std::memchr(chunk.constData(), '\n', size_t(chunk.size())));
        line += lf ? chunk.left(int(lf - chunk.constData()) + 1) : chunk;
        if (lf)
            break;
    }
    return line;
}

// Whether a word of eight bytes holds the byte (the classic test for a zero
// byte in a word, on the word xored with the byte everywhere).
bool xmlRepairWordHas(quint64 word, unsigned char byte)
{
    const quint64 x = word ^ (0x0101010101010101ULL * byte);
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// Whether the bytes are all ASCII.
bool xmlRepairIsAscii(const QByteArray &text)
{
    const char *data = text.constData();
    const qint64 size = text.size();
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

// The UTF-16 units of valid UTF-8 text.
qint64 xmlRepairUnits(const QByteArray &text)
{
    qint64 units = 0;
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80)
            units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The bytes that the first units UTF-16 units of valid UTF-8 text take.
qint64 xmlRepairBytesOf(const QByteArray &text, qint64 units)
{
    qint64 i = 0;
    for (qint64 counted = 0; i < text.size() && counted < units; ++i) {
        const unsigned char b = static_cast<unsigned char>(text.at(int(i)));
        if ((b & 0xC0) != 0x80)
            counted += b >= 0xF0 ? 2 : 1;
    }
    while (i < text.size() && (static_cast<unsigned char>(text.at(int(i))) & 0xC0) == 0x80)
        ++i;
    return i;
}

enum class XmlRepairStep { Repaired, GiveUp, Failed };

// What the reader reported at a parse error, placed in the file's own lines.
struct XmlRepairError {
    QXmlStreamReader::Error kind = QXmlStreamReader::NoError;
    qint64 offset = 0;
    qint64 line = 0;
    qint64 column = 0;
    QString text;
};

QString xmlPositionTextAt(qint64 offset, qint64 line, qint64 column)
{
    return QCoreApplication::translate("xmlPositionText", "Nesprávné XML na %1. znaku - řádek %2, sloupec %3: ")
        .arg(offset)
        .arg(line)
        .arg(column);
}

// How far the repairs got: the last repaired byte, the line of the last
// error (its start in the file and its index) and, when the last repaired
// byte is on that line, the index of its character in the line.
struct XmlRepairLines {
    qint64 lastPosition = -1;
    qint64 lineStart = 0;
    qint64 lineIndex = 0;
    qint64 lastInLine = -1;
    // What the repairs from the byte extraFrom on add to the reader's
    // columns (-1: not counted yet).
    qint64 extraFrom = -1;
    qint64 extra = 0;
};

// The first item of the sorted list at or after the byte.
ImportXMLCorrectionList::const_iterator xmlRepairItemAt(const ImportXMLCorrectionList &list, qint64 byte)
{
    return std::lower_bound(list.cbegin(), list.cend(), byte,
                            [](const ImportXMLCorrectionItem *item, qint64 at) { return item->position() < at; });
}

// One repair of the parse error the reader stopped at; adds an item or tells
// why none could be made (message holds the read error on Failed). In a file
// that is whole UTF-8 without zero bytes (clean), the search on a line starts
// at its last repaired byte: nothing before it can be repaired any more.
XmlRepairStep xmlRepairOne(QIODevice &file, const QString &path, const XmlRepairError &reader,
                           ImportXMLCorrectionList &list, XmlRepairLines &lines, bool clean, QString &message)
{
    const qint64 column = reader.column;
    const qint64 index = column == 0 ? reader.line - 2 : reader.line - 1;
    if (index < lines.lineIndex || index < 0)
        return XmlRepairStep::GiveUp;
    qint64 start = lines.lineStart;
    qint64 toPass = index - lines.lineIndex;
    if (!file.seek(start))
        return XmlRepairStep::GiveUp;
    qint64 at = start;
    QByteArray chunk;
    while (toPass > 0) {
        if (file.atEnd())
            return XmlRepairStep::GiveUp;
        chunk = file.read(xmlRepairLineChunk);
        if (chunk.isEmpty()) {
            message = xmlRepairText("Chyba při čtení ze souboru %1.", path);
            return XmlRepairStep::Failed;
        }
        const char *data = chunk.constData();
        const char *end = data + chunk.size();
        for (const char *p = data; toPass > 0;) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
            if (!lf)
                break;
            --toPass;
            p = lf + 1;
            if (toPass == 0)
                start = at + (p - data);
        }
        at += chunk.size();
    }
    if (index != lines.lineIndex)
        lines.lastInLine = -1;
    lines.lineStart = start;
    lines.lineIndex = index;

    qint64 rawColumn = column;
    if (column != 0) {
        if (lines.extraFrom != start) {
            lines.extraFrom = start;
            lines.extra = 0;
            for (auto item = xmlRepairItemAt(list, start); item != list.cend(); ++item)
                lines.extra += (*item)->replacement.size() - 1;
        }
        rawColumn -= lines.extra;
        if (rawColumn < 1)
            return XmlRepairStep::GiveUp;
    }
    qint64 from = start;
    qint64 fromIndex = 0;
    if (clean && lines.lastInLine >= 0 && lines.lastPosition >= start) {
        from = lines.lastPosition;
        fromIndex = lines.lastInLine;
    }
    // The line as far as the search needs it: to the error's column, or
    // whole when the error is at the start of the next line.
    const qint64 readLimit = xmlRepairMaxLine - 1 - (from - start);
    const qint64 need = rawColumn - fromIndex;
    if (column != 0 && need <= 0)
        return XmlRepairStep::GiveUp;
    if (readLimit < 1 || !file.seek(from))
        return XmlRepairStep::GiveUp;
    QByteArray lineBytes;
    bool ascii = false;
    if (column == 0) {
        lineBytes = xmlRepairReadLine(file, readLimit);
    } else if (!clean) {
        // A character takes four bytes at most.
        lineBytes = xmlRepairReadLine(file, qMin(readLimit, 4 * need + 8));
    } else {
        // A character takes a byte at least.
        lineBytes = xmlRepairReadLine(file, qMin(readLimit, need));
        ascii = xmlRepairIsAscii(lineBytes);
        for (qint64 units = ascii ? lineBytes.size() : xmlRepairUnits(lineBytes);
             units < need && lineBytes.size() < readLimit && !lineBytes.endsWith('\n');) {
            const QByteArray more = xmlRepairReadLine(file, qMin(readLimit - lineBytes.size(), need - units + 3));
            if (more.isEmpty())
                break;
            lineBytes += more;
            ascii = false;
            units = xmlRepairUnits(lineBytes);
        }
    }
    const char *zero = static_cast<const char *>(std::memchr(lineBytes.constData(), '\0', size_t(lineBytes.size())));
    if (zero)
        lineBytes.truncate(int(zero - lineBytes.constData()));
    const QString line = QString::fromUtf8(lineBytes.constData(), lineBytes.size());

    int candidate = -1;
    QByteArray replacement;
    if (column == 0) {
        for (int i = line.size() - 1; i >= 0; --i) {
            if (line.at(i) == QLatin1Char('&')) {
                candidate = i;
                break;
            }
            if (xmlRepairIsStop(line.at(i)))
                break;
        }
    } else {
        const QString front = line.left(int(qMin<qint64>(rawColumn - fromIndex, line.size())));
        // Without a "<" there is none to find.
        if (std::memchr(lineBytes.constData(), '<', size_t(lineBytes.size())))
            candidate = findUnescapedLessThan(front);
        // The reader names what it expected after an "&": the ";" that ends
        // an entity, or the "#" or letter that starts one (a bare "& ").
        const QString &error = reader.text;
        if (candidate < 0 && (error.contains(QLatin1String("';'")) || error.contains(QLatin1String("'#'"))))
            candidate = findUnescapedAmpersand(front);
    }
    if (candidate < 0)
        return XmlRepairStep::GiveUp;
    const char character = line.at(candidate) == QLatin1Char('<') ? '<' : '&';
    replacement = character == '<' ? QByteArrayLiteral("&lt;") : QByteArrayLiteral("&amp;");
    const qint64 offset = from + (ascii ? candidate
                                  : clean ? xmlRepairBytesOf(lineBytes, candidate)
                                          : line.left(candidate).toUtf8().size());
    if (offset <= lines.lastPosition)
        return XmlRepairStep::GiveUp;
    // The byte and the bytes around it.
    const qint64 beforeFrom = qMax<qint64>(0, offset - xmlRepairContext);
    QByteArray around;
    if (!xmlRepairReadAt(file, beforeFrom, offset + 1 + xmlRepairContext - beforeFrom, around))
        return XmlRepairStep::GiveUp;
    const int self = int(offset - beforeFrom);
    if (around.size() <= self || around.at(self) != character)
        return XmlRepairStep::GiveUp;
    list.append(new ImportXMLCorrectionItem(replacement, character, around.left(self), around.mid(self + 1), offset));
    if (lines.extraFrom >= 0 && offset >= lines.extraFrom)
        lines.extra += replacement.size() - 1;
    lines.lastPosition = offset;
    lines.lastInLine = fromIndex + candidate;
    return XmlRepairStep::Repaired;
}

// A place in the file as a parse from its start sees it: the byte and the
// reader's character offset, line and column there.
struct XmlRepairPlace {
    qint64 byte = 0;
    qint64 chars = 0;
    qint64 line = 1;
    qint64 column = 0;
};

// Where a parse can go on with a written prefix: a place in the content of
// the document element, with the start tags of the elements open there.
struct XmlRepairResume {
    XmlRepairPlace place;
    QStringList openTags;
};

// Moves a place forward through a clean file as the reader reads it: the
// repairs applied, carriage returns dropped (the file is read as text),
// UTF-8 decoded into UTF-16 units.
class XmlRepairWalk
{
public:
    XmlRepairWalk(QIODevice &file, const ImportXMLCorrectionList &list, const XmlRepairPlace &from)
        : file(file), list(list), at(from), item(int(xmlRepairItemAt(list, from.byte) - list.cbegin()))
    {
    }

    const XmlRepairPlace &place() const { return at; }

    // On to the character offset chars; false when the file ends before it
    // or chars falls inside a repair.
    bool toChars(qint64 chars)
    {
        while (at.chars < chars) {
            if (!fetch())
                return false;
            if (repairHere())
                step();
            else
                run(chars, std::numeric_limits<qint64>::max());
        }
        // The rest of a character that takes more than one byte.
        while (at.chars == chars && fetch() && !repairHere() && (byteHere() & 0xC0) == 0x80)
            step();
        return at.chars == chars;
    }

    // On to the byte; plain tells whether everything before it is character
    // data (no "<" that the reader takes for markup).
    bool toByte(qint64 byte, bool &plain)
    {
        sawMarkup = false;
        while (at.byte < byte) {
            if (!fetch())
                return false;
            if (repairHere())
                step();
            else
                run(std::numeric_limits<qint64>::max(), byte);
        }
        plain = !sawMarkup;
        return true;
    }

private:
    bool fetch()
    {
        if (at.byte >= bufferStart && at.byte < bufferStart + buffer.size())
            return true;
        if (!file.seek(at.byte))
            return false;
        // Most walks are short: the blocks grow as one goes on.
        bufferStart = at.byte;
        buffer = file.read(blockSize);
        blockSize = qMin(2 * blockSize, xmlRepairBufferSize);
        return !buffer.isEmpty();
    }

    bool repairHere() const { return item < list.size() && list.at(item)->position() == at.byte; }
    unsigned char byteHere() const { return static_cast<unsigned char>(buffer.at(int(at.byte - bufferStart))); }

    // Past the bytes of the buffer up to the next repair, while the character
    // offset stays below chars and the byte below toByte (the bytes counted
    // as step() counts them).
    void run(qint64 chars, qint64 toByte)
    {
        qint64 end = qMin(toByte, bufferStart + buffer.size());
        if (item < list.size())
            end = qMin(end, list.at(item)->position());
        const auto *data = reinterpret_cast<const unsigned char *>(buffer.constData()) - bufferStart;
        qint64 byte = at.byte;
        qint64 counted = at.chars;
        qint64 line = at.line;
        qint64 column = at.column;
        while (byte < end && counted < chars) {
            // Eight bytes at a time while they are ASCII with no line feed,
            // carriage return or "<" and the character offset stays below chars.
            if (byte + 8 <= end && counted + 8 <= chars) {
                quint64 word;
                std::memcpy(&word, data + byte, 8);
                if (!(word & 0x8080808080808080ULL) && !xmlRepairWordHas(word, '\n')
                    && !xmlRepairWordHas(word, '\r') && !xmlRepairWordHas(word, '<')) {
                    byte += 8;
                    counted += 8;
                    column += 8;
                    continue;
                }
            }
            const unsigned char b = data[byte++];
            if (b == '<')
                sawMarkup = true;
            if (b == '\n') {
                ++counted;
                ++line;
                column = 0;
            } else if (b != '\r' && (b & 0xC0) != 0x80) {
                const int units = b >= 0xF0 ? 2 : 1;
                counted += units;
                column += units;
            }
        }
        at.byte = byte;
        at.chars = counted;
        at.line = line;
        at.column = column;
    }

    // Past one byte of the file (with its repair, if it has one).
    void step()
    {
        if (repairHere()) {
            const int size = list.at(item)->replacement.size();
            ++item;
            ++at.byte;
            at.chars += size;
            at.column += size;
            return;
        }
        const unsigned char b = byteHere();
        ++at.byte;
        if (b == '\r' || (b & 0xC0) == 0x80)
            return;
        if (b == '\n') {
            ++at.chars;
            ++at.line;
            at.column = 0;
            return;
        }
        const int units = b >= 0xF0 ? 2 : 1;
        at.chars += units;
        at.column += units;
    }

    QIODevice &file;
    const ImportXMLCorrectionList &list;
    XmlRepairPlace at;
    int item;
    // A "<" that is no repair was walked past.
    bool sawMarkup = false;
    QByteArray buffer;
    qint64 bufferStart = 0;
    int blockSize = 1024;
};

// The length of the UTF-8 character at data[0] when it is whole, in the
// shortest form and no surrogate; 0 otherwise, and for a noncharacter too,
// whatever the reader's decoder makes of it.
int xmlRepairCharacterLength(const unsigned char *data, qint64 left)
{
    const unsigned char b = data[0];
    const int length = b < 0x80                ? 1
                       : b >= 0xC2 && b <= 0xDF ? 2
                       : b >= 0xE0 && b <= 0xEF ? 3
                       : b >= 0xF0 && b <= 0xF4 ? 4
                                                : 0;
    if (length == 0 || length > left)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((data[k] & 0xC0) != 0x80)
            return 0;
    }
    if (length == 3) {
        if ((b == 0xE0 && data[1] < 0xA0) || (b == 0xED && data[1] >= 0xA0))
            return 0;
        // U+FDD0 to U+FDEF, U+FFFE and U+FFFF.
        if (b == 0xEF
            && ((data[1] == 0xB7 && data[2] >= 0x90 && data[2] <= 0xAF) || (data[1] == 0xBF && data[2] >= 0xBE)))
            return 0;
    } else if (length == 4) {
        if ((b == 0xF0 && data[1] < 0x90) || (b == 0xF4 && data[1] >= 0x90))
            return 0;
        if ((data[1] & 0x0F) == 0x0F && data[2] == 0xBF && data[3] >= 0xBE)
            return 0;
    }
    return length;
}

// Whether the file is whole UTF-8 that the reader decodes without a failure
// and has no zero byte. Only in such a file does a parse that goes on from a
// place in it with a written prefix meet what a parse from the start meets
// there: the reader tells of a byte that is not UTF-8 at the start of the
// block it read the byte in, and its blocks begin at other places when it
// begins elsewhere.
bool xmlRepairIsClean(QFile &file)
{
    if (!file.seek(0))
        return false;
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray block = carry + file.read(xmlRepairBufferSize);
        if (block.size() == carry.size())
            return false;
        const auto *data = reinterpret_cast<const unsigned char *>(block.constData());
        const qint64 size = block.size();
        const qint64 whole = file.atEnd() ? size : size - 3;
        qint64 i = 0;
        while (i < whole) {
            // Eight bytes at a time while they are ASCII and none is zero.
            quint64 word = 0;
            if (i + 8 <= whole) {
                std::memcpy(&word, data + i, 8);
                if ((word & 0x8080808080808080ULL) == 0
                    && ((word - 0x0101010101010101ULL) & 0x8080808080808080ULL) == 0) {
                    i += 8;
                    continue;
                }
            }
            if (data[i] != 0 && data[i] < 0x80) {
                ++i;
                continue;
            }
            const int length = data[i] == 0 ? 0 : xmlRepairCharacterLength(data + i, size - i);
            if (length == 0)
                return false;
            i += length;
        }
        carry = block.mid(int(i));
    }
    return carry.isEmpty();
}

// Reads the lead bytes and then the rest of another open device.
class XmlRepairLeadInput : public QIODevice
{
public:
    XmlRepairLeadInput(QIODevice &rest, const QByteArray &lead) : rest(rest), lead(lead) {}

    bool isSequential() const override { return true; }
    bool atEnd() const override { return served >= lead.size() && rest.atEnd(); }
    qint64 bytesAvailable() const override
    {
        return lead.size() - served + rest.bytesAvailable() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 out = qMax<qint64>(0, qMin<qint64>(maxSize, lead.size() - served));
        std::memcpy(data, lead.constData() + served, size_t(out));
        served += out;
        // A parse that goes on from a place often ends soon after it: the
        // reads grow as it goes on.
        const qint64 want = qMin(maxSize, out + block);
        block = qMin<qint64>(2 * block, xmlRepairBufferSize);
        while (out < want && !rest.atEnd()) {
            const qint64 got = rest.read(data + out, want - out);
            if (got <= 0)
                return out > 0 ? out : got;
            out += got;
        }
        return out;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &rest;
    const QByteArray lead;
    qint64 served = 0;
    qint64 block = 1024;
};

QString xmlRepairEscaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\n'), QLatin1String("&#10;"))
        .replace(QLatin1Char('\t'), QLatin1String("&#9;"));
}

// The start tag of the element the reader is at, with the namespaces it
// declares (its other attributes change nothing a later error depends on).
QString xmlRepairStartTag(const QXmlStreamReader &reader)
{
    QString tag = QLatin1Char('<') + reader.qualifiedName().toString();
    for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations()) {
        tag += declaration.prefix().isEmpty() ? QStringLiteral(" xmlns=\"")
                                              : QStringLiteral(" xmlns:") + declaration.prefix().toString()
                                                    + QStringLiteral("=\"");
        tag += xmlRepairEscaped(declaration.namespaceUri().toString()) + QLatin1Char('"');
    }
    return tag + QLatin1Char('>');
}

// One parse of the presented file, from its start or from a place in the
// document element's content, to its end or its first error. The reader
// reads the file as a device, as a parse from the start does, so that it
// never waits for more data in between: its checks of which tokens may come
// where, and its lines in an XML declaration, hold only so. Going on from a
// place, the reader is given the start tags of the open elements in front,
// and its places are moved back into the file's own lines.
class XmlRepairPass
{
public:
    // From the file's start when from is null; cut when the file has been
    // made to end early, at a place after a blank in the document element
    // where the next parse can go on.
    XmlRepairPass(QIODevice &file, const ImportXMLCorrectionList &list, const XmlRepairResume *from, bool cut)
        : items(from ? xmlRepairItemsFrom(list, from->place.byte) : list), input(&file, &items, true), cut(cut)
    {
        if (!from) {
            ready = input.open(QIODevice::ReadOnly | QIODevice::Text);
            reader.setDevice(&input);
            return;
        }
        start = *from;
        resumed = true;
        tag = *from;
        atTag = true;
        // UTF-8 is what the reader takes without a declaration, and the
        // file's own one has been read by then.
        const QString text = from->openTags.join(QString()) + QLatin1Char('\n');
        prefixChars = text.size();
        prefixTags = from->openTags.size();
        lead = std::make_unique<XmlRepairLeadInput>(input, text.toUtf8());
        ready = input.open(QIODevice::ReadOnly | QIODevice::Text | QIODevice::Unbuffered)
                && input.seek(from->place.byte) && lead->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        reader.setDevice(lead.get());
    }

    // False when the file could not be opened or positioned for the parse.
    bool isReady() const { return ready; }
    // About the file offset read up to.
    qint64 position() const { return input.pos(); }

    // Reads on until the parse has ended or ms went by on the clock: true
    // once it ended, with error set (NoError when the file parses).
    bool readFor(const QElapsedTimer &clock, int ms, XmlRepairError &error)
    {
        for (int tokens = 1;; ++tokens) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::Invalid && cut
                && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                error = XmlRepairError();
                reachedCut = true;
                return true;
            }
            if (token == QXmlStreamReader::Invalid) {
                error.kind = reader.error();
                error.text = reader.errorString();
                place(error.offset, error.line, error.column);
                return true;
            }
            if (token == QXmlStreamReader::EndDocument) {
                error = XmlRepairError();
                return true;
            }
            note(token);
            if (tokens % 64 == 0 && clock.elapsed() >= ms)
                return false;
        }
    }

    // Whether the pass ended where the file was made to end.
    bool endedAtCut() const { return reachedCut; }
    // The place the pass started at (the file's start when not resumed).
    const XmlRepairResume &started() const { return start; }
    bool wasResumed() const { return resumed; }
    // The place after the last tag the parse went past while elements were
    // open, and those elements; its byte is known only for the pass's start.
    bool hasTag() const { return atTag; }
    const XmlRepairResume &lastTag() const { return tag; }
    bool tagIsStart() const { return tagAtStart; }
    // False once the parse met what a written prefix cannot carry: a DTD or
    // an encoding other than UTF-8.
    bool prefixCarries() const { return carries; }

private:
    // The repairs from the place the parse starts at: the presented file
    // read from there begins at that byte.
    static ImportXMLCorrectionList xmlRepairItemsFrom(const ImportXMLCorrectionList &list, qint64 byte)
    {
        return list.mid(int(xmlRepairItemAt(list, byte) - list.cbegin()));
    }

    // The reader's place in the file's own lines.
    void place(qint64 &chars, qint64 &line, qint64 &column) const
    {
        chars = reader.characterOffset();
        line = reader.lineNumber();
        column = reader.columnNumber();
        if (!resumed)
            return;
        chars = start.place.chars + chars - prefixChars;
        column = line == 2 ? start.place.column + column : column;
        line = start.place.line + line - 2;
    }

    // Keeps the open elements and the place after the last tag.
    void note(QXmlStreamReader::TokenType token)
    {
        // The prefix's start of the document and its start tags are known
        // already.
        if (resumed && token == QXmlStreamReader::StartDocument)
            return;
        if (token == QXmlStreamReader::StartElement && prefixTags > 0) {
            --prefixTags;
            return;
        }
        if (token == QXmlStreamReader::StartDocument) {
            const QString encoding = reader.documentEncoding().toString();
            if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                carries = false;
            return;
        }
        if (token == QXmlStreamReader::DTD) {
            carries = false;
            return;
        }
        if (token == QXmlStreamReader::StartElement)
            tag.openTags.append(xmlRepairStartTag(reader));
        else if (token == QXmlStreamReader::EndElement && !tag.openTags.isEmpty())
            tag.openTags.removeLast();
        else
            return;
        atTag = !tag.openTags.isEmpty();
        tagAtStart = false;
        place(tag.place.chars, tag.place.line, tag.place.column);
        tag.place.byte = -1;
    }

    const ImportXMLCorrectionList items;
    ImportXMLInput input;
    std::unique_ptr<XmlRepairLeadInput> lead;
    QXmlStreamReader reader;
    XmlRepairResume start;
    XmlRepairResume tag;
    const bool cut;
    bool reachedCut = false;
    bool resumed = false;
    bool atTag = false;
    bool tagAtStart = true;
    bool carries = true;
    bool ready = false;
    int prefixTags = 0;
    qint64 prefixChars = 0;
};

// Whether the file begins as a prefix written in UTF-8 can stand in for it.
bool xmlRepairPlainStart(QFile &file)
{
    if (!file.seek(0))
        return false;
    const QByteArray head = file.read(1);
    return !head.isEmpty() && (head.at(0) == '<' || head.at(0) == ' ' || head.at(0) == '\n' || head.at(0) == '\r'
                               || head.at(0) == '\t');
}

// Second part: every byte that XML does not allow, as long as the list has
// room, a block of the file at a time; count holds how many there are in all.
class XmlRepairBytes
{
public:
    XmlRepairBytes(QFile &file, const QString &path, ImportXMLCorrectionList &found)
        : file(file), path(path), found(found)
    {
    }

    // Scans the next block: true once the scan is over, with message set
    // when it failed.
    bool scanBlock(int remaining)
    {
        if (!started && !start())
            return true;
        const bool more = bufferStart + length < fileSize;
        qint64 scanTo = length;
        if (more) {
            if (length != xmlRepairBufferSize) {
                message = xmlRepairText("Neúplné čtení ze souboru %1.", path);
                return true;
            }
            scanTo = length - xmlRepairContext;
        }
        const char *data = buffer.constData();
        for (qint64 i = scanFrom; i < scanTo; ++i) {
            if (!isInvalidXmlByte(static_cast<unsigned char>(data[i])))
                continue;
            ++count;
            if (count <= remaining) {
                const qint64 from = qMax<qint64>(0, i - xmlRepairContext);
                const QByteArray before(data + from, int(i - from));
                const QByteArray after(data + i + 1, int(qMin<qint64>(xmlRepairContext, length - i - 1)));
                found.append(new ImportXMLCorrectionItem(QByteArrayLiteral("~"), data[i], before, after,
                                                         bufferStart + i));
            }
        }
        if (!more)
            return true;
        // The bytes not yet scanned and those before them, as context.
        const int carry = 2 * xmlRepairContext;
        char *writable = buffer.data();
        std::memmove(writable, writable + length - carry, size_t(carry));
        bufferStart += length - carry;
        const qint64 got = file.read(writable + carry, xmlRepairBufferSize - carry);
        if (got <= 0) {
            message = xmlRepairText("Chyba při čtení ze souboru %1.", path);
            return true;
        }
        length = carry + got;
        scanFrom = xmlRepairContext;
        return false;
    }

    // The file offset scanned up to.
    qint64 position() const { return bufferStart + scanFrom; }

    QString message;
    qint64 count = 0;

private:
    // Reads the first block; false when the scan is over at once.
    bool start()
    {
        started = true;
        fileSize = file.size();
        if (fileSize <= 0)
            return false;
        if (!file.seek(0)) {
            message = xmlRepairText("Chyba při čtení ze souboru %1.", path);
            return false;
        }
        buffer = QByteArray(xmlRepairBufferSize, '\0');
        const qint64 got = file.read(buffer.data(), xmlRepairBufferSize);
        if (got <= 0) {
            message = xmlRepairText("Chyba při čtení ze souboru %1.", path);
            return false;
        }
        length = got;
        return true;
    }

    QFile &file;
    const QString &path;
    ImportXMLCorrectionList &found;
    bool started = false;
    qint64 fileSize = 0;
    QByteArray buffer;
    qint64 bufferStart = 0;   // file offset of buffer[0]
    qint64 length = 0;
    qint64 scanFrom = 0;
};

// The whole check a short while at a time: the first part parses and
// repairs the error found until the file parses or no repair can be made;
// after a repair the parse goes on from the repaired byte when only
// character data lies between it and the last tag before it, else from that
// tag. In a clean file a parse also stops at a cut a block further on, so
// that a long text is parsed a block at a time as well: it goes on from the
// cut as from a repaired byte, or again from the last tag before the cut with
// a cut twice as far. The second part, once the file parses, finds the bytes
// XML does not allow.
class XmlRepairScan
{
public:
    XmlRepairScan(QFile &file, const QString &path, ImportXMLCorrectionList &list, ImportXMLCorrectionList &found)
        : file(file), blocks(file), path(path), list(list), bytes(file, path, found), size(file.size()),
          plainStart(xmlRepairPlainStart(file))
    {
        ready = blocks.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The work in all: the file parsed once and scanned once.
    qint64 total() const { return 2 * qMax<qint64>(1, size); }

    // Works on for about ms milliseconds and tells how far it got; false
    // once the check is over, message then holding what stops the import
    // (empty to go on).
    bool workFor(int ms, qint64 &position)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            if (phase == Phase::Parsing && parseFor(clock, ms))
                phase = message.isEmpty() ? Phase::Bytes : Phase::Over;
            else if (phase == Phase::Bytes && bytes.scanBlock(xmlRepairMaxItems - list.size()))
                phase = Phase::Over;
        } while (phase != Phase::Over && clock.elapsed() < ms);
        if (phase == Phase::Over && message.isEmpty())
            message = bytes.message;
        if (phase == Phase::Parsing)
            position = qMin(pass ? pass->position() : 0, size);
        else
            position = phase == Phase::Bytes ? size + bytes.position() : total();
        return phase != Phase::Over;
    }

    // The bytes XML does not allow, in all.
    qint64 invalidBytes() const { return bytes.count; }

    QString message;

private:
    enum class Phase { Parsing, Bytes, Over };
    enum class Clean { Unknown, Yes, No };

    // The parse until the clock says ms, and a repair where it ended at an
    // error; true once the parsing is over.
    bool parseFor(const QElapsedTimer &clock, int ms)
    {
        if (!pass) {
            if (clean == Clean::Unknown)
                clean = xmlRepairIsClean(file) ? Clean::Yes : Clean::No;
            passCut = cutAfter(resuming ? from.place.byte : 0);
            blocks.endAt(passCut);
            pass = std::make_unique<XmlRepairPass>(blocks, list, resuming ? &from : nullptr, passCut >= 0);
            if (!ready || !pass->isReady()) {
                message = xmlRepairText("Nepodařilo se inicializovat čtení ze souboru %1.", path);
                return true;
            }
        }
        XmlRepairError error;
        if (!pass->readFor(clock, ms, error))
            return false;
        const std::unique_ptr<XmlRepairPass> ended = std::move(pass);
        blocks.endAt(-1);
        carries = carries && ended->prefixCarries();
        if (ended->endedAtCut()) {
            resuming = carries && placeAfterCut(*ended);
            return false;
        }
        if (error.kind == QXmlStreamReader::NoError) {
            message.clear();
            return true;
        }
        const auto stop = [this, &error]() {
            message = xmlPositionTextAt(error.offset, error.line, error.column) + error.text;
            return true;
        };
        if (list.size() >= xmlRepairMaxItems || error.kind != QXmlStreamReader::NotWellFormedError)
            return stop();
        QString readError;
        const XmlRepairStep step = xmlRepairOne(blocks, path, error, list, lines, clean == Clean::Yes, readError);
        if (step == XmlRepairStep::Failed) {
            message = readError;
            return true;
        }
        if (step == XmlRepairStep::GiveUp)
            return stop();
        resuming = plainStart && carries && clean == Clean::Yes && placeResume(*ended);
        return false;
    }

    // The byte a parse from the byte start is to stop at, a block after it
    // and after the last repair, just after a blank; -1 for none.
    qint64 cutAfter(qint64 start)
    {
        if (!plainStart || !carries || clean != Clean::Yes)
            return -1;
        const qint64 nominal = qMax(start, lines.lastPosition + 1) + cutStep;
        if (nominal >= size || !blocks.seek(nominal))
            return -1;
        char ahead[256];
        for (qint64 at = nominal; at < nominal + xmlRepairLineChunk;) {
            const qint64 got = blocks.read(ahead, sizeof ahead);
            if (got <= 0)
                return -1;
            if (const char *blank = static_cast<const char *>(std::memchr(ahead, ' ', size_t(got)))) {
                const qint64 cut = at + (blank - ahead) + 1;
                return cut < size ? cut : -1;
            }
            at += got;
        }
        return -1;
    }

    // The place after the last tag of the ended pass that has elements open,
    // its byte found; false when there is none.
    bool lastTagOf(const XmlRepairPass &ended, XmlRepairResume &base)
    {
        if (!ended.hasTag())
            return false;
        base = ended.lastTag();
        if (ended.tagIsStart())
            return true;
        // The byte of the tag's end, counted from where the pass began.
        XmlRepairWalk walk(blocks, list, ended.started().place);
        if (!walk.toChars(base.place.chars) || walk.place().line != base.place.line
            || walk.place().column != base.place.column)
            return false;
        base.place = walk.place();
        return true;
    }

    // Sets from to where the next parse can go on after the repair the
    // ended pass led to: false when only the file's start will do.
    bool placeResume(const XmlRepairPass &ended)
    {
        XmlRepairResume base;
        if (!lastTagOf(ended, base))
            return false;
        if (base.place.byte > lines.lastPosition) {
            // The tag ended after the repaired byte.
            if (!ended.wasResumed())
                return false;
            from = ended.started();
            return true;
        }
        XmlRepairWalk walk(blocks, list, base.place);
        bool plain = false;
        if (!walk.toByte(lines.lastPosition, plain))
            return false;
        from = base;
        if (plain)
            from.place = walk.place();
        return true;
    }

    // Sets from to where the next parse goes on after the ended pass stopped
    // at its cut: false when from the file's start. The cut is far enough
    // on once only character data lies between the last tag and it.
    bool placeAfterCut(const XmlRepairPass &ended)
    {
        XmlRepairResume base;
        if (lastTagOf(ended, base)) {
            XmlRepairWalk walk(blocks, list, base.place);
            bool plain = false;
            if (walk.toByte(passCut, plain) && plain) {
                from = base;
                from.place = walk.place();
                cutStep = xmlRepairBufferSize;
                return true;
            }
            if (base.place.byte > ended.started().place.byte) {
                from = base;
                return true;
            }
        }
        cutStep *= 2;
        from = ended.started();
        return ended.wasResumed();
    }

    QFile &file;
    XmlRepairFileBlocks blocks;
    bool ready = false;
    const QString &path;
    ImportXMLCorrectionList &list;
    XmlRepairBytes bytes;
    qint64 size;
    const bool plainStart;
    Phase phase = Phase::Parsing;
    std::unique_ptr<XmlRepairPass> pass;
    XmlRepairLines lines;
    Clean clean = Clean::Unknown;
    // No parse so far met what a written prefix cannot carry.
    bool carries = true;
    XmlRepairResume from;
    bool resuming = false;
    // How far on from the start of a parse its cut is, and the byte the
    // parse under way stops at (-1: its end).
    qint64 cutStep = xmlRepairBufferSize;
    qint64 passCut = -1;
};

void xmlRepairMerge(ImportXMLCorrectionList &list, const ImportXMLCorrectionList &found)
{
    int at = 0;
    for (ImportXMLCorrectionItem *item : found) {
        while (at < list.size() && list.at(at)->position() < item->position())
            ++at;
        list.insert(at, item);
        ++at;
    }
}

} // namespace

QString xmlPositionText(const QXmlStreamReader &reader)
{
    return xmlPositionTextAt(reader.characterOffset(), reader.lineNumber(), reader.columnNumber());
}

int findUnescapedLessThan(const QString &text)
{
    if (text.isEmpty() || xmlRepairIsNameStart(text.at(text.size() - 1)))
        return -1;
    if (text.size() < 2)
        return -1;
    if (text.at(text.size() - 2) == QLatin1Char('<'))
        return text.size() - 2;
    for (int i = text.size() - 3; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return -1;
        if (c == QLatin1Char('<'))
            return xmlRepairIsNameStart(text.at(i + 1)) ? -1 : i;
    }
    return -1;
}

int findUnescapedAmpersand(const QString &text)
{
    if (text.isEmpty() || xmlRepairIsNameStart(text.at(text.size() - 1)))
        return -1;
    if (text.size() < 2)
        return -1;
    if (text.at(text.size() - 2) == QLatin1Char('&'))
        return text.size() - 2;
    if (text.at(text.size() - 1) == QLatin1Char(';'))
        return -1;
    if (xmlRepairIsStop(text.at(text.size() - 2)))
        return -1;
    for (int i = text.size() - 3; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&'))
            return i;
        if (xmlRepairIsStop(c))
            return -1;
    }
    return -1;
}

QString prepareXmlCorrections(QFile &file, const QString &path, ImportXMLCorrectionList &list,
                              bool &replaceInvalid)
{
    replaceInvalid = false;
    ImportXMLCorrectionList found;
    qint64 count = 0;
    QString message;
    {
        XmlRepairWaitCursor wait;
        XmlRepairScan scan(file, path, list, found);
        const QString label = QCoreApplication::translate("prepareXmlCorrections", "Kontroluje se soubor %1")
                                  .arg(QFileInfo(path).fileName());
        const bool whole = ImportXMLProgress::run(label, scan.total(), [&scan](int ms, qint64 &position) {
            return scan.workFor(ms, position);
        });
        if (!whole) {
            qDeleteAll(found);
            qDeleteAll(list);
            list.clear();
            return QStringLiteral("-");
        }
        message = scan.message;
        count = scan.invalidBytes();
    }
    if (!message.isEmpty()) {
        qDeleteAll(found);
        qDeleteAll(list);
        list.clear();
        return message;
    }
    if (count > found.size()) {
        qDeleteAll(found);
        found.clear();
        const QString text = QCoreApplication::translate("prepareXmlCorrections", "Soubor ") + path
                             + QCoreApplication::translate(
                                   "prepareXmlCorrections",
                                   " obsaje %1 znaků, které nemohou být v XML v žádném kontextu.\n"
                                   "Nahradit tyto znaky znakem '~'?")
                                   .arg(count);
        const int answer = prompts::question(prompts::dialogParent(),
                                             QCoreApplication::translate("prepareXmlCorrections",
                                                                         "Nepřípustné znaky"),
                                             text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            replaceInvalid = true;
        } else if (answer != QMessageBox::No) {
            qDeleteAll(list);
            list.clear();
            return QStringLiteral("-");
        }
        return QString();
    }
    xmlRepairMerge(list, found);
    return QString();
}

} // namespace vq
