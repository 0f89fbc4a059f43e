#ifndef VQ_SUBMITTESTMODEL_H
#define VQ_SUBMITTESTMODEL_H

#include <QAbstractItemModel>
#include <QList>

namespace vq {

// The answer rows of the send-button generator over the dialog's list of
// signed item ids (a single-choice item's id negated). Flat: the use mark
// and the right value are cell widgets, only the id column has data.
class SubmitTestModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    SubmitTestModel(const QList<int> &ids, QObject *parent = nullptr);
    ~SubmitTestModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QList<int> &ids;
};

} // namespace vq

#endif
