#include "lists/ShowMediaListTV.h"

#include "props/QsKineticScroller.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

namespace vq {

ShowMediaListTV::ShowMediaListTV() : QTableView(nullptr)
{
    setObjectName(QStringLiteral("ShowMediaListTV"));
    scroller = new QsKineticScroller(Qt::Vertical, this);
    scroller->attachTo(this);
    // Installed after the scroller, so it sees the viewport's events first.
    viewport()->installEventFilter(this);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A dragged column may become as narrow as the drag allows.
    horizontalHeader()->setMinimumSectionSize(minimumColumnWidth);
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

bool ShowMediaListTV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                borderPressed(static_cast<QMouseEvent *>(event)->pos());
            break;
        case QEvent::MouseMove:
            if (resizeColumn >= 0)
                borderMoved(static_cast<QMouseEvent *>(event)->pos());
            break;
        case QEvent::MouseButtonRelease:
            if (resizeColumn >= 0)
                borderReleased();
            break;
        default:
            break;
        }
    }
    // The press and the release go on to the scroller and the view as usual.
    return QTableView::eventFilter(watched, event);
}

void ShowMediaListTV::borderPressed(const QPoint &pos)
{
    resizeColumn = borderColumnAt(pos);
    if (resizeColumn < 0)
        return;
    viewport()->setCursor(Qt::SizeHorCursor);
    pressX = pos.x();
    startWidth = columnWidth(resizeColumn);
    // A press at a border drags the width: the list does not flick.
    scroller->holdScroll = true;
}

void ShowMediaListTV::borderMoved(const QPoint &pos)
{
    columnsExplicitlyResized = true;
    setColumnWidth(resizeColumn, qMax(minimumColumnWidth, startWidth + pos.x() - pressX));
    emit signalColumnExplicitlyResized();
}

void ShowMediaListTV::borderReleased()
{
    viewport()->unsetCursor();
    resizeColumn = -1;
    scroller->holdScroll = false;
}

} // namespace vq

#include "moc_ShowMediaListTV.cpp"
