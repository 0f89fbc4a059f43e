/*
 * Keeps the cards of the running level in one ordered list that serves both as grid position and
 * as paint order, and works out each card's square cell from its index. Cards are held through
 * unique pointers, so reordering moves the pointers and a Game11Card address stays valid until
 * clear(). The cards call back into the board when clicked or when they arrive, and share its
 * current pointer to the one card in play.
 */
#include "games/game11/Game11Board.h"

#include "games/game11/Game11ItemW.h"

#include <algorithm>

namespace vq {

Game11Board::Game11Board(Game11ItemW *owner_) : owner(owner_) {}

Game11Board::~Game11Board() = default;

void Game11Board::layoutCards()
{
    // Before the first level, or for a level of no usable grid, no card
    // has a cell.
    if (columns <= 0 || rows <= 0 || rect.width() <= 0 || rect.height() <= 0)
        return;
    // The smaller quotient keeps cells square: 1000 x 600 with 4 columns and 3 rows gives min(250,
    // 200) = 200, and the 200 pixels left over in width are split, so the grid starts 100 from the
    // left.
    const int cell = std::min(rect.width() / columns, rect.height() / rows);
    if (cell <= 0)
        return;
    const int x0 = int(rect.left() + (rect.width() - columns * cell) * 0.5);
    const int y0 = int(rect.top() + (rect.height() - rows * cell) * 0.5);
    const QRect middle = owner ? owner->centredSquare() : QRect();
    for (int i = 0; i < int(cards.size()); ++i) {
        Game11Card *card = cards[size_t(i)].get();
        const QRect home(x0 + (i % columns) * cell, y0 + (i / columns) * cell, cell, cell);
        // A travelling card keeps its rect, so it glides on from where it is; only the ends of its
        // journey are refreshed.
        if (card->moving) {
            if (card->returning) {
                card->targetRect = home;
            } else {
                card->homeRect = home;
                card->targetRect = middle;
            }
        } else {
            card->rect = home;
        }
    }
}

void Game11Board::clear()
{
    // Cleared first, because it points at a card about to be destroyed.
    current = nullptr;
    cards.clear();
}

Game11Card *Game11Board::addCard(const Game11Card &card)
{
    cards.push_back(std::make_unique<Game11Card>(card));
    cards.back()->board = this;
    return cards.back().get();
}

Game11Card *Game11Board::addCardFromFile(const QString &image, const QString &description,
                                         const QString &flipSound, const QString &clickSound)
{
    Game11Card card(this);
    if (owner)
        card.image = owner->loadPicture(image);
    card.description = description;
    card.flipSound = flipSound;
    card.clickSound = clickSound;
    return addCard(card);
}

void Game11Board::moveToEnd(Game11Card *card)
{
    auto it = std::find_if(cards.begin(), cards.end(),
                           [card](const std::unique_ptr<Game11Card> &c) { return c.get() == card; });
    if (it == cards.end())
        return;
    std::rotate(it, it + 1, cards.end());
}

void Game11Board::swapCards(int i, int j)
{
    if (i < 0 || j < 0 || i >= count() || j >= count())
        return;
    std::swap(cards[size_t(i)], cards[size_t(j)]);
}

bool Game11Board::allFaceUp() const
{
    return std::all_of(cards.begin(), cards.end(), [](const std::unique_ptr<Game11Card> &c) { return c->faceUp; });
}

bool Game11Board::isComplete() const
{
    // A card still in play holds completion back until it has returned. An empty board counts as
    // complete.
    return !current
           && std::all_of(cards.begin(), cards.end(), [](const std::unique_ptr<Game11Card> &c) { return c->shown; });
}

Game11Card *Game11Board::card(int index) const
{
    return index >= 0 && index < count() ? cards[size_t(index)].get() : nullptr;
}

QList<Game11Card> Game11Board::cardCopies() const
{
    QList<Game11Card> copies;
    for (const auto &c : cards)
        copies.append(*c);
    return copies;
}

} // namespace vq
