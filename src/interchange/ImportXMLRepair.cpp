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
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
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

// Reads the bytes of the file at [from, from + count), fewer at its ends.
bool xmlRepairReadAt(QFile &file, qint64 from, qint64 count, QByteArray &out)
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
};

// One repair of the parse error the reader stopped at; adds an item or tells
// why none could be made (message holds the read error on Failed). In a file
// that is whole UTF-8 without zero bytes (clean), the search on a line starts
// at its last repaired byte: nothing before it can be repaired any more.
XmlRepairStep xmlRepairOne(QFile &file, const QString &path, const XmlRepairError &reader,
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
        int from = 0;
        while (toPass > 0) {
            const int lf = chunk.indexOf('\n', from);
            if (lf < 0)
                break;
            --toPass;
            from = lf + 1;
            if (toPass == 0)
                start = at + from;
        }
        at += chunk.size();
    }
    if (index != lines.lineIndex)
        lines.lastInLine = -1;
    lines.lineStart = start;
    lines.lineIndex = index;

    qint64 rawColumn = column;
    if (column != 0) {
        for (const ImportXMLCorrectionItem *item : list) {
            if (item->position() >= start)
                rawColumn -= item->replacement.size() - 1;
        }
        if (rawColumn < 1)
            return XmlRepairStep::GiveUp;
    }
    qint64 from = start;
    qint64 fromIndex = 0;
    if (clean && lines.lastInLine >= 0 && lines.lastPosition >= start) {
        from = lines.lastPosition;
        fromIndex = lines.lastInLine;
    }
    // The line as far as the search needs it: to the error's column (a
    // character takes four bytes at most), or whole when the error is at the
    // start of the next line.
    qint64 readLimit = xmlRepairMaxLine - (from - start);
    if (column != 0) {
        if (rawColumn <= fromIndex)
            return XmlRepairStep::GiveUp;
        readLimit = qMin(readLimit, 4 * (rawColumn - fromIndex) + 8);
    }
    if (readLimit < 1 || !file.seek(from))
        return XmlRepairStep::GiveUp;
    QByteArray lineBytes = file.readLine(readLimit);
    const int zero = lineBytes.indexOf('\0');
    if (zero >= 0)
        lineBytes.truncate(zero);
    const QString line = QString::fromUtf8(lineBytes);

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
    const qint64 offset = from + line.left(candidate).toUtf8().size();
    if (offset <= lines.lastPosition)
        return XmlRepairStep::GiveUp;
    QByteArray before;
    QByteArray self;
    QByteArray after;
    const qint64 beforeFrom = qMax<qint64>(0, offset - xmlRepairContext);
    if (!xmlRepairReadAt(file, beforeFrom, offset - beforeFrom, before)
        || !xmlRepairReadAt(file, offset, 1, self) || !xmlRepairReadAt(file, offset + 1, xmlRepairContext, after))
        return XmlRepairStep::GiveUp;
    if (self.size() != 1 || self.at(0) != character)
        return XmlRepairStep::GiveUp;
    list.append(new ImportXMLCorrectionItem(replacement, character, before, after, offset));
    lines.lastPosition = offset;
    lines.lastInLine = fromIndex + candidate;
    return XmlRepairStep::Repaired;
}

// A place in the file as a parse from its start sees it: the byte, the
// offset in the presented file (the repairs applied) and the reader's
// character offset, line and column there.
struct XmlRepairPlace {
    qint64 byte = 0;
    qint64 presented = 0;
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
    XmlRepairWalk(QFile &file, const ImportXMLCorrectionList &list, const XmlRepairPlace &from)
        : file(file), list(list), at(from)
    {
        item = int(std::lower_bound(list.cbegin(), list.cend(), from.byte,
                                    [](const ImportXMLCorrectionItem *i, qint64 byte) { return i->position() < byte; })
                   - list.cbegin());
    }

    const XmlRepairPlace &place() const { return at; }

