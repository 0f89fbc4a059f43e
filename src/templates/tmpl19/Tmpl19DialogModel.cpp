/*
 * Gives the view a flat table whose row count is read from the dialog's own question list through
 * a pointer. The model keeps no copy, so the view learns of a changed list through
 * announceLayoutChange().
 */
#include "templates/tmpl19/Tmpl19DialogModel.h"

#include "templates/tmpl19/Tmpl19Question.h"

namespace vq {

QModelIndex Tmpl19DialogModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex Tmpl19DialogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl19DialogModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : questions->size();
}

int Tmpl19DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant Tmpl19DialogModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant Tmpl19DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1: return tr("Body");
    case 2: return tr("Odpověď");
    case 3: return tr("Obrázek");
    case 4: return tr("Nápovědný text");
    // Columns 0, 5 and 6 carry no heading.
    default: return QVariant();
    }
}

} // namespace vq

#include "moc_Tmpl19DialogModel.cpp"
