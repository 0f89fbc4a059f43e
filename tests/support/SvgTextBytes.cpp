/*
 * Writes a text definition in three parts: a table of glyphs, the placements that refer to them by
 * number, and an SVG with one box per glyph. A second helper selects the text of an item by its
 * runs.
 */
#include "SvgTextBytes.h"

#include "items/SvgTextItem.h"

#include <QHash>

namespace vqtest {

QByteArray svgTextOfLines(const QStringList &lines, int glyphWidth, int lineHeight, int left)
{
    // A character gets its number when first met and keeps it. With the defaults "ab a" makes a 0
    // and b 1, placed as "0 0 0", "10 0 1", a blank line, "30 0 0" and a blank line.
    QHash<QChar, int> glyphOf;
    QList<QChar> glyphChars;
    QByteArray placements;
    int widest = 0;
    for (int l = 0; l < lines.size(); ++l) {
        const QString &line = lines.at(l);
        int x = left;
        bool any = false;
        for (const QChar c : line) {
            if (c == QLatin1Char(' ')) {
                // The blank line ends a word, so several spaces in a row widen the gap but write
                // just one.
                if (any)
                    placements += "\n";
                any = false;
                x += glyphWidth;
                continue;
            }
            if (!glyphOf.contains(c)) {
                glyphOf.insert(c, glyphChars.size());
                glyphChars << c;
            }
            placements += QByteArray::number(x) + " " + QByteArray::number(l * lineHeight) + " "
                + QByteArray::number(glyphOf.value(c)) + "\n";
            any = true;
            x += glyphWidth;
        }
        if (any)
            placements += "\n";
        widest = qMax(widest, x);
    }
    QByteArray bytes("SVG TEXT\n");
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(widest) + "\" height=\""
        + QByteArray::number(lines.size() * lineHeight) + "\">";
    // The table's order gives the glyph its number, and the box's id repeats it: a is "0 0 10 10
    // 0061" and box i0.
    for (int g = 0; g < glyphChars.size(); ++g) {
        bytes += "0 0 " + QByteArray::number(glyphWidth) + " " + QByteArray::number(lineHeight / 2) + " "
            + QByteArray::number(glyphChars.at(g).unicode(), 16).rightJustified(4, '0') + "\n";
        svg += "<rect id=\"i" + QByteArray::number(g) + "\" x=\"0\" y=\"0\" width=\"" + QByteArray::number(glyphWidth)
            + "\" height=\"" + QByteArray::number(lineHeight / 2) + "\" fill=\"black\"/>";
    }
    return bytes + "\n" + placements + svg + "</svg>";
}

void selectAllSvgText(vq::SvgTextItem *item)
{
    vq::SvgTextDefinition &definition = item->definition();
    // The runs must be built before they are read.
    definition.buildRuns();
    // Without runs the selection stays as it was, since first() and last() need an entry.
    if (definition.runs().isEmpty())
        return;
    item->selection.firstRun = 0;
    item->selection.firstPlacement = definition.runs().first().first;
    item->selection.lastRun = definition.runs().size() - 1;
    item->selection.lastPlacement = definition.runs().last().last;
}

} // namespace vqtest
