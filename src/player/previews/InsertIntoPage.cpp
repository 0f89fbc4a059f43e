#include "player/previews/InsertIntoPage.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/InsIntoPageDialog.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"
#include "titledb/RelocateFileRef.h"
#include "app/Prompts.h"

#include <cmath>

namespace vq {

namespace {

// The page the user chose, -1 when the dialog was cancelled.
int insertIntoPageChoice()
{
    InsIntoPageDialog dialog(prompts::dialogParent());
    const int result = prompts::runDialog(&dialog);
    return result == QDialog::Accepted ? dialog.targetPageId() : -1;
}

// Copies go to the middle of the page, not of the view, when the page is
// not the one shown or a slide show covers the view.
bool insertIntoPageCentred(int pageId)
{
    return pageId != openTitle->activePageId() || SlideShowInstance::isOpen();
}

bool insertIntoPageAllowed(int pageId)
{
    return openTitle && MainWindow::exists() && openTitle->holdsPage(pageId);
}

} // namespace

QList<int> insertItemCopies(const QList<int> &itemIds, int pageId)
{
    QList<int> made;
    if (!insertIntoPageAllowed(pageId))
        return made;
    MainWindow *window = MainWindow::instance();
    const bool current = pageId == openTitle->activePageId();
    const bool onPage = insertIntoPageCentred(pageId);
    const QSize page = openTitle->pageSize(pageId);
    const QPointF centre = onPage ? QPointF() : window->viewCenterScenePos();
    for (int sourceId : itemIds) {
        FileItem row = VarnelFile::getItem(sourceId);
        // An entry whose row went meanwhile has nothing to copy.
        if (row.id < 1)
            continue;
        row.groupId = 0;
        row.albumId = 0;
        row.visible = true;
        row.layer = newItemLayer;
        if (onPage) {
            row.left = (page.width() - row.width) >> 1;
            row.top = (page.height() - row.height) >> 1;
        } else {
            row.left = int(std::lround(centre.x() - row.width / 2.0));
            row.top = int(std::lround(centre.y() - row.height / 2.0));
        }
        // A file that cannot be brought over (or lies outside the storage)
        // leaves the row naming it where it was.
        relocateFileRef(row);
        const int newId = openTitle->insertItem(row, pageId);
        if (newId < 1)
            break;
        made << newId;
        openTitle->copyImageMap(sourceId, newId);
        if (current) {
            if (FreeHandScene *scene = window->pageScene())
                openTitle->createSceneItem(scene, VarnelFile::getItem(newId));
        }
    }
    return made;
}

QList<int> insertAlbumIcons(const QList<int> &albumIds, int pageId)
{
    QList<int> made;
    if (!insertIntoPageAllowed(pageId))
        return made;
    MainWindow *window = MainWindow::instance();
    QPointF point;
    if (insertIntoPageCentred(pageId)) {
        const QSize page = openTitle->pageSize(pageId);
        point = QPointF(page.width() / 2.0, page.height() / 2.0);
    } else {
        point = window->viewCenterScenePos();
    }
    for (int albumId : albumIds) {
        const int id = window->insertAlbumItem(albumId, point.x(), point.y(), pageId);
        if (id < 1)
            break;
        made << id;
        point += QPointF(5, 5);
    }
    return made;
}

QList<int> insertItemCopiesIntoChosenPage(const QList<int> &itemIds)
{
    if (itemIds.isEmpty() || !openTitle || !MainWindow::exists())
        return {};
    const int pageId = insertIntoPageChoice();
    return pageId < 0 ? QList<int>() : insertItemCopies(itemIds, pageId);
}

QList<int> insertAlbumIconsIntoChosenPage(const QList<int> &albumIds)
{
    if (albumIds.isEmpty() || !openTitle || !MainWindow::exists())
        return {};
    const int pageId = insertIntoPageChoice();
    return pageId < 0 ? QList<int>() : insertAlbumIcons(albumIds, pageId);
}

} // namespace vq
