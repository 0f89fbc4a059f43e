#ifndef VQ_GAME2TARGET_H
#define VQ_GAME2TARGET_H

#include <QString>

namespace vq {

// One object of the page that game 2 asks for, as its file names it and as
// the page holds it when the game starts.
struct Game2Target
{
    // The page item with the target's snap mark (-1 until found).
    int itemId = -1;
    // The answer: the name shown in the task and in the pick list.
    QString value;
    // The page item shown to mark the target; -1: a frame around it.
    int highlightId = -1;
    int highlightLayer = 0;
    // Shown for 3 seconds after a right answer; -1: none.
    int detailId = -1;
    // Shown after a right answer until the score is cleared; -1: none.
    int labelId = -1;
    // The target item's stored script and layer, put back after the game.
    QString script;
    int layer = 0;
    // Raised to the front while it is asked.
    bool moveLayer = false;
};

} // namespace vq

#endif
