/*
 * Gives a table view a fixed, flat grid of one row and three columns that holds no data itself, so
 * what shows in a cell has to come from a widget set on its index.
 */
#include "templates/common/FileSelectModel.h"

namespace vq {

FileSelectModel::FileSelectModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int FileSelectModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

int FileSelectModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QModelIndex FileSelectModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks against rowCount and columnCount, so column 3 or a valid parent yields an
    // invalid index.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FileSelectModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant FileSelectModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant FileSelectModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

} // namespace vq
