#include "interchange/ImportXMLRepair.h"

#include "interchange/ImportXMLInput.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QXmlStreamReader>

#include <cstring>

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

// One repair of the parse error the reader stopped at; adds an item or tells
// why none could be made (message holds the read error on Failed).
XmlRepairStep xmlRepairOne(QFile &file, const QString &path, const QXmlStreamReader &reader,
                           ImportXMLCorrectionList &list, qint64 &lastPosition, qint64 &lineStart,
                           qint64 &lineIndex, QString &message)
{
    const qint64 column = reader.columnNumber();
    const qint64 index = column == 0 ? reader.lineNumber() - 2 : reader.lineNumber() - 1;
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
        const QString error = reader.errorString();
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

// First part: parse, and repair the error found, until the file parses or no
// repair can be made. Returns the message, empty when the file parses.
QString xmlRepairByParsing(QFile &file, const QString &path, ImportXMLCorrectionList &list)
{
    qint64 lastPosition = -1;
    qint64 lineStart = 0;
    qint64 lineIndex = 0;
    QString message;
    for (;;) {
        ImportXMLInput input(&file, &list, true);
        if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
            return xmlRepairText("Nepodařilo se inicializovat čtení ze souboru %1.", path);
        QXmlStreamReader reader(&input);
        while (!reader.atEnd())
            reader.readNext();
        if (!reader.hasError())
            return QString();
        message = xmlPositionText(reader) + reader.errorString();
        if (list.size() >= xmlRepairMaxItems || reader.error() != QXmlStreamReader::NotWellFormedError)
            return message;
        QString readError;
        const XmlRepairStep step =
            xmlRepairOne(file, path, reader, list, lastPosition, lineStart, lineIndex, readError);
        if (step == XmlRepairStep::Failed)
            return readError;
        if (step == XmlRepairStep::GiveUp)
            return message;
    }
}

// Second part: every byte that XML does not allow, as long as the list has
// room; count holds how many there are in all.
QString xmlRepairScanBytes(QFile &file, const QString &path, int remaining, ImportXMLCorrectionList &found,
                           qint64 &count)
{
    count = 0;
    const qint64 fileSize = file.size();
    if (fileSize <= 0)
        return QString();
    if (!file.seek(0))
        return xmlRepairText("Chyba při čtení ze souboru %1.", path);
    QByteArray buffer(xmlRepairBufferSize, '\0');
    char *data = buffer.data();
    qint64 got = file.read(data, xmlRepairBufferSize);
    if (got <= 0)
        return xmlRepairText("Chyba při čtení ze souboru %1.", path);
    qint64 bufferStart = 0;   // file offset of data[0]
    qint64 length = got;
    qint64 scanFrom = 0;
    for (;;) {
        const bool more = bufferStart + length < fileSize;
        qint64 scanTo = length;
        if (more) {
            if (length != xmlRepairBufferSize)
                return xmlRepairText("Neúplné čtení ze souboru %1.", path);
            scanTo = length - xmlRepairContext;
        }
        for (qint64 i = scanFrom; i < scanTo; ++i) {
            if (!isInvalidXmlByte(static_cast<unsigned char>(data[i])))
                continue;
            ++count;
            if (--remaining >= 0) {
                const qint64 from = qMax<qint64>(0, i - xmlRepairContext);
                const QByteArray before(data + from, int(i - from));
                const QByteArray after(data + i + 1, int(qMin<qint64>(xmlRepairContext, length - i - 1)));
                found.append(new ImportXMLCorrectionItem(QByteArrayLiteral("~"), data[i], before, after,
                                                         bufferStart + i));
            }
        }
        if (!more)
            return QString();
        const int carry = 2 * xmlRepairContext;
        std::memmove(data, data + length - carry, size_t(carry));
        bufferStart += length - carry;
        got = file.read(data + carry, xmlRepairBufferSize - carry);
        if (got <= 0)
            return xmlRepairText("Chyba při čtení ze souboru %1.", path);
        length = carry + got;
        scanFrom = xmlRepairContext;
    }
}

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
    return QCoreApplication::translate("xmlPositionText", "Nesprávné XML na %1. znaku - řádek %2, sloupec %3: ")
        .arg(reader.characterOffset())
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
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
        message = xmlRepairByParsing(file, path, list);
        if (message.isEmpty())
            message = xmlRepairScanBytes(file, path, xmlRepairMaxItems - list.size(), found, count);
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
