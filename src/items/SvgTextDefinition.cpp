/*
 * Reads the text tables that precede the markup in an "SVG TEXT" file: a header line, one line per
 * glyph, an empty line, then one line per placement up to the first "<". parse() walks the tables
 * twice, first counting lines and then filling tables of exactly that size through readGlyph() and
 * readPlacement(). These take lines apart with the field helpers, which move an offset along the
 * line. A malformed line fails the whole parse and leaves the tables empty.
 */
#include "items/SvgTextDefinition.h"

namespace vq {

namespace {

// One line of the file: [start, end) without its "\n" and a "\r" before it.
struct Line
{
    int start = 0;
    int end = 0;
    int next = 0;   // the offset after the "\n"
    bool empty() const { return end == start; }
};

// The line at the offset; false when it does not end in "\n".
bool lineAt(const QByteArray &bytes, int from, Line &line)
{
    const int feed = bytes.indexOf('\n', from);
    if (feed < 0)
        return false;
    line.start = from;
    line.end = feed > from && bytes.at(feed - 1) == '\r' ? feed - 1 : feed;
    line.next = feed + 1;
    return true;
}

// The field from the offset up to the next space inside the line, or up to
// the line's end when mustEndInSpace is false. The offset after the space
// (or the line end) goes to next.
bool fieldAt(const QByteArray &bytes, const Line &line, int from, bool mustEndInSpace, QByteArray &field, int &next)
{
    if (from > line.end)
        return false;
    // The search may run on into later lines, so a space at or past the line's end counts as none.
    int space = bytes.indexOf(' ', from);
    if (space < 0 || space >= line.end) {
        if (mustEndInSpace)
            return false;
        space = line.end;
    }
    field = bytes.mid(from, space - from);
    next = space < line.end ? space + 1 : line.end;
    return true;
}

// Moves at past the field it reads, so calls in a row read successive fields. An empty field, as
// between two spaces, is refused.
bool numberField(const QByteArray &bytes, const Line &line, int &at, bool mustEndInSpace, double &value)
{
    QByteArray field;
    if (!fieldAt(bytes, line, at, mustEndInSpace, field, at) || field.isEmpty())
        return false;
    bool ok = false;
    value = field.toDouble(&ok);
    return ok;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Fields are x, y, width, height and an optional code. Only the height may end the line without a
// space after it.
bool readGlyph(const QByteArray &bytes, const Line &line, SvgTextGlyph &glyph)
{
    int at = line.start;
    if (!numberField(bytes, line, at, true, glyph.x) || !numberField(bytes, line, at, true, glyph.y)
        || !numberField(bytes, line, at, true, glyph.width))
        return false;
    const bool moreFields = [&]() {
        const int space = bytes.indexOf(' ', at);
        return space >= 0 && space < line.end;
    }();
    if (!numberField(bytes, line, at, false, glyph.height))
        return false;
    glyph.code = 0;
    if (!moreFields)
        return true;
    QByteArray code;
    int next = 0;
    fieldAt(bytes, line, at, false, code, next);
    // A code that is not four characters long is ignored and stays 0, while four characters with a
    // non-hex one among them reject the line. "00e9" gives 14 * 16 + 9 = 233, and the largest
    // value, "ffff", just fits quint16.
    if (code.size() != 4)
        return true;
    int value = 0;
    for (char c : code) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return false;
        value = value * 16 + digit;
    }
    glyph.code = quint16(value);
    return true;
}

bool readPlacement(const QByteArray &bytes, const Line &line, int glyphCount, SvgTextPlacement &placement)
{
    int at = line.start;
    if (!numberField(bytes, line, at, true, placement.x) || !numberField(bytes, line, at, true, placement.y))
        return false;
    QByteArray field;
    if (!fieldAt(bytes, line, at, false, field, at) || field.isEmpty())
        return false;
    bool ok = false;
    const uint index = field.toUInt(&ok, 10);
    // toUInt() accepts a leading plus sign, so that is refused separately. The index counts from
    // 0: with 3 glyphs, 2 is the last one allowed.
    if (!ok || field.at(0) == '+' || index >= uint(glyphCount))
        return false;
    placement.glyph = index;
    placement.wordEnd = false;
    return true;
}

} // namespace

void SvgTextDefinition::clear()
{
    glyphTable.clear();
    placementTable.clear();
    runList.clear();
}

// Returns the offset of the "<" where the markup starts, or -1. Earlier contents are dropped even
// when the parse fails.
int SvgTextDefinition::parse(const QByteArray &bytes)
{
    clear();
    if (!bytes.startsWith("SVG TEXT"))
        return -1;
    const int s = bytes.indexOf('<');
    // The "<" must open a line. The byte before it is then a line feed, so the placement lines end
    // exactly at s and none runs into the markup.
    if (s <= 0 || bytes.indexOf(' ', s + 1) < 0 || bytes.at(s - 1) != '\n')
        return -1;
    const int glyphStart = bytes.indexOf('\n') + 1;
    if (glyphStart <= 0 || glyphStart >= s)
        return -1;

    int glyphCount = 0;
    Line line;
    int at = glyphStart;
    for (;;) {
        if (!lineAt(bytes, at, line))
            return -1;
        at = line.next;
        if (line.empty())
            break;
        ++glyphCount;
    }
    const int placementStart = at;
    // Without an empty line before the markup the count above runs on past s, which is caught
    // here.
    if (glyphCount < 1 || placementStart >= s)
        return -1;

    int placementCount = 0;
    for (at = placementStart; at < s; at = line.next) {
        if (!lineAt(bytes, at, line))
            return -1;
        if (!line.empty())
            ++placementCount;
    }
    if (placementCount < 1)
        return -1;

    glyphTable.resize(glyphCount);
    at = glyphStart;
    for (int g = 0; g < glyphCount; ++g) {
        // The result needs no check, as the counting pass has already walked these same lines.
        lineAt(bytes, at, line);
        at = line.next;
        if (!readGlyph(bytes, line, glyphTable[g])) {
            clear();
            return -1;
        }
    }

    placementTable.resize(placementCount);
    int filled = 0;
    for (at = placementStart; filled < placementCount; at = line.next) {
        lineAt(bytes, at, line);
        // An empty line ends a word by marking the placement before it; ahead of the first
        // placement there is none to mark. The loop stops once the last placement is filled, so
        // empty lines after that one are not looked at.
        if (line.empty()) {
            if (filled > 0)
                placementTable[filled - 1].wordEnd = true;
            continue;
        }
        if (!readPlacement(bytes, line, glyphCount, placementTable[filled])) {
            clear();
            return -1;
        }
        ++filled;
    }
    return s;
}

} // namespace vq
