#ifndef VQ_GAME11DIALOGCARDLAYOUT_H
#define VQ_GAME11DIALOGCARDLAYOUT_H

#include "games/game11/Game11CardData.h"

#include <QGridLayout>
#include <QList>
#include <QVector>

namespace vq {

class Game11Dialog;
class Game11DialogCard;

// The card grid of one level in the game-11 configurator: a card button in
// every cell of its rows x columns, following the level's size spin boxes.
// Cards of cells that stay keep their data; cells that go lose theirs.
class Game11DialogCardLayout : public QGridLayout
{
    Q_OBJECT

public:
    explicit Game11DialogCardLayout(Game11Dialog *dialog);

    // Null for a negative row or column.
    Game11DialogCard *createCard(int row, int column);
    // The card of a cell, made when the cell has none.
    Game11DialogCard *cardAt(int row, int column);
    // Every card's data, row by row.
    QList<Game11CardData> cards() const;
    // Gives the entries to the cells row by row; cells past the list keep
    // theirs, entries past the cells are dropped.
    void setCards(const QList<Game11CardData> &list);

    int rowCountShown() const { return rows; }
    int columnCountShown() const { return columns; }

public slots:
    void setSize(int width, int height);
    void setWidth(int width);
    void setHeight(int height);

private:
    void placeCard(int row, int column, Game11DialogCard *card);
    void removeCells(int keptRows, int keptColumns);

    Game11Dialog *dialog;
    int rows = 0;
    int columns = 0;
    // The cards by row and column, so that a cell is found without a walk
    // through the grid's items (a level may hold 99 x 99 of them).
    QVector<QVector<Game11DialogCard *>> cells;
};

} // namespace vq

#endif
