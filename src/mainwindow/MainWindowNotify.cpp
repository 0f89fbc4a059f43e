// The announcements the open title's writers make after they changed a row,
// passed on to every view of it: the object-manager lists, the navigation
// panel's lists, the preview dock and the item on the page scene.
#include "MainWindow.h"

#include "imagemap/ImageMapDialog2Dialog.h"
#include "items/GraphicsFileItem.h"
#include "lists/ShowMediaList.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/TitleChanges.h"
#include "titledb/VarnelFile.h"
#include "player/DockedChapLabel.h"

#include <QLabel>
#include <QMetaObject>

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

namespace {

// The open item detail windows read the item again when they have the slot.
void reloadDetailWindows(const QList<QPointer<QWidget>> &windows, int itemId)
{
    for (const QPointer<QWidget> &window : windows) {
        if (!window)
            continue;
        const QMetaObject *meta = window->metaObject();
        if (meta->indexOfSlot("reloadItem(int)") >= 0)
            QMetaObject::invokeMethod(window.data(), "reloadItem", Qt::DirectConnection, Q_ARG(int, itemId));
    }
}

} // namespace

void MainWindow::itemVisibilityChanged(int itemId, bool visible)
{
    for (ShowMediaList *list : mediaListWindows())
        list->setRowChecked(itemId, visible);
    if (navigPanelObj)
        navigPanelObj->setRowChecked(itemId, visible ? 1 : 0);
    emit itemAnnounced(QStringLiteral("itemVisibilityChanged"), itemId, {visible});
}

void MainWindow::itemLeftTopChanged(int itemId, int left, int top)
{
    for (ShowMediaList *list : mediaListWindows())
        list->setRowPos(itemId, left, top);
    if (navigPanelObj)
        navigPanelObj->setRowPos(itemId, left, top);
    emit itemAnnounced(QStringLiteral("itemLeftTopChanged"), itemId, {left, top});
}

void MainWindow::itemRegionChanged(int itemId, const QString &region)
{
    for (ShowMediaList *list : mediaListWindows())
        list->setRowText(itemId, region);
    if (navigPanelObj)
        navigPanelObj->setRowText(itemId, region);
    emit itemAnnounced(QStringLiteral("itemRegionChanged"), itemId, {region});
}

void MainWindow::itemNameChanged(int itemId, const QString &name)
{
    if (GraphicsFileItem *item = itemById(itemId))
        item->name = name;
    for (ShowMediaList *list : mediaListWindows())
        list->refreshPreview(itemId);
    if (navigPanelObj)
        navigPanelObj->setRowName(itemId, name);
    PreviewDock::itemNameChanged(itemId, name);
    SlideShowInstance::notifyItemName(itemId, name);
    reloadDetailWindows(openDetailWindows, itemId);
    emit itemAnnounced(QStringLiteral("itemNameChanged"), itemId, {name});
}

void MainWindow::itemStateChanged(int itemId, int albumId)
{
    if (GraphicsFileItem *item = itemById(itemId))
        item->albumId = albumId;
    for (ShowMediaList *list : mediaListWindows())
        list->refreshPreview(itemId);
    if (navigPanelObj)
        navigPanelObj->setRowState(itemId, albumId);
    PreviewDock::itemAlbumChanged(itemId, albumId);
    SlideShowInstance::notifyItemAlbum(itemId, albumId);
    reloadDetailWindows(openDetailWindows, itemId);
    emit itemAnnounced(QStringLiteral("itemStateChanged"), itemId, {albumId});
}

void MainWindow::itemBrushColorChanged(int itemId, const QString &color)
{
    reloadDetailWindows(openDetailWindows, itemId);
    emit itemAnnounced(QStringLiteral("itemBrushColorChanged"), itemId, {color});
}

void MainWindow::itemPenColorChanged(int itemId, const QString &color)
{
    reloadDetailWindows(openDetailWindows, itemId);
    emit itemAnnounced(QStringLiteral("itemPenColorChanged"), itemId, {color});
}

void MainWindow::itemTypeChanged(int itemId, const QString &type)
{
    auto states = itemTable.find(itemId);
    if (states != itemTable.end() && !states->isEmpty() && states->last().deletedCount == 0)
        states->last().type = type;
    for (ShowMediaList *list : mediaListWindows())
        list->refreshPreview(itemId);
    // The panel's rows are built again for the kind the row has now.
    if (navigPanelObj && openTitle && openTitle->hasConnection())
        navigPanelObj->reloadRow(itemId, VarnelFile::getItem(itemId));
    PreviewDock::itemChanged(itemId);
    ImageMapDialog2Dialog::itemChanged(itemId);
    reloadDetailWindows(openDetailWindows, itemId);
    emit itemAnnounced(QStringLiteral("itemTypeChanged"), itemId, {type});
}

