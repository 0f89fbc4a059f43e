/*
 * Overrides the delegate's painting with an empty body, so neither text nor a selection is drawn.
 */
#include "player/PageScrollSIDBlank.h"

namespace vq {

void PageScrollSIDBlank::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    Q_UNUSED(painter)
    Q_UNUSED(option)
    Q_UNUSED(index)
}

} // namespace vq

#include "moc_PageScrollSIDBlank.cpp"
