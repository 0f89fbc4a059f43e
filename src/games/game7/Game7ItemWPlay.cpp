// The pupil's side of the game-7 runtime: taking cards, dragging, checking
// them against the next free slot, and their flight.

#include "games/game7/Game7ItemW.h"

#include "items/games/Game7Item.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include <cmath>

namespace vq {

namespace {

// Slots that the pupil doesn't fill. This must agree with addPalettePiece: a slot without a card
// that isn't passed over here would block the level.
bool game7pPassedOver(const QString &text)
{
    return text == QLatin1String("_") || text == QLatin1String("-") || text.startsWith(QLatin1Char('#'));
}

} // namespace

// slotIndex counts finished slots from the side where play starts, so from the right the open slot
// is n - 1 - slotIndex. With "a", "#b", "c" played from the right, placing "c" makes it 1, then
// "#b" is passed over and it becomes 2, which points at "a".
void Game7ItemW::advanceSlot(bool count)
{
    const int n = slotPieces.size();
    if (count)
        ++slotIndex;
    if (direction == QLatin1String("right")) {
        for (int p = n - 1 - slotIndex; p >= 0 && game7pPassedOver(slotPieces.at(p)->text); --p)
            ++slotIndex;
    } else {
        while (slotIndex < n && game7pPassedOver(slotPieces.at(slotIndex)->text))
            ++slotIndex;
    }
    if (slotIndex >= n)
        solved = true;
}

// Left edge of a slot, found by adding up the widths of the slots before it; target is a list
// position whatever the direction. With a line of 384 centred in an area 546 wide starting at 424,
// x starts at 505, and two cards of 96 bring the third slot to 697.
int Game7ItemW::slotX(int target, int pieceWidth) const
{
    const QFontMetrics fm(mPieceFont);
    const int sp = fm.horizontalAdvance(QLatin1Char(' '));
    const int n = slotPieces.size();
    int x = int(answerRect.left() + (answerRect.width() - lineWidth) * 0.5);
    for (int j = 0; j < target; ++j) {
        const QString &text = slotPieces.at(j)->text;
        if (text == QLatin1String("_") || text == QLatin1String("-"))
            x += sp;
        else if (text.startsWith(QLatin1Char('#')) && !(text.startsWith(QLatin1String("#<")) && text.endsWith(QLatin1Char('>'))))
            x += fm.horizontalAdvance(text.mid(1)) + (j > 0 ? sp : 0) + (j < n - 1 ? sp : 0);
        else
            x += pieceWidth;
    }
    return x;
}

void Game7ItemW::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    lastPos = p;
    // The click that closes the opened picture is used up and doesn't reach the cards.
    if (imageShown) {
        imageShown = false;
        repaint();
        return;
    }
    if (finished) {
        startLevel(0);
        // startLevel has already repainted with the flag still set, hence the second repaint.
        finished = false;
        repaint();
        return;
    }
    const bool inLevel = currentLevel >= 0 && currentLevel < levels.size();
    if (solved) {
        // After the last level this index lies past the end, which makes startLevel finish the
        // game.
        if (imageRect.contains(p) || continueRect.contains(p))
            startLevel(currentLevel + 1);
        else if (inLevel && item && !levels.at(currentLevel).sound.isEmpty())
            item->playSound(levels.at(currentLevel).sound, false);
        return;
    }
    if (imageRect.contains(p)) {
        if (!inLevel)
            return;
        if (levels.at(currentLevel).sound.isEmpty()) {
            imageShown = true;
            repaint();
            return;
        }
        if (item)
            item->playSound(levels.at(currentLevel).sound, false);
    } else if (continueRect.contains(p)) {
        flashSolutionColor(QColor(QStringLiteral("#DD5555")));
    }
    if (dragIndex != -1)
        return;
    for (const Game7Piece *piece : qAsConst(palettePieces)) {
        if (!piece->rect.contains(p))
            continue;
        // The palette card stays and a copy is dragged, so one card can serve several slots. The
        // copy's placed, animating and wrong flags start out false.
        auto *copy = new Game7Piece;
        copy->text = piece->text;
        copy->home = piece->home;
        copy->picture = piece->picture;
        copy->rect = piece->rect;
        copy->corner = piece->corner;
        movingPieces.append(copy);
        dragIndex = movingPieces.size() - 1;
        break;
    }
}

