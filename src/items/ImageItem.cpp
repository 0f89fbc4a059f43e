#include "items/ImageItem.h"

#include "mainwindow/MainWindow.h"

namespace vq {

ImageItem::ImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

ImageItem::~ImageItem() = default;

QString ImageItem::prevImg() const
{
    if (FileItem::type == QLatin1String("image")) {
        if (FileItem::prevImg == QLatin1String("Y"))
            return QString();
        return highresImg.isEmpty() ? src : highresImg;
    }
    return GraphicsFileProxyImageItem::prevImg();
}

} // namespace vq

#include "moc_ImageItem.cpp"
