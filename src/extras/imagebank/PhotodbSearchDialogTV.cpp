#include "extras/imagebank/PhotodbSearchDialogTV.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "props/QsKineticScroller.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace vq {

PhotodbSearchDialogTV::PhotodbSearchDialogTV(PhotodbSearchDialog *dialog_)
    : QTableView(nullptr), dialog(dialog_), kineticScroller(new QsKineticScroller(Qt::Vertical, nullptr))
{
    setObjectName(QStringLiteral("PhotodbSearchDialogTV"));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    kineticScroller->attachTo(this);
}

PhotodbSearchDialogTV::~PhotodbSearchDialogTV()
{
    delete kineticScroller;
}

int PhotodbSearchDialogTV::borderColumnAt(const QPoint &pos) const
{
    if (qobject_cast<QPushButton *>(indexWidget(indexAt(pos))))
        return -1;
    const int c = columnAt(pos.x());
    if (c < 0)
        return -1;
    if (columnAt(pos.x() + 2) != c)
        return c;
    if (columnAt(pos.x() - 1) != c)
        return c - 1;
    return -1;
}

void PhotodbSearchDialogTV::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    resizeColumn = borderColumnAt(pos);
    if (resizeColumn != -1) {
        viewport()->setCursor(Qt::SizeHorCursor);
        pressX = pos.x();
        startWidth = columnWidth(resizeColumn);
    }
    QTableView::mousePressEvent(event);
}

void PhotodbSearchDialogTV::mouseMoveEvent(QMouseEvent *event)
{
    if (resizeColumn != -1) {
        explicitlyResized = true;
        const int width = qMax(16, startWidth + (event->localPos().toPoint().x() - pressX));
        setColumnWidth(resizeColumn, width);
        emit signalColumnExplicitlyResized();
    }
    QTableView::mouseMoveEvent(event);
}

void PhotodbSearchDialogTV::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag ends with the button; the next press chooses anew.
    if (resizeColumn != -1) {
        viewport()->unsetCursor();
        resizeColumn = -1;
    }
    QTableView::mouseReleaseEvent(event);
}

void PhotodbSearchDialogTV::contextMenuEvent(QContextMenuEvent *event)
{
    dialog->showRowContextMenu(event->globalPos(), rowAt(event->pos().y()));
}

} // namespace vq

#include "moc_PhotodbSearchDialogTV.cpp"
