/*
 * Holds one content of the detail window and owns its data or items, view, scene and audio player.
 * The key and the aspect ratio are worked out on demand from whichever of data and items is set.
 */
#include "player/detail/ShowItemDetailEntry.h"

#include "player/detail/GVOverrideCursor.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailItems.h"
#include "player/detail/ShowItemDetailScene.h"
#include "player/media/AbstractAudioPlayer.h"

#include <QStringList>

#include <algorithm>

namespace vq {

ShowItemDetailEntry::ShowItemDetailEntry(ShowItemDetailData *data_, ShowItemDetailItems *items_, int audioItemId_)
    : data(data_), items(items_), audioItemId(audioItemId_)
{
}

ShowItemDetailEntry::~ShowItemDetailEntry()
{
    // The scene owns the item the data made; the data only points at it.
    delete data;
    // The scene goes before its view; a scene being destroyed detaches itself from its views. The
    // player may already have been deleted elsewhere, in which case the QPointer yields null and
    // the delete does nothing.
    delete items;
    delete scene;
    delete view;
    delete audioPlayer.data();
}

QString ShowItemDetailEntry::key() const
{
    // A sorted copy, so the order in which the items were given does not change the key.
    QList<int> ids = itemIds();
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (int id : qAsConst(ids))
        parts << QString::number(id) + QStringLiteral(":0");
    if (audioItemId > 0)
        parts << QString::number(audioItemId) + QStringLiteral(":2");
    return parts.join(QLatin1Char(','));
}

QList<int> ShowItemDetailEntry::itemIds() const
{
    if (items)
        return items->ids;
    return data ? QList<int>{data->id} : QList<int>();
}

double ShowItemDetailEntry::aspectRatio() const
{
    double w = 0;
    double h = 0;
    if (data) {
        w = data->pixmapWidth;
        h = data->pixmapHeight;
    } else if (scene) {
        const QRectF bounds = scene->itemsBoundingRect();
        w = bounds.width();
        h = bounds.height();
    }
    return (w > 0 && h > 0) ? w / h : 1.0;
}

} // namespace vq