void MainWindow::itemPrevImgChanged(int itemId, bool home, const QString &prevImg)
{
    auto states = itemTable.find(itemId);
    if (states != itemTable.end() && !states->isEmpty() && states->last().deletedCount == 0) {
        states->last().home = home;
        states->last().prevImg = prevImg;
    }
    for (ShowMediaList *list : mediaListWindows())
        list->refreshPreview(itemId);
    // The panel's media list reads the row again, as the object managers do:
    // the preview picture is no source of the row.
    if (navigPanelObj)
        navigPanelObj->refreshPreview(itemId);
    PreviewDock::itemChanged(itemId);
    ImageMapDialog2Dialog::itemChanged(itemId);
    reloadDetailWindows(openDetailWindows, itemId);
    emit itemAnnounced(QStringLiteral("itemPrevImgChanged"), itemId, {home, prevImg});
}

void MainWindow::itemInfoChanged(int itemId, bool home, const QString &src, const QString &highresImg)
{
    auto states = itemTable.find(itemId);
    if (states != itemTable.end() && !states->isEmpty() && states->last().deletedCount == 0) {
        states->last().home = home;
        states->last().src = src;
        states->last().highresImg = highresImg;
    }
    for (ShowMediaList *list : mediaListWindows())
        list->refreshPreview(itemId);
    if (navigPanelObj)
        navigPanelObj->setRowSource(itemId, home ? 1 : 0, src, highresImg);
    PreviewDock::itemChanged(itemId);
    ImageMapDialog2Dialog::itemChanged(itemId);
    PreviewDock::itemSourceChanged(itemId, home, src);
    reloadDetailWindows(openDetailWindows, itemId);
    if (GraphicsFileItem *item = itemById(itemId)) {
        item->home = home;
        item->src = src;
        item->highresImg = highresImg;
    }
    emit itemAnnounced(QStringLiteral("itemInfoChanged"), itemId, {home, src, highresImg});
}

void MainWindow::itemChanged(const FileItem &changed)
{
    // An undo or redo rewrote the row: the item's current record follows,
    // unless the record counts the item as removed.
    FileItem row = changed;
    const auto states = itemTable.find(changed.id);
    if (states != itemTable.end() && !states->isEmpty() && states->last().deletedCount == 0) {
        if (row.type.isEmpty() && openTitle && openTitle->hasConnection())
            row = VarnelFile::getItem(changed.id);
        if (row.id == changed.id) {
            ItemPictureState &current = states->last();
            current.type = row.type;
            current.home = row.home;
            current.src = row.src;
            current.highresImg = row.highresImg;
            current.prevImg = row.prevImg;
        }
    }
    // The lists read a row without its type from the title themselves.
    for (ShowMediaList *list : mediaListWindows())
        list->updateRows(row);
    if (navigPanelObj)
        navigPanelObj->updateRows(row);
    reloadDetailWindows(openDetailWindows, changed.id);
    emit itemBookkeeping(QStringLiteral("changed"), changed.id);
}

void MainWindow::setSceneItemScript(int itemId, const QString &script)
{
    if (GraphicsFileItem *item = itemById(itemId))
        item->script = script;
    emit itemAnnounced(QStringLiteral("setSceneItemScript"), itemId, {script});
}

bool MainWindow::albumCreated(int albumId, const QString &name)
{
    emit itemAnnounced(QStringLiteral("albumCreated"), albumId, {name});
    return PreviewDock::albumCreated(albumId, name);
}

void MainWindow::albumNameChanged(int albumId, const QString &name)
{
    PreviewDock::albumNameChanged(albumId, name);
    emit itemAnnounced(QStringLiteral("albumNameChanged"), albumId, {name});
}

void MainWindow::albumDeleted(int albumId)
{
    PreviewDock::albumDeleted(albumId);
    emit itemAnnounced(QStringLiteral("albumDeleted"), albumId, {});
}

void MainWindow::pageNameChanged(int pageId)
{
    if (navigPanelObj)
        navigPanelObj->pageNameChanged(pageId);
    PreviewDock::refreshCatLists();
    PreviewDock::pageNameChanged(pageId);
    SlideShowInstance::notifyPageName(pageId);
    emit itemAnnounced(QStringLiteral("pageNameChanged"), pageId, {});
}

