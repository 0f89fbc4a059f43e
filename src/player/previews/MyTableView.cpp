#include "player/previews/MyTableView.h"

namespace vq {

void MyTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    emit signalSelectionChanged();
}

} // namespace vq

#include "moc_MyTableView.cpp"
