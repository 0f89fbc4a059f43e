// Glyph pages turned into SVG text definitions: every distinct glyph is
// measured once per group style, all of a page's glyphs in one load of a
// hidden page that loads nothing.
#include "items/SVGItem.h"

#include "items/GlyphBox.h"
#include "items/GlyphPageReader.h"
#include "net/IsolatedWebPage.h"
#include "titledb/TitleFileWriter.h"
#include "util/FileCompare.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QWebFrame>
#include <QWebPage>

#include <climits>
#include <cmath>

namespace vq {

namespace {

// Free functions have no tr() of their own; the context must stay equal to the class name so that
// these texts are found among the class's translations.
QString convertTr(const char *text)
{
    return QCoreApplication::translate("vq::SVGItem", text);
}

// One glyph to measure: its group style, its element and the box found.
struct GlyphProbe
{
    QByteArray style;
    QByteArray element;
    GlyphBox box;
    // Stays false until a valid box was read; measureGlyphs treats such a probe as an error.
    bool measured = false;
};

// The page that measures glyphs: it allows no request, no plug-in and no
// storage; only our own measuring script runs in it.
class GlyphMeasure
{
public:
    // All probes in one load of the page, each in a group of its own; one
    // load per probe when an element does not stay inside its group (an
    // unclosed tag would carry the next glyphs into its box).
    void measureAll(QList<GlyphProbe> &probes)
    {
        // The one-by-one path runs when the joint page came out with the wrong structure. A probe
        // whose box alone was refused is not measured again.
        if (probes.isEmpty() || measureTogether(probes))
            return;
        for (GlyphProbe &probe : probes)
            probe.measured = measure(probe.style, probe.element, probe.box);
    }

private:
    // Size and view box are both 1000, so one drawing unit is one pixel.
    static QByteArray pageHtml(const QByteArray &groups)
    {
        return QByteArray("<html><head><meta http-equiv=\"Content-Type\" "
                          "content=\"text/html; charset=windows-1252\"></head><body>"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xlink=\"http://www.w3.org/1999/xlink\" width=\"1000px\" "
                          "height=\"1000px\" viewBox=\"0 0 1000 1000\" version=\"1.2\">")
               + groups + "</svg></body></html>";
    }

    // Accepts exactly four numbers: "1.5 2 10 12" passes, while "0 -3 5 7" is refused because the
    // glyph reaches above the origin. Text that is no number reads as 0, so a garbled width or
    // height fails the last test.
    static bool readBox(const QString &text, GlyphBox &box)
    {
        const QStringList parts = text.split(QLatin1Char(' '));
        if (parts.size() != 4)
            return false;
        box.x = parts.at(0).toDouble();
        box.y = parts.at(1).toDouble();
        box.width = parts.at(2).toDouble();
        box.height = parts.at(3).toDouble();
        return box.x >= 0 && box.y >= 0 && box.width > 0 && box.height > 0;
    }

    // One page serves the conversions that follow each other without a
    // return to the event loop (the pages of one import); it goes when the
    // loop runs again.
    static QWebPage *sharedPage()
    {
        // The pointer clears itself when the page is deleted, and the next call then makes a new
        // one. Callers must ask again each time and not keep the result across a return to the
        // event loop.
        static QPointer<QWebPage> shared;
        if (!shared) {
            shared = new QWebPage;
            isolateWebPage(shared);
            // Whatever a symbol brings never runs: only the measuring script.
            switchOffPageScripts(shared);
            // Deletion is only scheduled here; the page stays usable until control is back in the
            // event loop.
            shared->deleteLater();
        }
        return shared;
    }

    QVariant load(const QByteArray &html, const QString &script)
    {
        QWebPage *page = sharedPage();
        // Replaces whatever the previous load left. The markup itself is loaded at once, so the
        // script on the next line already finds its elements.
        page->mainFrame()->setHtml(QString::fromLatin1(html), QUrl());
        return runOwnScript(page, script);
    }

