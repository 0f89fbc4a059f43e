/*
 * Answers questions about the main window by passing them to the one WindowStateHost held in a
 * file-wide pointer, which setHost replaces. The getters read that pointer anew on each call and
 * give a fixed answer while it is null; exists asks appwindow instead and does not look at the
 * pointer. itemPictureTable hands out the address of the host's own table, so changes made through
 * it reach the host, and the address must not be kept beyond the host's life.
 */
#include "titledb/WindowState.h"

#include "app/AppWindow.h"
#include "titledb/ItemPictureState.h"

namespace vq {
namespace windowstate {

namespace {

WindowStateHost *registeredHost = nullptr;

} // namespace

void setHost(WindowStateHost *host)
{
    registeredHost = host;
}

// The host and the window come and go together: one answer for both.
bool exists()
{
    return appwindow::exists();
}

bool isAnonymousLayerShown()
{
    return registeredHost ? registeredHost->isAnonymousLayerShown() : true;
}

bool isPageScreensShown()
{
    return registeredHost && registeredHost->isPageScreensShown();
}

QList<QAction *> contextActions()
{
    return registeredHost ? registeredHost->contextActions() : QList<QAction *>();
}

FileUser currentUser()
{
    return registeredHost ? registeredHost->currentUser() : FileUser();
}

QString selectedTeacher()
{
    return registeredHost ? registeredHost->selectedTeacher() : QString();
}

QList<TeacherBlock> blocks()
{
    return registeredHost ? registeredHost->blocks() : QList<TeacherBlock>();
}

NetUtils *netUtils()
{
    return registeredHost ? registeredHost->netUtils() : nullptr;
}

QHash<int, QList<ItemPictureState>> *itemPictureTable()
{
    return registeredHost ? &registeredHost->itemPictureTable() : nullptr;
}

} // namespace windowstate
} // namespace vq
