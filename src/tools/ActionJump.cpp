/*
 * Connects the action's own triggered signal to a slot that takes the main window to the stored
 * page; without a main window nothing happens.
 */
#include "tools/ActionJump.h"

#include "mainwindow/MainWindow.h"

#include <QIcon>
#include <QPixmap>

namespace vq {

ActionJump::ActionJump(int pageId, const QPixmap &icon)
    : QAction(QIcon(icon), QString(), nullptr), page(pageId)
{
    connect(this, &QAction::triggered, this, &ActionJump::slot_triggered);
}

void ActionJump::slot_triggered()
{
    if (MainWindow::exists())
        MainWindow::instance()->gotoPage(page);
}

} // namespace vq

#include "moc_ActionJump.cpp"
