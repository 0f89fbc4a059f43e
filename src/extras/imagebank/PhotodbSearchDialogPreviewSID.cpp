/*
 * Keeps one preview pixmap per table row and paints it in place of the standard item drawing,
 * which is not called. setPixmap() fills the slots that paint() reads by row number, and the
 * destructor frees them.
 */
#include "extras/imagebank/PhotodbSearchDialogPreviewSID.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace vq {

PhotodbSearchDialogPreviewSID::PhotodbSearchDialogPreviewSID() : QStyledItemDelegate(nullptr) {}

PhotodbSearchDialogPreviewSID::~PhotodbSearchDialogPreviewSID()
{
    for (QPixmap *&pixmap : pixmaps) {
        delete pixmap;
        pixmap = nullptr;
    }
}

void PhotodbSearchDialogPreviewSID::setPixmap(int row, QPixmap *pixmap)
{
    // The pixmap is taken over in every case, so one for a row out of range is deleted here.
    if (row < 0 || row >= rows) {
        delete pixmap;
        return;
    }
    if (pixmaps[row] != pixmap)
        delete pixmaps[row];
    pixmaps[row] = pixmap;
}

void PhotodbSearchDialogPreviewSID::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const int row = index.row();
    if (row < 0 || row >= rows || !pixmaps[row])
        return;
    const QPixmap &pixmap = *pixmaps[row];
    const QRect &cell = option.rect;
    // floor() also rounds down for pixmaps higher than the cell: 20 against 24 gives -1.5, so -2.
    const int y = cell.top() + int(std::floor((cell.height() - pixmap.height() + 1) / 2.0));
    painter->drawPixmap(QPoint(cell.left(), y), pixmap, QRect(0, 0, qMin(cell.width(), pixmap.width()), pixmap.height()));
}

} // namespace vq

#include "moc_PhotodbSearchDialogPreviewSID.cpp"
