/*
 * Gives the question table its shape, headings and yellow mark, while the cell contents are
 * widgets the dialog places on its indexes. The row count is read live from the dialog's own list,
 * so after adding or removing a question the dialog must call announceLayoutChange() before it
 * places widgets on the new rows.
 */
#include "templates/tmpl11/Tmpl11DialogModel.h"

#include <QBrush>

namespace vq {

QModelIndex Tmpl11DialogModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Tmpl11DialogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl11DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : questions->size();
}

int Tmpl11DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 14;
}

QVariant Tmpl11DialogModel::data(const QModelIndex &index, int role) const
{
    // With no row marked markedRow is -1, which no valid index matches.
    if (role == Qt::BackgroundRole && index.isValid() && index.row() == markedRow)
        return QBrush(Qt::yellow);
    return QVariant();
}

QVariant Tmpl11DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1: return tr("Body");
    case 2: return tr("Kategorie");
    case 3: return tr("Text");
    case 4: return tr("Obrázek");
    case 5: return tr("Obrázek 2");
    case 6: return tr("Zvuk");
    case 7: return tr("Video");
    case 8: return tr("Více ok");
    case 9: return tr("Otázky vert.");
    case 10: return tr("Odp. vert.");
    default: return QVariant();
    }
}

// The member changes before the signals go out, because the view asks data() again on each. Both
// rows are announced, so the old one loses its yellow; -1 only clears.
void Tmpl11DialogModel::setMarkedRow(int row)
{
    const int previous = markedRow;
    markedRow = row;
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, 11));
    if (previous >= 0 && previous < rowCount())
        emit dataChanged(index(previous, 0), index(previous, 11));
}

} // namespace vq

#include "moc_Tmpl11DialogModel.cpp"
