#ifndef VQ_GAME5DIALOGMODEL_H
#define VQ_GAME5DIALOGMODEL_H

#include "games/game5/Game5Choice.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace vq {

// The level table of the game-5 configurator: row number, the cards'
// preview and a colour per row. Rows are never removed: rows from usedRows
// on are hidden in the view.
class Game5DialogModel : public QAbstractTableModel
{
public:
    explicit Game5DialogModel(QList<Game5Choice> *choices);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void updateRow(int row);
    void refresh();
    void setRowColor(int row, const QColor &color);
    QColor rowColor(int row) const { return rowColors.value(row); }

    int usedRows = 0;
    int rowTotal = 0;

private:
    QList<Game5Choice> *choices;
    QList<QColor> rowColors;
};

} // namespace vq

#endif
