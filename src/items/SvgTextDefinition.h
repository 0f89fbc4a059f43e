#ifndef VQ_SVGTEXTDEFINITION_H
#define VQ_SVGTEXTDEFINITION_H

#include <QByteArray>
#include <QRectF>
#include <QString>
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

// A straight sequence of consecutive placements: a line, a piece of a line or
// a vertical column of glyphs, with its box in definition units.
struct SvgTextRun
{
    // Direction bits: 1 left to right, 2 right to left, 4 downwards, 8
    // upwards; 16 or 32 name the document's main direction (left to right or
    // right to left) on vertical runs.
    enum Flag : quint8 {
        LeftToRight = 1,
        RightToLeft = 2,
        Downwards = 4,
        Upwards = 8,
        DocumentLeftToRight = 16,
        DocumentRightToLeft = 32
    };

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    quint8 flags = 0;
    int first = 0;
    int last = 0;

    bool isHorizontal() const { return (flags & 3) != 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    // Reading order of two runs: side by side they follow the order within a
    // row, otherwise the order of rows. Not transitive on every input.
    bool comesBefore(const SvgTextRun &other) const;
    bool comesBeforeInRow(const SvgTextRun &other) const;
    bool comesBeforeByRows(const SvgTextRun &other) const;
    bool comesBeforeByX(const SvgTextRun &other) const;
    // The gap between the two boxes (negative when they overlap).
    double distanceTo(const SvgTextRun &other) const;
};

// A span of text: from firstPlacement to the end of run firstRun, the runs
// between, and run lastRun up to lastPlacement. firstRun -1 is no range.
struct SvgTextRange
{
    int firstRun = -1;
    int lastRun = -1;
    int firstPlacement = -1;
    int lastPlacement = -1;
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
    // The runs in reading order; empty until they are built.
    const QVector<SvgTextRun> &runs() const { return runList; }

    // --- runs and their text (SvgTextDefinitionRuns.cpp)
    // Groups the placements into runs and puts them into reading order. Does
    // nothing without placements or when the runs exist already.
    void buildRuns();
    // Builds the runs when there are none; true when the range lies within
    // the runs.
    bool isValidRange(const SvgTextRange &range);
    // The rectangle of placements a to b (a <= b) of the run.
    QRectF rangeRect(const SvgTextRun &run, int a, int b) const;
    // The text of placements a to b, both included: words separated by one
    // space, glyphs without a character counting as word ends.
    QString placementsText(int a, int b) const;
    // The text from the placement of the run to the end in reading order,
    // the runs separated like words; cut at the first word break after
    // maxLength characters and ended with " ...".
    QString runsText(int run, int placement, int maxLength);

    // Cut runs whose placements lie in several rows (columns) into one run
    // per row (column); runs from..to, the runs they insert included. to -1
    // means up to the end of the list.
    void splitRunsIntoRows(int from = 0, int to = -1);
    void splitRunsIntoColumns(int from = 0, int to = -1);
    // How a run's placements move down (positive) or up (negative) from one
    // to the next; 0 for one placement, NaN when they do not keep one way.
    double runSlope(const SvgTextRun &run) const;
    // Sorts the run indices by SvgTextRun::comesBefore. Ranges are kept on a
    // stack of their own, so a large definition cannot exhaust the call stack.
    void sortRuns(QVector<int> &order) const;

private:
    double startX(int i) const;
    double endX(int i) const;
    double startY(int i) const;
    double endY(int i) const;
    double start(int i, bool vertical) const { return vertical ? startX(i) : startY(i); }
    double end(int i, bool vertical) const { return vertical ? endX(i) : endY(i); }
    quint8 documentDirection() const;
    void cutIntoRuns(quint8 direction);
    void settleSinglePlacementRuns(quint8 direction);
    void splitRunsIntoBands(int from, int to, bool columns);
    bool cutRunAtBands(int index, bool columns);
    void cutAtGaps(bool vertical);
    bool cutRunAtGap(int index, bool vertical);
    void joinVerticalRuns(quint8 documentFlag);
    void computeBoxes();
    void putIntoReadingOrder();

    QVector<SvgTextGlyph> glyphTable;
    QVector<SvgTextPlacement> placementTable;
    QVector<SvgTextRun> runList;
    QVector<double> bandScratch;
};

} // namespace vq

#endif
