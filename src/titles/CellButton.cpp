/*
 * Places a pixmap button in a table cell and remembers only its distances to the cell's edges, so
 * a later mouse position can be tested through the view's own index lookup without stored cell
 * coordinates.
 */
#include "titles/CellButton.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>

namespace vq {

int CellButton::draw(QPainter *painter, const QRect &cell, int x, int width, QPixmap &pixmap)
{
    const int h = cell.bottom() - cell.top() + 1;
    if ((pixmap.width() > width || pixmap.height() > h) && width > 0 && h > 0)
        pixmap = pixmap.scaled(width, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // With x 10, width 50 and a pixmap 20 wide, px is 40 and 30 is returned.
    const int px = x + width - pixmap.width();
    left = px - cell.left();
    right = cell.right() + 1 - (x + width);
    top = (h - pixmap.height()) / 2;
    bottom = h - top - pixmap.height();
    painter->drawPixmap(px, cell.top() + top, pixmap);
    return width - pixmap.width();
}

bool CellButton::contains(const QAbstractItemView *view, const QPoint &pos) const
{
    if (!view || left == 1000000000)
        return false;
    const QModelIndex at = view->indexAt(pos);
    const QModelIndex corner = view->indexAt(QPoint(pos.x() - left, pos.y() - top));
    const QModelIndex other = view->indexAt(QPoint(pos.x() + right, pos.y() + bottom));
    return at == corner && at == other;
}

} // namespace vq
