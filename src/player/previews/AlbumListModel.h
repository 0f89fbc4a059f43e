#ifndef VQ_ALBUMLISTMODEL_H
#define VQ_ALBUMLISTMODEL_H

#include <QAbstractItemModel>
#include <QFont>

namespace vq {

class AlbumListData;

// The albums as a table of two rows each (the album, then a separator line)
// and three columns: the icon, the name (shown by a label widget) and the
// printed numbers of the pages the album's icon lies on.
class AlbumListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    AlbumListModel();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

    void setAlbums(AlbumListData *const *albums, int count);
    void refreshColumns();
    void announceLayout() { emit layoutChanged(); }
    AlbumListData *albumAt(int position) const;

private:
    AlbumListData *const *albums = nullptr;
    int count = 0;
    QFont font;
};

} // namespace vq

#endif
