/*
 * Presents the parts and sounds of one Game1Choice as table rows, reading them live through a
 * pointer it does not own. The row count comes from allocatedRows and not from the lists, so rows
 * past their end yield empty cells. Cells for buttons and previews carry no data here, as the
 * dialog lays widgets over them.
 */
#include "games/game1/Game1DialogImagesModel.h"

namespace vq {

Game1DialogImagesModel::Game1DialogImagesModel(Game1Choice *item_) : item(item_) {}

Game1DialogImagesModel::~Game1DialogImagesModel() = default;

int Game1DialogImagesModel::rowCount(const QModelIndex &) const
{
    return allocatedRows;
}

int Game1DialogImagesModel::columnCount(const QModelIndex &) const
{
    // Text levels lack columns 6 and 7, which hold the arrows that reorder pictures.
    return item->type == QLatin1String("text") ? 6 : 8;
}

QVariant Game1DialogImagesModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    const int row = index.row();
    switch (index.column()) {
    case 1:
        return row < item->parts.size() ? QVariant(row + 1) : QVariant();
    case 3:
        return row < item->parts.size() ? QVariant(item->parts.at(row)) : QVariant();
    case 4:
        // Checked against partSounds itself, so a sound list shorter than parts gives an empty
        // cell.
        return row < item->partSounds.size() ? QVariant(item->partSounds.at(row)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant Game1DialogImagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 1:
        return QAbstractTableModel::tr("Pořadí");
    case 3:
        return QAbstractTableModel::tr("Zdroj");
    case 4:
        return QAbstractTableModel::tr("Zvuk");
    case 0:
    case 2:
    case 5:
    case 6:
    case 7:
        return QString();
    default:
        return QString::number(section);
    }
}

void Game1DialogImagesModel::refreshRow(int row)
{
    // Column 1 shows only the row's position, which stays the same when parts move.
    emit dataChanged(index(row, 2), index(row, 4));
}

void Game1DialogImagesModel::resetLayout()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq
