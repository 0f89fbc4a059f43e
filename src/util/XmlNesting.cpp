#include "util/XmlNesting.h"

#include "util/TitleLimits.h"

#include <QIODevice>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <initializer_list>

namespace vq {

namespace {

// The stream reader keeps its open elements in a list of its own, so this
// pass takes no stack however deep the document goes.
bool xmlNestingScan(QXmlStreamReader &reader)
{
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > maxXmlNesting)
                return false;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;
}

bool htmlNestingIsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool htmlNestingIsOneOf(QStringView name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool htmlNestingIsVoid(QStringView name)
{
    return htmlNestingIsOneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "command", "embed",
                                     "frame", "hr", "img", "input", "isindex", "keygen", "link", "meta", "param",
                                     "source", "track", "wbr"});
}

// Elements whose content the browser takes as text up to their end tag.
bool htmlNestingIsRawText(QStringView name)
{
    return htmlNestingIsOneOf(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                                     "noframes", "noscript", "plaintext"});
}

// Elements that a start tag of their own kind closes.
bool htmlNestingClosesItsKind(QStringView name)
{
    return htmlNestingIsOneOf(name, {"p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "rt", "rp",
                                     "thead", "tbody", "tfoot", "colgroup"});
}

// The position of the ">" that ends the tag whose name ends at from, quoted
// attribute values passed over; -1 when the text ends first.
int htmlNestingTagEnd(const QString &html, int from)
{
    QChar quote;
    for (int i = from; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return -1;
}

} // namespace

bool htmlNestingWithinLimit(const QString &html)
{
    // The open elements, as views of their names in the text; never more
    // than the limit plus one.
    QVarLengthArray<QStringView, 64> open;
    int at = 0;
    while ((at = html.indexOf(QLatin1Char('<'), at)) >= 0) {
        if (html.midRef(at, 4) == QLatin1String("<!--")) {
            const int end = html.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0)
                return true;
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html.at(at + 1) == QLatin1Char('/');
        const int nameStart = at + (closing ? 2 : 1);
        int nameEnd = nameStart;
        while (nameEnd < html.size() && htmlNestingIsNameChar(html.at(nameEnd)))
            ++nameEnd;
        if (nameEnd == nameStart) {
            // "<!DOCTYPE", "<?xml" and a "<" of the text open nothing.
            ++at;
            continue;
        }
        const int end = htmlNestingTagEnd(html, nameEnd);
        if (end < 0)
            return true;
        const QStringView name = QStringView(html).mid(nameStart, nameEnd - nameStart);
        at = end + 1;
        if (closing) {
            for (int k = open.size() - 1; k >= 0; --k) {
                if (open.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    open.resize(k);
                    break;
                }
            }
            continue;
        }
        if (htmlNestingIsVoid(name) || html.at(end - 1) == QLatin1Char('/'))
            continue;
        if (htmlNestingIsRawText(name)) {
            // One level for the element itself; its end tag closes nothing
            // else that is open.
            if (open.size() + 1 > maxXmlNesting)
                return false;
            const int close = html.indexOf(QLatin1String("</") + name.toString(), at, Qt::CaseInsensitive);
            const int closeEnd = close < 0 ? -1 : htmlNestingTagEnd(html, close + 2 + name.size());
            if (closeEnd < 0)
                return true;
            at = closeEnd + 1;
            continue;
        }
        if (htmlNestingClosesItsKind(name) && !open.isEmpty()
            && open.last().compare(name, Qt::CaseInsensitive) == 0)
            open.removeLast();
        open.append(name);
        if (open.size() > maxXmlNesting)
            return false;
    }
    return true;
}

bool readTitleXmlFile(const QString &path, QByteArray *bytes)
{
    if (readTitleFile(path, bytes) && xmlNestingWithinLimit(*bytes))
        return true;
    bytes->clear();
    return false;
}

bool xmlNestingWithinLimit(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    return xmlNestingScan(reader);
}

bool xmlNestingWithinLimit(QIODevice &device)
{
    if (!device.isOpen() || device.isSequential())
        return false;
    const qint64 start = device.pos();
    bool within = false;
    {
        QXmlStreamReader reader(&device);
        within = xmlNestingScan(reader);
    }
    return device.seek(start) && within;
}

} // namespace vq
