#include "player/PreviewDock.h"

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
