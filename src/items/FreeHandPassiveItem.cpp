#include "items/FreeHandPassiveItem.h"

#include "mainwindow/MainWindow.h"

namespace vq {

FreeHandPassiveItem::FreeHandPassiveItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

FreeHandPassiveItem::~FreeHandPassiveItem() = default;

} // namespace vq

#include "moc_FreeHandPassiveItem.cpp"
