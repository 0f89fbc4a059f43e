/*
 * Presents the title array as a flat table and supplies only alignment and colours, no text. The
 * array is borrowed and read on every request, so it must outlive the model, while the number of
 * titles is fixed at construction. A changed download state shows once refreshColumns tells the
 * views to repaint.
 */
#include "titles/TitleCatalogModel.h"

#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogTitleDownload.h"

#include <QBrush>
#include <QColor>

namespace vq {

TitleCatalogModel::TitleCatalogModel(TitleCatalogData **rows_, int titleCount_)
    : rows(rows_), titleCount(titleCount_), rowTotal(titleCount_ > 0 ? 4 * titleCount_ - 1 : 0)
{
}

QModelIndex TitleCatalogModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex TitleCatalogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int TitleCatalogModel::rowCount(const QModelIndex &) const
{
    return rowTotal;
}

int TitleCatalogModel::columnCount(const QModelIndex &) const
{
    return 9;
}

QVariant TitleCatalogModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (row % 2 == 0)
            return QBrush(QColor(154, 154, 154));
        return QVariant();
    case Qt::ForegroundRole: {
        const int title = row / 4;
        // Only column 7 of a title line can turn red; row 9 is the line of title 2.
        if (index.column() != 7 || row % 4 != 1 || title >= titleCount || !rows[title])
            return QVariant();
        const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(rows[title]->folderKey());
        if (download && (download->downloadState() & TitleCatalogTitleDownload::Failed))
            return QBrush(Qt::red);
        return QVariant();
    }
    default:
        return QVariant();
    }
}

void TitleCatalogModel::refreshColumns(int first, int last)
{
    // Without rows the last index would have row -1.
    if (rowTotal == 0)
        return;
    emit dataChanged(index(0, first), index(rowTotal - 1, last), QVector<int>());
}

} // namespace vq
