/*
 * Draws the record's info label on top of the base delegate's painting; spacer rows, rows past the
 * list and records without a label keep the base painting alone.
 */
#include "titles/ShowDocIndexSID1.h"

#include "titles/CommonDocIndexData.h"
#include "titles/ShowDocIndexSID.h"
#include "util/FontFunctions.h"

#include <QLabel>

namespace vq {

ShowDocIndexSID1::ShowDocIndexSID1(QList<CommonDocIndexData *> *records_) : records(records_)
{
}

void ShowDocIndexSID1::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *record = ShowDocIndexSID::recordAt(records, index);
    if (record && record->infoLabel)
        renderWidgetInto(painter, option.rect, record->infoLabel);
}

} // namespace vq
