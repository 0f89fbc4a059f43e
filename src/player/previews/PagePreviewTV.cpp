/*
 * Lays out the thumbnail table so that its width, row heights and scroll position agree. A resize
 * refits the columns, which makes the owner set new picture row heights, which in turn changes the
 * overflow the fitting is based on. The scroll position is then scaled to the new overflow, at
 * once or when the scroll bar reports its new range.
 */
#include "player/previews/PagePreviewTV.h"

#include "player/previews/PagePreview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <climits>
#include <cmath>

namespace vq {

int PagePreviewTV::scrollBarWidth = 0;

PagePreviewTV::PagePreviewTV(PagePreview *owner)
    : owner(owner)
{
    setObjectName(QStringLiteral("pagePreviewTable"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Frames of 3 pixels and the hidden last row need sections below the
    // headers' font-sized minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PagePreviewTV::slot_verticalScrollBar_rangeChanged);
    scroller.attachTo(this);
}

bool PagePreviewTV::eventFilter(QObject *object, QEvent *event)
{
    // The item view's own filtering would start editing and key handling.
    return QAbstractScrollArea::eventFilter(object, event);
}

// The base class is not called, so a press neither selects a cell nor moves the current index.
void PagePreviewTV::mousePressEvent(QMouseEvent *event)
{
    if (owner)
        owner->pressAt(event->pos(), event->button(), event->globalPos());
    event->accept();
}

void PagePreviewTV::keyPressEvent(QKeyEvent *event)
{
    // An ignored key event goes on to the parent widget.
    event->ignore();
}

int PagePreviewTV::overflow() const
{
    int sum = 0;
    if (QAbstractItemModel *m = model()) {
        const int rows = m->rowCount();
        for (int row = 0; row < rows; ++row) {
            if (!isRowHidden(row))
                sum += rowHeight(row);
        }
    }
    return sum - contentsRect().height();
}

void PagePreviewTV::layoutColumns(int reserve)
{
    const QRect contents = contentsRect();
    // QRect's right edge is left + width - 1, so c is the width less 22 and the reserve. A width
    // of 300 gives 278: the picture column takes its maximum of 214 and the margin 8 + 32 = 40. A
    // width of 200 gives a picture column of 178.
    const int c = contents.right() - contents.left() - 21 - reserve;
    if (c <= 7) {
        setColumnWidth(0, 8);
        setColumnWidth(2, 8);
    } else if (c > 214) {
        setColumnWidth(0, 8 + (c - 214) / 2);
        setColumnWidth(2, 214);
    } else {
        setColumnWidth(0, 8);
        setColumnWidth(2, c);
    }
    // Row heights follow the picture width, so overflow() is valid for the new columns only after
    // this call.
    if (owner)
        owner->setPictureRowHeights(columnWidth(2) - 2);
}

int PagePreviewTV::fitColumns()
{
    if (verticalScrollBar()->maximum() != 0) {
        scrollBarWidth = verticalScrollBar()->sizeHint().width();
        layoutColumns(scrollBarWidth);
        return overflow();
    }
    layoutColumns(0);
    int over = overflow();
    if (over <= 0)
        return over;
    // Pictures narrow a pixel at a time before a scroll bar is given room.
    const int limit = scrollBarWidth > 0 ? scrollBarWidth : 16;
    for (int reserve = 1; reserve <= limit && over > 0; ++reserve) {
        layoutColumns(reserve);
        over = overflow();
    }
    return over;
}

void PagePreviewTV::resizeEvent(QResizeEvent *event)
{
    // Measured before the refit, while the rows still have their old heights.
    const int before = overflow();
    QTableView::resizeEvent(event);
    const int after = fitColumns();
    QScrollBar *bar = verticalScrollBar();
    const int max = bar->maximum();
    if (after > 0 && before > 0 && after != before && max >= 1) {
        // At value 300, an overflow growing from 600 to 900 moves the bar to 450. If the bar's
        // maximum is still too small for the result, the old overflow is kept for the range change
        // to finish the job.
        const long long value = std::llround(double(bar->value()) * after / before);
        if (value > max)
            pendingScrollBase = before;
        else
            bar->setValue(int(value));
    }
}

void PagePreviewTV::slot_verticalScrollBar_rangeChanged(int, int max)
{
    if (pendingScrollBase < 1)
        return;
    if (max != pendingScrollBase) {
        const double value = std::round(double(verticalScrollBar()->value()) * max / pendingScrollBase);
        // A result outside int's range becomes INT_MIN, which the bar bounds to its minimum.
        verticalScrollBar()->setValue(value >= INT_MIN && value <= INT_MAX ? int(value) : INT_MIN);
    }
    // Cleared so that later range changes leave the position alone.
    pendingScrollBase = 0;
}

} // namespace vq

#include "moc_PagePreviewTV.cpp"
