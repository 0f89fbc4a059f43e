// The property dialog of game items: position, size and layer.
#include "items/games/GameItem.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "items/GroupRejoin.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QGraphicsItemGroup>
#include <QGraphicsScene>

#include <memory>

namespace vq {

void GameItem::editProp()
{
    editRecordProp(VarnelFile::getItem(id), this);
}

void GameItem::editRecordProp(const FileItem &stored, GameItem *item)
{
    // The dialog works on a copy, so a cancelled one leaves neither the row nor the item changed.
    FileItem row = stored;
    if (askRecordBox(row, item))
        applyItemProp(row, item, true);
}

bool GameItem::askRecordBox(FileItem &row, GraphicsFileItem *item)
{
    std::unique_ptr<ItemProp> prop(new ItemProp(row.id, QString(), nullptr, QString()));
    showBoxAndLayer(*prop, row);
    // A row that ignores moves shows its position but cannot have it edited.
    if (row.ignoreMove)
        prop->disablePos();
    prop->hideAngle();
    prop->enableHeight();
    // With an item on the page the dialog runs through it, otherwise through the general prompt.
    // The dialog is still owned here and goes when the function returns.
    const int result = item ? item->execDialog(prop.get()) : prompts::runDialog(prop.get());
    if (result != QDialog::Accepted)
        return false;
    takeBoxAndLayer(*prop, row);
    return true;
}

void GameItem::storeRecordBox(const FileItem &values)
{
    // The comparison is with the row as stored now, not as it was when the dialog opened. A
    // differing id means the row was not found, and nothing is written.
    const FileItem stored = VarnelFile::getItem(values.id);
    if (!openTitle || stored.id != values.id)
        return;
    // Only the columns that changed are written.
    if (!stored.ignoreMove && (values.left != stored.left || values.top != stored.top))
        openTitle->setItemPos(values.id, values.left, values.top);
    if (values.width != stored.width || values.height != stored.height)
        openTitle->setItemSize(values.id, values.width, values.height);
    if (values.layer != stored.layer)
        openTitle->setItemLayer(values.id, values.layer);
}

void GameItem::editItemProp(int itemId)
{
    GameItem *found = nullptr;
    if (appwindow::exists()) {
        if (QGraphicsScene *scene = shownpage::scene()) {
            const QList<QGraphicsItem *> items = scene->items();
            for (QGraphicsItem *candidate : items) {
                // The scene holds items of other kinds too, and the cast gives null for those. If
                // no game matches, the record is still edited, just without an item to update.
                auto *game = dynamic_cast<GameItem *>(candidate);
                if (game && game->id == itemId) {
                    found = game;
                    break;
                }
            }
        }
    }
    editRecordProp(VarnelFile::getItem(itemId), found);
}

// Brings the shown item in line with the values and, with save, stores them first. Without an item
// only the row is written. The item's own fields decide what is changed on screen, independently
// of what the row needed.
void GameItem::applyItemProp(const FileItem &values, GameItem *item, bool save)
{
    if (save)
        storeRecordBox(values);
    if (!item)
        return;
    QGraphicsItemGroup *itemGroup = item->group();
    if (itemGroup) {
        // A grouped item's position counts in the group's coordinates, while the values are meant
        // for the page. It therefore leaves the group before setPos and rejoins it at the end.
        itemGroup->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    // The scene has to hear of a change of bounds before it happens, or its index goes stale.
    item->prepareGeometryChange();
    if (!item->ignoreMove && (values.left != item->left || values.top != item->top)) {
        item->left = values.left;
        item->top = values.top;
        item->setPos(values.left, values.top);
    }
    if (values.width != item->width || values.height != item->height)
        item->setSize(values.width, values.height);
    if (values.layer != item->layer) {
        item->layer = values.layer;
        item->setZValue(values.layer);
    }
    item->updateToolTip();
    rejoinItemGroup(item, item, itemGroup);
}

} // namespace vq
