#include "scene/PagePictureRendering.h"

#include "scene/Rack.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"

#include <QGraphicsScene>
#include <QList>

namespace vq {

namespace {

int pagePictureRenderings = 0;

bool isTransformHandle(QGraphicsItem *item)
{
    return dynamic_cast<Rack *>(item) || dynamic_cast<RotatorRack *>(item) || dynamic_cast<RotatorRoundRack *>(item);
}

} // namespace

PagePictureRendering::PagePictureRendering(QGraphicsScene *scene)
{
    ++pagePictureRenderings;
    if (!scene)
        return;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (item->isVisible() && isTransformHandle(item)) {
            item->hide();
            hidden.append(item);
        }
    }
}

PagePictureRendering::~PagePictureRendering()
{
    for (QGraphicsItem *item : qAsConst(hidden))
        item->show();
    --pagePictureRenderings;
}

bool PagePictureRendering::active()
{
    return pagePictureRenderings > 0;
}

} // namespace vq
