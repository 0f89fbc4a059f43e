// The small text formats kept in single columns of item rows: prop, region,
// zoom and the snap action texts, and the page-range test of an item.

#include "titledb/FileItem.h"

#include "titledb/ItemKinds.h"
#include "titledb/VarnelFileCache.h"

#include <QPainterPath>
#include <QStringList>

#include <cmath>
#include <limits>

namespace vq {

namespace {

// Only ASCII letters count, so an accented letter can't begin a key; digits and "_" are allowed by
// isPropKey from the second character on.
bool propKeyStart(QChar ch)
{
    return (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
        || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
}

// Reads (or with value null skips) a prop value from q; q ends after the
// "|" that ended it, or at the end of the text. True when a "|" ended it.
bool propReadValue(const QString &text, int &q, QString *value)
{
    // State 0 is outside quotes, 1 inside them, 2 just after a quote that either closes the quoted
    // part or is the first of a doubled one. For "a|""b"| with its quotes as written, the first
    // bar is data, the pair of quotes gives one quote, and the last bar ends the value a|"b.
    int state = 0;
    if (value)
        *value = QString(QLatin1String(""));
    while (q < text.length()) {
        const QChar ch = text.at(q++);
        if (ch == QLatin1Char('|')) {
            if (state == 1) {
                if (value)
                    value->append(ch);
                continue;
            }
            return true;
        }
        if (ch == QLatin1Char('"')) {
            if (state == 0) {
                state = 1;
            } else if (state == 1) {
                state = 2;
            } else {
                // Second quote in a row: it stands for one literal quote and the quoted part goes
                // on.
                if (value)
                    value->append(ch);
                state = 1;
            }
            continue;
        }
        if (value)
            value->append(ch);
        // Any other character after a quote shows that the quote was the closing one; the
        // character itself has already joined the value.
        if (state == 2)
            state = 0;
    }
    // The end of the text also ends a quoted part that was never closed; value then holds what was
    // read and q equals the text length.
    return false;
}

// Walks the entries of a prop text; the visitor gets (key, has value, value)
// and returns false to stop. Stops at the first malformed entry.
template <typename Visitor>
void propWalk(const QString &text, bool readValues, Visitor visit)
{
    int p = 0;
    for (;;) {
        const int c = text.indexOf(QLatin1Char(':'), p);
        const int b = text.indexOf(QLatin1Char('|'), p);
        if (b < 0) {
            if (c < 0) {
                // Nothing is left: the text was empty, or the last entry ended with a bar or an
                // unclosed quote.
                if (p >= text.length())
                    return;
                const QString key = text.mid(p);
                if (isPropKey(key))
                    visit(key, false, QString());
                return;
            }
            const QString key = text.mid(p, c - p);
            if (!isPropKey(key))
                return;
            int q = c + 1;
            QString value;
            propReadValue(text, q, readValues ? &value : nullptr);
            visit(key, true, value);
            return;
        }
        // A bar before the next colon means a key without a value; the colon belongs to a later
        // entry. In a|b:1 the bar is at 1 and the colon at 3, so a is visited alone and the walk
        // goes on at 2.
        if (c < 0 || b < c) {
            const QString key = text.mid(p, b - p);
            if (!isPropKey(key))
                return;
            if (!visit(key, false, QString()))
                return;
            p = b + 1;
            continue;
        }
        const QString key = text.mid(p, c - p);
        if (!isPropKey(key))
            return;
        // The bar found above may lie inside quotes, so propReadValue has to find the real end. In
        // k:"x|y"|m the first bar is at 4, but q ends at 8, on the m.
        int q = c + 1;
        QString value;
        propReadValue(text, q, readValues ? &value : nullptr);
        if (!visit(key, true, value))
            return;
        p = q;
    }
}

// One entry of a prop text as written: its key (the text before ":" or "|")
// and the whole entry. Malformed entries are kept too, so that an edit of
// one key leaves everything else of the text as it was.
struct PropRawEntry {
    QString key;
    QString text;
};

// Splits without checking keys or unquoting values, so that joining the untouched entries with
// propJoinEntries gives back the same text.
QList<PropRawEntry> propRawEntries(const QString &text)
{
    QList<PropRawEntry> entries;
    const int n = text.length();
    int p = 0;
    bool endedOnBar = false;
    while (p < n) {
        const int c = text.indexOf(QLatin1Char(':'), p);
        const int b = text.indexOf(QLatin1Char('|'), p);
        if (c < 0 || (b >= 0 && b < c)) {
            const int end = b < 0 ? n : b;
            entries.append({text.mid(p, end - p), text.mid(p, end - p)});
            endedOnBar = b >= 0;
            p = b < 0 ? n : b + 1;
            continue;
        }
        int q = c + 1;
        endedOnBar = propReadValue(text, q, nullptr);
        // After a bar q is one past it, and the bar must not be part of the entry: a:1|b gives q 4
        // and end 3, so the entry is a:1.
        const int end = endedOnBar ? q - 1 : q;
        entries.append({text.mid(p, c - p), text.mid(p, end - p)});
        p = q;
    }
    // A closing bar is kept as an empty last entry; without it a| would come back from the join as
    // a.
    if (endedOnBar)
        entries.append({QString(), QString()});
    return entries;
}

QString propJoinEntries(const QList<PropRawEntry> &entries)
{
    QStringList texts;
    for (const PropRawEntry &entry : entries)
        texts << entry.text;
    return texts.join(QLatin1Char('|'));
}

// One entry as setPropMap writes it.
QString propEntryText(const QString &key, const QString &value)
{
    // Null and empty differ: a null value writes the key alone, an empty one writes the key and a
    // colon. propMap hands over entries without a value as null, so they are written back without
    // a colon.
    if (value.isNull())
        return key;
    QString text = key + QLatin1Char(':');
    // Quotes inside the value are doubled and the whole is quoted, so a"b becomes "a""b". A value
    // with only a bar needs just the outer quotes. Both are what propReadValue undoes.
    if (value.contains(QLatin1Char('"'))) {
        QString quoted = value;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        text += QLatin1Char('"') + quoted + QLatin1Char('"');
    } else if (value.contains(QLatin1Char('|'))) {
        text += QLatin1Char('"') + value + QLatin1Char('"');
    } else {
        text += value;
    }
    return text;
}

bool regionReadNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

} // namespace

// A key is an ASCII letter followed by letters, digits or "_": a1_b is one, 1a and the empty text
// are not. propWalk ends at the first text that fails this test.
bool isPropKey(const QString &text)
{
    if (text.isEmpty() || !propKeyStart(text.at(0)))
        return false;
    for (int i = 1; i < text.length(); ++i) {
        const QChar ch = text.at(i);
        if (!propKeyStart(ch) && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            && ch != QLatin1Char('_'))
            return false;
    }
    return true;
}

QMap<QString, QString> FileItem::propMap() const
{
    QMap<QString, QString> map;
    propWalk(prop, true, [&map](const QString &key, bool hasValue, const QString &value) {
        // When a key occurs twice the later entry replaces the earlier one in the map. A key
        // without a value is stored with a null string, which setPropMap writes back without a
        // colon.
        map.insert(key, hasValue ? value : QString());
        return true;
    });
    return map;
}

// Replaces the whole text, in the key order of the map, so entries that are not in the map are
// lost; setPropEntry is the way to change a single one.
void FileItem::setPropMap(const QMap<QString, QString> &map)
{
    prop = QString();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // A malformed key is left out, because propWalk would stop at it and not reach the entries
        // behind it.
        if (!isPropKey(it.key()))
            continue;
        if (!prop.isEmpty())
            prop += QLatin1Char('|');
        prop += propEntryText(it.key(), it.value());
    }
}

// Entries of other keys stay as they are written, in their order; a new key
// goes where the key order of setPropMap puts it.
void FileItem::setPropEntry(const QString &key, const QString &value)
{
    if (!isPropKey(key))
        return;
    QList<PropRawEntry> entries = propRawEntries(prop);
    const PropRawEntry made{key, propEntryText(key, value)};
    int at = -1;
    // Goes backwards to end at the first entry of the key and drops its later duplicates on the
    // way; removing at a higher index doesn't shift those still to be looked at. Setting a to 3 in
    // a:1|b|a:2 gives a:3|b.
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).key != key)
            continue;
        if (at >= 0)
            entries.removeAt(at);
        at = i;
    }
    if (at >= 0) {
        entries[at] = made;
    } else {
        // The new entry goes before the first well-formed key that is greater, else to the end: b
        // put into a|c gives a|b|c. Malformed entries are passed over in the comparison.
        int before = entries.size();
        for (int i = 0; i < entries.size(); ++i)
            if (isPropKey(entries.at(i).key) && entries.at(i).key > key) {
                before = i;
                break;
            }
        entries.insert(before, made);
    }
    prop = propJoinEntries(entries);
}

