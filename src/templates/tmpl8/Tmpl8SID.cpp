/*
 * Paints a centred arrow into table cells and draws the plus pixmap for add buttons. The
 * delegate's paint does not call the base class, so a cell gets the arrow and no text or
 * selection, and the row list is read at each paint, so the last row follows its current length.
 */
#include "templates/tmpl8/Tmpl8SID.h"

#include <QPainter>
#include <QPixmap>

namespace vq {

Tmpl8SID::Tmpl8SID(const QList<Tmpl8Row *> *rows_, const QImage &arrow_) : rows(rows_), arrow(arrow_) {}

void Tmpl8SID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!rows && index.row() == 0)
        return;
    if (rows && index.row() >= rows->size() - 1)
        return;
    const QRect cell = option.rect;
    // QRect::right() is left + width - 1, so the + 1 makes up for it: a cell from 10 to 39 with an
    // arrow 16 wide gives 10 + (14 >> 1) = 17.
    const int x = cell.left() + ((cell.right() - cell.left() - arrow.width() + 1) >> 1);
    const int y = cell.top() + ((cell.bottom() - cell.top() - arrow.height() + 1) >> 1);
    painter->drawImage(x, y, arrow);
}

QPixmap addButtonPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(1, 1, width - 2, height - 2), 3, 3);
    painter.setPen(QPen(Qt::green, 4));
    painter.drawLine(7, height / 2, width - 7, height / 2);
    painter.drawLine(width / 2, 7, width / 2, height - 7);
    return pixmap;
}

} // namespace vq

#include "moc_Tmpl8SID.cpp"
