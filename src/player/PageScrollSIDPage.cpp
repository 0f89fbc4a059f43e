#include "player/PageScrollSIDPage.h"

#include <QPainter>

namespace vq {

PageScrollSIDPage::PageScrollSIDPage(const QFont &cellFont, QObject *parent)
    : QStyledItemDelegate(parent), font(cellFont)
{
}

void PageScrollSIDPage::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    Q_UNUSED(index)
    const QRect cell = option.rect;
    painter->save();
    painter->setBrush(QBrush(color, Qt::SolidPattern));
    // The box ends one pixel short of the right and bottom edges, so that
    // its outline stays inside the cell.
    painter->drawRect(QRect(cell.topLeft(), QSize(cell.width() - 1, cell.height() - 1)));
    painter->setFont(font);
    painter->drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace vq

#include "moc_PageScrollSIDPage.cpp"
