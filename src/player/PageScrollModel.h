#ifndef VQ_PAGESCROLLMODEL_H
#define VQ_PAGESCROLLMODEL_H

#include <QAbstractItemModel>

namespace vq {

// The one-row model of a page strip: it only knows how many columns the strip
// has; the strip's delegates paint every cell.
class PageScrollModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit PageScrollModel(QObject *parent = nullptr);

    int columns() const { return columnTotal; }
    // Sets the count and announces the new layout; false when it was that
    // count already.
    bool setColumns(int count);
    // Tells the view that the cell of row 0 in that column is to be painted
    // again.
    void cellChanged(int column);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int columnTotal = 0;
};

} // namespace vq

#endif