    // On to the character offset chars; false when the file ends before it
    // or chars falls inside a repair.
    bool toChars(qint64 chars)
    {
        while (at.chars < chars) {
            if (!fetch())
                return false;
            step();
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
        plain = true;
        while (at.byte < byte) {
            if (!fetch())
                return false;
            if (!repairHere() && byteHere() == '<')
                plain = false;
            step();
        }
        return true;
    }

private:
    bool fetch()
    {
        if (at.byte >= bufferStart && at.byte < bufferStart + buffer.size())
            return true;
        if (!file.seek(at.byte))
            return false;
        bufferStart = at.byte;
        buffer = file.read(xmlRepairBufferSize);
        return !buffer.isEmpty();
    }

    bool repairHere() const { return item < list.size() && list.at(item)->position() == at.byte; }
    unsigned char byteHere() const { return static_cast<unsigned char>(buffer.at(int(at.byte - bufferStart))); }

    // Past one byte of the file (with its repair, if it has one).
    void step()
    {
        if (repairHere()) {
            const int size = list.at(item)->replacement.size();
            ++item;
            ++at.byte;
            at.presented += size;
            at.chars += size;
            at.column += size;
            return;
        }
        const unsigned char b = byteHere();
        ++at.byte;
        ++at.presented;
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

    QFile &file;
    const ImportXMLCorrectionList &list;
    XmlRepairPlace at;
    int item = 0;
    QByteArray buffer;
    qint64 bufferStart = 0;
};

// Whether the file is whole UTF-8 as the reader decodes it and has no zero
// byte. Only in such a file does a parse that goes on from a place in it with
// a written prefix meet what a parse from the start meets there: the reader
// tells of a byte that is not UTF-8 at the start of the block it read the
// byte in, and its blocks begin at other places when it begins elsewhere.
bool xmlRepairIsClean(QFile &file)
{
    if (!file.seek(0))
        return false;
    const std::unique_ptr<QTextDecoder> decoder(QTextCodec::codecForMib(106)->makeDecoder());
    QString decoded;
    QByteArray tail;
    while (!file.atEnd()) {
        const QByteArray block = file.read(xmlRepairBufferSize);
        if (block.isEmpty() || block.contains('\0'))
            return false;
        decoder->toUnicode(&decoded, block.constData(), block.size());
        if (decoder->hasFailure())
            return false;
        tail = block.size() >= 4 ? block.right(4) : QByteArray(tail + block).right(4);
    }
    // A character that the end of the file cuts off.
    int lead = tail.size() - 1;
    while (lead >= 0 && (static_cast<unsigned char>(tail.at(lead)) & 0xC0) == 0x80)
        --lead;
    if (lead < 0)
        return tail.isEmpty();
    const unsigned char b = static_cast<unsigned char>(tail.at(lead));
    const int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    return tail.size() - lead == length;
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
        while (out < maxSize && !rest.atEnd()) {
            const qint64 got = rest.read(data + out, maxSize - out);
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
// place, the reader is given a declaration and the start tags of the open
// elements in front, and its places are moved back into the file's own lines.
class XmlRepairPass
{
public:
    // From the file's start when from is null.
    XmlRepairPass(QFile &file, const ImportXMLCorrectionList &list, const XmlRepairResume *from)
        : input(&file, &list, true)
    {
        ready = input.open(QIODevice::ReadOnly | QIODevice::Text);
        if (!from) {
            reader.setDevice(&input);
            return;
        }
        start = *from;
        resumed = true;
        tag = *from;
        atTag = true;
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                             + from->openTags.join(QString()) + QLatin1Char('\n');
        prefixChars = text.size();
        prefixTags = from->openTags.size();
        lead = std::make_unique<XmlRepairLeadInput>(input, text.toUtf8());
        ready = ready && input.seek(from->place.presented) && lead->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        reader.setDevice(lead.get());
    }

    // False when the file could not be opened or positioned for the parse.
    bool isReady() const { return ready; }
    // The presented offset read up to.
    qint64 position() const { return input.pos(); }

    // Reads on until the parse has ended or ms went by on the clock: true
    // once it ended, with error set (NoError when the file parses).
    bool readFor(const QElapsedTimer &clock, int ms, XmlRepairError &error)
    {
        for (int tokens = 1;; ++tokens) {
            const QXmlStreamReader::TokenType token = reader.readNext();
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
        // The prefix's own declaration and start tags are known already.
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
        tag.place.presented = -1;
    }

    ImportXMLInput input;
    std::unique_ptr<XmlRepairLeadInput> lead;
    QXmlStreamReader reader;
    XmlRepairResume start;
    XmlRepairResume tag;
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
// tag. The second part, once the file parses, finds the bytes XML does not
// allow.
class XmlRepairScan
{
public:
    XmlRepairScan(QFile &file, const QString &path, ImportXMLCorrectionList &list, ImportXMLCorrectionList &found)
        : file(file), path(path), list(list), bytes(file, path, found), size(file.size()),
          plainStart(xmlRepairPlainStart(file))
    {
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
            pass = std::make_unique<XmlRepairPass>(file, list, resuming ? &from : nullptr);
            if (!pass->isReady()) {
                message = xmlRepairText("Nepodařilo se inicializovat čtení ze souboru %1.", path);
                return true;
            }
        }
        XmlRepairError error;
        if (!pass->readFor(clock, ms, error))
            return false;
        const std::unique_ptr<XmlRepairPass> ended = std::move(pass);
        if (error.kind == QXmlStreamReader::NoError) {
            message.clear();
            return true;
        }
        message = xmlPositionTextAt(error.offset, error.line, error.column) + error.text;
        if (list.size() >= xmlRepairMaxItems || error.kind != QXmlStreamReader::NotWellFormedError)
            return true;
        carries = carries && ended->prefixCarries();
        if (clean == Clean::Unknown)
            clean = xmlRepairIsClean(file) ? Clean::Yes : Clean::No;
        QString readError;
        const XmlRepairStep step = xmlRepairOne(file, path, error, list, lines, clean == Clean::Yes, readError);
        if (step == XmlRepairStep::Failed) {
            message = readError;
            return true;
        }
        if (step == XmlRepairStep::GiveUp)
            return true;
        message.clear();
        resuming = plainStart && carries && clean == Clean::Yes && placeResume(*ended);
        return false;
    }

    // Sets from to where the next parse can go on after the repair the
    // ended pass led to: false when only the file's start will do.
    bool placeResume(const XmlRepairPass &ended)
    {
        if (!ended.hasTag())
            return false;
        XmlRepairResume base = ended.lastTag();
        if (!ended.tagIsStart()) {
            // The byte of the tag's end, counted from where the pass began.
            XmlRepairWalk walk(file, list, ended.started().place);
            if (!walk.toChars(base.place.chars) || walk.place().line != base.place.line
                || walk.place().column != base.place.column)
                return false;
            base.place = walk.place();
        }
        if (base.place.byte > lines.lastPosition) {
            // The tag ended after the repaired byte.
            if (!ended.wasResumed())
                return false;
            from = ended.started();
            return true;
        }
        XmlRepairWalk walk(file, list, base.place);
        bool plain = false;
        if (!walk.toByte(lines.lastPosition, plain))
            return false;
        from = base;
        if (plain)
            from.place = walk.place();
        return true;
    }

    QFile &file;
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