void Game7ItemW::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    if (!moved) {
        // A shift of 5 pixels or less still counts as a click. lastPos stays at the press point
        // here, so the next move carries the card the whole distance: pressed at 100 and moved to
        // 107, then 110, it jumps by 10.
        moved = std::abs(p.x() - lastPos.x()) > 5 || std::abs(p.y() - lastPos.y()) > 5;
        return;
    }
    if (dragIndex < 0 || dragIndex >= movingPieces.size())
        return;
    Game7Piece *piece = movingPieces.at(dragIndex);
    piece->rect.translate(p - lastPos);
    // The picture's boxes are in widget coordinates too and must shift by the same amount as the
    // card.
    piece->picture.rect.translate(p - lastPos);
    piece->picture.pictureRect.translate(p - lastPos);
    repaint();
    lastPos = p;
}

void Game7ItemW::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    if (dragIndex >= 0 && dragIndex < movingPieces.size()) {
        Game7Piece *piece = movingPieces.at(dragIndex);
        const int n = slotPieces.size();
        const int target = direction == QLatin1String("right") ? n - 1 - slotIndex : slotIndex;
        bool right = false;
        // A click without dragging tries the card as well. The test of slotIndex keeps target
        // within the list.
        if (slotIndex < n && (answerRect.contains(p) || !moved))
            right = piece->text == slotPieces.at(target)->text;
        if (right) {
            const int y = int(answerRect.top() + (answerRect.height() - piece->rect.height()) * 0.5);
            // The new home sends the card to its slot. A wrong card keeps its palette home, flies
            // back there and is then deleted by slot_step.
            piece->home = QPoint(slotX(target, piece->rect.width()), y);
            piece->placed = true;
            advanceSlot(true);
            piece->animating = true;
        } else {
            piece->wrong = true;
            piece->animating = true;
        }
        repaint();
    }
    dragIndex = -1;
    moved = false;
}

// Moves flying cards 40% of the remaining way per tick and snaps them home below 20 pixels. From
// 100 pixels away the distance goes to 60, 36, 22 and 13, and the fifth tick ends the flight.
void Game7ItemW::slot_step()
{
    bool due = false;
    QList<int> gone;
    for (int i = 0; i < movingPieces.size(); ++i) {
        Game7Piece *piece = movingPieces.at(i);
        if (!piece->animating)
            continue;
        due = true;
        const QPoint corner = piece->rect.topLeft();
        const double dx = piece->home.x() - corner.x();
        const double dy = piece->home.y() - corner.y();
        if (std::hypot(dx, dy) < 20) {
            if (piece->wrong) {
                gone.append(i);
            } else {
                piece->animating = false;
                piece->setRect(QRect(piece->home, piece->rect.size()));
            }
        } else {
            const QPoint next(int(std::lround(corner.x() + 0.4 * dx)), int(std::lround(corner.y() + 0.4 * dy)));
            piece->setRect(QRect(next, piece->rect.size()));
        }
    }
    // Deletes from the highest index down, so the remaining indices stay valid. If 0 and 2 go
    // while card 3 is dragged, dragIndex falls to 2 and then to 1.
    for (int k = gone.size() - 1; k >= 0; --k) {
        const int i = gone.at(k);
        delete movingPieces.takeAt(i);
        if (dragIndex == i)
            dragIndex = -1;
        else if (dragIndex > i)
            --dragIndex;
    }
    if (due)
        repaint();
}

} // namespace vq
