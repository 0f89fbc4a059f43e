/*
 * Serves the sorted entries to a view as a flat table with two blank, coloured rows on top. Entry
 * n sits at model row n + 2, an offset that index, rowCount and data all keep to. setRows only
 * stores the pointer and the number and emits nothing, so the caller has to use one of the
 * announce methods afterwards.
 */
#include "lists/ShowCatListModel.h"

#include "lists/ShowCatListData.h"

namespace vq {

ShowCatListModel::ShowCatListModel(QObject *parent) : QAbstractItemModel(parent) {}

void ShowCatListModel::setRows(ShowCatListData **sorted, int number)
{
    rows = sorted;
    // A null array counts as no entries, whatever number came with it.
    count = sorted ? number : 0;
}

void ShowCatListModel::announceEntriesChanged()
{
    // Three entries take rows 2 to 4, hence count + 1 as the last row. Without entries the range
    // would run backwards.
    if (count > 0)
        emit dataChanged(index(2, 0), index(count + 1, 3));
}

QModelIndex ShowCatListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= count + 2 || column < 0 || column >= 4)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ShowCatListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowCatListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count + 2;
}

int ShowCatListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ShowCatListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole)
        return row < 2 ? QVariant(fillColour) : QVariant();
    if (role != Qt::DisplayRole || row < 2 || row - 2 >= count || !rows)
        return QVariant();
    const ShowCatListData *entry = rows[row - 2];
    switch (index.column()) {
    case 0:
        return entry->name();
    case 1:
        return entry->subject();
    case 2:
        return entry->sourceLabels();
    default:
        return QVariant();
    }
}

} // namespace vq

#include "moc_ShowCatListModel.cpp"