void FileItem::removePropEntry(const QString &key)
{
    // An empty key would match the empty entry that propRawEntries adds for a closing bar.
    if (key.isEmpty())
        return;
    QList<PropRawEntry> entries = propRawEntries(prop);
    const int before = entries.size();
    // Removes all entries of the key, not just the first, going backwards so that the indexes
    // still to be visited stay valid.
    for (int i = entries.size() - 1; i >= 0; --i)
        if (entries.at(i).key == key)
            entries.removeAt(i);
    // The text is written again only when an entry was removed.
    if (entries.size() != before)
        prop = propJoinEntries(entries);
}

bool FileItem::hasProp(const QString &key) const
{
    bool found = false;
    if (key.isEmpty())
        return false;
    // Values are skipped rather than built, as only the key matters; a key without a value counts
    // as present. Returning false from the visitor ends the walk at the first match.
    propWalk(prop, false, [&](const QString &entry, bool, const QString &) {
        if (entry == key)
            found = true;
        return !found;
    });
    return found;
}

// The result is null both for a missing key and for a key without a value; hasProp tells these
// apart.
QString FileItem::propValue(const QString &key) const
{
    QString result;
    if (key.isEmpty())
        return result;
    bool found = false;
    propWalk(prop, true, [&](const QString &entry, bool hasValue, const QString &value) {
        // An entry without a value doesn't end the search, so a|a:5 gives 5 for a. Among several
        // entries with a value the first one counts.
        if (entry == key && hasValue) {
            result = value;
            found = true;
        }
        return !found;
    });
    return result;
}