void MainWindow::pageCategoryChanged(int pageId)
{
    if (navigPanelObj)
        navigPanelObj->pageCategoryChanged(pageId);
    PreviewDock::refreshCatLists();
    emit itemAnnounced(QStringLiteral("pageCategoryChanged"), pageId, {});
}

// The page's grid and exercise mark show nowhere but on the page itself,
// which the page scene redraws: nothing else is told.
void MainWindow::pageGridTypeChanged(int pageId)
{
    emit itemAnnounced(QStringLiteral("pageGridTypeChanged"), pageId, {});
}

void MainWindow::pageExcChanged(int pageId)
{
    emit itemAnnounced(QStringLiteral("pageExcChanged"), pageId, {});
}

void MainWindow::pageSizeChanged(int pageId)
{
    PreviewDock::pageSizeChanged(pageId);
    emit itemAnnounced(QStringLiteral("pageSizeChanged"), pageId, {});
}

void MainWindow::followActivePageInViews()
{
    updateChapterLabels();
    for (ShowMediaList *list : mediaListWindows())
        list->activePageChanged();
    if (navigPanelObj) {
        navigPanelObj->activePageChanged();
        // Not every page change goes through refreshPageViews (the preview
        // dock, a page strip's own click): the strips follow here.
        navigPanelObj->followActivePage();
    }
}

void MainWindow::updateChapterLabels()
{
    if (!openTitle)
        return;
    QString name;
    if (!openTitle->activeChapterName(name))
        return;
    if (navigPanelObj)
        navigPanelObj->setChapterText(name);
    if (dockedChapterLabel)
        dockedChapterLabel->setText(QStringLiteral("&nbsp;&nbsp;") + name);
}

void MainWindow::followTitleChanges(bool follow)
{
    TitleChanges *changes = TitleChanges::instance();
    if (!follow) {
        changes->disconnect(this);
        return;
    }
    connect(changes, &TitleChanges::itemVisibilityChanged, this, &MainWindow::itemVisibilityChanged);
    connect(changes, &TitleChanges::itemLeftTopChanged, this, &MainWindow::itemLeftTopChanged);
    connect(changes, &TitleChanges::itemRegionChanged, this, &MainWindow::itemRegionChanged);
    connect(changes, &TitleChanges::itemNameChanged, this, &MainWindow::itemNameChanged);
    connect(changes, &TitleChanges::itemStateChanged, this, &MainWindow::itemStateChanged);
    connect(changes, &TitleChanges::itemBrushColorChanged, this, &MainWindow::itemBrushColorChanged);
    connect(changes, &TitleChanges::itemPenColorChanged, this, &MainWindow::itemPenColorChanged);
    connect(changes, &TitleChanges::itemTypeChanged, this, &MainWindow::itemTypeChanged);
    connect(changes, &TitleChanges::itemPrevImgChanged, this, &MainWindow::itemPrevImgChanged);
    connect(changes, &TitleChanges::itemInfoChanged, this, &MainWindow::itemInfoChanged);
    connect(changes, &TitleChanges::itemScriptChanged, this, &MainWindow::setSceneItemScript);
    connect(changes, &TitleChanges::itemRemoved, this, &MainWindow::itemRemoved);
    connect(changes, &TitleChanges::imageMapChanged, this, &MainWindow::reloadImageMap);
    connect(changes, &TitleChanges::albumCreated, this,
            [this](int albumId, const QString &name) { albumCreated(albumId, name); });
    connect(changes, &TitleChanges::albumNameChanged, this, &MainWindow::albumNameChanged);
    connect(changes, &TitleChanges::albumDeleted, this, &MainWindow::albumDeleted);
    connect(changes, &TitleChanges::pageNameChanged, this, &MainWindow::pageNameChanged);
    connect(changes, &TitleChanges::pageCategoryChanged, this, &MainWindow::pageCategoryChanged);
    connect(changes, &TitleChanges::pageGridTypeChanged, this, &MainWindow::pageGridTypeChanged);
    connect(changes, &TitleChanges::pageExcChanged, this, &MainWindow::pageExcChanged);
    connect(changes, &TitleChanges::pageSizeChanged, this, &MainWindow::pageSizeChanged);
    connect(changes, &TitleChanges::pagesRemoved, this, &MainWindow::prunePageHistory);
    connect(changes, &TitleChanges::chapterDescChanged, this, &MainWindow::updateChapterLabels);
    connect(changes, &TitleChanges::allPagePreviewsOutdated, this, &MainWindow::recreatePagePreviews);
}

} // namespace vq
