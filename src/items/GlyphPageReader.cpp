// Glyph pages: HTML pages of one rigid form whose text is an SVG element of
// glyph uses. The reader looks for fixed byte sequences only and refuses
// every other form with a numbered code. Every read is bounded by the page.
#include "items/GlyphPageReader.h"

#include "util/Markup.h"

namespace vq {

namespace {

bool isBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool bytesAt(const QByteArray &data, int offset, const char *text)
{
    const int length = int(qstrlen(text));
    // A negative offset, or a text that would run past the end, gives false, so callers may pass
    // an offset at the very end of the page.
    return offset >= 0 && offset <= data.size() - length && qstrncmp(data.constData() + offset, text, uint(length)) == 0;
}

// The attributes of a start tag whose attributes begin at offset and may run
// to limit (exclusive); the result of the attribute reader.
struct Attributes
{
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    // The starts count from this offset, not from the beginning of the data; value(), valueStart()
    // and valueEnd() add it back. A negative start marks an attribute without a value.
    int base = 0;

    int read(const QByteArray &data, int offset, int limit)
    {
        base = offset;
        if (offset < 0 || limit < offset || limit > data.size())
            return -1;
        // Callers take a negative result as failure and otherwise add it to offset to get the
        // first byte after the start tag.
        return parseXmlAttributes(names, starts, lengths, data.constData() + offset, limit - offset);
    }
    int find(const char *name, bool anyCase) const
    {
        // With anyCase only the attribute's name is lowered, so the name passed in must already be
        // lower case.
        for (int i = 0; i < names.size(); ++i)
            if (anyCase ? names.at(i).toLower() == name : names.at(i) == name)
                return i;
        return -1;
    }
    int count(const char *name) const
    {
        int n = 0;
        for (const QByteArray &each : names)
            n += each.toLower() == name ? 1 : 0;
        return n;
    }
    QByteArray value(const QByteArray &data, int i) const
    {
        return starts.at(i) < 0 ? QByteArray() : data.mid(base + starts.at(i), lengths.at(i));
    }
    int valueStart(int i) const { return starts.at(i) < 0 ? -1 : base + starts.at(i); }
    int valueEnd(int i) const { return starts.at(i) < 0 ? -1 : base + starts.at(i) + lengths.at(i); }
};

bool toNumber(const QByteArray &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

// A length in pixels: the text ends in "px" and the rest is a number.
int pixelValue(const QByteArray &text, int noPx, int noNumber, double &value)
{
    // "12.5px" gives 12.5. An empty text, as left by a missing property, ends here with noPx,
    // while "px" alone fails as a number. The unit must be in lower case.
    if (!text.endsWith("px"))
        return noPx;
    return toNumber(text.left(text.size() - 2), value) ? 0 : noNumber;
}

// Reads one img element of the picture layer at offset (its "<img ").
int readPicture(const QByteArray &page, int offset, HtmlPageImage &picture, int &next)
{
    Attributes attributes;
    const int end = attributes.read(page, offset + 5, page.size());
    if (end < 0)
        return 10;
    if (attributes.names.isEmpty())
        return 13;
    // Doubled attributes are refused first, because find() would silently take the first of them.
    if (attributes.count("src") > 1)
        return 11;
    if (attributes.count("style") > 1)
        return 12;
    const int src = attributes.find("src", true);
    if (src < 0)
        return 13;
    const int style = attributes.find("style", true);
    if (style < 0)
        return 14;
    static const char *const properties[] = {"left:", "top:", "width:", "height:", "z-index:"};
    QByteArray texts[5];
    const QList<QByteArray> parts = attributes.value(page, style).split(';');
    for (const QByteArray &raw : parts) {
        const QByteArray part = raw.trimmed();
        const QByteArray lower = part.toLower();
        for (int p = 0; p < 5; ++p) {
            if (!lower.startsWith(properties[p]))
                continue;
            // The code tells which property came twice: a second "top:" has p = 1 and gives 16. An
            // earlier property with an empty value does not count as set.
            if (!texts[p].isEmpty())
                return 15 + p;
            // The value is cut from the part in its own case; the lowered copy serves only to
            // recognise the name. "Left: 10px" leaves "10px".
            texts[p] = part.mid(int(qstrlen(properties[p]))).trimmed();
        }
    }
    if (const int code = pixelValue(texts[0], 20, 21, picture.left))
        return code;
    if (const int code = pixelValue(texts[1], 22, 23, picture.top))
        return code;
    if (const int code = pixelValue(texts[2], 24, 25, picture.width))
        return code;
    if (const int code = pixelValue(texts[3], 26, 27, picture.height))
        return code;
    // Unlike the four lengths, the z-index may be missing and is then 0; it takes a plain number
    // without a unit.
    picture.zIndex = 0.0;
    if (!texts[4].isEmpty() && !toNumber(texts[4], picture.zIndex))
        return 28;
    QByteArray name = attributes.value(page, src);
    // The name ends at its first zero byte, and then one leading "./" is dropped: "./a.png"
    // becomes "a.png".
    const int zero = name.indexOf('\0');
    if (zero >= 0)
        name.truncate(zero);
    if (name.startsWith("./"))
        name.remove(0, 2);
    picture.src = QString::fromUtf8(name);
    next = skipHtmlBlanks(page, offset + 5 + end);
    return 0;
}

// Reads the picture layer whose start tag ends at tagEnd; next is the offset
// after its "</div>".
int readPictureLayer(const QByteArray &page, int tagEnd, QList<HtmlPageImage> &pictures, int &next)
{
    int at = skipHtmlBlanks(page, tagEnd);
    // Each round either returns a code or moves past one img element, so the loop ends at the
    // closing tag or with a failure.
    while (!bytesAt(page, at, "</div>")) {
        if (!bytesAt(page, at, "<img "))
            return 9;
        HtmlPageImage picture;
        // The same variable is both offset and output: the offset is passed by value, so writing
        // next cannot disturb the reading.
        if (const int code = readPicture(page, at, picture, at))
            return code;
        pictures.append(picture);
    }
    next = at + 6;
    return 0;
}

// After the SVG only closing tags, blanks and comments may follow.
int checkTail(const QByteArray &page, int from)
{
    // The names of the closing tags are not compared with what was opened; only their form
    // "</...>" is checked.
    for (int at = skipHtmlBlanks(page, from); at < page.size(); at = skipHtmlBlanks(page, at)) {
        if (!bytesAt(page, at, "</"))
            return 90;
        const int close = page.indexOf('>', at + 2);
        if (close < 0)
            return 91;
        at = close + 1;
    }
    return 0;
}

// Reads the start tag for the byte ranges of width, height and viewBox, so that their values can
// be located in the text later. The offsets count from the start of svg, and a missing attribute
// keeps the -1 set by parseGlyphSvg().
int readSvgStartTag(const QByteArray &svg, GlyphSvg &out, int &tagEnd)
{
    Attributes attributes;
    const int end = attributes.read(svg, 5, svg.size());
    if (end < 0)
        return 102;
    tagEnd = 5 + end;
    bool width = false, height = false, viewBox = false;
    for (int i = attributes.names.size() - 1; i >= 0; --i) {
        const QByteArray name = attributes.names.at(i).toLower();
        if (name == "width") {
            if (width)
                return 126;
            width = true;
            out.widthStart = attributes.valueStart(i);
            out.widthEnd = attributes.valueEnd(i);
        } else if (name == "height") {
            if (height)
                return 127;
            height = true;
            out.heightStart = attributes.valueStart(i);
            out.heightEnd = attributes.valueEnd(i);
        } else if (name == "viewbox") {
            if (viewBox)
                return 128;
            viewBox = true;
            out.viewBoxStart = attributes.valueStart(i);
            out.viewBoxEnd = attributes.valueEnd(i);
            // Only the first two numbers are read: "0 -800 600 1000" gives vbX 0 and vbY -800. A
            // single space is the separator, so two in a row make an empty part, which fails as a
            // number. With fewer than two parts the origin stays 0, 0.
            const QList<QByteArray> parts = attributes.value(svg, i).split(' ');
            if (parts.size() >= 2) {
                if (!toNumber(parts.at(0), out.vbX))
                    return 103;
                if (!toNumber(parts.at(1), out.vbY))
                    return 104;
            }
        }
    }
    return 0;
}

// Walks the symbols by pairing the next closing tag with the next opening tag, up to defsClose.
// Symbols without an id or with unreadable attributes are skipped, whereas nesting and
// contradicting values end the reading with a code.
int readSymbols(const QByteArray &svg, int from, int defsClose, QList<SvgPathElement *> &symbols)
{
    int at = from;
    for (;;) {
        const int close = svg.indexOf("</symbol>", at);
        if (close < 0 || close >= defsClose)
            return 0;
        const int open = svg.indexOf("<symbol ", at);
        if (open < 0)
            return 0;
        // Moving on before the checks below lets every continue go to the next symbol instead of
        // meeting this one again.
        at = close + 9;
        // "<symbol " takes 8 bytes, so a smaller distance means that the closing tag stands before
        // the opening one or directly after it.
        if (close - open < 9)
            continue;
        const int inner = svg.indexOf("<symbol ", open + 8);
        if (inner >= 0 && inner < close)
            return 109;
        Attributes attributes;
        const int end = attributes.read(svg, open + 8, close);
        if (end < 0)
            continue;
        QByteArray id;
        QByteArray unicode;
        for (int i = attributes.names.size() - 1; i >= 0; --i) {
            const QByteArray name = attributes.names.at(i).toLower();
            const QByteArray value = attributes.value(svg, i);
            if (value.isEmpty())
                continue;
            if (name == "id") {
                // The same value given twice is accepted; only two different ones are a
                // contradiction.
                if (!id.isEmpty() && id != value)
                    return 110;
                id = value;
            } else if (name == "data-unicode") {
                if (!unicode.isEmpty() && unicode != value)
                    return 111;
                unicode = value;
            }
        }
        if (id.isEmpty())
            continue;
        const int contentStart = open + 8 + end;
        const QByteArray content = svg.mid(contentStart, close - contentStart).trimmed();
        // The element's range runs from its opening tag past the blanks and comments that follow
        // its closing tag.
        symbols.append(parseSvgPathElement(id, unicode, content, open, skipHtmlBlanks(svg, close + 9)));
    }
}

bool hasSpaceMark(const QByteArray &svg, int from, int to)
{
    const int mark = svg.indexOf("<!--space-->", from);
    // The mark is 12 bytes long and must lie wholly inside the range; one further on belongs to a
    // later place.
    return mark >= 0 && mark + 12 <= to;
}

// Reads one use element at open, with its attributes bounded by the group's closing tag. Names are
// matched in exact case here, unlike in the svg and img tags.
int readUse(const QByteArray &svg, int open, int groupClose, GlyphUse *&use)
{
    Attributes attributes;
    const int end = attributes.read(svg, open + 5, groupClose);
    if (end < 0)
        return 116;
    const int href = attributes.find("xlink:href", false);
    if (href < 0)
        return 117;
    const QByteArray target = attributes.value(svg, href);
    // At least one character must follow the "#", so "#" alone gives 118, not 119.
    if (target.size() < 2)
        return 118;
    if (!target.startsWith('#'))
        return 119;
    const int x = attributes.find("x", false);
    if (x < 0)
        return 120;
    const int y = attributes.find("y", false);
    if (y < 0)
        return 121;
    double xValue = 0.0, yValue = 0.0;
    if (!toNumber(attributes.value(svg, x), xValue))
        return 123;
    if (!toNumber(attributes.value(svg, y), yValue))
        return 124;
    const int closeTag = skipHtmlBlanks(svg, open + 5 + end);
    if (!bytesAt(svg, closeTag, "</use>"))
        return 125;
    // Allocated only after the last check, so a failure leaves no record behind; on success the
    // caller takes over the pointer.
    use = new GlyphUse;
    use->href = target.mid(1);
    use->x = xValue;
    use->y = yValue;
    use->xStart = attributes.valueStart(x);
    use->xEnd = attributes.valueEnd(x);
    use->yStart = attributes.valueStart(y);
    use->yEnd = attributes.valueEnd(y);
    use->start = open;
    // The end includes blanks and comments after "</use>", which is where a space mark for this
    // glyph is looked for.
    use->end = skipHtmlBlanks(svg, closeTag + 6);
    use->spaceAfter = hasSpaceMark(svg, closeTag + 6, use->end);
    return 0;
}

int readGroups(const QByteArray &svg, int from, QList<GlyphGroup> &groups)
{
    // Kept across groups, because a space mark at the start of one group belongs to the last glyph
    // of the group before.
    GlyphUse *lastUse = nullptr;
    int at = from;
    for (;;) {
        const int close = svg.indexOf("</g>", at);
        const int open = svg.indexOf("<g ", at);
        if (close < 0 || open < 0)
            return 0;
        at = skipHtmlBlanks(svg, close + 4);
        if (close - open < 4)
            continue;
        const int inner = svg.indexOf("<g ", open + 3);
        if (inner >= 0 && inner < close)
            return 112;
        Attributes attributes;
        const int end = attributes.read(svg, open + 3, close);
        if (end < 0)
            return 113;
        // A group must carry exactly one attribute, and that is its style; anything more would be
        // lost, as only the style's value is kept.
        if (attributes.names.size() != 1)
            return 114;
        if (attributes.names.first() != "style")
            return 115;
        const int tagEnd = open + 3 + end;
        int position = skipHtmlBlanks(svg, tagEnd);
        if (lastUse && hasSpaceMark(svg, tagEnd, position))
            lastUse->spaceAfter = true;
        // The group is listed before its uses are read, so that the caller
        // frees what a failure leaves behind.
        groups.append(GlyphGroup{attributes.value(svg, 0), open, at, {}});
        for (;;) {
            const int use = svg.indexOf("<use ", position);
            if (use < 0 || use >= close)
                break;
            GlyphUse *record = nullptr;
            if (const int code = readUse(svg, use, close, record))
                return code;
            groups.last().uses.append(record);
            lastUse = record;
            position = record->end;
        }
        // A group without uses is dropped, but a space mark at its start has already been passed
        // to the previous glyph. Since it held no use, lastUse stays valid.
        if (groups.last().uses.isEmpty())
            groups.removeLast();
    }
}

} // namespace

// Returns the offset of the first byte at or after offset that is neither blank nor inside a
// comment, or the page size. In "  <!--a--> <p" it goes from 0 to 11.
int skipHtmlBlanks(const QByteArray &page, int offset)
{
    int at = qMax(0, offset);
    while (at < page.size()) {
        const char c = page.at(at);
        if (isBlank(c)) {
            ++at;
        } else if (c == '<' && bytesAt(page, at + 1, "!--")) {
            const int end = page.indexOf("-->", at + 4);
            // An unclosed comment is not skipped: the offset stays on its "<", and the caller then
            // finds none of the tags it expects.
            if (end < 0)
                return at;
            at = end + 3;
        } else {
            return at;
        }
    }
    return page.size();
}

// Reads a div's attributes from offset, just after "<div ". False stands for a form that is not
// accepted. For a relative div left and top are not written, so they count only when absolute is
// true.
bool readDivPosition(const QByteArray &page, int offset, int &tagEnd, bool &absolute, double &left, double &top)
{
    Attributes attributes;
    const int end = attributes.read(page, offset, page.size());
    if (end < 0)
        return false;
    tagEnd = offset + end;
    if (attributes.count("style") != 1)
        return false;
    QByteArray position, leftText, topText;
    const QList<QByteArray> parts = attributes.value(page, attributes.find("style", true)).split(';');
    for (const QByteArray &raw : parts) {
        const QByteArray part = raw.trimmed();
        const QByteArray lower = part.toLower();
        QByteArray *text = nullptr;
        int skip = 0;
        if (lower.startsWith("position:")) {
            text = &position;
            skip = 9;
        } else if (lower.startsWith("left:")) {
            text = &leftText;
            skip = 5;
        } else if (lower.startsWith("top:")) {
            text = &topText;
            skip = 4;
        }
        if (!text)
            continue;
        // A property given twice makes the position ambiguous, so the div is refused.
        if (!text->isEmpty())
            return false;
        *text = part.mid(skip).trimmed();
    }
    position = position.toLower();
    if (position == "relative") {
        absolute = false;
        return true;
    }
    if (position != "absolute")
        return false;
    absolute = true;
    for (auto pair : {qMakePair(&leftText, &left), qMakePair(&topText, &top)}) {
        const QByteArray &text = *pair.first;
        // A missing offset or a bare "0" means 0; any other value needs its unit, so "12px" gives
        // 12 and "12" is refused.
        if (text.isEmpty() || text == "0") {
            *pair.second = 0.0;
            continue;
        }
        double value = 0.0;
        if (!text.endsWith("px") || !toNumber(text.left(text.size() - 2), value))
            return false;
        *pair.second = value;
    }
    return true;
}

// Reads the start tag, then the symbols inside the single defs element, then the groups after it.
// On a failure the lists keep what was read so far.
int parseGlyphSvg(const QByteArray &svg, GlyphSvg &out)
{
    out.vbX = out.vbY = 0.0;
    out.widthStart = out.widthEnd = out.heightStart = out.heightEnd = out.viewBoxStart = out.viewBoxEnd = -1;
    // Clearing drops the pointers without deleting what they point to, so records still held here
    // must be freed before the call.
    out.symbols.clear();
    out.groups.clear();
    if (!svg.startsWith("<svg "))
        return 101;
    int tagEnd = 0;
    if (const int code = readSvgStartTag(svg, out, tagEnd))
        return code;
    const int defsOpen = svg.indexOf("<defs>", tagEnd);
    if (defsOpen < 0)
        return 105;
    if (svg.indexOf("<defs>", defsOpen + 6) >= 0)
        return 106;
    // Searched from the start, so a missing closing tag (-1) and one standing before "<defs>" both
    // fall under 107.
    const int defsClose = svg.indexOf("</defs>");
    if (defsClose < defsOpen)
        return 107;
    if (svg.indexOf("</defs>", defsClose + 7) >= 0)
        return 108;
    if (const int code = readSymbols(svg, defsOpen + 6, defsClose, out.symbols))
        return code;
    return readGroups(svg, defsClose + 7, out.groups);
}

// Finds the SVG and the body, walks down the div elements between them, checks what follows the
// SVG and then parses it. Returns 0 or the code of the first failure. Before that last step
// layout.svg is not touched.
int parseGlyphPage(const QByteArray &page, GlyphPageLayout &layout, QList<HtmlPageImage> *pictures)
{
    layout.wrapperStart = layout.wrapperTagEnd = layout.wrapperCloseStart = layout.wrapperCloseEnd = -1;
    layout.layerStart = layout.layerEnd = -1;
    layout.svgLeft = layout.svgTop = 0.0;
    if (pictures)
        pictures->clear();

    layout.svgStart = page.indexOf("<svg ");
    if (layout.svgStart < 0)
        return 1;
    const int svgClose = page.indexOf("</svg>");
    if (svgClose < layout.svgStart)
        return 2;
    const int body = page.indexOf("<body");
    if (body < 0)
        return 3;
    const int bodyEnd = body + 5 < page.size() ? page.indexOf('>', body + 5) : -1;
    if (bodyEnd < 0)
        return 4;

    // Up to the SVG only divs, blanks and comments are accepted. Each round ends at the SVG,
    // fails, or moves at forward.
    int at = bodyEnd + 1;
    for (;;) {
        at = skipHtmlBlanks(page, at);
        if (!bytesAt(page, at, "<div ")) {
            if (at == layout.svgStart)
                break;
            return 5;
        }
        const int divStart = at;
        int tagEnd = 0;
        bool absolute = false;
        double left = 0.0, top = 0.0;
        if (!readDivPosition(page, at + 5, tagEnd, absolute, left, top))
            return 6;
        // An absolute div directly around the SVG gives its position and ends the walk. Any other
        // absolute div is taken as the picture layer.
        if (absolute && skipHtmlBlanks(page, tagEnd) == layout.svgStart) {
            layout.svgLeft = left;
            layout.svgTop = top;
            break;
        }
        if (absolute) {
            if (!pictures)
                return 7;
            // An empty layer leaves the list empty and layerStart at -1, so another layer may
            // still follow it; after one with pictures, a second is refused.
            if (!pictures->isEmpty())
                return 8;
            if (const int code = readPictureLayer(page, tagEnd, *pictures, at))
                return code;
            if (!pictures->isEmpty()) {
                layout.layerStart = divStart;
                layout.layerEnd = at;
            }
            continue;
        }
        if (layout.wrapperStart >= 0)
            return 80;
        layout.wrapperStart = divStart;
        layout.wrapperTagEnd = tagEnd;
        // The wrapper is paired with the last "</div>" of the page, which must stand directly
        // before "</body>" apart from blanks and comments.
        const int last = page.lastIndexOf("</div>");
        if (last <= tagEnd)
            return 81;
        if (!bytesAt(page, skipHtmlBlanks(page, last + 6), "</body>"))
            return 82;
        layout.wrapperCloseStart = last;
        layout.wrapperCloseEnd = last + 6;
        // The walk goes on inside the wrapper, where the layer and the SVG's own div may follow.
        at = tagEnd;
    }
    if (const int code = checkTail(page, svgClose + 6))
        return code;
    // The copy runs from "<svg " through "</svg>", so offsets in layout.svg count from svgStart,
    // while those of the wrapper and the layer count from the start of the page.
    return parseGlyphSvg(page.mid(layout.svgStart, svgClose + 6 - layout.svgStart), layout.svg);
}

} // namespace vq
