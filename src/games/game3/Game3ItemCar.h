#ifndef VQ_GAME3ITEMCAR_H
#define VQ_GAME3ITEMCAR_H

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace vq {

class Game3ItemW;

// The car of game 3. Its widget geometry is its place and size on the road
// (world units in the view from behind); the road paints its picture.
class Game3ItemCar : public QWidget
{
public:
    static constexpr int defaultSteerSpeed = 6;

    Game3ItemCar(Game3ItemW *owner, QWidget *road);

    // The picture of the owner's view: from above for "top", from behind
    // otherwise.
    void loadImage();
    // w wide, as high as the picture's proportions make it.
    void setWidth(int w);
    void setSteerSpeed(int speed) { steerSpeed = speed; }
    void setXRange(int min, int max);
    int minimumX() const { return minX; }
    int maximumX() const { return maxX; }
    // One frame of steering: direction > 0 right, < 0 left, 0 lets go.
    void step(int direction);
    QRect hitRect() const;
    QPixmap pixmap() const { return picture; }
    double tilt() const { return carTilt; }
    double velocity() const { return carVelocity; }

private:
    double carTilt = 0;
    int steerSpeed = defaultSteerSpeed;
    double carVelocity = 0;
    QPixmap picture;
    Game3ItemW *owner = nullptr;
    int minX = -100;
    int maxX = 100;
};

} // namespace vq

#endif
