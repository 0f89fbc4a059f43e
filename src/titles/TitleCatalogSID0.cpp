/*
 * Draws a title's icon over the default cell, but only on title lines: a title spans four rows and
 * the second of them carries it.
 */
#include "titles/TitleCatalogSID0.h"

#include "titles/TitleCatalogData.h"

#include <QPainter>

namespace vq {

TitleCatalogSID0::TitleCatalogSID0(TitleCatalogData **rows_, int titleCount_) : rows(rows_), titleCount(titleCount_)
{
}

TitleCatalogData *TitleCatalogSID0::titleOfLine(TitleCatalogData **rows, int titleCount, const QModelIndex &index)
{
    const int row = index.row();
    // Row 5 gives 5 % 4 = 1 and 5 / 4 = 1, hence rows[1].
    if (!rows || row < 0 || row % 4 != 1 || row / 4 >= titleCount)
        return nullptr;
    return rows[row / 4];
}

void TitleCatalogSID0::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const TitleCatalogData *title = titleOfLine(rows, titleCount, index);
    if (!title || title->icon.height() < 1)
        return;
    painter->drawPixmap(option.rect.left(), option.rect.top() + (65 - title->icon.height()) / 2, title->icon);
}

} // namespace vq