QPolygonF FileItem::regionPolygon() const
{
    QPolygonF points;
    const QStringList parts = region.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList xy = part.split(QLatin1Char(','));
        double x = 0;
        double y = 0;
        // A part that isn't exactly two numbers is skipped without giving up the rest:
        // 10,20;x;30,40 gives two points. An arc region has no commas and so gives an empty
        // polygon.
        if (xy.size() == 2 && regionReadNumber(xy.at(0), x) && regionReadNumber(xy.at(1), y))
            points.append(QPointF(x, y));
    }
    return points;
}

void FileItem::setRegionPolygon(const QPolygonF &polygon)
{
    QStringList parts;
    for (const QPointF &point : polygon)
        parts << QString::number(point.x(), 'g', 6) + QLatin1Char(',')
                + QString::number(point.y(), 'g', 6);
    region = parts.join(QLatin1Char(';'));
    if (polygon.isEmpty())
        region = QString(QLatin1String(""));
}

void parseArcRegion(const QString &text, double &radius, double &start, double &span)
{
    radius = start = span = 0;
    const QStringList parts = text.split(QLatin1Char(';'));
    // The numbers are collected here first, so that the caller gets either all three or three
    // zeros, never a part of them. Parts after the third are ignored.
    double values[3] = {0, 0, 0};
    if (parts.size() < 3)
        return;
    for (int i = 0; i < 3; ++i) {
        if (!regionReadNumber(parts.at(i), values[i]))
            return;
    }
    radius = values[0];
    start = values[1];
    span = values[2];
}

