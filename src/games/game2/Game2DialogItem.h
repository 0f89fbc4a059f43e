#ifndef VQ_GAME2DIALOGITEM_H
#define VQ_GAME2DIALOGITEM_H

#include "titledb/FileItem.h"

#include <QString>

namespace vq {

// One item of game 2: a picture object of the game's page with the word the
// player is asked for and the snap marks of the objects tied to it.
struct Game2DialogItem {
    FileItem object;          // copy of the object's row
    QString value;
    int highlight = -1;       // snap marks, -1 for none
    int detail = -1;
    int label = -1;
    bool moveLayer = false;
};

} // namespace vq

#endif
