#ifndef VQ_ALBUMLISTMODELH_H
#define VQ_ALBUMLISTMODELH_H

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QString>

namespace vq {

// The one row above the album list: an inset, "Název", the black separator
// line, "Strany", a filler, and a hidden column for the current index.
class AlbumListModelH : public QAbstractItemModel
{
    Q_OBJECT

public:
    AlbumListModelH();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QFont headerFont() const { return font; }

private:
    QBrush brush;
    QFont font;
    QString nameText;
    QString pagesText;
};

} // namespace vq

#endif
