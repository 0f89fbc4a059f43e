/*
 * Paints a record's icon over the ordinary cell and maps table rows to records for the other
 * column delegates. Records sit on even rows and odd rows are spacers, so row 2n shows record n.
 */
#include "titles/ShowDocIndexSID.h"

#include "titles/CommonDocIndexData.h"

#include <QPainter>

namespace vq {

ShowDocIndexSID::ShowDocIndexSID(QList<CommonDocIndexData *> *records_) : records(records_)
{
}

CommonDocIndexData *ShowDocIndexSID::recordAt(const QList<CommonDocIndexData *> *records, const QModelIndex &index)
{
    const int row = index.row();
    // Row 4 gives record 2 and row 3 gives null; with two records in the list row 4 is already
    // past the end.
    if (!records || row < 0 || (row & 1) || row / 2 >= records->size())
        return nullptr;
    return records->at(row / 2);
}

void ShowDocIndexSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *record = recordAt(records, index);
    if (!record || record->icon.isNull())
        return;
    const QRect cell = option.rect;
    const QPixmap &icon = record->icon;
    if (icon.width() <= cell.width() && icon.height() <= cell.height()) {
        painter->drawPixmap(cell.left(), cell.top() + ((cell.height() - icon.height()) >> 1), icon);
        return;
    }
    QSize size = icon.size();
    // A 200x100 icon in a 50x40 cell becomes 50x25 and is drawn 7 pixels below the top.
    size.scale(cell.size(), Qt::KeepAspectRatio);
    int top = cell.top();
    if (cell.height() - size.height() >= 2)
        top += (cell.height() - size.height()) >> 1;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(QRect(QPoint(cell.left(), top), size), icon);
    painter->restore();
}

} // namespace vq
