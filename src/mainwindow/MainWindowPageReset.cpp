// Throwing away the unsaved changes of the open title and showing the page
// again as it was saved, and the notifications that keep the views and the
// per-item table in step when an undo brings an item back or the files of an
// item arrive.
#include "mainwindow/MainWindow.h"

#include "items/GraphicsFileItem.h"
#include "lists/ShowMediaList.h"
#include "player/NavigPanel.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/PreviewDock.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/FreeHandScene.h"
#include "titledb/VarnelFile.h"

#include <QMetaObject>
#include <QWidget>
#include <QtGlobal>

namespace vq {

namespace {

// Calls the slot of the given signature (such as "reloadItem(int)") on a
// detail window with the item id, when the window's class has that slot.
void pageResetTellWindow(QWidget *window, const char *signature, const char *name, int itemId)
{
    if (!window || window->metaObject()->indexOfMethod(signature) < 0)
        return;
    QMetaObject::invokeMethod(window, name, Qt::DirectConnection, Q_ARG(int, itemId));
}

} // namespace

void MainWindow::on_actionResetActPage_triggered()
{
    resetActivePage(true);
}

void MainWindow::slot_resetActPage(bool withLists)
{
    resetActivePage(withLists);
}

void MainWindow::slot_resetActPage()
{
    resetActivePage(true);
}

void MainWindow::on_actionRestore_triggered()
{
    const int answer = warning(dialogParent(), tr("Obnova ze souboru"), tr("Opravdu zahodit neuložené změny?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        resetActivePage(true);
}

void MainWindow::resetActivePage(bool withLists)
{
    if (!openTitle)
        return;
    // Where to come back to: the page itself, else (a sub-page made since
    // the last save) its master page.
    const int pageId = openTitle->activePageId();
    int fallback = pageId;
    if (!openTitle->pageSub(pageId).isEmpty())
        fallback = openTitle->activePageMasterId();

    // Rolls the open transaction back, begins the next one and reads the
    // pages again; the edited pictures of the items go with it.
    openTitle->discardChanges();
    closeDetailWindows();

    int target = -1;
    if (openTitle->holdsPage(pageId))
        target = pageId;
    else if (openTitle->holdsPage(fallback))
        target = fallback;
    else if (openTitle->holdsPage(1))
        target = 1;
    else
        // A title whose pages were renumbered may have no page 1: its first
        // page stands in, so that a page of the title is always shown.
        target = openTitle->pageIdByOrd(1);
    if (target < 0)
        target = openTitle->mainPageIds().value(0, -1);
    if (target > 0)
        openTitle->setActivePage(target);

    // Strokes drawn since the last save are not in the title any more.
    if (FreeHandScene *scene = pageScene())
        scene->clearFreeHandStrokes();
    openTitle->showActPage();
    if (withLists)
        refreshLists();
    PreviewDock::refreshMediaTab(true);
    on_actionFitToView_triggered();
}

void MainWindow::itemUndeleted(int id)
{
    const auto records = itemTable.find(id);
    if (records != itemTable.end()) {
        if (records->isEmpty()) {
            itemTable.erase(records);
        } else if (records->last().deletedCount > 0) {
            --records->last().deletedCount;
        } else {
            // The item came back although its current record counts no
            // removal: the records no longer describe it.
            qDebug("%s", qPrintable(QStringLiteral("CHYBA: MainWindow::itemUndeleted(%1) exCnt=%2")
                                        .arg(id)
                                        .arg(records->size())));
            itemTable.erase(records);
        }
    }
    const auto removals = itemRemovalCount.find(id);
    if (removals != itemRemovalCount.end() && removals.value() > 0)
        --removals.value();

    // The object managers and the navigation panel's media list show the
    // item's rows again; the detail windows count one removal less.
    tellItemViews(id, ItemNews::Undeleted);
    emit itemBookkeeping(QStringLiteral("undeleted"), id);
}

void MainWindow::tellItemViews(int id, ItemNews news)
{
    const char *signature = nullptr;
    const char *name = nullptr;
    for (ShowMediaList *list : mediaListWindows()) {
        switch (news) {
        case ItemNews::Removed:
            list->itemRemoved(id);
            break;
        case ItemNews::Undeleted:
            list->itemUndeleted(id);
            break;
        case ItemNews::CreationUndone:
            list->itemCreationUndone(id);
            break;
        case ItemNews::CreationRedone:
            list->itemCreationRedone(id);
            break;
        }
    }
    // The navigation panel passes the news on to its exercise and media lists.
    if (navigPanelObj) {
        switch (news) {
        case ItemNews::Removed:
            navigPanelObj->itemRemoved(id);
            break;
        case ItemNews::Undeleted:
            navigPanelObj->itemUndeleted(id);
            break;
        case ItemNews::CreationUndone:
            navigPanelObj->itemCreationUndone(id);
            break;
        case ItemNews::CreationRedone:
            navigPanelObj->itemCreationRedone(id);
            break;
        }
    }
    if (news == ItemNews::Removed)
        PreviewDock::itemRemoved(id);
    switch (news) {
    case ItemNews::Removed:
        signature = "itemRemoved(int)";
        name = "itemRemoved";
        break;
    case ItemNews::Undeleted:
        signature = "itemUndeleted(int)";
        name = "itemUndeleted";
        break;
    case ItemNews::CreationUndone:
        signature = "itemCreationUndone(int)";
        name = "itemCreationUndone";
        break;
    case ItemNews::CreationRedone:
        signature = "itemCreationRedone(int)";
        name = "itemCreationRedone";
        break;
    }
    const QList<QPointer<QWidget>> windows = openDetailWindows;
    for (const QPointer<QWidget> &window : windows)
        pageResetTellWindow(window, signature, name, id);
}

void MainWindow::itemFilesChanged(int itemId)
{
    emit itemAnnounced(QStringLiteral("itemFilesChanged"), itemId, {});
    // Negative ids stand for sounds of the audio player, which only the
    // player itself reloads.
    if (itemId < 0) {
        AbstractAudioPlayer::downloadFinished(itemId);
        return;
    }
    if (FreeHandScene *scene = pageScene()) {
        if (GraphicsFileItem *item = scene->getFileItemById(itemId))
            item->refresh();
    }
    // The object managers and the navigation panel's media list.
    const QList<ShowMediaList *> lists = mediaListWindows();
    for (ShowMediaList *list : lists)
        list->refreshPreview(itemId);
    if (navigPanelObj && navigPanelObj->mediaList)
        navigPanelObj->mediaList->refreshPreview(itemId);
    PreviewDock::itemFileDownloaded(itemId);
    SlideShowInstance::notifyItemFile(itemId);
    const QList<QPointer<QWidget>> windows = openDetailWindows;
    for (const QPointer<QWidget> &window : windows)
        pageResetTellWindow(window, "reloadItem(int)", "reloadItem", itemId);
    const QList<QPointer<QWidget>> groups = groupDetailWindows.values();
    for (const QPointer<QWidget> &window : groups)
        pageResetTellWindow(window, "refreshItem(int)", "refreshItem", itemId);
}

void MainWindow::closeDetailWindows()
{
    const QList<QPointer<QWidget>> items = openDetailWindows;
    openDetailWindows.clear();
    for (const QPointer<QWidget> &window : items) {
        if (window)
            window->close();
    }
    const QList<QPointer<QWidget>> groups = groupDetailWindows.values();
    groupDetailWindows.clear();
    for (const QPointer<QWidget> &window : groups) {
        if (window)
            window->close();
    }
}

} // namespace vq
