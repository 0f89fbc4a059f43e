#ifndef VQ_COMMONDOCINDEXMODEL_H
#define VQ_COMMONDOCINDEXMODEL_H

#include <QAbstractItemModel>
#include <QList>

namespace vq {

class CommonDocIndexData;

// The model over a library's record list: the record at position i shows
// in row 2i, row 2i + 1 is an empty spacer.
class CommonDocIndexModel : public QAbstractItemModel
{
public:
    explicit CommonDocIndexModel(QList<CommonDocIndexData *> *records);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;

    // The record of a title row, null for spacer rows and rows past the list.
    CommonDocIndexData *recordOfRow(int row) const;

    static void columnChanged(CommonDocIndexModel *model, int column);
    static void rowChanged(CommonDocIndexModel *model, int position);
    static void allChanged(CommonDocIndexModel *model);
    static void cellsChanged(CommonDocIndexModel *model, const QList<int> &rows, int column);

protected:
    QList<CommonDocIndexData *> *records;
};

} // namespace vq

#endif
