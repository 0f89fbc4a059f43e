/*
 * Moves the ball one step at a time: step() works out the vertical hop first, then the roll
 * towards the target and the turn, and the rectangles follow from the position. Size and floor
 * must be set before restOnFloor, and the size before setFace, since both compute from them at
 * once.
 */
#include "games/game8/Game8ItemBall.h"

#include "items/games/GameItemFit.h"

#include <QtMath>

namespace vq {

Game8ItemBall::Game8ItemBall(QObject *parent)
    : QObject(parent)
{
}

void Game8ItemBall::setSize(int w, int h)
{
    width = qMax(w, 0);
    height = qMax(h, 0);
}

void Game8ItemBall::setBounceDuration(double milliseconds)
{
    // The hop's share per step: 800 ms gives 0.02, so 50 steps a hop; zero or less means no
    // hopping.
    phaseIncrement = milliseconds > 0 ? 16.0 / milliseconds : 0.0;
}

void Game8ItemBall::setColor(const QColor &colour)
{
    if (colour.isValid())
        shadowColour = colour;
}

void Game8ItemBall::setShadow(const QPoint &topLeft, const QPoint &bottomRight)
{
    shadow = QRect(topLeft, bottomRight);
}

void Game8ItemBall::restOnFloor()
{
    y = floor - height;
}

void Game8ItemBall::setFace(const QString &path)
{
    const QPixmap picture(path);
    // A picture that cannot be loaded leaves the old face and its path.
    if (picture.isNull())
        return;
    facePicture = picture;
    facePath = path;
    const QSize fitted = scaleSizeToFit(picture.size(), QSize(width, height), true);
    const int left = int((width - fitted.width()) * 0.5);
    const int topEdge = int((height - fitted.height()) * 0.5);
    // Kept relative to the ball's corner; faceRect adds the position.
    faceArea = QRect(left, topEdge, fitted.width(), fitted.height());
}

bool Game8ItemBall::step()
{
    const double startX = x;
    const double startY = y;
    const double s = 0.1 * height;
    const double rest = floor - height;
    if (y < top - s) {
        y += s;
        phase = 0;
    } else if (y > rest + s) {
        y -= s;
        phase = 0.5;
    } else if (phaseIncrement == 0) {
        phase = 0;
        y = top;
    } else {
        const double p = phase + phaseIncrement;
        if (p >= 1) {
            phase = 0;
            y = rest;
        } else {
            phase = p;
            // Half a sine wave: with rest 70 and top 20, p = 0.5 gives 20, and p near 0 or 1 gives
            // about 70.
            y = rest - (rest - top) * qSin(p * M_PI);
        }
    }
    if (speed > 0) {
        if (targetX - speed > x) {
            x += speed;
            turn += speed;
        } else if (x > targetX + speed) {
            x -= speed;
            turn -= speed;
        } else {
            // Within one step of the target the ball snaps to it. Speed 0 ends the roll, and only
            // then does the waiting face appear.
            x = targetX;
            speed = 0;
            if (!nextFace.isEmpty()) {
                setFace(nextFace);
                nextFace.clear();
            }
        }
        shadow.moveLeft(int(x + 0.1 * width));
        if (turn >= 360)
            turn -= 360;
        else if (turn < 0)
            turn += 360;
    } else if (turn > 5 && turn < 355) {
        // After the roll the ball rights itself the shorter way: 200 goes up, 90 goes down.
        turn += turn > 180 ? 5 : -5;
        if (turn >= 360)
            turn = 0;
    } else {
        turn = 0;
    }
    return x != startX || y != startY;
}

QRect Game8ItemBall::rect() const
{
    return QRect(int(x), int(y), width, height);
}

QRect Game8ItemBall::faceRect() const
{
    return faceArea.translated(int(x), int(y));
}

} // namespace vq

#include "moc_Game8ItemBall.cpp"
