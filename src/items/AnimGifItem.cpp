#include "items/AnimGifItem.h"

#include "mainwindow/MainWindow.h"

namespace vq {

AnimGifItem::AnimGifItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

AnimGifItem::~AnimGifItem() = default;

} // namespace vq

#include "moc_AnimGifItem.cpp"
