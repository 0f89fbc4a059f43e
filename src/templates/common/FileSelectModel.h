#ifndef VQ_FILESELECTMODEL_H
#define VQ_FILESELECTMODEL_H

#include <QAbstractTableModel>

namespace vq {

// The model of a file-chooser cell: one row of three columns (line edit,
// select button, reset button) that carry index widgets and no data.
class FileSelectModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FileSelectModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

} // namespace vq

#endif