double regionMinX(double defaultX, const QString &region)
{
    if (region.isEmpty())
        return defaultX;
    // Points are written with commas and arcs as radius;start;span without them, so a missing
    // comma marks an arc.
    if (!region.contains(QLatin1Char(','))) {
        double r = 0;
        double start = 0;
        double span = 0;
        parseArcRegion(region, r, start, span);
        // The circle is centred on the origin and the angles are in degrees, counter-clockwise
        // from the right. For 10;90;180 the arc is the left half of the circle, and its left edge
        // is about -10.
        const QRectF box(-r, -r, 2 * r, 2 * r);
        QPainterPath path;
        path.arcMoveTo(box, start);
        path.arcTo(box, start, span);
        return path.boundingRect().left();
    }
    bool any = false;
    double minX = 0;
    const QStringList parts = region.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList xy = part.split(QLatin1Char(','));
        double x = 0;
        // Only x has to be a number here, while regionPolygon asks for both.
        if (xy.size() != 2 || !regionReadNumber(xy.at(0), x))
            continue;
        // The flag lets the first point set the minimum; comparing with the initial 0 would give 0
        // for a region that lies wholly to the right of it.
        if (!any || x < minX)
            minX = x;
        any = true;
    }
    return any ? minX : defaultX;
}

double itemLeftmostX(int left, const QString &region)
{
    return regionMinX(double(left), region);
}

double FileItem::regionMinX() const
{
    // The namespace is needed because the member of the same name hides the free function.
    return vq::regionMinX(left, region);
}

bool isPositiveFinite(double value)
{
    // NaN fails the first comparison and infinity the second.
    return value > 0 && value <= std::numeric_limits<double>::max();
}

namespace {

// The two numbers of "sx:sy[&...]"; false when the text has no such form.
bool scalePairNumbers(const QString &text, double &sx, double &sy)
{
    const int c = text.indexOf(QLatin1Char(':'));
    // Refuses a missing colon and one with nothing before it.
    if (c < 1)
        return false;
    bool ok = false;
    sx = text.left(c).toDouble(&ok);
    if (!ok)
        return false;
    // Whatever follows "&" is ignored: 3:2&x gives 3 and 2. The signs are not checked here, and
    // the outputs may be changed even when the result is false.
    int e = text.indexOf(QLatin1Char('&'), c + 1);
    if (e < 0)
        e = text.length();
    sy = text.mid(c + 1, e - c - 1).toDouble(&ok);
    return ok;
}

} // namespace

void parseScalePair(const QString &text, double &sx, double &sy)
{
    double x = 0;
    double y = 0;
    // Read into locals and taken only as a pair: with 0:2 both results are 1, not just the first.
    if (scalePairNumbers(text, x, y) && isPositiveFinite(x) && isPositiveFinite(y)) {
        sx = x;
        sy = y;
        return;
    }
    sx = sy = 1;
}

double FileItem::zoomRatio() const
{
    double sx = 0;
    double sy = 0;
    if (!scalePairNumbers(zoom, sx, sy))
        return 1;
    const double ratio = sx / sy;
    // The check is on the quotient alone: 3:2 gives 1.5, while 1:0 (infinite) and 0:0 (NaN) fall
    // back to 1.
    return isPositiveFinite(ratio) ? ratio : 1;
}

