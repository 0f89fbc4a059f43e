/*
 * Supplies the fixed single-row table that stands as the album list's header: texts in columns 1
 * and 3, a black column between them and the default brush elsewhere. Nothing changes after
 * construction, so no change signal is emitted.
 */
#include "player/previews/AlbumListModelH.h"

namespace vq {

AlbumListModelH::AlbumListModelH()
    : nameText(tr("Název"))
    , pagesText(tr("Strany"))
{
    font.setUnderline(true);
}

QModelIndex AlbumListModelH::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row != 0 || column < 0 || column >= 6)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex AlbumListModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AlbumListModelH::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

int AlbumListModelH::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant AlbumListModelH::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::FontRole:
        return font;
    case Qt::DisplayRole:
        if (index.column() == 1)
            return nameText;
        if (index.column() == 3)
            return pagesText;
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Column 2 is the dragged separator line; the remaining columns get the
        // default-constructed brush, which paints no fill.
        return index.column() == 2 ? QBrush(Qt::black) : brush;
    default:
        return QVariant();
    }
}

} // namespace vq

#include "moc_AlbumListModelH.cpp"
