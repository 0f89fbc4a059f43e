/*
 * Keeps transform handles and script output out of a picture of the page while the object lives.
 * The constructor hides those that are visible and lists them, and the destructor shows the listed
 * ones again. A counter backs active(), so with overlapping renderings it stays true until the
 * last one ends.
 */
#include "scene/PagePictureRendering.h"

#include "scene/Rack.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"
#include "script/ScriptFunc.h"
#include "tools/Shield.h"

#include <QGraphicsScene>
#include <QList>

namespace vq {

namespace {

int pagePictureRenderings = 0;

bool isTransformHandle(QGraphicsItem *item)
{
    return dynamic_cast<Rack *>(item) || dynamic_cast<RotatorRack *>(item) || dynamic_cast<RotatorRoundRack *>(item);
}

// What page scripts put over the page while it is shown: the shield and
// the texts printed on it.
bool isScriptOutput(QGraphicsItem *item)
{
    return item == static_cast<QGraphicsItem *>(Shield::instance()) || ScriptFunc::isPrintedText(item);
}

} // namespace

PagePictureRendering::PagePictureRendering(QGraphicsScene *scene)
{
    ++pagePictureRenderings;
    // Counted before this check because the destructor counts down for a null scene too.
    if (!scene)
        return;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        // Items already hidden are not listed, or the destructor would reveal them.
        if (item->isVisible() && (isTransformHandle(item) || isScriptOutput(item))) {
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
