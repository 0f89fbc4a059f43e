/*
 * Steers the car frame by frame: step() shifts the velocity by up to 0.5, moves the widget and
 * holds it between minX and maxX. The road sets that range and the width, and tests hitRect()
 * against the answers.
 */
#include "games/game3/Game3ItemCar.h"

#include "games/game3/Game3ItemW.h"

namespace vq {

Game3ItemCar::Game3ItemCar(Game3ItemW *owner_, QWidget *road)
    : QWidget(road), owner(owner_)
{
    // The car takes no input: the keys go to the runtime.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    loadImage();
    setFixedSize(picture.size());
}

void Game3ItemCar::loadImage()
{
    const bool top = owner && owner->config().view == QLatin1String("top");
    picture = QPixmap(top ? QStringLiteral(":/games/game3/resources/images/game3/carTop.png")
                          : QStringLiteral(":/games/game3/resources/images/game3/carBehind.png"));
}

void Game3ItemCar::setWidth(int w)
{
    // A 200 by 100 picture at w = 120 gives h = 60; a picture that failed to load gives 0 instead
    // of a division by zero.
    const int h = picture.width() > 0 ? int(double(w) * picture.height() / picture.width()) : 0;
    setFixedSize(qMax(w, 0), qMax(h, 0));
}

void Game3ItemCar::setXRange(int min, int max)
{
    minX = min;
    maxX = max;
}

void Game3ItemCar::step(int direction)
{
    // From rest, the default 6 takes 12 frames to reach. Letting go slows in the same steps, and
    // 0.5 or less snaps to 0.
    if (direction > 0) {
        if (carVelocity < steerSpeed)
            carVelocity += 0.5;
    } else if (direction < 0) {
        if (carVelocity > -steerSpeed)
            carVelocity -= 0.5;
    } else if (carVelocity > 0.5) {
        carVelocity -= 0.5;
    } else if (carVelocity < -0.5) {
        carVelocity += 0.5;
    } else {
        carVelocity = 0;
    }
    double nx = x() + carVelocity;
    if (nx < minX) {
        nx = minX;
        carVelocity = 0;
    } else if (nx > maxX - width()) {
        nx = maxX - width();
        carVelocity = 0;
    }
    move(int(nx), y());
    carTilt = steerSpeed != 0 ? carVelocity / steerSpeed : 0;
}

QRect Game3ItemCar::hitRect() const
{
    return QRect(x() + 5, y() + 5, width() - 10, height() - 10);
}

} // namespace vq
