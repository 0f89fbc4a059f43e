// The navigation panel passes the main window's item announcements on to the
// exercise list and the media list it keeps, with the same arguments.
#include "player/NavigPanel.h"

#include "lists/ShowExcList.h"
#include "lists/ShowMediaList.h"
#include "titledb/FileItem.h"

namespace vq {

// Any non-zero value counts as checked: 1 and 2 both reach the lists as true, 0 as false.
void NavigPanel::setRowChecked(int itemId, int value)
{
    // A list that has not been opened yet is null and the announcement is dropped for it; nothing
    // is queued for later. The same holds for the other relays.
    if (excList)
        excList->setRowChecked(itemId, value != 0);
    if (mediaList)
        mediaList->setRowChecked(itemId, value != 0);
}

void NavigPanel::setRowName(int itemId, const QString &name)
{
    if (excList)
        excList->setRowName(itemId, name);
    if (mediaList)
        mediaList->setRowName(itemId, name);
}

// Goes to the media list alone; the exercise list gets no source changes.
void NavigPanel::setRowSource(int itemId, int flag, const QString &source, const QString &other)
{
    if (mediaList)
        mediaList->setRowSource(itemId, flag, source, other);
}

void NavigPanel::setRowSourceText(int itemId, int flag, const QString &text)
{
    if (mediaList)
        mediaList->setRowSourceText(itemId, flag, text);
}

void NavigPanel::reloadRow(int itemId, const FileItem &item)
{
    if (mediaList)
        mediaList->reloadRow(itemId, item);
}

void NavigPanel::setRowState(int itemId, int state)
{
    if (mediaList)
        mediaList->setRowState(itemId, state);
}

// The exercise list takes only the left position: for item 7 at left 120, top 40 it receives (7,
// 120), while the media list receives (7, 120, 40).
void NavigPanel::setRowPos(int itemId, int left, int top)
{
    if (excList)
        excList->setRowPos(itemId, left);
    if (mediaList)
        mediaList->setRowPos(itemId, left, top);
}

// The same text arrives in the exercise list as the row's region and in the media list as the
// row's text.
void NavigPanel::setRowText(int itemId, const QString &text)
{
    if (excList)
        excList->setRowRegion(itemId, text);
    if (mediaList)
        mediaList->setRowText(itemId, text);
}

// Removal, undeletion, creation undone and creation redone stay four separate calls, so a list can
// treat a deleted item differently from one whose creation was taken back.
void NavigPanel::itemRemoved(int itemId)
{
    if (excList)
        excList->itemRemoved(itemId);
    if (mediaList)
        mediaList->itemRemoved(itemId);
}

void NavigPanel::itemCreationUndone(int itemId)
{
    if (excList)
        excList->itemCreationUndone(itemId);
    if (mediaList)
        mediaList->itemCreationUndone(itemId);
}

void NavigPanel::itemUndeleted(int itemId)
{
    if (excList)
        excList->itemUndeleted(itemId);
    if (mediaList)
        mediaList->itemUndeleted(itemId);
}

void NavigPanel::itemCreationRedone(int itemId)
{
    if (excList)
        excList->itemCreationRedone(itemId);
    if (mediaList)
        mediaList->itemCreationRedone(itemId);
}

// Passes the whole item instead of an id with one changed value.
void NavigPanel::updateRows(const FileItem &item)
{
    if (excList)
        excList->updateRows(item);
    if (mediaList)
        mediaList->updateRows(item);
}

void NavigPanel::refreshPreview(int itemId)
{
    if (mediaList)
        mediaList->refreshPreview(itemId);
}

} // namespace vq
