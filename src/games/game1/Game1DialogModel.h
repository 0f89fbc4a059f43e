#ifndef VQ_GAME1DIALOGMODEL_H
#define VQ_GAME1DIALOGMODEL_H

#include "games/game1/Game1Choice.h"

#include <QAbstractTableModel>
#include <QList>

namespace vq {

// The level table of the game-1 configurator: a window over its list. Rows
// are never removed: rows from shownRows on are hidden in the view.
class Game1DialogModel : public QAbstractTableModel
{
public:
    explicit Game1DialogModel(QList<Game1Choice> *list);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void refreshRow(int row);
    void resetLayout();

    int shownRows = 0;
    int allocatedRows = 0;

private:
    QList<Game1Choice> *list;
};

} // namespace vq

#endif
