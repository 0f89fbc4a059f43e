#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"

namespace vq {

int PreviewDock::catListsRefreshCount = 0;

namespace {

int batchDepth = 0;
bool catListRefreshDue = false;

} // namespace

void PreviewDock::refreshCatLists()
{
    if (batchDepth > 0) {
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
    ++batchDepth;
}

void PreviewDock::endBatch()
{
    if (batchDepth > 0)
        --batchDepth;
    if (batchDepth > 0 || !catListRefreshDue)
        return;
    catListRefreshDue = false;
    refreshCatLists();
}

} // namespace vq
