#include "items/AnimGifItem.h"

#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"

namespace vq {

AnimGifItem::AnimGifItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, false)
{
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

AnimGifItem::~AnimGifItem() = default;

void AnimGifItem::editPropFor(FileItem &row, AnimGifItem *item)
{
    ItemProp prop(row.id, QStringLiteral("images"), &MainWindow::imageFileDialogPath,
                  tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    fillPlaceFields(&prop, row);
    prop.setHeightEnabled();
    const int result = item ? item->execDialog(&prop) : MainWindow::runDialog(&prop);
    if (result != QDialog::Accepted)
        return;
    readPlaceFields(&prop, row);
    applyRow(row, item, true);
}

} // namespace vq

#include "moc_AnimGifItem.cpp"
