#ifndef VQ_GAME11SCALEDCACHE_H
#define VQ_GAME11SCALEDCACHE_H

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vq {

// The card pictures of game 11 scaled to the sizes they are painted at, so
// that a card at rest is drawn without scaling.
class Game11ScaledCache
{
public:
    QPixmap scaled(const QPixmap &picture, const QSize &size);

private:
    QHash<QString, QPixmap> copies;
};

} // namespace vq

#endif
