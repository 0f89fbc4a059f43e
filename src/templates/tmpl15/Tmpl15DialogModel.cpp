/*
 * Supplies a table view with row counts and fixed cell texts but holds no answer values; createRow
 * appends rows, and cellChanged asks the view to redraw one cell.
 */
#include "templates/tmpl15/Tmpl15DialogModel.h"

namespace vq {

int Tmpl15DialogModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rowsCreated;
}

int Tmpl15DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant Tmpl15DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 0)
        return QStringLiteral("\u00D7");
    if (index.column() == 2)
        return QStringLiteral("-");
    return QVariant();
}

void Tmpl15DialogModel::createRow()
{
    // The new row gets the old count as its index: with 3 rows it is row 3.
    beginInsertRows(QModelIndex(), rowsCreated, rowsCreated);
    ++rowsCreated;
    endInsertRows();
}

void Tmpl15DialogModel::cellChanged(int row, int column)
{
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
}

} // namespace vq

#include "moc_Tmpl15DialogModel.cpp"
