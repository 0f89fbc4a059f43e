// The content-list windows the main window knows of (at most one is open),
// the group manager, the owner colours of list rows, the album icon put on
// the page and the word positioning of the page.
#include "MainWindow.h"

#include "lists/ShowGroupList.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "titledb/ProgressDialogItemSrc2.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <cmath>

#include <climits>

namespace vq {

QList<QWidget *> MainWindow::listDialogs;

void MainWindow::closeOtherContentLists(QWidget *keep)
{
    QWidget *keepWindow = keep ? keep->window() : nullptr;
    // Closing may make a window leave the list (or be deleted): work on a
    // guarded copy.
    QList<QPointer<QWidget>> windows;
    for (QWidget *list : listDialogs)
        windows.append(list);
    for (const QPointer<QWidget> &list : windows) {
        if (!list || list.data() == keep)
            continue;
        QWidget *top = list->window();
        // A list that shares its window with the kept one would close that too.
        if (top == keepWindow)
            continue;
        top->close();
    }
}

void MainWindow::closeTopLevelLater(QObject *obj)
{
    QWidget *top = nullptr;
    for (QObject *object = obj; object; object = object->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(object)) {
            top = widget->window();
            break;
        }
    }
    if (top)
        QMetaObject::invokeMethod(top, "close", Qt::QueuedConnection);
}

QColor MainWindow::ownerRowColour(const QString &owner)
{
    if (owner.isEmpty())
        return QColor(171, 171, 255);
    if (openTitle && owner == openTitle->document().createdBy)
        return QColor(255, 255, 255);
    if (exists() && owner == userOrEmpty(instance()->currentUserLogin()))
        return QColor(171, 255, 171);
    return QColor(255, 171, 171);
}

void MainWindow::on_actionManageGroups_triggered()
{
    if (groupListWindow && groupListWindow->isVisible()) {
        groupListWindow->accept();
        return;
    }
    if (groupListWindow) {
        groupListWindow->show();
        groupListWindow->raise();
        groupListWindow->activateWindow();
        groupListWindow->refreshData();
        return;
    }
    groupListWindow = new ShowGroupList(this);
    groupListWindow->show();
    groupListWindow->raise();
    groupListWindow->activateWindow();
}

int MainWindow::insertAlbumItem(int albumId, double x, double y, int pageId)
{
    if (!openTitle || !openTitle->hasConnection())
        return -1;
    const int activeId = openTitle->activePageId();
    if (pageId < 0)
        pageId = activeId;
    if (!openTitle->holdsPage(pageId))
        return -1;
    // Halves round away from zero, on the page's negative side too.
    FileItem row(-1, -1, QStringLiteral("album"), int(std::lround(x - 16.0)), int(std::lround(y - 16.0)), 32, 32,
                 QString(), newItemLayer, QString(), QString(), QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                 QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.penStyle = 1;
    row.home = homeMode != 0;
    row.albumId = albumId;
    const int id = openTitle->insertAlbumRow(row, pageId);
    // A refused or failed insert puts nothing on the page.
    if (id < 1)
        return -1;
    row.setId(id);
    row.pgId = pageId;
    row.setCreatedBy(userOrEmpty(currentUserLogin()));
    if (pageId != activeId)
        return id;
    if (FreeHandScene *scene = pageScene()) {
        FileItem copy(row);
        openTitle->createItem(scene, copy);
    }
    return id;
}

void MainWindow::slot_posWordsActPg()
{
    if (!openTitle)
        return;
    ProgressDialogItemSrc2 dialog(openTitle->activePageId(), true, dialogParent());
    runProgressDialog(&dialog);
}

} // namespace vq
