#ifndef VQ_GAME1DIALOGIMAGESMODEL_H
#define VQ_GAME1DIALOGIMAGESMODEL_H

#include "games/game1/Game1Choice.h"

#include <QAbstractTableModel>

namespace vq {

// The pieces of one game-1 level. Rows are never removed: rows from
// shownRows on are hidden in the view.
class Game1DialogImagesModel : public QAbstractTableModel
{
public:
    explicit Game1DialogImagesModel(Game1Choice *item);
    ~Game1DialogImagesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void refreshRow(int row);
    void resetLayout();

    int shownRows = 0;
    int allocatedRows = 0;

private:
    Game1Choice *item;
};

} // namespace vq

#endif
