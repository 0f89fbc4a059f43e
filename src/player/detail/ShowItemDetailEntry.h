#ifndef VQ_SHOWITEMDETAILENTRY_H
#define VQ_SHOWITEMDETAILENTRY_H

#include "imagemap/ImageMapRegion.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace vq {

class AbstractAudioPlayer;
class GVOverrideCursor;
class ShowItemDetailData;
class ShowItemDetailItems;
class ShowItemDetailScene;

// One content of an item detail window: one item, or several items shown
// together, with the audio that belongs to it. Its view and scene are made
// when it is first shown and live as long as the window.
class ShowItemDetailEntry
{
public:
    ShowItemDetailEntry(ShowItemDetailData *data, ShowItemDetailItems *items, int audioItemId);
    ~ShowItemDetailEntry();
    ShowItemDetailEntry(const ShowItemDetailEntry &) = delete;
    ShowItemDetailEntry &operator=(const ShowItemDetailEntry &) = delete;

    // "12:0,13:0,40:2": the item ids in ascending order with ":0", then the
    // audio item with ":2".
    QString key() const;
    QList<int> itemIds() const;
    // Width over height of the picture or of the items' bounds; 1.0 when
    // either is not positive.
    double aspectRatio() const;

    GVOverrideCursor *view = nullptr;
    ShowItemDetailScene *scene = nullptr;
    bool zoomed = false;
    double baseScale = 1.0;
    double zoom = 1.0;
    int windowWidth = 0;
    int windowHeight = 0;
    ShowItemDetailData *data = nullptr;
    ShowItemDetailItems *items = nullptr;
    int audioItemId = 0;
    QPointer<AbstractAudioPlayer> audioPlayer;
    // The image-map target list the entry was made from (empty otherwise).
    QList<ImageMapAction> targets;
};

} // namespace vq

#endif
