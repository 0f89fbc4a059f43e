#ifndef VQ_ADMINTOOLLDAPMODEL_H
#define VQ_ADMINTOOLLDAPMODEL_H

#include <QAbstractItemModel>
#include <QList>

namespace vq {

class AdminToolLDAP;
struct LDAPUser;

// The directory users of the account tool, read-only: the single value of
// each attribute (a combo box stands in the cell when there are more) and
// the status of the row.
class AdminToolLDAPModel : public QAbstractItemModel
{
public:
    AdminToolLDAPModel(const QList<LDAPUser *> *rows, const AdminToolLDAP *dialog);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row list is about to change as a whole, and has changed.
    void beginRowsReset();
    void endRowsReset();
    // The text of this one cell has changed.
    void announceCell(int row, int column);
    // The texts of this column have changed in every row.
    void announceColumn(int column);

private:
    const QList<LDAPUser *> *rows = nullptr;
    const AdminToolLDAP *dialog = nullptr;
};

} // namespace vq

#endif
