#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"

namespace vq {

int PreviewDock::catListsRefreshCount = 0;

namespace {

int catListHoldDepth = 0;
bool catListRefreshDue = false;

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

void PreviewDock::holdCatListRefresh()
{
    ++catListHoldDepth;
}

void PreviewDock::releaseCatListRefresh()
{
    if (catListHoldDepth > 0)
        --catListHoldDepth;
    if (catListHoldDepth > 0 || !catListRefreshDue)
        return;
    catListRefreshDue = false;
    refreshCatLists();
}

} // namespace vq
