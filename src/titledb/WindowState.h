#ifndef VQ_WINDOWSTATE_H
#define VQ_WINDOWSTATE_H

#include "titledb/FileUser.h"
#include "titledb/TeacherBlock.h"

#include <QHash>
#include <QList>
#include <QString>

class QAction;

namespace vq {

class NetUtils;
struct ItemPictureState;

// What the title database reads of the main window while it loads and saves
// pages: the view toggles that filter a page's rows, the user and teacher
// the window shows, the network helper that fetches missing files and the
// window's edited pictures. The window registers itself when it is made and
// withdraws when it goes, so that the title database asks without its
// header.
class WindowStateHost
{
public:
    virtual ~WindowStateHost() = default;
    virtual bool isAnonymousLayerShown() = 0;
    virtual bool isPageScreensShown() = 0;
    virtual QList<QAction *> contextActions() const = 0;
    virtual FileUser currentUser() const = 0;
    virtual QString selectedTeacher() const = 0;
    virtual QList<TeacherBlock> blocks() const = 0;
    virtual NetUtils *netUtils() = 0;
    virtual QHash<int, QList<ItemPictureState>> &itemPictureTable() = 0;
};

namespace windowstate {

void setHost(WindowStateHost *host);
bool exists();
// Without a window these answer as a newly made window shows its page: the
// anonymous layer on, page screens off, no user layers.
bool isAnonymousLayerShown();
bool isPageScreensShown();
// The user-layer actions: one per user, the login in the property "u".
QList<QAction *> contextActions();
// The window's current user and selected teacher; empty without a window.
FileUser currentUser();
QString selectedTeacher();
QList<TeacherBlock> blocks();
// The window's network helper; null without a window.
NetUtils *netUtils();
// Item id to the states of its picture, newest last; null without a window.
QHash<int, QList<ItemPictureState>> *itemPictureTable();

} // namespace windowstate

} // namespace vq

#endif
