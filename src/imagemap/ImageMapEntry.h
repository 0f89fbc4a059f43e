#ifndef VQ_IMAGEMAPENTRY_H
#define VQ_IMAGEMAPENTRY_H

#include "imagemap/ImageMapRegion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// An image map kept in an item's region column: a kind (1 page "Page",
// 2 exercise "Exc", 3 answer box "Answer"), its cycles and its texts.
class ImageMapEntry
{
public:
    int kind = 0;
    QList<ImageMapCycle> cycles;
    QStringList texts;

    // Same kind, the same cycles (ids and points, in order) and the same texts.
    bool operator==(const ImageMapEntry &other) const;
};

// The entry's "ImageMap:" text: the kind name, the cycles ("$"-joined) and
// the texts, each double-quoted with inner quotes doubled, joined by ",";
// empty for a kind other than 1, 2 and 3. A text is written in its
// region-column form ("|" as "\v", "\" doubled), so that no text can split
// the column it stands in.
QString imageMapText(const ImageMapEntry &entry);
// Reads an "ImageMap:" text; false when the text is none (the entry is then
// partly filled and not to be used).
bool parseImageMapText(ImageMapEntry &entry, const QString &text);
void translateEntry(ImageMapEntry &entry, int dx, int dy);
// Every cycle scaled, its points rounded.
void scaleEntry(ImageMapEntry &entry, double sx, double sy);
// Copies of the entries whose points all lie in the rectangle (its border
// included), moved to its origin; entries without points never qualify.
QList<ImageMapEntry> entriesInRect(const QList<ImageMapEntry> &entries, int x, int y, int w, int h);

} // namespace vq

#endif
