#ifndef VQ_GAME3ITEMROADOBJECT_H
#define VQ_GAME3ITEMROADOBJECT_H

#include <QColor>
#include <QPixmap>
#include <QString>

namespace vq {

class Game3ItemScore;

// A thing on game 3's road at a world position: a sign, a column or (as
// Game3ItemPickup) an answer. The road paints its picture; an answer label
// belongs to the object and goes with it.
class Game3ItemRoadObject
{
public:
    explicit Game3ItemRoadObject(Game3ItemScore *label = nullptr);
    virtual ~Game3ItemRoadObject();
    Game3ItemRoadObject(const Game3ItemRoadObject &) = delete;
    Game3ItemRoadObject &operator=(const Game3ItemRoadObject &) = delete;

    double x() const { return posX; }
    double z() const { return posZ; }
    int width() const { return w; }
    int height() const { return h; }
    void setPos(double x, double z);
    void setSize(int width, int height);
    // type "image": the picture, the height following its proportions;
    // "circle" or "square": that shape in the colour; anything else an
    // empty picture.
    void setAppearance(const QString &type, const QColor &colour, const QPixmap &picture);
    void setPicture(const QPixmap &picture) { pix = picture; }
    QPixmap picture() const { return pix; }
    Game3ItemScore *label() const { return answerLabel; }

private:
    QPixmap pix;
    Game3ItemScore *answerLabel = nullptr;
    double posX = 0;
    double posZ = 0;
    int w = 64;
    int h = 64;
};

} // namespace vq

#endif
