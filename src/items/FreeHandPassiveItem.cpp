/*
 * Builds a picture item that accepts no mouse button, queues it with the main window if one
 * exists, and sizes it to the row's width.
 */
#include "items/FreeHandPassiveItem.h"

#include "mainwindow/MainWindow.h"

#include <QGraphicsSceneContextMenuEvent>

namespace vq {

FreeHandPassiveItem::FreeHandPassiveItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    setAcceptedMouseButtons(Qt::NoButton);
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
    resizeToWidth(row.width);
}

FreeHandPassiveItem::~FreeHandPassiveItem() = default;

void FreeHandPassiveItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // An ignored menu event is offered to the next item beneath.
    event->ignore();
}

} // namespace vq

#include "moc_FreeHandPassiveItem.cpp"