    bool measure(const QByteArray &style, const QByteArray &element, GlyphBox &box)
    {
        // The script's last assignment is its value, four numbers parted by spaces in the form
        // readBox expects.
        const QString result = load(pageHtml("<g id=\"a\" style=\"" + style + "\">" + element + "</g>"),
                                    QStringLiteral("var r=document.getElementById(\"a\").getBBox(); "
                                                   "r=r.x+\" \"+r.y+\" \"+r.width+\" \"+r.height;"))
                                   .toString();
        return readBox(result, box);
    }

    // False when the page did not come out as one group per probe, in order,
    // as the only elements of the drawing.
    bool measureTogether(QList<GlyphProbe> &probes)
    {
        // Groups get the ids a0, a1 and so on, and the script demands them in that order as the
        // drawing's only child elements. If the first of two probes leaves a group open, the
        // second nests inside it, one box is found instead of two, and the script answers with an
        // empty text.
        QByteArray groups;
        for (int i = 0; i < probes.size(); ++i)
            groups += "<g id=\"a" + QByteArray::number(i) + "\" style=\"" + probes.at(i).style + "\">"
                      + probes.at(i).element + "</g>";
        const QString result =
            load(pageHtml(groups),
                 QStringLiteral("(function(){var s=document.getElementsByTagName(\"svg\")[0];if(!s)return \"\";"
                                "var out=[];for(var c=s.firstChild;c;c=c.nextSibling){if(c.nodeType!=1)continue;"
                                "if(c.getAttribute(\"id\")!=\"a\"+out.length)return \"\";var r=c.getBBox();"
                                "out.push(r.x+\" \"+r.y+\" \"+r.width+\" \"+r.height);}"
                                "return out.length==%1?out.join(\"\\n\"):\"\";})()")
                     .arg(probes.size()))
                .toString();
        // Splitting an empty text still gives one part, which would match a single probe; hence
        // the separate test for emptiness.
        const QStringList boxes = result.split(QLatin1Char('\n'));
        if (result.isEmpty() || boxes.size() != probes.size())
            return false;
        // A refused box marks just its own probe as not measured; the load as a whole still counts
        // as done.
        for (int i = 0; i < probes.size(); ++i)
            probes[i].measured = readBox(boxes.at(i), probes[i].box);
        return true;
    }
};

QByteArray number(double value)
{
    // Six significant digits: 1234.5678 becomes 1234.57. From a million up the format turns to an
    // exponent, as in 1.23457e+06.
    return QByteArray::number(value, 'g', 6);
}

// "0041" passes and "41" is too short; there is no upper limit on the length.
bool isHexText(const QByteArray &text)
{
    if (text.size() < 4)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

void commentOut(const QByteArray &page, int start, int end, QMap<int, PageEdit> &edits)
{
    // Edits are keyed by their start in the unchanged page, so a second edit at the same start
    // would replace the first.
    edits.insert(start, PageEdit{"<!--" + page.mid(start, end - start) + "-->", end});
}

// What the conversion steps share. Layout and boxes belong to the caller, and the symbol table
// points into the layout. A style's position in styles is the styleIndex of its boxes, so that
// list must not be reordered once glyphs are measured. The pair dx, dy moves a glyph's coordinates
// to those written in the definition.
struct ConvertState
{
    GlyphPageLayout &layout;
    QList<GlyphBox *> &boxes;
    QHash<QByteArray, SvgPathElement *> symbols;
    QList<QByteArray> styles;
    double dx = 0.0;
    double dy = 0.0;
    int clipLeft = 0;
    int clipTop = 0;
    int clipWidth = 0;
    int clipHeight = 0;
    bool clipped = false;
};

// The first symbol of an id enters the table. A repeat is accepted when its text is the same apart
// from outer blanks, otherwise the result is 1005. An accepted repeat stays out of the table, so
// keepUsedBoxes does not mark it as used.
int buildSymbolTable(const QByteArray &page, ConvertState &state, QString &error)
{
    // Symbol positions count from the start of the svg part, not of the page.
    const int base = state.layout.svgStart;
    for (SvgPathElement *symbol : qAsConst(state.layout.svg.symbols)) {
        SvgPathElement *known = state.symbols.value(symbol->id);
        if (!known) {
            state.symbols.insert(symbol->id, symbol);
            continue;
        }
        const QByteArray a = page.mid(base + known->start, known->end - known->start).trimmed();
        const QByteArray b = page.mid(base + symbol->start, symbol->end - symbol->start).trimmed();
        if (a != b) {
            error = convertTr("Různé symboly mají stejné id %1").arg(QString::fromUtf8(symbol->id));
            return 1005;
        }
    }
    return 0;
}

// Every distinct glyph of each style is measured once, all of them in one
// load of the measuring page; the boxes follow in the order of first use.
int measureGlyphs(ConvertState &state, QString &error)
{
    QList<GlyphProbe> probes;
    QList<QByteArray> hrefs;
    QList<int> styleIndexes;
    QList<QHash<QByteArray, int>> probeOf;
    // The table of known glyphs is new for each style, so one symbol used under two styles is
    // measured twice, while groups with the same style share the result.
    for (int s = 0; s < state.styles.size(); ++s) {
        const QByteArray &style = state.styles.at(s);
        QHash<QByteArray, int> known;
        for (GlyphGroup &group : state.layout.svg.groups) {
            if (group.style != style)
                continue;
            for (GlyphUse *use : qAsConst(group.uses)) {
                if (known.contains(use->href))
                    continue;
                SvgPathElement *symbol = state.symbols.value(use->href);
                // A use that names no symbol is dropped. Its id is not entered as known, so its
                // further uses come here too and are dropped as well.
                if (!symbol) {
                    use->kept = false;
                    continue;
                }
                // The size before the append is the index the new probe is about to get.
                known.insert(use->href, probes.size());
                GlyphProbe probe;
                probe.style = style;
                probe.element = svgPathElementText(*symbol);
                probes.append(probe);
                hrefs.append(use->href);
                styleIndexes.append(s);
            }
        }
        // Kept parallel to styles: entry s holds the probe numbers of style s.
        probeOf.append(known);
    }
    GlyphMeasure measure;
    measure.measureAll(probes);
    QList<GlyphBox *> made;
    for (int i = 0; i < probes.size(); ++i) {
        // One glyph without a box ends the conversion, with its id as the error. Boxes made so far
        // are already in the caller's list and are freed there.
        if (!probes.at(i).measured) {
            error = QString::fromUtf8(hrefs.at(i));
            return -1;
        }
        auto *box = new GlyphBox(probes.at(i).box);
        box->styleIndex = styleIndexes.at(i);
        box->id = hrefs.at(i);
        state.boxes.append(box);
        // Keeps the boxes in probe order for linking the uses below, independent of what
        // state.boxes already holds.
        made.append(box);
    }
    for (int s = 0; s < state.styles.size(); ++s)
        for (GlyphGroup &group : state.layout.svg.groups) {
            if (group.style != state.styles.at(s))
                continue;
            for (GlyphUse *use : qAsConst(group.uses)) {
                // Dropped uses without a symbol have no probe, get -1 here and are left unlinked.
                const int probe = probeOf.at(s).value(use->href, -1);
                if (probe >= 0)
                    use->glyph = made.at(probe);
            }
        }
    return 0;
}

// Among uses of one group with the same glyph at exactly the same place, the first stays: of three
// equal ones, the third and then the second are dropped. Uses in different groups are not
// compared.
void dropDuplicates(ConvertState &state)
{
    for (GlyphGroup &group : state.layout.svg.groups)
        for (int i = group.uses.size() - 1; i >= 1; --i) {
            GlyphUse *later = group.uses.at(i);
            if (!later->kept)
                continue;
            for (int j = 0; j < i; ++j) {
                const GlyphUse *earlier = group.uses.at(j);
                if (earlier->href == later->href && earlier->x == later->x && earlier->y == later->y) {
                    later->kept = false;
                    break;
                }
            }
        }
}

// Needs the measured boxes and must run before keepUsedBoxes, which goes by the kept flags. With
// the clip's left edge at 100, a use at 130 whose box starts at 2 lies at 32 in the clip.
void applyClip(ConvertState &state, const QPolygonF *region)
{
    // The shift stays in the state, so writeDefinition later gives its positions in the clip's
    // coordinates too.
    state.dx -= state.clipLeft;
    state.dy -= state.clipTop;
    for (GlyphGroup &group : state.layout.svg.groups)
        for (GlyphUse *use : qAsConst(group.uses)) {
            if (!use->kept || !use->glyph)
                continue;
            const GlyphBox &b = *use->glyph;
            const double gx = state.dx + use->x + b.x;
            const double gy = state.dy + use->y + b.y;
            // Without a region, a glyph that overlaps or just touches the clip is kept.
            if (!region) {
                if (gx > state.clipWidth || gy > state.clipHeight || gx + b.width < 0 || gy + b.height < 0)
                    use->kept = false;
                continue;
            }
            // With a region the glyph's centre decides. In a clip 200 wide, a glyph at 195 with
            // width 20 has its centre at 205 and is dropped, though it would stay without a
            // region.
            const double cx = gx + b.width / 2;
            const double cy = gy + b.height / 2;
            if (cx < 0 || cy < 0 || cx > state.clipWidth || cy > state.clipHeight
                || !region->containsPoint(QPointF(cx, cy), Qt::OddEvenFill))
                use->kept = false;
        }
}

// Frees the boxes no kept glyph uses and numbers the rest; false when none remains.
bool keepUsedBoxes(ConvertState &state)
{
    for (GlyphGroup &group : state.layout.svg.groups)
        for (GlyphUse *use : qAsConst(group.uses))
            if (use->kept && use->glyph)
                use->glyph->used = true;
    // Runs backwards so that removing a box does not shift those still to be visited.
    for (int i = state.boxes.size() - 1; i >= 0; --i) {
        GlyphBox *box = state.boxes.at(i);
        if (!box->used) {
            // Dropped uses may still point to this box, so from here on a use's glyph may be read
            // only when the use is kept.
            delete box;
            state.boxes.removeAt(i);
        } else if (SvgPathElement *symbol = state.symbols.value(box->id)) {
            symbol->used = true;
        }
    }
    // Numbered after the removals, so the indexes have no gaps; placements and element ids in the
    // definition refer to them.
    for (int i = 0; i < state.boxes.size(); ++i)
        state.boxes.at(i)->index = i;
    return !state.boxes.isEmpty();
}

QByteArray shiftedValue(double value, int by)
{
    // Two decimals are always written: 130.5 moved by 100 gives 30.50.
    return QByteArray::number(value - by, 'f', 2);
}

// Collects all edits against the unchanged page and applies them at the end. Wrapper and layer
// positions count from the page's start, those of the svg part need base added.
void rewriteGlyphPage(QByteArray &page, const ConvertState &state, bool dropWrapper)
{
    const GlyphPageLayout &layout = state.layout;
    const int base = layout.svgStart;
    QMap<int, PageEdit> edits;
    if (layout.wrapperStart >= 0 && dropWrapper) {
        // Opening and closing tags are commented out separately, so what stands between them stays
        // in effect.
        commentOut(page, layout.wrapperStart, layout.wrapperTagEnd, edits);
        commentOut(page, layout.wrapperCloseStart, layout.wrapperCloseEnd, edits);
    }
    if (layout.layerStart >= 0)
        commentOut(page, layout.layerStart, layout.layerEnd, edits);
    // The drawing's size and view box shrink to the clip; a negative start means there is nothing
    // to replace.
    if (state.clipped) {
        const QByteArray w = QByteArray::number(state.clipWidth);
        const QByteArray h = QByteArray::number(state.clipHeight);
        if (layout.svg.widthStart >= 0)
            edits.insert(base + layout.svg.widthStart, PageEdit{w + "px", base + layout.svg.widthEnd});
        if (layout.svg.heightStart >= 0)
            edits.insert(base + layout.svg.heightStart, PageEdit{h + "px", base + layout.svg.heightEnd});
        if (layout.svg.viewBoxStart >= 0)
            edits.insert(base + layout.svg.viewBoxStart, PageEdit{"0 0 " + w + ' ' + h, base + layout.svg.viewBoxEnd});
    }
    for (const SvgPathElement *symbol : layout.svg.symbols)
        if (!symbol->used)
            edits.insert(base + symbol->start, PageEdit{QByteArray(), base + symbol->end});

    static const QByteArray marker("<!--space-->\n");
    bool pending = false;
    // Starts as true, so no marker is put before the first kept glyph.
    bool atSpace = true;
    for (const GlyphGroup &group : layout.svg.groups) {
        bool anyKept = false;
        for (const GlyphUse *use : group.uses)
            anyKept = anyKept || use->kept;
        // A group without a kept glyph goes as a whole, its tags included; a space that followed
        // one of its glyphs is remembered in pending.
        if (!anyKept) {
            edits.insert(base + group.start, PageEdit{QByteArray(), base + group.end});
            for (const GlyphUse *use : group.uses)
                pending = pending || use->spaceAfter;
            continue;
        }
        for (const GlyphUse *use : group.uses) {
            if (use->kept) {
                if (pending && !atSpace)
                    edits.insert(base + use->start, PageEdit{marker, base + use->start});
                atSpace = use->spaceAfter;
                // Positions are rewritten only for an axis the clip really moves, and only where
                // the use has that attribute.
                if (state.clipLeft != 0 && use->xStart >= 0)
                    edits.insert(base + use->xStart, PageEdit{shiftedValue(use->x, state.clipLeft), base + use->xEnd});
                if (state.clipTop != 0 && use->yStart >= 0)
                    edits.insert(base + use->yStart, PageEdit{shiftedValue(use->y, state.clipTop), base + use->yEnd});
            } else {
                // The space after a dropped glyph must not vanish with it. If A is kept, B is
                // dropped with a space after it and C is kept, B is replaced by the marker, and A
                // and C remain apart.
                const bool mark = (pending || use->spaceAfter) && !atSpace;
                edits.insert(base + use->start, PageEdit{mark ? marker : QByteArray(), base + use->end});
                if (mark)
                    atSpace = true;
            }
        }
        pending = false;
    }
    // Applied from the last to the first, so positions still to be handled are not moved. Edits
    // must not overlap: an inner one would shift the end that the outer one relies on.
    for (auto it = edits.constEnd(); it != edits.constBegin();) {
        --it;
        page = page.left(it.key()) + it.value().replacement + page.mid(it.value().end);
    }
}

// Writes a heading, a line of box values per glyph, an empty line, a line with x, y and box index
// per placement, and finally the drawing with the glyph elements. A box at 1, 0 sized 10 by 12
// with the code 0041 gives "1 0 10 12 0041".
int writeDefinition(QByteArray &definition, const ConvertState &state, QString &error)
{
    definition = "SVG TEXT\n";
    double right = 0.0;
    double bottom = 0.0;
    for (const GlyphBox *box : state.boxes) {
        definition += number(box->x) + ' ' + number(box->y) + ' ' + number(box->width) + ' ' + number(box->height);
        const SvgPathElement *symbol = state.symbols.value(box->id);
        if (symbol && !symbol->unicode.isEmpty()) {
            // The code shares a line with numbers parted by blanks, so anything but hexadecimal
            // digits is refused with 1007.
            if (!isHexText(symbol->unicode)) {
                error = convertTr("Neplatný zápis unicode %1").arg(QString::fromUtf8(symbol->unicode));
                return 1007;
            }
            definition += ' ' + symbol->unicode;
        }
        definition += '\n';
        right = qMax(right, box->x + box->width);
        bottom = qMax(bottom, box->y + box->height);
    }
    definition += '\n';
    bool pending = false;
    bool written = false;
    for (const GlyphGroup &group : state.layout.svg.groups)
        for (const GlyphUse *use : group.uses) {
            if (use->kept && use->glyph) {
                // An empty line stands for a space. Several spaces in a row give one such line,
                // and one after the last glyph gives none.
                if (pending)
                    definition += '\n';
                definition += number(state.dx + use->x) + ' ' + number(state.dy + use->y) + ' '
                              + QByteArray::number(use->glyph->index) + '\n';
                pending = false;
                written = true;
            }
            // Spaces after dropped glyphs count as well, but not before the first placement is
            // written.
            if (use->spaceAfter && written)
                pending = true;
        }
    // The drawing has to hold the largest box, not the placements: a right edge of 10.2 gives a
    // width of 12, one of exactly 10 gives 11.
    const QByteArray w = number(std::ceil(right) + 1);
    const QByteArray h = number(std::ceil(bottom) + 1);
    definition += "<svg xmlns=\"http://www.w3.org/2000/svg\" xlink=\"http://www.w3.org/1999/xlink\" width=\"" + w
                  + "px\" height=\"" + h + "px\" viewBox=\"0 0 " + w + ' ' + h + "\" version=\"1.2\">\n";
    for (int s = 0; s < state.styles.size(); ++s) {
        QList<const GlyphBox *> own;
        for (const GlyphBox *box : state.boxes)
            if (box->styleIndex == s)
                own.append(box);
        // A style whose glyphs were all dropped gets no group.
        if (own.isEmpty())
            continue;
        // Two or more path glyphs of equal path style have that style written once, in an inner
        // group around them.
        bool shared = own.size() >= 2;
        QByteArray pathStyle;
        for (const GlyphBox *box : own) {
            const SvgPathElement *symbol = state.symbols.value(box->id);
            // The first glyph is exempt from the comparison because pathStyle is not filled until
            // it has been seen.
            if (!symbol || !symbol->isPath || (box != own.first() && symbol->style != pathStyle)) {
                shared = false;
                break;
            }
            pathStyle = symbol->style;
        }
        definition += "<g style=\"" + state.styles.at(s) + "\">";
        if (shared)
            definition += "<g style=\"" + pathStyle + "\">";
        definition += '\n';
        // Each box was made from a symbol found in the table under the same id, so this lookup
        // cannot come back null.
        for (const GlyphBox *box : own)
            definition += svgGlyphElementText(*state.symbols.value(box->id), "i" + QByteArray::number(box->index),
                                              !shared)
                          + '\n';
        if (shared)
            definition += "</g>";
        definition += "</g>\n";
    }
    definition += "</svg>";
    return 0;
}

// The whole definition saved at once; a failed write keeps the old file.
bool saveDefinition(const QString &path, const QByteArray &definition)
{
    TitleFileWriter file(path);
    // Evaluated from left to right: commit is reached only after every byte was written.
    return file.open() && writeAll(file.file(), definition.constData(), definition.size()) && file.commit();
}

} // namespace

// Runs the steps in a fixed order: parse, measure, drop duplicates, clip, keep the used boxes,
// then write. Each step relies on what the former left in the state. Layout and boxes remain the
// caller's to free on every return, failures included.
int buildSvgTextDefinition(QString &error, QByteArray &definition, QByteArray &page, bool dropWrapper,
                           QList<HtmlPageImage> *pictures, const QString &definitionPath, const QRect *clip,
                           const QPolygonF *region, bool rewritePage, GlyphPageLayout &layout,
                           QList<GlyphBox *> &boxes)
{
    // Filled by position, so the first four members of ConvertState must keep their order.
    ConvertState state{layout, boxes, {}, {}};
    if (clip) {
        // Computed in 64 bits because the span between two int edges may not fit an int. Edges 10
        // and 109 give a width of 100. An empty or oversized clip is treated as no clip at all.
        const qint64 w = qint64(clip->right()) - clip->left() + 1;
        const qint64 h = qint64(clip->bottom()) - clip->top() + 1;
        state.clipped = w > 0 && h > 0 && w <= INT_MAX && h <= INT_MAX;
        if (state.clipped) {
            state.clipWidth = int(w);
            state.clipHeight = int(h);
            state.clipLeft = clip->left();
            state.clipTop = clip->top();
        }
    }
    if (const int code = parseGlyphPage(page, layout, pictures))
        return code;
    // A clip is given in page coordinates, so it is accepted only where these equal the drawing's:
    // no wrapper, no pictures, the svg at 0, 0 and a view box starting at 0, 0. Each violation has
    // its own code.
    if (state.clipped) {
        if (layout.wrapperStart >= 0)
            return 1001;
        if (pictures && !pictures->isEmpty())
            return 1002;
        if (layout.svgLeft != 0 || layout.svgTop != 0)
            return 1003;
        if (layout.svg.vbX != 0 || layout.svg.vbY != 0)
            return 1004;
    }
    // Turns drawing coordinates into page coordinates: with the svg at 20 and a view box from 5, a
    // use at 30 lands at 45.
    state.dx = layout.svgLeft - layout.svg.vbX;
    state.dy = layout.svgTop - layout.svg.vbY;
    // The extra offset applies when the wrapper stays in the page, and not when dropWrapper
    // removes it.
    if (!state.clipped && layout.wrapperStart >= 0 && !dropWrapper) {
        state.dx += 8;
        state.dy += 8;
    }
    if (const int code = buildSymbolTable(page, state, error))
        return code;
    // Styles are listed in the order they first appear, without repeats; the position becomes the
    // styleIndex of the boxes.
    for (const GlyphGroup &group : qAsConst(layout.svg.groups))
        if (!state.styles.contains(group.style))
            state.styles.append(group.style);
    if (const int code = measureGlyphs(state, error))
        return code;
    dropDuplicates(state);
    if (state.clipped)
        applyClip(state, region);
    // A page with no glyph left is a success with an empty definition; the page is not rewritten
    // and no definition is saved.
    if (!keepUsedBoxes(state)) {
        definition.clear();
        return 0;
    }
    // Done before the definition is written, so the page may already be changed when a later step
    // returns an error.
    if (rewritePage)
        rewriteGlyphPage(page, state, dropWrapper);
    if (const int code = writeDefinition(definition, state, error))
        return code;
    if (!definitionPath.isEmpty() && !saveDefinition(definitionPath, definition))
        return -2;
    return 0;
}

int SVGItem::convertHtmlToSvg(QString &error, QByteArray &definition, QByteArray &page, bool dropWrapper,
                              QList<HtmlPageImage> *pictures, const QString &definitionPath, const QRect *clip,
                              const QPolygonF *region, bool rewritePage)
{
    GlyphPageLayout layout;
    QList<GlyphBox *> boxes;
    const int result = buildSvgTextDefinition(error, definition, page, dropWrapper, pictures, definitionPath, clip,
                                              region, rewritePage, layout, boxes);
    // Frees what the steps left, after success and failure alike. Boxes that keepUsedBoxes deleted
    // were also taken off the list, so none is freed twice.
    qDeleteAll(layout.svg.symbols);
    for (const GlyphGroup &group : qAsConst(layout.svg.groups))
        qDeleteAll(group.uses);
    qDeleteAll(boxes);
    // Positive codes always leave a text: the error in quotes, or the bare number, such as 1003,
    // when there is none. For negative codes the error is passed on unchanged, so -1 still names
    // the glyph.
    if (result > 0)
        error = error.isEmpty() ? QString::number(result) : QStringLiteral("\"%1\"").arg(error);
    return result;
}

} // namespace vq
