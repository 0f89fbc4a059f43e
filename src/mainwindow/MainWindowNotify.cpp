// The announcements the open title's writers make after they changed a row,
// passed on to every view of it: the object-manager lists, the navigation
// panel's lists, the preview dock and the item on the page scene.
#include "MainWindow.h"

#include "items/GraphicsFileItem.h"
#include "lists/ShowMediaList.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"

namespace vq {

QList<ShowMediaList *> MainWindow::mediaListWindows() const
{
    QList<ShowMediaList *> lists;
    if (objectManagerList)
        lists.append(objectManagerList.data());
    if (searchList && searchList.data() != objectManagerList.data())
        lists.append(searchList.data());
    return lists;
}

void MainWindow::notifyItemHidden(int itemId, bool hidden)
{
    // The lists mark a row by the item's visibility.
    for (ShowMediaList *list : mediaListWindows())
        list->setRowChecked(itemId, !hidden);
    if (navigPanelObj)
        navigPanelObj->setRowChecked(itemId, hidden ? 0 : 1);
}

void MainWindow::notifyItemSrc(int itemId, const QString &src)
{
    if (GraphicsFileItem *item = itemById(itemId))
        item->src = src;
}

void MainWindow::notifyItemMoved(int itemId, int left, int top)
{
    for (ShowMediaList *list : mediaListWindows())
        list->setRowPos(itemId, left, top);
    if (navigPanelObj)
        navigPanelObj->setRowPos(itemId, left, top);
}

void MainWindow::notifyItemRegion(int itemId, const QString &region)
{
    for (ShowMediaList *list : mediaListWindows())
        list->setRowText(itemId, region);
    if (navigPanelObj)
        navigPanelObj->setRowText(itemId, region);
}

bool MainWindow::notifyAlbumCreated(int albumId, const QList<int> &itemIds)
{
    return PreviewDock::albumCreated(albumId, itemIds);
}

void MainWindow::notifyAlbumNameChanged(int albumId, const QString &name)
{
    PreviewDock::albumNameChanged(albumId, name);
}

void MainWindow::notifyAlbumDeleted(int albumId)
{
    PreviewDock::albumDeleted(albumId);
}

void MainWindow::notifyPageNameChanged(int pageId)
{
    if (navigPanelObj)
        navigPanelObj->pageNameChanged(pageId);
    PreviewDock::pageNameChanged(pageId);
}

void MainWindow::notifyPageCategory(int pageId)
{
    if (navigPanelObj)
        navigPanelObj->pageCategoryChanged(pageId);
}

void MainWindow::notifyPageGridType(int pageId)
{
    Q_UNUSED(pageId);
}

void MainWindow::notifyPageExc(int pageId)
{
    Q_UNUSED(pageId);
}

void MainWindow::notifyPageSize(int pageId)
{
    PreviewDock::pageSizeChanged(pageId);
}

} // namespace vq
