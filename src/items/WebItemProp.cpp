// The property dialog of web rows: the place, size and layer of the row,
// written to the open title and shown at once by the web item or the SVG
// text item that shows the row.
#include "items/WebItem.h"

#include "items/SvgTextItem.h"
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
    editRowProp(row, this, nullptr);
}

void WebItem::editRowProp(FileItem &row, WebItem *web, SvgTextItem *svgText)
{
    if (row.src.contains(QLatin1String("flvplay.html"))) {
        MainWindow::warning(MainWindow::dialogParent(), tr("Nepodporováno"),
                            tr("Editace vlastností starého typu flv videa\nnení povolena."),
                            QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    dialog->setLeft(row.left);
    dialog->setTop(row.top);
    dialog->setWidth(row.width);
    dialog->setHeight(row.height);
    dialog->setLayer(row.layer);
    dialog->setHeightEnabled();
    dialog->setAspectSize(QSize(row.width, row.height), false);
    GraphicsFileItem *shown = web ? static_cast<GraphicsFileItem *>(web) : svgText;
    const int result = shown ? shown->execDialog(dialog.get()) : MainWindow::runDialog(dialog.get());
    if (result != 1)
        return;
    const QPoint place(dialog->left(), dialog->top());
    const QSize size(dialog->width(), dialog->height());
    const int newLayer = dialog->layer();
    if (openTitle) {
        if (place != QPoint(row.left, row.top))
            openTitle->setItemPos(row.id, place.x(), place.y());
        if (size != QSize(row.width, row.height))
            openTitle->setItemSize(row.id, size.width(), size.height());
        if (newLayer != row.layer)
            openTitle->setItemLayer(row.id, newLayer);
    }
    row.left = place.x();
    row.top = place.y();
    row.width = size.width();
    row.height = size.height();
    row.layer = newLayer;
    if (web) {
        web->left = row.left;
        web->top = row.top;
        web->layer = newLayer;
        web->setPos(place);
        web->setSize(size.width(), size.height());
        web->setZValue(newLayer);
    }
    if (svgText) {
        svgText->left = row.left;
        svgText->top = row.top;
        svgText->layer = newLayer;
        svgText->setPos(place);
        svgText->setZValue(newLayer);
        // As after a resize by the handles: the text follows the new width
        // and the zoom text keeps its scale for the next time it is built.
        const QString zoomBefore = svgText->zoom;
        svgText->resizeTo(size.width(), size.height());
        svgText->updateZoom();
        if (openTitle && svgText->zoom != zoomBefore)
            openTitle->setItemZoom(row.id, svgText->zoom);
        row.zoom = svgText->zoom;
    }
}

} // namespace vq
