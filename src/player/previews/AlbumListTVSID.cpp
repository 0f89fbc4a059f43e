/*
 * Draws the album icon in even rows, choosing one of three ready pixmaps by selection and active
 * state, and leaves the odd separator rows to the standard delegate.
 */
#include "player/previews/AlbumListTVSID.h"

#include <QPainter>

namespace vq {

AlbumListTVSID::AlbumListTVSID(const QPixmap &icon, const QPixmap &activeIcon, const QPixmap &inactiveIcon,
                               QObject *parent)
    : QStyledItemDelegate(parent)
    , icon(icon)
    , activeIcon(activeIcon)
    , inactiveIcon(inactiveIcon)
{
}

void AlbumListTVSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.row() % 2 != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const bool active = option.state & QStyle::State_Active;
    const QPixmap &shown = selected ? (active ? activeIcon : inactiveIcon) : icon;
    // The pixmap is drawn unscaled from the cell's corner, so the column has to fit its size.
    painter->drawPixmap(option.rect.topLeft(), shown);
}

} // namespace vq

#include "moc_AlbumListTVSID.cpp"
