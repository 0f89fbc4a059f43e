#ifndef VQ_TMPL7MODEL_H
#define VQ_TMPL7MODEL_H

#include <QAbstractItemModel>

namespace vq {

// The model of the pair table: a fixed number of rows of two cells and no
// data; every cell shows a thumbnail placed on it as an index widget.
class Tmpl7Model : public QAbstractItemModel
{
    Q_OBJECT

public:
    Tmpl7Model(int rows, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int rows;
};

} // namespace vq

#endif
