// The script API's value store and saved item states.

#include "script/ScriptFunc.h"

#include "items/GraphicsFileItem.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"

#include <QGraphicsItem>

namespace vq {

namespace {

// Keeps two stores for scripts: texts by key and item placements by item id. Saving and restoring
// each look the item up anew on the shown scene, so no item pointer is held between calls, and an
// id that is not found there is ignored. A restore leaves its entry in place and can be repeated
// until deleteItemState removes it.
QGraphicsItem *stateItem(int id)
{
    FreeHandScene *scene = shownpage::scene();
    GraphicsFileItem *item = scene ? scene->getFileItemById(id) : nullptr;
    return item ? item->graphicsItem() : nullptr;
}

} // namespace

QString ScriptFunc::get(const QString &key) const
{
    if (key.isEmpty())
        return QString(QLatin1String(""));
    // An unknown key gives a null string, whereas the empty key above gives an empty one that is
    // not null.
    return scriptStore.value(key);
}

void ScriptFunc::set(const QString &key, const QString &val)
{
    // There is no way to delete a key: an empty value changes nothing.
    if (key.isEmpty() || val.isEmpty())
        return;
    scriptStore.insert(key, val);
}

void ScriptFunc::saveItemState(int id)
{
    QGraphicsItem *item = stateItem(id);
    if (!item)
        return;
    ScriptItemState state;
    state.x = item->pos().x();
    state.y = item->pos().y();
    state.rotation = item->rotation();
    state.originX = item->transformOriginPoint().x();
    state.originY = item->transformOriginPoint().y();
    state.transform = item->transform();
    state.z = item->zValue();
    state.visible = item->isVisible();
    savedItemStates.insert(id, state);
}

void ScriptFunc::restoreItemState(int id)
{
    QGraphicsItem *item = stateItem(id);
    // Without the contains test, value() would hand back a default state for an id never saved,
    // and the item would be moved to it.
    if (!item || !savedItemStates.contains(id))
        return;
    const ScriptItemState state = savedItemStates.value(id);
    item->setPos(state.x, state.y);
    item->setRotation(state.rotation);
    item->setTransformOriginPoint(state.originX, state.originY);
    item->setTransform(state.transform);
    item->setZValue(state.z);
    item->setVisible(state.visible);
}

void ScriptFunc::deleteItemState(int id)
{
    savedItemStates.remove(id);
}

} // namespace vq
