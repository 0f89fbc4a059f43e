/*
 * Feeds a table view from a question list that it borrows and does not change; the list must
 * outlive the model. The row count is the public counter rows, set from outside, so it can be
 * ahead of the list, and data() then gives an empty text instead of reading past the end.
 */
#include "games/game3/Game3DialogModel.h"

#include <QCoreApplication>

namespace vq {

Game3DialogModel::Game3DialogModel(const QList<Game3Question> *questions_, QObject *parent)
    : QAbstractTableModel(parent), questions(questions_)
{
}

int Game3DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int Game3DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant Game3DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    // The ID counts from 0, as the row itself does.
    if (index.column() == 1)
        return index.row();
    if (index.column() == 2)
        return index.row() < questions->size() ? questions->at(index.row()).text : QString();
    return QVariant();
}

QVariant Game3DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0:
    case 3:
        return QString();
    case 1:
        return QCoreApplication::translate("QAbstractTableModel", "ID");
    case 2:
        return QCoreApplication::translate("QAbstractTableModel", "Otázka");
    default:
        return QString::number(section);
    }
}

void Game3DialogModel::refreshRow(int row)
{
    const QModelIndex cell = index(row, 1);
    emit dataChanged(cell, cell);
}

void Game3DialogModel::resetLayout()
{
    // Changing rows directly tells the views nothing; this pair of signals makes them lay out
    // again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq
