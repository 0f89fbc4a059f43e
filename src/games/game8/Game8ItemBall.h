#ifndef VQ_GAME8ITEMBALL_H
#define VQ_GAME8ITEMBALL_H

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

namespace vq {

// The smiley ball of game 8's panel: it hops between its top and its floor
// and rolls to its target, turning as it rolls. Its widget moves it one
// step per timer tick and sets its targets from the solved count.
class Game8ItemBall : public QObject
{
    Q_OBJECT

public:
    explicit Game8ItemBall(QObject *parent = nullptr);

    void setSize(int w, int h);
    void setTop(int value) { top = value; }
    void setFloor(int value) { floor = value; }
    void setSpeed(double value) { speed = value; }
    void setBounceDuration(double milliseconds);
    void setX(double value) { x = value; }
    void setTargetX(double value) { targetX = value; }
    void setNextFace(const QString &path) { nextFace = path; }
    void setColor(const QColor &colour);
    void setShadow(const QPoint &topLeft, const QPoint &bottomRight);
    void restOnFloor();
    void setFace(const QString &path);

    // One animation step; true when the ball moved.
    bool step();

    QRect rect() const;
    QRect faceRect() const;
    QPixmap face() const { return facePicture; }
    QColor color() const { return shadowColour; }
    QRect shadowRect() const { return shadow; }
    double angle() const { return turn; }
    int topLine() const { return top; }
    int floorLine() const { return floor; }
    double targetPosition() const { return targetX; }
    double rollingSpeed() const { return speed; }
    double yPosition() const { return y; }
    double xPosition() const { return x; }
    QString faceName() const { return facePath; }
    QString nextFaceName() const { return nextFace; }
    double phaseStep() const { return phaseIncrement; }

private:
    int top = 0;
    int floor = 0;
    int width = 0;
    int height = 0;
    double phase = 0;
    double speed = 0;
    double phaseIncrement = 0;
    double x = 0;
    double y = 0;
    double targetX = 0;
    QPixmap facePicture;
    QString facePath;
    QString nextFace;
    QRect faceArea;
    QColor shadowColour;
    QRect shadow;
    double turn = 0;
};

} // namespace vq

#endif
