/*
 * Paints the status label of a record that has one, and otherwise its progress bar. The window's
 * button painting gets the rectangle first, and the bar takes the width that holds afterwards.
 */
#include "titles/ShowDocIndexSID2.h"

#include "titles/CommonDocIndexData.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexSID.h"
#include "util/FontFunctions.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QProgressBar>

namespace vq {

ShowDocIndexSID2::ShowDocIndexSID2(QList<CommonDocIndexData *> *records_) : records(records_)
{
}

// Both pointers may stay null: the label is then drawn without looking for a cell widget, and the
// bar spans the whole cell width.
void ShowDocIndexSID2::setView(QAbstractItemView *view_, ShowDocIndex *window_)
{
    view = view_;
    window = window_;
}

void ShowDocIndexSID2::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    CommonDocIndexData *record = ShowDocIndexSID::recordAt(records, index);
    if (!record)
        return;
    if (record->statusLabel) {
        // A row button placed on the cell shows instead.
        if (view && view->indexWidget(index))
            return;
        renderWidgetInto(painter, option.rect, record->statusLabel);
        return;
    }
    if (!record->progressBar)
        return;
    QRect rect = option.rect;
    if (window)
        window->paintProgressButton(painter, rect, record);
    if (rect.width() <= 0)
        return;
    const int barHeight = record->progressBar->sizeHint().height();
    // A bar 20 high in a 30 high cell starts 5 pixels down; a taller one gets the full cell
    // rectangle.
    if (barHeight < rect.height())
        rect = QRect(rect.left(), rect.top() + ((rect.height() - barHeight) >> 1), rect.width(), barHeight);
    renderWidgetInto(painter, rect, record->progressBar);
}

} // namespace vq
