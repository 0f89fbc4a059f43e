/*
 * Turns paints of a table's viewport into one callback per row in the painted strip, hidden rows
 * excepted. eventFilter catches the paint and announce finds the rows; isShown checks one row on
 * demand.
 */
#include "titles/ShownRowWatch.h"

#include <QEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QTableView>

namespace vq {

ShownRowWatch::ShownRowWatch(QTableView *view_, const Shown &shown_) : QObject(view_), view(view_), shown(shown_)
{
    view->viewport()->installEventFilter(this);
}

bool ShownRowWatch::isShown(int row) const
{
    if (!view->model() || !view->isVisible() || row < 0 || row >= view->model()->rowCount()
        || view->isRowHidden(row))
        return false;
    const int top = view->rowViewportPosition(row);
    // Positions count from the viewport's top: a row 65 high at -60 still shows 5 pixels, one at
    // -65 shows none.
    return top + view->rowHeight(row) > 0 && top < view->viewport()->height();
}

bool ShownRowWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view->viewport() && event->type() == QEvent::Paint)
        announce(static_cast<QPaintEvent *>(event)->rect());
    return false;
}

void ShownRowWatch::announce(const QRect &area)
{
    const QRect part = area & view->viewport()->rect();
    if (!view->model() || part.isEmpty())
        return;
    const QHeaderView *rows = view->verticalHeader();
    const int first = rows->visualIndexAt(part.top());
    if (first < 0)
        return;
    int last = rows->visualIndexAt(part.bottom());
    // A strip reaching below the last row has no section at its bottom, so it ends with the last
    // one.
    if (last < 0)
        last = rows->count() - 1;
    for (int visual = first; visual <= last; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (row >= 0 && !view->isRowHidden(row))
            shown(row);
    }
}

} // namespace vq
