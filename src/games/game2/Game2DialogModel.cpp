/*
 * Serves one page of game items to a table view as centred, read-only text. The owner fills the
 * public rows, shownRows and rowTotal directly and then calls an announce method, since the model
 * does not notice such changes by itself. The item pointers must stay valid while the view may ask
 * for data.
 */
#include "games/game2/Game2DialogModel.h"

#include "games/game2/Game2DialogItem.h"

namespace vq {

Game2DialogModel::Game2DialogModel(QObject *parent) : QAbstractTableModel(parent)
{
}

int Game2DialogModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() ? 0 : rowTotal;
}

int Game2DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant Game2DialogModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    // The delete sign comes before the row check, so even a row without an item gets it.
    if (index.column() == 0)
        return QString(QChar(0x00D7));
    // Guards rows that are still counted in rowTotal but have no item on a shorter page.
    if (index.row() >= rows.size() || index.row() >= shownRows)
        return QVariant();
    const Game2DialogItem *item = rows.at(index.row());
    switch (index.column()) {
    case 1:
        return item->object.id;
    case 2:
        return item->object.snapMark;
    case 4:
        return item->object.src;
    case 5:
        return item->value;
    default:
        return QVariant();
    }
}

QVariant Game2DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0:
    case 6:
        return QString();
    case 1:
        return tr("ID");
    case 2:
        return tr("Značka");
    case 3:
        return tr("Náhled");
    case 4:
        return tr("Zdroj");
    case 5:
        return tr("Hodnota");
    default:
        return QString::number(section);
    }
}

void Game2DialogModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void Game2DialogModel::announceRowChanged(int row)
{
    // Covers all seven columns, 0 to 6.
    emit dataChanged(index(row, 0), index(row, 6));
}

} // namespace vq

#include "moc_Game2DialogModel.cpp"
