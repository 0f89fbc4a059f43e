/*
 * Gives the view its table structure from the shared row list and leaves the cells without data.
 * The row count is read from the list on each call, so nothing is cached that could go stale.
 */
#include "templates/tmpl11/Tmpl11QuestionModel.h"

namespace vq {

QModelIndex Tmpl11QuestionModel::index(int row, int column, const QModelIndex &parent) const
{
    // With 3 rows, row 3 or column 8 already yields an invalid index, as does a valid parent,
    // since the table has no child level.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex Tmpl11QuestionModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl11QuestionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows->size();
}

int Tmpl11QuestionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant Tmpl11QuestionModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant Tmpl11QuestionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns 0, 6 and 7 fall to the default and get no heading.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1: return tr("Ok");
    case 2: return tr("Text");
    case 3: return tr("Obrázek");
    case 4: return tr("Zvuk");
    case 5: return tr("Video");
    default: return QVariant();
    }
}

} // namespace vq

#include "moc_Tmpl11QuestionModel.cpp"
