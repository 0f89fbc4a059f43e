#ifndef VQTEST_SVGTEXTBYTES_H
#define VQTEST_SVGTEXTBYTES_H

#include <QByteArray>
#include <QStringList>

namespace vq {
class SvgTextItem;
}

namespace vqtest {

// An SVG text definition that writes the lines one under the other: each
// character a glyph of glyphWidth x lineHeight / 2 drawn as a black box,
// placed glyphWidth apart from x = left, lines lineHeight apart from y = 0;
// a space ends a word and takes no placement.
QByteArray svgTextOfLines(const QStringList &lines, int glyphWidth = 10, int lineHeight = 20, int left = 0);

// Selects the whole text of the item (all its runs).
void selectAllSvgText(vq::SvgTextItem *item);

} // namespace vqtest

#endif
