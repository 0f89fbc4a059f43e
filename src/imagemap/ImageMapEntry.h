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

    bool operator==(const ImageMapEntry &other) const;
};

// The entry's "ImageMap:" text: the kind name, the cycles ("$"-joined) and
// the texts, each double-quoted with inner quotes doubled, joined by ",";
// empty for a kind other than 1, 2 and 3.
QString imageMapText(const ImageMapEntry &entry);
// Reads an "ImageMap:" text; false when the text is none.
bool parseImageMapText(ImageMapEntry &entry, const QString &text);
void translateEntry(ImageMapEntry &entry, int dx, int dy);

} // namespace vq

#endif
