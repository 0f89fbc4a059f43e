#include "items/games/Game2Item.h"

#include "games/game2/Game2Dialog.h"
#include "items/GroupRejoin.h"
#include "items/games/GameItem.h"
#include "mainwindow/MainWindow.h"

#include <QDir>
#include <QGraphicsItemGroup>

namespace vq {

Game2Item::Game2Item(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileItemGI(view_, row), homeHint(homeHint_)
{
}

Game2Item::~Game2Item() = default;

int Game2Item::configureFolder(const QString &folder)
{
    Game2Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    return MainWindow::runDialog(&dialog);
}

void Game2Item::editRecordProp(const FileItem &stored, Game2Item *item)
{
    FileItem row = stored;
    if (!GameItem::askRecordBox(row, item))
        return;
    GameItem::storeRecordBox(row);
    if (!item)
        return;
    QGraphicsItemGroup *itemGroup = item->group();
    if (itemGroup)
        itemGroup->removeFromGroup(item);
    item->prepareGeometryChange();
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height)
        item->setSize(row.width, row.height);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    rejoinItemGroup(item, item, itemGroup);
}

} // namespace vq
