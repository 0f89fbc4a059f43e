/*
 * Moves one card through its states: a press turns it, the turn sends it to the middle, further
 * presses show its description and send it home. Presses only set flags and targets; repeated
 * calls of step() do the actual turning and moving. The board's current pointer admits one card at
 * a time and is released when that card is home again.
 */
#include "games/game11/Game11Card.h"

#include "games/game11/Game11Board.h"
#include "games/game11/Game11ItemW.h"

namespace vq {

Game11Card::Game11Card(Game11Board *board_) : board(board_) {}

void Game11Card::startFlip()
{
    if (flipState == 0)
        flipState = 1;
}

void Game11Card::startToMiddle()
{
    // The resting place is saved as the way back, so this must run before the card starts moving.
    homeRect = rect;
    targetRect = board && board->owner ? board->owner->centredSquare() : rect;
    moving = true;
}

void Game11Card::click()
{
    if (!board || moving || flipState != 0)
        return;
    if (!board->current) {
        // Painted on top, and the next automatic pick is the card after it.
        board->moveToEnd(this);
        if (faceUp)
            startToMiddle();
        else
            startFlip();
        board->current = this;
        return;
    }
    if (board->current != this || !faceUp)
        return;
    // The first press in the middle shows the description, the next one returns the card. The flag
    // is not reset here, so on a later visit one press is enough.
    if (!descriptionShown && !description.isEmpty()) {
        descriptionShown = true;
        if (board->owner) {
            if (!clickSound.isEmpty())
                board->owner->playSound(clickSound);
            board->owner->slot_card_ready(QStringLiteral("description"));
        }
        return;
    }
    targetRect = homeRect;
    moving = true;
    returning = true;
}

void Game11Card::step()
{
    if (!board)
        return;
    if (flipState == 1) {
        flipPhase -= 0.1;
        if (flipPhase <= 0.0) {
            flipState = 2;
            // The exact value stops rounding errors of the 0.1 steps from carrying into the
            // opening half.
            flipPhase = 0.0;
            faceUp = !faceUp;
        }
    } else if (flipState == 2) {
        flipPhase += 0.1;
        if (flipPhase >= 1.0) {
            flipState = 0;
            flipPhase = 1.0;
            if (faceUp) {
                // It sets off toward the middle on the next tick.
                startToMiddle();
                return;
            }
        }
    }
    if (moving)
        moveStep();
}

void Game11Card::moveStep()
{
    // Each tick covers a fifth of what is left, so the card slows down as it nears. From 200 away
    // it moves 40; from 49 away int(9.8) is 9, which no longer counts as far, and the card snaps
    // to its target.
    const int dx = int((targetRect.left() - rect.left()) * 0.2);
    const int dy = int((targetRect.top() - rect.top()) * 0.2);
    const int dw = int(((targetRect.right() - targetRect.left()) - (rect.right() - rect.left())) * 0.2);
    const int dh = int(((targetRect.bottom() - targetRect.top()) - (rect.bottom() - rect.top())) * 0.2);
    auto far = [](int d) { return d < -9 || d > 9; };
    if (far(dx) || far(dy) || far(dw) || far(dh)) {
        rect.setCoords(rect.left() + dx, rect.top() + dy, rect.right() + dx + dw, rect.bottom() + dy + dh);
        return;
    }
    moving = false;
    rect = targetRect;
    Game11ItemW *owner = board->owner;
    if (returning && board->current == this) {
        // Released before the owner is told, so the owner already finds the board free.
        board->current = nullptr;
        returning = false;
        if (owner)
            owner->slot_card_ready(QStringLiteral("returned"));
        return;
    }
    shown = true;
    if (owner) {
        owner->slot_card_ready(QStringLiteral("shown"));
        if (!flipSound.isEmpty())
            owner->playSound(flipSound);
    }
}

} // namespace vq
