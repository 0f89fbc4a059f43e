/*
 * Counts each scaling job as it is constructed and hands a finished job's image, as a pixmap, to
 * the item it was made for.
 */
#include "items/GraphicsPixmapItemScale.h"

#include "items/GraphicsFilePixmapItem.h"

#include <QAtomicInt>
#include <QPixmap>

namespace vq {

namespace {

QAtomicInt &pixmapScaleJobsMade()
{
    static QAtomicInt made;
    return made;
}

} // namespace

GraphicsPixmapItemScale::GraphicsPixmapItemScale(const QImage &source, const QSize &target, int mode,
                                                 GraphicsFilePixmapItem *item_, int sourceWidth_,
                                                 int sourceHeight_)
    : ScaleCase(source, target, mode), item(item_), sourceWidth(sourceWidth_),
      sourceHeight(sourceHeight_)
{
    pixmapScaleJobsMade().ref();
}

GraphicsPixmapItemScale::~GraphicsPixmapItemScale() = default;

int GraphicsPixmapItemScale::startedJobs()
{
    // The count never falls, as the destructor leaves it alone: three jobs made and one destroyed
    // still give 3.
    return pixmapScaleJobsMade().loadAcquire();
}

void GraphicsPixmapItemScale::scaleDone(const QImage &result)
{
    // Catches only a job made without an item; this raw pointer does not become null when the item
    // is deleted.
    if (item)
        item->applyScaledPixmap(QPixmap::fromImage(result), sourceWidth, sourceHeight);
}

} // namespace vq

#include "moc_GraphicsPixmapItemScale.cpp"
