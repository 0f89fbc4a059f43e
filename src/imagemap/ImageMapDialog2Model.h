#ifndef VQ_IMAGEMAPDIALOG2MODEL_H
#define VQ_IMAGEMAPDIALOG2MODEL_H

#include <QAbstractItemModel>
#include <QList>

namespace vq {

struct ImageMapDialog2Row;

// The table of the region action table: row i of the list is table row 2i,
// the odd table rows are empty separators; six columns (choice, "Id", "Typ",
// "Náhled", "Cesta", sound).
class ImageMapDialog2Model : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ImageMapDialog2Model(const QList<ImageMapDialog2Row *> *rows, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Tells the view that this one cell changed.
    void cellChanged(int row, int column);
    // The model is reset around a change of the row list.
    void beginRowsReset() { beginResetModel(); }
    void endRowsReset() { endResetModel(); }

private:
    const QList<ImageMapDialog2Row *> *rows = nullptr;
};

} // namespace vq

#endif
