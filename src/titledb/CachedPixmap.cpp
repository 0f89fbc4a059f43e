#include "titledb/CachedPixmap.h"

#include "util/TitleLimits.h"

#include <QHash>

namespace vq {

QPixmap cachedPixmap(const QString &path)
{
    static QHash<QString, QPixmap> pictures;
    const auto found = pictures.constFind(path);
    if (found != pictures.constEnd())
        return found.value();
    // Decoded only when its header tells a sane size.
    const QPixmap picture = QPixmap::fromImage(readLimitedImage(path, maxPicturePixels()));
    pictures.insert(path, picture);
    return picture;
}

} // namespace vq
