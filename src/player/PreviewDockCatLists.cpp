#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "titledb/TitleChanges.h"

namespace vq {

int PreviewDock::catListsRefreshCount = 0;

namespace {

int catListHoldDepth = 0;
bool catListRefreshDue = false;

// The lists and the page previews follow the title's writers from the start:
// the library is loaded before any title opens.
struct CatListsFollowTitle
{
    CatListsFollowTitle()
    {
        TitleChanges *changes = TitleChanges::instance();
        QObject::connect(changes, &TitleChanges::itemListsChanged, &PreviewDock::refreshCatLists);
        QObject::connect(changes, &TitleChanges::itemListsHeld, &PreviewDock::beginBatch);
        QObject::connect(changes, &TitleChanges::itemListsReleased, &PreviewDock::endBatch);
        QObject::connect(changes, &TitleChanges::pagePreviewsOutdated, &PreviewDock::previewsOutdated);
        QObject::connect(changes, &TitleChanges::pagePreviewsReverted, &PreviewDock::reloadPagePreview);
    }
};
const CatListsFollowTitle catListsFollowTitle;

} // namespace

void PreviewDock::refreshCatLists()
{
    if (catListHoldDepth > 0) {
        catListRefreshDue = true;
        return;
    }
    ++catListsRefreshCount;
    // Every open category list applies its filter again.
    if (MainWindow::exists()) {
        if (NavigPanel *panel = MainWindow::instance()->navigPanelObj)
            panel->refreshCategoryLists();
    }
}

void PreviewDock::beginBatch()
{
    ++catListHoldDepth;
}

void PreviewDock::endBatch()
{
    if (catListHoldDepth > 0)
        --catListHoldDepth;
    if (catListHoldDepth > 0 || !catListRefreshDue)
        return;
    catListRefreshDue = false;
    refreshCatLists();
}

} // namespace vq