int FileItem::snapActionItemId(bool accept) const
{
    const QString &text = accept ? snapAccept : snapRevoke;
    const int c = text.indexOf(QLatin1Char(':'));
    // The id is all that follows the first colon: x:12 gives 12, while x: and x:12:3 give -1.
    if (c < 0 || c + 1 >= text.length())
        return -1;
    bool ok = false;
    const int itemId = text.mid(c + 1).toInt(&ok);
    return ok ? itemId : -1;
}

void FileItem::appendIdRefs(QList<ItemIdRefs> &list, int newId, const QString &owner) const
{
    const bool isScriptItem = type == itemkind::script;
    // A script item carries its script as its src; other kinds have it in the script field.
    const QString text = isScriptItem ? src : script;
    // Without a script text, and without a colon in either snap action, there can be no id to
    // refer to: snapActionItemId looks for one only after a colon. Such items add nothing to the
    // list.
    if (text.isEmpty() && !snapAccept.contains(QLatin1Char(':'))
        && !snapRevoke.contains(QLatin1Char(':')))
        return;
    ItemIdRefs refs;
    refs.id = newId;
    refs.owner = owner;
    refs.home = home;
    refs.text = text;
    refs.isScript = isScriptItem;
    refs.snapAccept = snapAccept;
    refs.snapRevoke = snapRevoke;
    list.append(refs);
}

bool FileItem::isInPageRange(int fromOrd, bool startsAtRightHalf, int toOrd,
                             bool endsWithLeftHalf, const VarnelFileCache *title) const
{
    // A start of -1 stands for no limit at all and is answered before the title is needed.
    if (fromOrd == -1)
        return true;
    if (!title || !title->hasPages())
        return false;
    const FilePage *page = title->pageById(pgId);
    if (!page)
        return false;
    const bool subPage = page->masterId > 0;
    if (subPage) {
        // A sub-page takes the position of its master page; from here on page is the master.
        page = title->pageById(page->masterId);
        if (!page)
            return false;
    }
    const int ord = page->ord;
    if (ord < fromOrd)
        return false;
    bool atEnd = false;
    if (toOrd != -1) {
        // With endsWithLeftHalf the page at toOrd still belongs to the range, at least in part;
        // without it toOrd is the first page outside. From 3 to 5 covers 3, 4 and part of 5 in the
        // first case, 3 and 4 in the second.
        if (endsWithLeftHalf) {
            if (ord > toOrd)
                return false;
            atEnd = ord == toOrd;
        } else if (ord >= toOrd) {
            return false;
        }
    }
    // Sub-pages are not divided into halves: they are in the range as a whole once their master
    // is.
    if (subPage)
        return true;
    const bool atStart = ord == fromOrd && startsAtRightHalf;
    if (!atStart && !atEnd)
        return true;
    const double x = regionMinX();
    // A page without a width of its own uses the document's. Dividing by 2.0 keeps the half of an
    // odd width: 841 gives 420.5.
    const double halfWidth = (page->width > 0 ? page->width : title->document().width) / 2.0;
    // An item belongs to the half that holds its leftmost x. On the last page the left half is in
    // the range, on the first page the right half.
    return x < halfWidth ? atEnd : atStart;
}

QString &escapeBars(QString &text)
{
    // Backslashes have to be doubled first; done second, this would also double the one just
    // written for a bar. The text a|b\c becomes a\vb\\c.
    text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    text.replace(QLatin1String("|"), QLatin1String("\\v"));
    return text;
}

QString &unescapeBars(QString &text)
{
    QString out;
    out.reserve(text.length());
    // One pass from left to right, because an escaped backslash may be followed by a plain v: \\v
    // must give \v and not a backslash and a bar.
    for (int i = 0; i < text.length(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < text.length()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('\\')) {
                out += next;
                ++i;
                continue;
            }
            if (next == QLatin1Char('v')) {
                out += QLatin1Char('|');
                ++i;
                continue;
            }
        }
        // A backslash before any other character, or at the very end, is kept as it is.
        out += ch;
    }
    text = out;
    return text;
}

} // namespace vq
