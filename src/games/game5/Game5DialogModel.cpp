/*
 * Presents the levels as a table of centred cells, reading them through a pointer to a list that
 * it does not own and that must outlive it. The number of rows comes from rowTotal, which is set
 * from outside, so data() accepts rows beyond the list and shows an empty preview for them. Row
 * colours sit in a separate list that grows on demand.
 */
#include "games/game5/Game5DialogModel.h"

#include <QStringList>

namespace vq {

Game5DialogModel::Game5DialogModel(QList<Game5Choice> *choices_) : choices(choices_) {}

int Game5DialogModel::rowCount(const QModelIndex &) const
{
    return rowTotal;
}

int Game5DialogModel::columnCount(const QModelIndex &) const
{
    return 4;
}

QVariant Game5DialogModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Rows that were never coloured may lie past the end of rowColors and come out white.
    if (role == Qt::BackgroundRole)
        return rowColors.value(index.row(), QColor(Qt::white));
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 1)
        return index.row();
    if (index.column() != 2)
        return QVariant();
    if (index.row() < 0 || index.row() >= choices->size())
        return QString();
    QStringList cards;
    for (const Game5ChoiceItem &item : choices->at(index.row()).items)
        cards << item.src;
    return cards.join(QStringLiteral("; "));
}

QVariant Game5DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
    case 3:
        return QString();
    case 1:
        return QAbstractTableModel::tr("ID");
    case 2:
        return QAbstractTableModel::tr("Náhled");
    default:
        return QString::number(section);
    }
}

void Game5DialogModel::updateRow(int row)
{
    const QModelIndex cell = index(row, 1);
    emit dataChanged(cell, cell, {});
}

void Game5DialogModel::refresh()
{
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

void Game5DialogModel::setRowColor(int row, const QColor &color)
{
    if (row < 0)
        return;
    // Fills the gap with white: colouring row 3 of an empty list first appends four entries. No
    // signal is sent from here.
    while (rowColors.size() <= row)
        rowColors.append(QColor(Qt::white));
    rowColors[row] = color;
}

} // namespace vq
