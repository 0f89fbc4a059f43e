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

// One repair of the parse error the reader stopped at; adds an item or tells
// why none could be made (message holds the read error on Failed).
XmlRepairStep xmlRepairOne(QFile &file, const QString &path, const XmlRepairError &reader,
                           ImportXMLCorrectionList &list, qint64 &lastPosition, qint64 &lineStart,
                           qint64 &lineIndex, QString &message)
{
    const qint64 column = reader.column;
    const qint64 index = column == 0 ? reader.line - 2 : reader.line - 1;
    if (index < lineIndex || index < 0)
        return XmlRepairStep::GiveUp;
    qint64 start = lineStart;
    qint64 toPass = index - lineIndex;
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
    lineStart = start;
    lineIndex = index;

    qint64 rawColumn = column;
    if (column != 0) {
        for (const ImportXMLCorrectionItem *item : list) {
            if (item->position() >= start)
                rawColumn -= item->replacement.size() - 1;
        }
        if (rawColumn < 1)
            return XmlRepairStep::GiveUp;
    }
    if (!file.seek(start))
        return XmlRepairStep::GiveUp;
    QByteArray lineBytes = file.readLine(xmlRepairMaxLine);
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
        const QString front = line.left(int(qMin<qint64>(rawColumn, line.size())));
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
    const qint64 offset = start + line.left(candidate).toUtf8().size();
    if (offset <= lastPosition)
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
    lastPosition = offset;
    return XmlRepairStep::Repaired;
}

// Where a parse can go on after a repair: the end of the last tag the reader
// went past, with the elements open there. A later parse starts at that place
// with those start tags written in front, so that the file before it is not
// read again; the reader's places are moved back into the file's own lines.
// Anything a written prefix cannot carry (a DTD, an encoding other than
// UTF-8, a byte order mark, bytes that are not UTF-8) sends every later
// parse back to the file's start.
struct XmlRepairResume {
    bool usable = true;
    bool atTag = false;
    // The reader's place at the end of that tag.
    qint64 chars = 0;
    qint64 line = 1;
    qint64 column = 0;
    QStringList openTags;
};

// Walks the file forward as the reader sees it (repairs applied, carriage
// returns dropped, bytes XML does not allow as "~", UTF-8 decoded into
// UTF-16 units) to find the byte at which a character offset lies.
class XmlRepairCounter
{
public:
    XmlRepairCounter(QFile &file, const ImportXMLCorrectionList &list) : file(file), list(list) {}

    // The file offset and the presented offset of the character offset
    // chars; false when the bytes before it cannot be counted so.
    bool advanceTo(qint64 chars, qint64 &byte, qint64 &presented)
    {
        while (counted < chars) {
            if (at >= bufferStart + buffer.size() && !fill())
                return false;
            const int i = int(at - bufferStart);
            const unsigned char b = static_cast<unsigned char>(buffer.at(i));
            while (item < list.size() && list.at(item)->position() < at)
                ++item;
            if (item < list.size() && list.at(item)->position() == at) {
                const int size = list.at(item)->replacement.size();
                counted += size;
                extra += size - 1;
                ++at;
                continue;
            }
            if (b == 0)
                return false;
            if (b < 0x80) {
                counted += b == '\r' ? 0 : 1;
                ++at;
                continue;
            }
            int length = 0;
            qint64 units = 1;
            if (!utf8Sequence(i, length, units))
                return false;
            counted += units;
            at += length;
        }
        byte = at;
        presented = at + extra;
        return counted == chars;
    }

private:
    bool fill()
    {
        const qint64 keep = bufferStart + buffer.size() - at;
        if (!file.seek(at))
            return false;
        bufferStart = at;
        buffer = file.read(xmlRepairBufferSize);
        Q_UNUSED(keep);
        return !buffer.isEmpty();
    }

    // A whole, shortest-form sequence at i (the buffer is refilled when it
    // ends inside one); its length in bytes and in UTF-16 units.
    bool utf8Sequence(int i, int &length, qint64 &units)
    {
        const unsigned char b = static_cast<unsigned char>(buffer.at(i));
        if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4;
        else
            return false;
        units = length == 4 ? 2 : 1;
        if (i + length > buffer.size()) {
            if (!fill())
                return false;
            i = 0;
            if (length > buffer.size())
                return false;
        }
        const auto at = [&](int k) { return static_cast<unsigned char>(buffer.at(i + k)); };
        for (int k = 1; k < length; ++k) {
            if ((at(k) & 0xC0) != 0x80)
                return false;
        }
        if ((b == 0xE0 && at(1) < 0xA0) || (b == 0xED && at(1) >= 0xA0) || (b == 0xF0 && at(1) < 0x90)
            || (b == 0xF4 && at(1) >= 0x90))
            return false;
        return true;
    }

    QFile &file;
    const ImportXMLCorrectionList &list;
    QByteArray buffer;
    qint64 bufferStart = 0;
    qint64 at = 0;
    qint64 counted = 0;
    qint64 extra = 0;
    int item = 0;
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

// One parse of the presented file from the place `from` (the start when
// null) to its end or its first error, a block of the file at a time; keeps
// resume up to date.
class XmlRepairPass
{
public:
    XmlRepairPass(QFile &file, const ImportXMLCorrectionList &list, qint64 presented, const XmlRepairResume *from,
                  XmlRepairResume &resume)
        : input(&file, &list, true), resuming(from != nullptr), resume(resume)
    {
        QByteArray prefix;
        if (from) {
            const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                                 + from->openTags.join(QString()) + QLatin1Char('\n');
            prefixChars = text.size();
            prefix = text.toUtf8();
            baseChars = from->chars;
            baseLine = from->line;
            baseColumn = from->column;
            prefixTags = from->openTags.size();
            resume.openTags = from->openTags;
        } else {
            resume.openTags.clear();
        }
        resume.atTag = false;
        ready = input.open(QIODevice::ReadOnly | QIODevice::Text) && input.seek(presented);
        reader.addData(prefix);
    }

