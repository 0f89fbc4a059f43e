#ifndef VQ_SVGTEXTDEFINITION_H
#define VQ_SVGTEXTDEFINITION_H

#include <QByteArray>
#include <QVector>

namespace vq {

// One distinct glyph of a text definition: its box relative to the placement
// point and the UTF-16 code unit it shows (0 for none).
struct SvgTextGlyph
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    quint16 code = 0;
};

// One glyph placed on the page, in content order; wordEnd puts a space
// after it in the text.
struct SvgTextPlacement
{
    double x = 0.0;
    double y = 0.0;
    quint32 glyph = 0;
    bool wordEnd = false;
};

// A page of text drawn as vector glyphs (the file "SVGTEXT" beside a web
// page): the glyph table, the placements and, after them, an SVG document in
// which the element "i" + N draws glyph N.
class SvgTextDefinition
{
public:
    // Reads a definition; the offset at which its SVG part begins, or -1 when
    // the bytes are no definition (the tables are then empty).
    int parse(const QByteArray &bytes);
    void clear();

    const QVector<SvgTextGlyph> &glyphs() const { return glyphTable; }
    const QVector<SvgTextPlacement> &placements() const { return placementTable; }

private:
    QVector<SvgTextGlyph> glyphTable;
    QVector<SvgTextPlacement> placementTable;
};

} // namespace vq

#endif
