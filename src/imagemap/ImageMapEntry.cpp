#include "imagemap/ImageMapEntry.h"

namespace vq {

namespace {

const char *const imageMapEntryKinds[] = {"", "Page", "Exc", "Answer"};

QString imageMapEntryJoin(const QStringList &items)
{
    QStringList quoted;
    for (QString item : items)
        quoted.append(QLatin1Char('"') + item.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"'));
    return quoted.join(QLatin1Char(','));
}

// Quoted fields separated by ","; two quotes in a row stand for one.
QStringList imageMapEntrySplit(const QString &text)
{
    QStringList fields;
    int i = 0;
    const int n = text.size();
    if (n == 0 || text.at(0) != QLatin1Char('"'))
        return fields;
    while (i < n && text.at(i) == QLatin1Char('"')) {
        ++i;
        QString field;
        bool closed = false;
        while (i < n) {
            if (text.at(i) == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                closed = true;
                ++i;
                break;
            }
            field += text.at(i++);
        }
        if (!closed) {
            fields.append(field);
            return fields;
        }
        if (i == n) {
            fields.append(field);
            return fields;
        }
        if (text.at(i) != QLatin1Char(','))
            return fields;
        fields.append(field);
        ++i;
    }
    return fields;
}

} // namespace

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
    items += entry.texts;
    return QStringLiteral("ImageMap:") + imageMapEntryJoin(items);
}

bool parseImageMapText(ImageMapEntry &entry, const QString &text)
{
    if (!text.startsWith(QLatin1String("ImageMap:")))
        return false;
    QStringList pieces = imageMapEntrySplit(text.mid(9));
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
    entry.kind = kind;
    entry.cycles.clear();
    for (const QString &part : parts) {
        ImageMapCycle cycle(0, 0, part);
        if (cycle.points.isEmpty())
            return false;
        entry.cycles.append(cycle);
    }
    entry.texts = pieces;
    return true;
}

void translateEntry(ImageMapEntry &entry, int dx, int dy)
{
    for (ImageMapCycle &cycle : entry.cycles)
        cycle.translate(dx, dy);
}

} // namespace vq
