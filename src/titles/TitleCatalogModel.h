#ifndef VQ_TITLECATALOGMODEL_H
#define VQ_TITLECATALOGMODEL_H

#include <QAbstractItemModel>

namespace vq {

class TitleCatalogData;

// The catalogue's table over its title array: title k owns rows 4k to
// 4k + 3 (spacer, title line, spacer, separator; the last title has no
// separator), 9 columns.
class TitleCatalogModel : public QAbstractItemModel
{
public:
    TitleCatalogModel(TitleCatalogData **rows, int titleCount);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void refreshColumns(int first, int last);

private:
    TitleCatalogData **rows;
    int titleCount;
    int rowTotal;
};

} // namespace vq

#endif
