// The navigation panel passes the main window's item and page announcements
// on to the lists it opened.
#include "player/NavigPanel.h"

#include "lists/ShowMediaList.h"
#include "player/PreviewDock.h"

namespace vq {

void NavigPanel::setRowChecked(int itemId, int visible)
{
    if (mediaList)
        mediaList->setRowChecked(itemId, visible != 0);
}

void NavigPanel::setRowPos(int itemId, int left, int top)
{
    if (mediaList)
        mediaList->setRowPos(itemId, left, top);
}

void NavigPanel::setRowText(int itemId, const QString &text)
{
    if (mediaList)
        mediaList->setRowText(itemId, text);
}

void NavigPanel::activePageChanged()
{
    if (mediaList)
        mediaList->activePageChanged();
}

void NavigPanel::pageNameChanged(int pageId)
{
    if (mediaList)
        mediaList->pageNameChanged(pageId);
    refreshCategoryLists();
}

void NavigPanel::pageCategoryChanged(int pageId)
{
    Q_UNUSED(pageId);
    refreshCategoryLists();
}

void NavigPanel::refreshCategoryLists()
{
    PreviewDock::refreshCatLists();
}

} // namespace vq
