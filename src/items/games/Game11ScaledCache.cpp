#include "items/games/Game11ScaledCache.h"

namespace vq {

QPixmap Game11ScaledCache::scaled(const QPixmap &picture, const QSize &size)
{
    const QString key = QStringLiteral("%1/%2x%3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
    auto it = copies.constFind(key);
    if (it != copies.constEnd())
        return it.value();
    // A new layout or level brings new sizes: the old copies go.
    if (copies.size() >= 256)
        copies.clear();
    const QPixmap copy = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    copies.insert(key, copy);
    return copy;
}

} // namespace vq
