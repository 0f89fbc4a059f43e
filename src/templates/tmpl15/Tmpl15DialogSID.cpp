/*
 * Paints one image in the middle of a move cell and leaves out the default cell drawing.
 */
#include "templates/tmpl15/Tmpl15DialogSID.h"

#include <QPainter>

namespace vq {

Tmpl15DialogSID::Tmpl15DialogSID(bool up, const int *rowsUsed, const QImage &glyph, QObject *parent)
    : QStyledItemDelegate(parent), up(up), rowsUsed(rowsUsed), glyph(glyph)
{
}

void Tmpl15DialogSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The count is read through the pointer at each painting, so the last row follows additions
    // and removals: with 3 rows used, row 2 gets no down glyph.
    if (up ? index.row() == 0 : index.row() == *rowsUsed - 1)
        return;
    const QRect cell = option.rect;
    painter->drawImage(QPoint(cell.left() + (cell.width() - glyph.width()) / 2,
                              cell.top() + (cell.height() - glyph.height()) / 2),
                       glyph);
}

} // namespace vq

#include "moc_Tmpl15DialogSID.cpp"
