/*
 * Paints a type cell in layers: the standard cell first, then the icon of the exercise page, then
 * the type text in the space that remains. The area shrinks from the left after each part, and
 * painting stops as soon as no room is left. A row without an exercise page, or whose page isn't
 * cached, gets its text at the left edge.
 */
#include "lists/ShowExcListTypeSID.h"

#include "lists/ShowExcList.h"
#include "lists/ShowExcListData.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QPainter>

namespace vq {

ShowExcListTypeSID::ShowExcListTypeSID(ShowExcList *list, const QFont &font)
    : list(list), font(font)
{
}

void ShowExcListTypeSID::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const ShowExcListData *row = list->rowData(index.row());
    if (!row)
        return;
    QRect area = option.rect;
    const FilePage *page = (row->excPageId != -1 && openTitle) ? openTitle->cachedPage(row->excPageId) : nullptr;
    if (page && page->iconWidth() >= 1) {
        // In a cell 20 wide and 24 high a 32 pixel icon gets size 24 but width 20, so it is
        // squeezed, and no text follows.
        const int size = qMin(area.height(), page->iconWidth());
        const int width = qMin(area.width(), size);
        painter->drawPixmap(QRect(area.left(), area.top() + (area.height() - size) / 2, width, size),
                            page->scaledIcon(size));
        if (area.width() - width <= 0)
            return;
        area.setLeft(area.left() + width);
    }
    // The right edge of a QRect is left + width - 1, so an area narrower than 4 pixels gets no
    // text.
    if (area.right() - area.left() - 3 < 0)
        return;
    area.setLeft(area.left() + 3);
    // The view uses the same painter for other cells, so the font is put back.
    const QFont saved = painter->font();
    painter->setFont(font);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, row->typeDisplay());
    painter->setFont(saved);
}

} // namespace vq
