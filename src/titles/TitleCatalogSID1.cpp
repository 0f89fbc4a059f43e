/*
 * Paints one of a title's labels into its cell after the default drawing, finding the title with
 * the same row rule as the icon column, TitleCatalogSID0::titleOfLine().
 */
#include "titles/TitleCatalogSID1.h"

#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogSID0.h"
#include "util/FontFunctions.h"

#include <QLabel>

namespace vq {

TitleCatalogSID1::TitleCatalogSID1(TitleCatalogData **rows_, int titleCount_, int labelIndex_)
    : rows(rows_), titleCount(titleCount_), labelIndex(labelIndex_)
{
}

void TitleCatalogSID1::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    TitleCatalogData *title = TitleCatalogSID0::titleOfLine(rows, titleCount, index);
    if (!title)
        return;
    // A title without this label keeps the default cell.
    if (QLabel *label = title->label(labelIndex))
        renderWidgetInto(painter, option.rect, label);
}

} // namespace vq
