// The property dialog of a web item: the place, size and layer of its row,
// written to the open title and shown on the page at once.
#include "items/WebItem.h"

#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"

#include <QMessageBox>

#include <memory>

namespace vq {

void WebItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return;
    if (row.src.contains(QLatin1String("flvplay.html"))) {
        MainWindow::warning(MainWindow::dialogParent(), tr("Nepodporováno"),
                            tr("Editace vlastností starého typu flv videa\nnení povolena."),
                            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    std::unique_ptr<ItemProp> dialog(new ItemProp(id, QString(), nullptr, QString()));
    dialog->setLeft(row.left);
    dialog->setTop(row.top);
    dialog->setWidth(row.width);
    dialog->setHeight(row.height);
    dialog->setLayer(row.layer);
    dialog->setHeightEnabled();
    dialog->setAspectSize(QSize(row.width, row.height), false);
    if (execDialog(dialog.get()) != 1)
        return;
    const QPoint place(dialog->left(), dialog->top());
    const QSize size(dialog->width(), dialog->height());
    const int newLayer = dialog->layer();
    if (openTitle) {
        if (place != QPoint(row.left, row.top))
            openTitle->setItemPos(id, place.x(), place.y());
        if (size != QSize(row.width, row.height))
            openTitle->setItemSize(id, size.width(), size.height());
        if (newLayer != row.layer)
            openTitle->setItemLayer(id, newLayer);
    }
    left = place.x();
    top = place.y();
    layer = newLayer;
    setPos(place);
    setSize(size.width(), size.height());
    setZValue(newLayer);
}

} // namespace vq
