// The icon cells of the workbooks dialog.
#include "titles/AssocVQFilesSID.h"

#include <QPainter>

namespace vq {

namespace {

// Half of a length, rounded down also when it is negative.
int assocIconFloorHalf(int length)
{
    // Integer division rounds towards zero, which would turn -5 into -2; this gives -((1 + 5) / 2)
    // = -3, while -4 still gives -2.
    return length >= 0 ? length / 2 : -((1 - length) / 2);
}

} // namespace

void AssocVQFilesSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base class paints the cell first, so that the icon lies on top of it.
    QStyledItemDelegate::paint(painter, option, index);
    if (index.row() % 2 != 0)
        return;
    const int entry = index.row() / 2;
    // The list is shorter than the table while icons are still being read, and a null entry marks
    // a workbook without one.
    if (entry < 0 || entry >= icons.size() || icons.at(entry).isNull())
        return;
    const QPixmap &icon = icons.at(entry);
    const QRect cell = option.rect;
    painter->drawPixmap(cell.left() + assocIconFloorHalf(cell.width() - icon.width()),
                        cell.top() + assocIconFloorHalf(cell.height() - icon.height()), icon);
}

// The position in the list is the entry number, so icons must come in entry order, null ones
// included.
void AssocVQFilesSID::appendIcon(const QPixmap &icon)
{
    icons.append(icon);
}

int AssocVQFilesSID::iconCount() const
{
    return icons.size();
}

int AssocVQFilesSID::widestIcon() const
{
    // Stays 0 while there is no icon, which gives the icon column no width.
    int widest = 0;
    for (const QPixmap &icon : icons)
        if (!icon.isNull())
            widest = qMax(widest, icon.width());
    return widest;
}

} // namespace vq

#include "moc_AssocVQFilesSID.cpp"
