/*
 * Converts image-map entries to and from their one-line text and moves, scales and selects them.
 * Writing escapes each text and then quotes the pieces; reading splits the quoted pieces and then
 * unescapes, so the two directions must mirror each other. entriesInRect combines a bounds test
 * with translateEntry to give copies in the rectangle's own coordinates.
 */
#include "imagemap/ImageMapEntry.h"

#include "titledb/FileItem.h"
#include "util/QuotedList.h"

namespace vq {

namespace {

// The index is the entry's kind; slot 0 stands for no kind and is skipped when a name is looked
// up.
const char *const imageMapEntryKinds[] = {"", "Page", "Exc", "Answer"};
const char *const imageMapEntryLead = "ImageMap:";
// The length of imageMapEntryLead; the two must change together, as parsing cuts off this many
// characters.
const int imageMapEntryLeadSize = 9;

} // namespace

// Cycles are compared field by field, leaving out firstHandle, so a link to a handle on the scene
// does not affect equality.
bool ImageMapEntry::operator==(const ImageMapEntry &other) const
{
    if (kind != other.kind || texts != other.texts || cycles.size() != other.cycles.size())
        return false;
    for (int i = 0; i < cycles.size(); ++i) {
        if (cycles.at(i).regionId != other.cycles.at(i).regionId || cycles.at(i).index != other.cycles.at(i).index
            || cycles.at(i).points != other.cycles.at(i).points)
            return false;
    }
    return true;
}

QString imageMapText(const ImageMapEntry &entry)
{
    if (entry.kind < 1 || entry.kind > 3)
        return QString();
    QStringList cycleTexts;
    for (const ImageMapCycle &cycle : entry.cycles)
        cycleTexts.append(regionToText(cycle));
    QStringList items;
    items << QLatin1String(imageMapEntryKinds[entry.kind]) << cycleTexts.join(QLatin1Char('$'));
    for (QString text : entry.texts) {
        escapeBars(text);
        items.append(text);
    }
    return QLatin1String(imageMapEntryLead) + joinQuoted(items);
}

bool parseImageMapText(ImageMapEntry &entry, const QString &text)
{
    if (!text.startsWith(QLatin1String(imageMapEntryLead)))
        return false;
    QStringList pieces = splitQuoted(text.mid(imageMapEntryLeadSize));
    if (pieces.size() < 2)
        return false;
    const QString kindName = pieces.takeFirst();
    int kind = 0;
    for (int k = 1; k <= 3; ++k) {
        if (kindName == QLatin1String(imageMapEntryKinds[k]))
            kind = k;
    }
    if (kind == 0)
        return false;
    const QStringList parts = pieces.takeFirst().split(QLatin1Char('$'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    // From here entry is overwritten, so a cycle without points further on leaves the new kind and
    // the earlier cycles beside the old texts.
    entry.kind = kind;
    entry.cycles.clear();
    for (const QString &part : parts) {
        ImageMapCycle cycle(0, 0, part);
        if (cycle.points.isEmpty())
            return false;
        entry.cycles.append(cycle);
    }
    for (QString &piece : pieces)
        unescapeBars(piece);
    entry.texts = pieces;
    return true;
}

void translateEntry(ImageMapEntry &entry, int dx, int dy)
{
    for (ImageMapCycle &cycle : entry.cycles)
        cycle.translate(dx, dy);
}

void scaleEntry(ImageMapEntry &entry, double sx, double sy)
{
    for (ImageMapCycle &cycle : entry.cycles)
        cycle.scale(sx, sy);
}

QList<ImageMapEntry> entriesInRect(const QList<ImageMapEntry> &entries, int x, int y, int w, int h)
{
    QList<ImageMapEntry> inside;
    for (const ImageMapEntry &entry : entries) {
        bool any = false;
        int minX = 0;
        int minY = 0;
        int maxX = 0;
        int maxY = 0;
        for (const ImageMapCycle &cycle : entry.cycles)
            for (const QPoint &p : cycle.points) {
                // The first point sets all four bounds; starting from 0 would wrongly stretch them
                // to the origin.
                minX = any ? qMin(minX, p.x()) : p.x();
                minY = any ? qMin(minY, p.y()) : p.y();
                maxX = any ? qMax(maxX, p.x()) : p.x();
                maxY = any ? qMax(maxY, p.y()) : p.y();
                any = true;
            }
        // The bounds span all cycles, so one cycle outside drops the whole entry. With x = 10 and
        // w = 20, points from 10 to 30 pass and are moved to 0 to 20.
        if (!any || minX < x || maxX > x + w || minY < y || maxY > y + h)
            continue;
        ImageMapEntry moved = entry;
        translateEntry(moved, -x, -y);
        inside.append(moved);
    }
    return inside;
}

} // namespace vq
