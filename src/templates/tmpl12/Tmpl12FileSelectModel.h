#ifndef VQ_TMPL12FILESELECTMODEL_H
#define VQ_TMPL12FILESELECTMODEL_H

#include <QAbstractTableModel>

namespace vq {

// One row of three cells (line edit, select button, reset button) that
// carry index widgets and no data.
class Tmpl12FileSelectModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Tmpl12FileSelectModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &, int = Qt::DisplayRole) const override { return QVariant(); }
    QVariant headerData(int, Qt::Orientation, int = Qt::DisplayRole) const override { return QVariant(); }
};

} // namespace vq

#endif
