#ifndef VQ_GAME11CARD_H
#define VQ_GAME11CARD_H

#include <QPixmap>
#include <QRect>
#include <QString>

namespace vq {

class Game11Board;

// One picture card of game 11: where it is drawn, where it goes, and how far
// its turn has come. A level keeps its cards without a board; the board
// plays copies of them.
class Game11Card
{
public:
    explicit Game11Card(Game11Board *board = nullptr);

    // One tick of the turn and of the movement toward targetRect.
    void step();
    // A press on the card (or the automatic click).
    void click();
    void startFlip();

    QRect rect;
    QRect homeRect;
    QRect targetRect;
    QString description;
    bool faceUp = false;
    QPixmap image;
    QString flipSound;
    QString clickSound;
    double flipPhase = 1.0;
    bool moving = false;
    bool descriptionShown = false;
    bool returning = false;
    bool shown = false;
    // 0 idle, 1 closing (phase falling), 2 opening (phase rising).
    int flipState = 0;
    Game11Board *board = nullptr;

private:
    void startToMiddle();
    void moveStep();
};

} // namespace vq

#endif
