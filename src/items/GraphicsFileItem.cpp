#include "items/GraphicsFileItem.h"

#include "mainwindow/MainWindow.h"

namespace vq {

GraphicsFileItem::GraphicsFileItem(QGraphicsView *view_, const FileItem &row,
                                   QGraphicsItem *graphicsItem_, QObject *notifyObject_,
                                   bool rotatable_)
    : GraphicsItemExtension(view_, graphicsItem_, this, nullptr, notifyObject_, rotatable_),
      FileItem(row)
{
}

GraphicsFileItem::~GraphicsFileItem() = default;

bool GraphicsFileItem::isOwnItem() const
{
    if (createdBy.isEmpty())
        return true;
    // Without a main window nobody is logged in: only unowned rows are ours.
    if (!MainWindow::exists())
        return false;
    return createdBy == MainWindow::instance()->currentUserLogin();
}

} // namespace vq
