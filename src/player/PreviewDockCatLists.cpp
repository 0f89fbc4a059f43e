#include "player/PreviewDock.h"

namespace vq {

int PreviewDock::catListsRefreshCount = 0;

void PreviewDock::refreshCatLists()
{
    ++catListsRefreshCount;
}

} // namespace vq
