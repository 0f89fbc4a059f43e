#include "titles/CommonDocIndexModel.h"

namespace vq {

CommonDocIndexModel::CommonDocIndexModel(QList<CommonDocIndexData *> *records_) : records(records_)
{
}

int CommonDocIndexModel::rowCount(const QModelIndex &) const
{
    return 2 * records->size();
}

QModelIndex CommonDocIndexModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex CommonDocIndexModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

CommonDocIndexData *CommonDocIndexModel::recordOfRow(int row) const
{
    if (row < 0 || (row & 1) || row / 2 >= records->size())
        return nullptr;
    return records->at(row / 2);
}

void CommonDocIndexModel::columnChanged(CommonDocIndexModel *model, int column)
{
    const int count = model->records->size();
    if (count == 0)
        return;
    emit model->dataChanged(model->index(0, column), model->index(2 * count - 2, column), QVector<int>());
}

void CommonDocIndexModel::rowChanged(CommonDocIndexModel *model, int position)
{
    emit model->dataChanged(model->index(2 * position, 0),
                            model->index(2 * position, model->columnCount() - 1), QVector<int>());
}

void CommonDocIndexModel::allChanged(CommonDocIndexModel *model)
{
    const int count = model->records->size();
    if (count == 0)
        return;
    emit model->dataChanged(model->index(0, 0), model->index(2 * count - 2, model->columnCount() - 1),
                            QVector<int>());
}

void CommonDocIndexModel::cellsChanged(CommonDocIndexModel *model, const QList<int> &rows, int column)
{
    for (int position : rows)
        emit model->dataChanged(model->index(2 * position, column), model->index(2 * position, column),
                                QVector<int>());
}

} // namespace vq
