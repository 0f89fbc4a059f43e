#include "player/PreviewDock.h"

namespace vq {

int PreviewDock::catListsRefreshCount = 0;

namespace {

int catListHolds = 0;
bool catListRefreshDue = false;

} // namespace

void PreviewDock::refreshCatLists()
{
    if (catListHolds > 0) {
        catListRefreshDue = true;
        return;
    }
    ++catListsRefreshCount;
}

void PreviewDock::holdCatListRefresh()
{
    ++catListHolds;
}

void PreviewDock::releaseCatListRefresh()
{
    if (catListHolds > 0)
        --catListHolds;
    if (catListHolds > 0 || !catListRefreshDue)
        return;
    catListRefreshDue = false;
    refreshCatLists();
}

int PreviewDock::mediaTabRefreshCount = 0;

void PreviewDock::refreshMediaTab(bool scrollToTop)
{
    Q_UNUSED(scrollToTop)
    ++mediaTabRefreshCount;
}

} // namespace vq
