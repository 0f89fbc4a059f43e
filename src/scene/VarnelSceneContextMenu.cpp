// A right click on the page: the menu of the item under the pointer, of its
// group, or the insert menu at an empty place; the page properties and a web
// link recorded on the server at the place of the right click.
#include "scene/VarnelScene.h"

#include "extras/CreateNote.h"
#include "items/FreeHandPassiveItem.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsItemExtension.h"
#include "items/ItemGroup.h"
#include "items/OCRItemButton.h"
#include "app/Prompts.h"
#include "props/PageProp.h"
#include "scene/Rack.h"
#include "scene/ResizeFrame.h"
#include "scene/Rotator.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"
#include "users/LoginMsg.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

namespace vq {

namespace {

GraphicsFileItem *rotatedPageItem(Rotator *rotator)
{
    return rotator ? dynamic_cast<GraphicsFileItem *>(rotator->item()) : nullptr;
}

// The page item a picked item stands for: itself, the item of a resize or
// rotation handle, or the OCR area of its redo button.
GraphicsFileItem *pageItemOf(QGraphicsItem *picked)
{
    if (auto *pageItem = dynamic_cast<GraphicsFileItem *>(picked))
        return pageItem;
    if (auto *rack = dynamic_cast<Rack *>(picked))
        return rack->frame() ? rack->frame()->fileItem() : nullptr;
    if (auto *rack = dynamic_cast<RotatorRack *>(picked))
        return rotatedPageItem(rack->rotator());
    if (auto *rack = dynamic_cast<RotatorRoundRack *>(picked))
        return rotatedPageItem(rack->rotator());
    if (dynamic_cast<OCRItemButton *>(picked))
        return dynamic_cast<GraphicsFileItem *>(picked->parentItem());
    return nullptr;
}

} // namespace

void VarnelScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The dropper's right press picks a colour instead.
    if (gestureTool == 8)
        return;
    QGraphicsItem *picked = pickItem(event->scenePos());
    if (picked) {
        GraphicsFileItem *pageItem = pageItemOf(picked);
        if (!pageItem && dynamic_cast<FloatColorPalette *>(picked)) {
            QGraphicsScene::contextMenuEvent(event);
            return;
        }
        if (pageItem) {
            auto *group = dynamic_cast<ItemGroup *>(picked->group());
            if (group && !(event->modifiers() & Qt::ControlModifier))
                group->showContextMenu(event);
            else if (dynamic_cast<FreeHandPassiveItem *>(picked))
                QGraphicsScene::contextMenuEvent(event);
            else
                pageItem->buildContextMenu(event);
            return;
        }
    }
    const QPoint at = event->scenePos().toPoint();
    insertX = at.x();
    insertY = at.y();
    clearSelection();
    if (!insertMenu)
        buildInsertMenu();
    event->accept();
    insertMenu->exec(event->screenPos());
}

void VarnelScene::editProp()
{
    if (!openTitle)
        return;
    // The dialog writes the page itself; nothing is read back.
    PageProp dialog(openTitle->activePageId());
    prompts::runDialog(&dialog);
}

void VarnelScene::slot_createNote()
{
    if (!LoginMsg::require(tr("Nový odkaz na serveru"), LoginMsg::NoRole, true))
        return;
    CreateNote dialog(QPoint(insertX, insertY), prompts::dialogParent());
    prompts::runDialog(&dialog);
}

} // namespace vq
