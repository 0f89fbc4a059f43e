#include "player/previews/MyTableView.h"

#include <QMouseEvent>

namespace vq {

void MyTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    emit signalSelectionChanged();
}

void MyTableView::mousePressEvent(QMouseEvent *event)
{
    // Qt would select the pressed cell first, and the context menu that
    // follows would then open over a margin or outside the selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

} // namespace vq

#include "moc_MyTableView.cpp"
