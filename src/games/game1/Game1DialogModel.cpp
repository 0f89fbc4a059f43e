/*
 * Presents a list of choices as a table with one choice per row: its number, type, source and
 * sound. The list is read live through a pointer and is not copied, so it has to outlive the
 * model. Rows are counted by allocatedRows, which may exceed the list; the surplus rows yield
 * empty cells.
 */
#include "games/game1/Game1DialogModel.h"

namespace vq {

Game1DialogModel::Game1DialogModel(QList<Game1Choice> *list_) : list(list_) {}

int Game1DialogModel::rowCount(const QModelIndex &) const
{
    return allocatedRows;
}

int Game1DialogModel::columnCount(const QModelIndex &) const
{
    // Only columns 1 to 4 return display data; the others stay empty.
    return 9;
}

QVariant Game1DialogModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // The size check must precede list->at() below, which requires an index inside the list.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list->size())
        return QVariant();
    const Game1Choice &choice = list->at(index.row());
    // Every type other than "image" is presented as text.
    const bool image = choice.type == QLatin1String("image");
    switch (index.column()) {
    case 1:
        return index.row() + 1;
    case 2:
        return image ? QAbstractTableModel::tr("Obrázek") : QAbstractTableModel::tr("Text");
    case 3:
        // A picture level shows its number of parts, so three parts read "3 obrázků", while a text
        // level shows the word itself.
        return image ? QString::number(choice.parts.size()) + QLatin1Char(' ') + QAbstractTableModel::tr("obrázků")
                     : choice.text;
    case 4:
        return choice.sound;
    default:
        return QVariant();
    }
}

QVariant Game1DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8:
        return QString();
    case 1:
        return QAbstractTableModel::tr("ID");
    case 2:
        return QAbstractTableModel::tr("Typ");
    case 3:
        return QAbstractTableModel::tr("Zdroj");
    case 4:
        return QAbstractTableModel::tr("Zvuk");
    default:
        return QString::number(section);
    }
}

void Game1DialogModel::refreshRow(int row)
{
    // Announces a change in the row's contents only; a different number of rows needs resetLayout
    // instead.
    emit dataChanged(index(row, 1), index(row, 7));
}

void Game1DialogModel::resetLayout()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq
