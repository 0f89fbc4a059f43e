#include "users/SubmitTestModel.h"

namespace vq {

SubmitTestModel::SubmitTestModel(const QList<int> &ids_, QObject *parent)
    : QAbstractItemModel(parent)
    , ids(ids_)
{
}

SubmitTestModel::~SubmitTestModel() = default;

QModelIndex SubmitTestModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= ids.size() || column < 0 || column >= 3)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex SubmitTestModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int SubmitTestModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ids.size();
}

int SubmitTestModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant SubmitTestModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 1 || index.row() >= ids.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return ids.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    return QVariant();
}

QVariant SubmitTestModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Použít");
    case 1:
        return tr("Id");
    case 2:
        return tr("Správná hodnota");
    default:
        return QVariant();
    }
}

} // namespace vq

#include "moc_SubmitTestModel.cpp"
