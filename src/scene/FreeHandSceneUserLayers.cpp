// Whose free-hand drawings the shown page shows.
#include "scene/FreeHandScene.h"

#include "items/FreeHandPassiveItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandLayer.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QAction>

namespace vq {

// Gathers what shownByUsersRules() needs for its verdict. With no open title, or a title without
// an author, it returns before the list of users is filled, so the checked actions count only for
// a title that has an author.
FreeHandScene::ShownUsers FreeHandScene::shownUsers() const
{
    ShownUsers shown;
    if (mainWindow)
        shown.anonymousShown = mainWindow->isAnonymousLayerShown();
    const QString author = openTitle ? openTitle->document().createdBy : QString();
    if (author.isEmpty())
        return shown;
    shown.hasAuthor = true;
    // The empty name stands for anonymous drawings. They are listed next to the author's, but
    // anonymousShown can still turn them away.
    shown.users << author << QString();
    if (mainWindow) {
        const QList<QAction *> actions = mainWindow->contextActions();
        for (const QAction *action : actions) {
            if (action->isChecked())
                shown.users << action->property("u").toString();
        }
    }
    return shown;
}

// The anonymous switch is tested first, so an empty user fails while it is off even though
// shownUsers() lists it. Without an author every named user passes.
bool FreeHandScene::shownByUsersRules(const ShownUsers &shown, const QString &user)
{
    if (!shown.anonymousShown && user.isEmpty())
        return false;
    return !shown.hasAuthor || shown.users.contains(user);
}

bool FreeHandScene::layerShownByUsersRules(const FreeHandLayer *layer) const
{
    return !isMainScene() || shownByUsersRules(shownUsers(), layer->owner());
}

void FreeHandScene::showFreeHand(int pageId)
{
    if (!isMainScene()) {
        for (FreeHandLayer *layer : layerList)
            layer->showPageDrawing(pageId);
        // Scenes other than the main one read no rows here and apply no user rules.
        return;
    }
    const QString current = openTitle ? openTitle->currentUser() : QString();
    const ShownUsers shown = shownUsers();
    const QList<FileItem> rows =
        openTitle ? VarnelFile::readItems(-1, pageId, itemkind::freehand) : QList<FileItem>();
    for (const FileItem &row : rows) {
        const QString &user = row.createdBy;
        if (!shownByUsersRules(shown, user))
            continue;
        int rowId = -1;
        const FreeHandLayer *existing = findLayer(user);
        // A drawing that its user's layer already reports for this page is not loaded a second
        // time.
        if (existing && existing->pageDrawingId(rowId, pageId))
            continue;
        // Only the current user's rows and anonymous ones go into layers.
        if (user == current || user.isEmpty()) {
            layerFor(user)->loadDrawing(row);
            continue;
        }
        // Another user's drawing is a picture that takes no strokes.
        QGraphicsView *pageView = mainWindow && mainWindow->view() ? mainWindow->view() : view();
        addItem(new FreeHandPassiveItem(pageView, row));
    }
    // Runs after the rows, so drawings loaded just above are shown too.
    for (FreeHandLayer *layer : layerList) {
        if (shownByUsersRules(shown, layer->owner()))
            layer->showPageDrawing(pageId);
    }
    moveLayerToFront(current);
}

// Switches the layers' drawings for the page on and off by the current rules. It reads no rows and
// leaves the passive pictures alone.
void FreeHandScene::applyFreeHandVisibility(int pageId)
{
    const bool main = isMainScene();
    const ShownUsers shown = main ? shownUsers() : ShownUsers();
    for (FreeHandLayer *layer : layerList) {
        if (!main || shownByUsersRules(shown, layer->owner()))
            layer->revealPage(pageId);
        else
            layer->unshowPageTiles(pageId);
    }
}

void FreeHandScene::hideFreeHand(int pageId)
{
    // The pictures are collected first and deleted afterwards, so the loop never casts an item
    // that is already gone. They go whatever their page, and showFreeHand() makes new ones from
    // the rows.
    QList<FreeHandPassiveItem *> passive;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (FreeHandPassiveItem *picture = dynamic_cast<FreeHandPassiveItem *>(item))
            passive << picture;
    }
    qDeleteAll(passive);
    for (FreeHandLayer *layer : layerList)
        layer->hidePageDrawing(pageId);
}

} // namespace vq
