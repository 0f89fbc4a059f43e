/*
 * Presents a list of row records, which it neither owns nor changes, to a table view as a flat
 * model. Entries sit on even table rows with an empty row between neighbours, so a lookup halves
 * the table row. The list is read afresh on each call: a change of its length belongs between
 * beginRowsReset and endRowsReset, while a change inside one record is announced with cellChanged,
 * which takes a table row, not a list position.
 */
#include "imagemap/ImageMapDialog2Model.h"

#include "imagemap/ImageMapDialog2Row.h"
#include "titledb/FileItemCache.h"

namespace vq {

ImageMapDialog2Model::ImageMapDialog2Model(const QList<ImageMapDialog2Row *> *rows_, QObject *parent)
    : QAbstractItemModel(parent), rows(rows_)
{
}

QModelIndex ImageMapDialog2Model::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ImageMapDialog2Model::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ImageMapDialog2Model::rowCount(const QModelIndex &) const
{
    const int n = rows ? rows->size() : 0;
    // Three entries give 5 table rows, with 0, 2 and 4 filled. The empty list is handled apart
    // because the formula would give -1.
    return n > 0 ? 2 * n - 1 : 0;
}

int ImageMapDialog2Model::columnCount(const QModelIndex &) const
{
    return 6;
}

QVariant ImageMapDialog2Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rows)
        return QVariant();
    const int column = index.column();
    // Answered before the separator test, so odd rows report an alignment too.
    if (role == Qt::TextAlignmentRole)
        return column <= 1 ? int(Qt::AlignHCenter | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (index.row() % 2 != 0)
        return QVariant();
    const int i = index.row() / 2;
    if (i < 0 || i >= rows->size())
        return QVariant();
    const ImageMapDialog2Row &row = *rows->at(i);
    if (role == Qt::DisplayRole) {
        switch (column) {
        case 1:
            return row.id >= 1 ? QVariant(row.id) : QVariant();
        case 2:
            if (row.kind == QLatin1String("group"))
                return QObject::tr("Skupina");
            if (row.kind == QLatin1String("cut"))
                return QObject::tr("Výřez");
            return QVariant();
        case 3:
            return row.caption;
        case 4:
            return FileItemCache::srcKind(row.kind, row.path) != 0 ? QVariant(row.path) : QVariant();
        default:
            return QVariant();
        }
    }
    if (role == Qt::ToolTipRole && column == 5 && row.soundId > 0)
        return QString(QString::number(row.soundId) + QStringLiteral(" - ") + row.soundPath);
    return QVariant();
}

QVariant ImageMapDialog2Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1:
        return QObject::tr("Id");
    case 2:
        return QObject::tr("Typ");
    case 3:
        return QObject::tr("Náhled");
    case 4:
        return QObject::tr("Cesta");
    default:
        return QVariant();
    }
}

void ImageMapDialog2Model::cellChanged(int row, int column)
{
    const QModelIndex cell = index(row, column);
    // An empty role list tells the view that any role may have changed.
    emit dataChanged(cell, cell, {});
}

} // namespace vq

#include "moc_ImageMapDialog2Model.cpp"
