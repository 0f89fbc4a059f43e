/*
 * Paints a picture from the delegate's own list, looked up by half the table row, and falls back
 * to the standard item painting when the entry is missing or null.
 */
#include "imagemap/ImageMapDialog2SIDPixmap.h"

#include <QPainter>

namespace vq {

void ImageMapDialog2SIDPixmap::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    if (index.row() % 2 != 0)
        return;
    const int i = index.row() / 2;
    const QPixmap picture = i >= 0 && i < pixmaps.size() ? pixmaps.at(i) : QPixmap();
    if (picture.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    const int w = qMin(cell.width(), picture.width());
    const int h = picture.height();
    // Source and target have the same size, so the picture is cropped and not scaled.
    painter->drawPixmap(QRect(cell.left(), cell.top() + ((cell.height() - h) >> 1), w, h), picture,
                        QRect(0, 0, w, h));
}

} // namespace vq
