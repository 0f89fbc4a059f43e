/*
 * Serves the album table from an array that setAlbums borrows, and turns dragged rows into a text
 * list of album ids. Position p takes rows 2p and 2p + 1, so row / 2 leads back to the album and
 * odd rows are separators. The array is not copied: its owner has to call setAlbums again before
 * freeing it, and then announce the change, since setAlbums emits no signal.
 */
#include "player/previews/AlbumListModel.h"

#include "player/previews/AlbumListData.h"

#include "scene/PageDrop.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QMimeData>
#include <QSet>
#include <QStringList>

namespace vq {

AlbumListModel::AlbumListModel()
{
    font = QFont();
    fixFontFamily(font);
}

QModelIndex AlbumListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex AlbumListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AlbumListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2 * count;
}

int AlbumListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

AlbumListData *AlbumListModel::albumAt(int position) const
{
    return position >= 0 && position < count ? albums[position] : nullptr;
}

QVariant AlbumListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::FontRole)
        return font;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    // Page numbers are worked out on request from the placements; the label texts come from
    // openTitle, so without a title the cell stays empty.
    if (role == Qt::DisplayRole && index.column() == 2 && index.row() % 2 == 0) {
        const AlbumListData *album = albumAt(index.row() / 2);
        if (!album || !openTitle)
            return QVariant();
        QStringList labels;
        for (int ord : album->pageOrds())
            labels << openTitle->pageLabel(ord);
        return labels.join(QStringLiteral(", "));
    }
    return QVariant();
}

Qt::ItemFlags AlbumListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.row() % 2 == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QStringList AlbumListModel::mimeTypes() const
{
    return {QLatin1String(pageObjectsMimeType)};
}

QMimeData *AlbumListModel::mimeData(const QModelIndexList &indexes) const
{
    // A selected row can yield cells in several columns, so positions go through a set and an
    // album is written once: ids 4 and 9 give a4;a9, in no fixed order.
    QSet<int> positions;
    for (const QModelIndex &index : indexes) {
        if (index.isValid())
            positions.insert(index.row() / 2);
    }
    QStringList tokens;
    for (int position : qAsConst(positions)) {
        if (const AlbumListData *album = albumAt(position))
            tokens << QLatin1Char('a') + QString::number(album->id);
    }
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(pageObjectsMimeType), tokens.join(QLatin1Char(';')).toLatin1());
    return mime;
}

void AlbumListModel::setAlbums(AlbumListData *const *array, int size)
{
    albums = array;
    count = array ? size : 0;
}

void AlbumListModel::refreshColumns()
{
    // The range stops at the last album's own row: with 3 albums it covers rows 0 to 4 and leaves
    // out separator row 5.
    if (count > 0)
        emit dataChanged(index(0, 1), index(2 * count - 2, 2));
}

} // namespace vq

#include "moc_AlbumListModel.cpp"
