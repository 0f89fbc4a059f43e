/*
 * Paints a cell as a plain filled rectangle; the base paint is not called, so text, icons and
 * selection marks do not appear.
 */
#include "player/previews/StyledItemDelegateUnicolor.h"

#include <QPainter>

namespace vq {

StyledItemDelegateUnicolor::StyledItemDelegateUnicolor(const QColor &color, QObject *parent)
    : QStyledItemDelegate(parent)
    , color(color)
{
}

void StyledItemDelegateUnicolor::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &) const
{
    painter->fillRect(option.rect, color);
}

} // namespace vq

#include "moc_StyledItemDelegateUnicolor.cpp"
