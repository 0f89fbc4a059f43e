#ifndef VQ_GAME11BOARD_H
#define VQ_GAME11BOARD_H

#include "games/game11/Game11Card.h"

#include <QList>
#include <QPixmap>
#include <QRect>

#include <memory>
#include <vector>

namespace vq {

class Game11ItemW;

// The cards of the running level of game 11 in grid and paint order (the
// last is painted on top), each at a stable address.
class Game11Board
{
public:
    explicit Game11Board(Game11ItemW *owner);
    ~Game11Board();
    Game11Board(const Game11Board &) = delete;
    Game11Board &operator=(const Game11Board &) = delete;

    // Fits the grid of rows x columns square cells into rect.
    void layoutCards();
    void clear();
    Game11Card *addCard(const Game11Card &card);
    Game11Card *addCardFromFile(const QString &image, const QString &description, const QString &flipSound,
                                const QString &clickSound);
    void moveToEnd(Game11Card *card);
    void swapCards(int i, int j);
    bool allFaceUp() const;
    bool isComplete() const;

    int count() const { return int(cards.size()); }
    Game11Card *card(int index) const;
    QList<Game11Card> cardCopies() const;

    QRect rect;
    Game11Card *current = nullptr;
    QPixmap cardBack;
    int rows = 0;
    int columns = 0;
    Game11ItemW *owner = nullptr;

private:
    std::vector<std::unique_ptr<Game11Card>> cards;
};

} // namespace vq

#endif
