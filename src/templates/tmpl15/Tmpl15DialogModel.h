#ifndef VQ_TMPL15DIALOGMODEL_H
#define VQ_TMPL15DIALOGMODEL_H

#include <QAbstractTableModel>

namespace vq {

// The rows of the number-line answers: delete cell, start, "-", end and the
// two move cells. Rows from rowsUsed on are hidden and kept for reuse.
class Tmpl15DialogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // One row more with cells for spin boxes.
    void createRow();
    // The cell is to be drawn again.
    void cellChanged(int row, int column);

    int rowsUsed = 0;
    int rowsCreated = 0;
};

} // namespace vq

#endif
