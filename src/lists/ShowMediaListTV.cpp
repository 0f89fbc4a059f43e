#include "lists/ShowMediaListTV.h"

#include "props/QsKineticScroller.h"

#include <QMouseEvent>
#include <QPushButton>

namespace vq {

ShowMediaListTV::ShowMediaListTV() : QTableView(nullptr)
{
    setObjectName(QStringLiteral("ShowMediaListTV"));
    scroller = new QsKineticScroller(Qt::Vertical, this);
    scroller->attachTo(this);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

ShowMediaListTV::~ShowMediaListTV() = default;

int ShowMediaListTV::borderColumnAt(const QPoint &p) const
{
    const QModelIndex cell = indexAt(p);
    if (cell.isValid() && qobject_cast<QPushButton *>(indexWidget(cell)))
        return -1;
    const int column = columnAt(p.x());
    if (column < 0)
        return -1;
    const int right = columnAt(p.x() + 2);
    if (right >= 0 && right != column)
        return column;
    const int left = p.x() >= 1 ? columnAt(p.x() - 1) : -1;
    if (left >= 0 && left != column)
        return left;
    return -1;
}

void ShowMediaListTV::mousePressEvent(QMouseEvent *event)
{
    resizeColumn = borderColumnAt(event->pos());
    if (resizeColumn >= 0) {
        viewport()->setCursor(Qt::SizeHorCursor);
        pressX = event->pos().x();
        startWidth = columnWidth(resizeColumn);
    }
    QTableView::mousePressEvent(event);
}

void ShowMediaListTV::mouseMoveEvent(QMouseEvent *event)
{
    if (resizeColumn >= 0) {
        columnsExplicitlyResized = true;
        setColumnWidth(resizeColumn, qMax(minimumColumnWidth, startWidth + event->pos().x() - pressX));
        emit signalColumnExplicitlyResized();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void ShowMediaListTV::mouseReleaseEvent(QMouseEvent *event)
{
    if (resizeColumn >= 0) {
        viewport()->unsetCursor();
        resizeColumn = -1;
    }
    QTableView::mouseReleaseEvent(event);
}

} // namespace vq

#include "moc_ShowMediaListTV.cpp"
