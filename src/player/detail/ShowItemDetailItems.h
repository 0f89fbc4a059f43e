#ifndef VQ_SHOWITEMDETAILITEMS_H
#define VQ_SHOWITEMDETAILITEMS_H

#include <QList>

namespace vq {

class FreeHandScene;

// Several page items shown together in one entry of an item detail window,
// and the loader that builds working copies of them on the entry's scene.
class ShowItemDetailItems
{
public:
    explicit ShowItemDetailItems(const QList<int> &ids);

    // Builds the items on the scene: real page items of their classes that
    // take no hover, touch or drop events; only SVG texts still take clicks.
    void loadInto(FreeHandScene *scene);

    QList<int> ids;
    bool loaded = false;
    bool drawingAreaSet = false;
};

} // namespace vq

#endif
