/*
 * Draws one fixed pixmap at its own size in whatever cell it is given, without asking the model.
 */
#include "player/PageScrollSIDIcon.h"

#include <QPainter>

namespace vq {

PageScrollSIDIcon::PageScrollSIDIcon(const QPixmap &picture, QObject *parent)
    : QStyledItemDelegate(parent), pixmap(picture)
{
}

void PageScrollSIDIcon::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    Q_UNUSED(index)
    const QRect cell = option.rect;
    // An odd rest is rounded downwards in the cell: height 20 and picture 15 give an offset of 3.
    const int y = cell.top() + (cell.height() - pixmap.height() + 1) / 2;
    painter->drawPixmap(cell.left(), y, pixmap);
}

} // namespace vq

#include "moc_PageScrollSIDIcon.cpp"
