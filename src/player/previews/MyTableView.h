#ifndef VQ_MYTABLEVIEW_H
#define VQ_MYTABLEVIEW_H

#include <QTableView>

namespace vq {

// A table view that tells when its selection changed and lets its owner
// read and set the selection. A right press leaves the selection as it is:
// the context menus of the album views act on it.
class MyTableView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;
    QModelIndexList selectedIndexes() const override { return QTableView::selectedIndexes(); }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override
    {
        QTableView::setSelection(rect, flags);
    }

signals:
    void signalSelectionChanged();

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace vq

#endif
