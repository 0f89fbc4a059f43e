#ifndef VQ_GLYPHPAGEREADER_H
#define VQ_GLYPHPAGEREADER_H

#include "items/SvgPathElement.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vq {

struct GlyphBox;

// One picture of a glyph page's picture layer.
struct HtmlPageImage
{
    QString src;
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double zIndex = 0.0;
};

// One use element of a glyph page: the symbol it draws at x, y, with the
// ranges of the element and its two values in the page's SVG text.
struct GlyphUse
{
    QByteArray href;
    double x = 0.0;
    double y = 0.0;
    int start = 0;
    int end = 0;
    int xStart = -1;
    int xEnd = -1;
    int yStart = -1;
    int yEnd = -1;
    bool spaceAfter = false;
    GlyphBox *glyph = nullptr;
    bool kept = true;
};

// One group of glyph uses under one style.
struct GlyphGroup
{
    QByteArray style;
    int start = 0;
    int end = 0;
    QList<GlyphUse *> uses;
};

// What the SVG element of a glyph page holds. Ranges are [start, end) in the
// SVG text; -1 when the attribute is absent.
struct GlyphSvg
{
    double vbX = 0.0;
    double vbY = 0.0;
    int widthStart = -1;
    int widthEnd = -1;
    int heightStart = -1;
    int heightEnd = -1;
    int viewBoxStart = -1;
    int viewBoxEnd = -1;
    // Owned by the caller of the reader.
    QList<SvgPathElement *> symbols;
    QList<GlyphGroup> groups;
};

// The layout of a glyph page. Page offsets count in the page bytes.
struct GlyphPageLayout
{
    // The relatively positioned wrapper: its "<div ", the end of its start
    // tag, and the page's last "</div>" with its end; start -1 without one.
    int wrapperStart = -1;
    int wrapperTagEnd = -1;
    int wrapperCloseStart = -1;
    int wrapperCloseEnd = -1;
    // The div of the pictures, (-1, -1) when none held a picture.
    int layerStart = -1;
    int layerEnd = -1;
    double svgLeft = 0.0;
    double svgTop = 0.0;
    int svgStart = -1;
    GlyphSvg svg;
};

// The first offset at or after the given one that is no blank and lies in no
// closed comment; the page length when there is none.
int skipHtmlBlanks(const QByteArray &page, int offset);
// The position style of the div whose attributes begin at offset.
bool readDivPosition(const QByteArray &page, int offset, int &tagEnd, bool &absolute, double &left,
                     double &top);
// Reads the SVG text of a glyph page: 0 or a code from 101 to 128.
int parseGlyphSvg(const QByteArray &svg, GlyphSvg &out);
// Reads a glyph page: 0, a code of the page's form (1 to 91) or one of the
// SVG. Without a picture list a page with pictures is refused.
int parseGlyphPage(const QByteArray &page, GlyphPageLayout &layout, QList<HtmlPageImage> *pictures);

} // namespace vq

#endif
