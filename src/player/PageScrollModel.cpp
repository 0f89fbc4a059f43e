/*
 * Gives the strip's table its single row and a column count that can change, and returns no data
 * for any cell. Setting the count and announcing a changed cell both work through signals, on
 * which the view lays out or repaints.
 */
#include "player/PageScrollModel.h"

namespace vq {

PageScrollModel::PageScrollModel(QObject *parent) : QAbstractItemModel(parent) {}

bool PageScrollModel::setColumns(int count)
{
    if (count == columnTotal)
        return false;
    // The view must hear of the change before and after the count is set, so the assignment stays
    // between the two signals.
    emit layoutAboutToBeChanged();
    columnTotal = count;
    emit layoutChanged();
    return true;
}

void PageScrollModel::cellChanged(int column)
{
    if (column >= 0 && column < columnTotal) {
        const QModelIndex cell = index(0, column);
        emit dataChanged(cell, cell);
    }
}

QModelIndex PageScrollModel::index(int row, int column, const QModelIndex &parent) const
{
    // Row 0 without a parent is the only row there is.
    if (parent.isValid() || row != 0 || column < 0 || column >= columnTotal)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex PageScrollModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

int PageScrollModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in this flat table.
    return parent.isValid() ? 0 : 1;
}

int PageScrollModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant PageScrollModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}

QVariant PageScrollModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section)
    Q_UNUSED(orientation)
    Q_UNUSED(role)
    return QVariant();
}

} // namespace vq

#include "moc_PageScrollModel.cpp"
