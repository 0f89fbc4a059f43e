/*
 * Gives the words table its size and column titles straight from the configurator's list, while
 * the cells stay empty because widgets cover them.
 */
#include "templates/tmpl12/Tmpl12DialogModel.h"

namespace vq {

Tmpl12DialogModel::Tmpl12DialogModel(QList<Tmpl12WordRec *> *words, QObject *parent)
    : QAbstractTableModel(parent), words(words)
{
}

int Tmpl12DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : words->size();
}

int Tmpl12DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant Tmpl12DialogModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant Tmpl12DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Columns 0, 6 and 7 hold the delete, up and down buttons and have no title.
    switch (section) {
    case 1: return tr("Slovo");
    case 2: return tr("Tajenka");
    case 3: return tr("Písmena");
    case 4: return tr("Text");
    case 5: return tr("Obrázek");
    default: return QVariant();
    }
}

// To be called after the list has changed. Persistent indexes are not remapped, so a cell widget
// stays with its row number, not with its record.
void Tmpl12DialogModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq

#include "moc_Tmpl12DialogModel.cpp"
