/*
 * Feeds the result table one page at a time from a list of records that it points at but does not
 * copy. Lookups go through recordAt(), which adds rowOffset to the table row, so another page
 * needs a new offset and a refreshPage(), not inserted or removed rows. The row count is pageRows
 * whatever the list holds, and rows past the last record come out blank.
 */
#include "extras/imagebank/PhotodbSearchDialogModel.h"

#include "extras/imagebank/PhotodbSearchDialogData.h"

#include <QBrush>

namespace vq {

PhotodbSearchDialogModel::PhotodbSearchDialogModel(const QFont &font_) : QAbstractItemModel(nullptr), font(font_)
{
}

PhotodbSearchDialogModel::~PhotodbSearchDialogModel() = default;

QModelIndex PhotodbSearchDialogModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex PhotodbSearchDialogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int PhotodbSearchDialogModel::rowCount(const QModelIndex &) const
{
    return pageRows;
}

int PhotodbSearchDialogModel::columnCount(const QModelIndex &) const
{
    return 9;
}

// Emits no signal, so the view is told of the new list only by refreshPage(). The list must stay
// alive while it is set.
void PhotodbSearchDialogModel::setRecords(const QList<PhotodbSearchDialogData *> *records_)
{
    records = records_;
    rowOffset = 0;
}

void PhotodbSearchDialogModel::refreshPage()
{
    // Stops at column 5, as the columns after it hold the row buttons and get no text from data().
    emit dataChanged(createIndex(0, 0), createIndex(pageRows - 1, 5));
}

const PhotodbSearchDialogData *PhotodbSearchDialogModel::recordAt(int row) const
{
    if (!records)
        return nullptr;
    // Widened so that the sum cannot overflow. With 130 records and an offset of 100, row 29 gives
    // the record at 129 and row 30 gives null.
    const qint64 r = qint64(row) + rowOffset;
    return r >= 0 && r < records->size() ? records->at(int(r)) : nullptr;
}

QVariant PhotodbSearchDialogModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const PhotodbSearchDialogData *record = recordAt(index.row());
        if (!record)
            return QVariant();
        switch (column) {
        case 1:
            return record->path;
        case 2:
            return record->name;
        case 3:
            return record->created;
        case 4:
            return record->changed;
        case 5:
            return record->typeText();
        default:
            return QVariant();
        }
    }
    case Qt::FontRole:
        return font;
    case Qt::TextAlignmentRole:
        return column <= 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        // A record whose thumbnail could not be had shows in red.
        const PhotodbSearchDialogData *record = recordAt(index.row());
        if (record && record->thumbState == 2)
            return QBrush(Qt::red);
        return QVariant();
    }
    default:
        return QVariant();
    }
}

} // namespace vq

#include "moc_PhotodbSearchDialogModel.cpp"