    // False when the file could not be opened or positioned for the parse.
    bool isReady() const { return ready; }
    // The presented offset read up to.
    qint64 position() const { return input.pos(); }

    // Reads on until the parse needs the next block of the file, which it
    // is then given, or has ended: true once it ended, with error set
    // (NoError when the file parses).
    bool readBlock(XmlRepairError &error)
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && more) {
                    const QByteArray chunk = input.read(xmlRepairBufferSize);
                    if (chunk.isEmpty())
                        more = false;
                    reader.addData(chunk);
                    return false;
                }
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
        }
    }

private:
    // The reader's place in the file's own lines.
    void place(qint64 &chars, qint64 &line, qint64 &column) const
    {
        chars = reader.characterOffset();
        line = reader.lineNumber();
        column = reader.columnNumber();
        if (!resuming)
            return;
        chars = baseChars + chars - prefixChars;
        column = line == 2 ? baseColumn + column : column;
        line = baseLine + line - 2;
    }

    // Keeps the open elements and the place after the last tag.
    void note(QXmlStreamReader::TokenType token)
    {
        // The prefix's own declaration and start tags are known already.
        if (resuming && token == QXmlStreamReader::StartDocument)
            return;
        if (token == QXmlStreamReader::StartElement && prefixTags > 0) {
            --prefixTags;
            return;
        }
        if (token == QXmlStreamReader::StartDocument) {
            const QString encoding = reader.documentEncoding().toString();
            if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                resume.usable = false;
        } else if (token == QXmlStreamReader::DTD) {
            resume.usable = false;
        } else if (token == QXmlStreamReader::StartElement) {
            resume.openTags.append(xmlRepairStartTag(reader));
        } else if (token == QXmlStreamReader::EndElement && !resume.openTags.isEmpty()) {
            resume.openTags.removeLast();
        } else {
            return;
        }
        resume.atTag = !resume.openTags.isEmpty();
        if (resume.atTag)
            place(resume.chars, resume.line, resume.column);
    }

    ImportXMLInput input;
    QXmlStreamReader reader;
    bool resuming;
    XmlRepairResume &resume;
    bool ready = false;
    bool more = true;
    int prefixTags = 0;
    // The place in the file of the reader's line 2, column 0 when resuming.
    qint64 baseChars = 0;
    qint64 baseLine = 1;
    qint64 baseColumn = 0;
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
// after a repair the parse goes on from the last tag before it. The second
// part, once the file parses, finds the bytes XML does not allow.
class XmlRepairScan
{
public:
    XmlRepairScan(QFile &file, const QString &path, ImportXMLCorrectionList &list, ImportXMLCorrectionList &found)
        : file(file), path(path), list(list), counter(file, list), bytes(file, path, found), size(file.size())
    {
        resume.usable = xmlRepairPlainStart(file);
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
            if (phase == Phase::Parsing && parseBlock())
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

    // One block of the parse, and a repair where it ended at an error; true
    // once the parsing is over.
    bool parseBlock()
    {
        if (!pass) {
            pass = std::make_unique<XmlRepairPass>(file, list, resuming ? fromPresented : 0,
                                                   resuming ? &from : nullptr, resume);
            if (!pass->isReady()) {
                message = xmlRepairText("Nepodařilo se inicializovat čtení ze souboru %1.", path);
                return true;
            }
        }
        XmlRepairError error;
        if (!pass->readBlock(error))
            return false;
        pass.reset();
        if (error.kind == QXmlStreamReader::NoError) {
            message.clear();
            return true;
        }
        message = xmlPositionTextAt(error.offset, error.line, error.column) + error.text;
        if (list.size() >= xmlRepairMaxItems || error.kind != QXmlStreamReader::NotWellFormedError)
            return true;
        const XmlRepairResume before = resume;
        QString readError;
        const XmlRepairStep step = xmlRepairOne(file, path, error, list, lastPosition, lineStart, lineIndex, readError);
        if (step == XmlRepairStep::Failed) {
            message = readError;
            return true;
        }
        if (step == XmlRepairStep::GiveUp)
            return true;
        message.clear();
        resuming = false;
        if (before.usable && before.atTag) {
            qint64 byte = 0;
            if (counter.advanceTo(before.chars, byte, fromPresented) && byte <= lastPosition) {
                from = before;
                resuming = true;
            } else {
                resume.usable = false;
            }
        }
        return false;
    }

    QFile &file;
    const QString &path;
    ImportXMLCorrectionList &list;
    XmlRepairCounter counter;
    XmlRepairBytes bytes;
    qint64 size;
    Phase phase = Phase::Parsing;
    std::unique_ptr<XmlRepairPass> pass;
    qint64 lastPosition = -1;
    qint64 lineStart = 0;
    qint64 lineIndex = 0;
    XmlRepairResume resume;
    XmlRepairResume from;
    bool resuming = false;
    qint64 fromPresented = 0;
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
