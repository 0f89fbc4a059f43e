#ifndef VQ_SHOWCATLISTMODEL_H
#define VQ_SHOWCATLISTMODEL_H

#include <QAbstractItemModel>
#include <QColor>

namespace vq {

class ShowCatListData;

// The table of a category catalogue: two filter rows, then one row per entry
// in sorted order; four columns (name, subject, pages, button).
class ShowCatListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ShowCatListModel(QObject *parent = nullptr);

    // The entries in sorted order (owned by the dialog) and their number.
    void setRows(ShowCatListData **sorted, int number);
    void announceLayoutChange() { emit layoutChanged(); }
    void announceEntriesChanged();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int count = 0;
    ShowCatListData **rows = nullptr;
    QColor fillColour;
};

} // namespace vq

#endif
