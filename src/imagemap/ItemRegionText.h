#ifndef VQ_ITEMREGIONTEXT_H
#define VQ_ITEMREGIONTEXT_H

#include "imagemap/ImageMapEntry.h"

#include <QList>
#include <QString>

namespace vq {

// An item's region column taken apart: its "|"-separated parts that are
// "ImageMap:" entries, and all other parts ("hsbOff", "vsbOff", ...) kept
// untouched. Empty parts do not survive.
class ItemRegionText
{
public:
    ItemRegionText() = default;
    explicit ItemRegionText(const QString &column) { parse(column); }

    void parse(const QString &column);
    // The other parts first, then the entries (an entry of no kind is left out).
    QString toText() const;

    QList<ImageMapEntry> entries;
    QString other;
};

// True when the two columns hold different parts; the order of the parts
// does not matter, how often each one stands does.
bool regionTextsDiffer(const QString &a, const QString &b);

} // namespace vq

#endif
