/*
 * Takes an item's region column apart at the bars, puts it together again, and compares two
 * columns by their parts. Writing moves the entries behind the other parts: with E as an entry,
 * hsbOff|E|vsbOff comes back as hsbOff|vsbOff|E.
 */
#include "imagemap/ItemRegionText.h"

#include <QStringList>

#include <algorithm>

namespace vq {

void ItemRegionText::parse(const QString &column)
{
    entries.clear();
    other.clear();
    const QStringList parts = column.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        ImageMapEntry entry;
        if (parseImageMapText(entry, part)) {
            entries.append(entry);
            continue;
        }
        if (!other.isEmpty())
            other += QLatin1Char('|');
        other += part;
    }
}

QString ItemRegionText::toText() const
{
    QString column = other;
    for (const ImageMapEntry &entry : entries) {
        const QString text = imageMapText(entry);
        if (text.isEmpty())
            continue;
        if (!column.isEmpty())
            column += QLatin1Char('|');
        column += text;
    }
    return column;
}

bool regionTextsDiffer(const QString &a, const QString &b)
{
    QStringList first = a.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList second = b.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (first.size() != second.size())
        return true;
    // Sorting removes the order but keeps the repeats: a|a|b and a|b|b have equal sizes yet
    // differ, while b||a matches a|b.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    return first != second;
}

} // namespace vq
