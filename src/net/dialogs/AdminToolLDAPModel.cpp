/*
 * Presents a list of directory users to a table view as read-only text. The model keeps no copy:
 * each call reads the caller's row list through a pointer, and the status text is asked from the
 * dialog. A change of the list therefore has to stand between beginRowsReset and endRowsReset, and
 * changed texts go out through announceCell or announceColumn; otherwise attached views keep
 * showing the old content.
 */
#include "net/dialogs/AdminToolLDAPModel.h"

#include "net/LDAPUser.h"
#include "net/dialogs/AdminToolLDAP.h"

namespace vq {

AdminToolLDAPModel::AdminToolLDAPModel(const QList<LDAPUser *> *rows_, const AdminToolLDAP *dialog_)
    : rows(rows_), dialog(dialog_)
{
}

QModelIndex AdminToolLDAPModel::index(int row, int column, const QModelIndex &parent) const
{
    // Views and the dialog's widgets ask only for cells that exist; an index
    // outside the table is invalid rather than pointing past the rows.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= AdminToolLDAP::ColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex AdminToolLDAPModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AdminToolLDAPModel::rowCount(const QModelIndex &) const
{
    return rows->size();
}

int AdminToolLDAPModel::columnCount(const QModelIndex &) const
{
    return AdminToolLDAP::ColumnCount;
}

QVariant AdminToolLDAPModel::data(const QModelIndex &index, int role) const
{
    // An index made earlier may point past a list that has become shorter, so its row is checked
    // again before the list is read.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows->size())
        return QVariant();
    const LDAPUser &user = *rows->at(index.row());
    const QStringList *values = nullptr;
    switch (index.column()) {
    case AdminToolLDAP::ColumnLogin:
        values = &user.logins;
        break;
    case AdminToolLDAP::ColumnFirstName:
        values = &user.firstNames;
        break;
    case AdminToolLDAP::ColumnSurname:
        values = &user.surnames;
        break;
    case AdminToolLDAP::ColumnEmail:
        values = &user.emails;
        break;
    case AdminToolLDAP::ColumnStatus:
        return dialog->rowStatus(index.row());
    default:
        return QVariant();
    }
    // No value or several values give no text here: one e-mail is returned as it is, with two the
    // cell's text stays empty.
    if (values->size() == 1)
        return values->first();
    return QVariant();
}

QVariant AdminToolLDAPModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case AdminToolLDAP::ColumnLogin:
        return tr("Windows Login");
    case AdminToolLDAP::ColumnFirstName:
        return tr("Jméno");
    case AdminToolLDAP::ColumnSurname:
        return tr("Příjmení");
    case AdminToolLDAP::ColumnEmail:
        return tr("Email");
    case AdminToolLDAP::ColumnRole:
        return tr("Role");
    // The check and status columns have no title.
    default:
        return QVariant();
    }
}

void AdminToolLDAPModel::beginRowsReset()
{
    beginResetModel();
}

void AdminToolLDAPModel::endRowsReset()
{
    endResetModel();
}

void AdminToolLDAPModel::announceCell(int row, int column)
{
    const QModelIndex cell = index(row, column);
    if (cell.isValid())
        emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void AdminToolLDAPModel::announceColumn(int column)
{
    // Without rows the last row would be -1, for which index gives an invalid cell.
    if (rows->isEmpty())
        return;
    emit dataChanged(index(0, column), index(rows->size() - 1, column), {Qt::DisplayRole});
}

} // namespace vq
