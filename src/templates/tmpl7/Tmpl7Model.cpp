#include "templates/tmpl7/Tmpl7Model.h"

namespace vq {

Tmpl7Model::Tmpl7Model(int rows, QObject *parent) : QAbstractItemModel(parent), rows(rows)
{
}

QModelIndex Tmpl7Model::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex Tmpl7Model::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl7Model::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows: a cell has no children of its own.
    return parent.isValid() ? 0 : rows;
}

int Tmpl7Model::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant Tmpl7Model::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant Tmpl7Model::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

} // namespace vq

#include "moc_Tmpl7Model.cpp"
