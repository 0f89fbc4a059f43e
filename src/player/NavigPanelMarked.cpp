// The page marked in the navigation panel's page strip: the page that page
// actions such as inserting a sub-page work on.
#include "player/NavigPanel.h"

#include "titledb/VarnelFile.h"

namespace vq {

int NavigPanel::markedPageId() const
{
    // A mark left from another title, or on a page deleted since, is none.
    if (markedPage < 1 || !openTitle || !openTitle->pagesCache.contains(markedPage))
        return -1;
    return markedPage;
}

void NavigPanel::setMarkedPageId(int pageId)
{
    markedPage = pageId > 0 ? pageId : -1;
}

} // namespace vq
