#ifndef VQ_SVGPATHELEMENT_H
#define VQ_SVGPATHELEMENT_H

#include <QByteArray>

namespace vq {

// One glyph symbol of a glyph page as the converter keeps it: a single path
// element is split into its style and the rest, any other content is kept
// whole. start and end are the symbol's offsets in the page's SVG text.
struct SvgPathElement
{
    QByteArray id;
    QByteArray unicode;
    bool isPath = false;
    QByteArray style;
    QByteArray rest;
    int start = 0;
    int end = 0;
    bool used = false;
};

// The record of a symbol from its id, unicode text and content.
SvgPathElement *parseSvgPathElement(const QByteArray &id, const QByteArray &unicode, const QByteArray &element,
                                    int start, int end);
// The symbol's content as one element again.
QByteArray svgPathElementText(const SvgPathElement &element);
// The element that draws the glyph in a definition, under the id; a path
// carries its style only when withStyle is set.
QByteArray svgGlyphElementText(const SvgPathElement &element, const QByteArray &id, bool withStyle);

} // namespace vq

#endif
