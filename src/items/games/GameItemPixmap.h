#ifndef VQ_GAMEITEMPIXMAP_H
#define VQ_GAMEITEMPIXMAP_H

#include <QPixmap>
#include <QRect>

namespace vq {

// A picture or button of a game runtime with the places it takes: the
// rectangle of the object on the game widget, the rectangle the picture is
// drawn in, and a copy scaled for the view scale it was made for.
class GameItemPixmap : public QPixmap
{
public:
    GameItemPixmap() = default;
    explicit GameItemPixmap(const QPixmap &picture) : QPixmap(picture) {}

    QRect rect;
    QRect pictureRect;
    double cachedScale = 0.0;
    QPixmap scaled;
};

} // namespace vq

#endif
