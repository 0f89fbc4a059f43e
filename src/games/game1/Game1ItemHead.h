#ifndef VQ_GAME1ITEMHEAD_H
#define VQ_GAME1ITEMHEAD_H

#include <QList>
#include <QObject>
#include <QRectF>

class QTimer;

namespace vq {

class Game1BoardItem;
class Game1ItemW;
class Game1Segment;

// The caterpillar of game 1: the head with its position, direction and
// step timer, and the segments behind it (the last one is the tail). It
// moves one cell a step, the body following; it wraps around the board or
// stops at its walls, and tells its game when it crashes or meets an item.
class Game1ItemHead : public QObject
{
    Q_OBJECT

public:
    explicit Game1ItemHead(Game1ItemW *owner);
    ~Game1ItemHead() override;

    bool setDirection(int dx, int dy);
    void setInterval(int ms);
    int stepInterval() const { return interval; }
    void setWrap(bool on) { wrap = on; }
    bool isWrap() const { return wrap; }
    void setGrow(bool on) { grow = on; }
    bool isGrow() const { return grow; }
    void setSize(int w, int h);
    void moveTo(double x, double y);
    void setAlive(bool on);
    bool isAlive() const { return alive; }

    double x() const { return hx; }
    double y() const { return hy; }
    int angle() const { return headAngle; }
    int cellWidth() const { return cw; }
    int cellHeight() const { return ch; }
    int directionX() const { return dx; }
    int directionY() const { return dy; }
    bool isStepping() const;
    QRectF rect() const { return QRectF(hx, hy, cw, ch); }
    const QList<Game1Segment *> &segments() const { return body; }

    bool covers(double x, double y) const;
    int firstEmptySegment() const;
    Game1Segment *appendSegment();
    void setLength(int n);
    void dropBody();
    void clearLetters();
    void eatItem(Game1BoardItem *item);
    void checkHits();

    static int angleOf(double x0, double y0, double x1, double y1);

public slots:
    void move();

private:
    int cw = 50;
    int ch = 50;
    double hx = 0;
    double hy = 0;
    int headAngle = 0;
    int dx = 0;
    int dy = 0;
    int interval = 0;
    bool grow = false;
    bool wrap = false;
    Game1ItemW *owner = nullptr;
    QTimer *timer = nullptr;
    QList<Game1Segment *> body;
    bool alive = true;
};

} // namespace vq

#endif
