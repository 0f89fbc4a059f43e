#include "player/PreviewDock.h"

namespace vq {

int PreviewDock::catListsRefreshCount = 0;

void PreviewDock::refreshCatLists()
{
    ++catListsRefreshCount;
}

int PreviewDock::mediaTabRefreshCount = 0;

void PreviewDock::refreshMediaTab(bool scrollToTop)
{
    Q_UNUSED(scrollToTop)
    ++mediaTabRefreshCount;
}

} // namespace vq
