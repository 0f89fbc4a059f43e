/*
 * Splits a glyph symbol's markup into style and remaining attributes, and builds elements from
 * that record again. Content that does not have the exact expected path form travels whole in
 * rest, and isPath tells both writers which case they have.
 */
#include "items/SvgPathElement.h"

#include <QByteArray>
#include <QStringBuilder>

namespace vq {

// Returns a new record that the caller owns; it is never null.
SvgPathElement *parseSvgPathElement(const QByteArray &id, const QByteArray &unicode, const QByteArray &element,
                                    int start, int end)
{
    auto *record = new SvgPathElement;
    record->id = id;
    record->unicode = unicode;
    record->start = start;
    record->end = end;
    static const QByteArray head("<path style=\"");
    static const QByteArray tail("></path>");
    const int inner = element.size() - head.size() - tail.size();
    if (element.startsWith(head) && element.endsWith(tail) && inner >= 0
        && !element.mid(head.size(), inner).contains('>')) {
        // For <path style="fill:red" d="M0 0"></path> the style becomes fill:red and the rest
        // d="M0 0".
        const int quote = element.indexOf("\" ", head.size());
        if (quote >= 0 && quote + 2 <= element.size() - tail.size()) {
            record->isPath = true;
            record->style = element.mid(head.size(), quote - head.size());
            record->rest = element.mid(quote + 2, element.size() - tail.size() - quote - 2);
            return record;
        }
    }
    record->isPath = false;
    record->rest = element;
    return record;
}

QByteArray svgPathElementText(const SvgPathElement &element)
{
    if (!element.isPath)
        return element.rest;
    return QByteArray("<path style=\"") + element.style + "\" " + element.rest + "/>";
}

QByteArray svgGlyphElementText(const SvgPathElement &element, const QByteArray &id, bool withStyle)
{
    if (!element.isPath)
        return QByteArray("<g id=\"") + id + "\">" + element.rest + "</g>";
    QByteArray text = QByteArray("<path id=\"") + id;
    // The id's closing quote is still due here; either this piece or the return line supplies it.
    if (withStyle)
        text += QByteArray("\" style=\"") + element.style;
    return text + "\" " + element.rest + "/>";
}

} // namespace vq
