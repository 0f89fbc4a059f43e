#ifndef VQ_GAME3ITEMROAD_H
#define VQ_GAME3ITEMROAD_H

#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QWidget>

class QPainter;
class QTimer;

namespace vq {

class Game3ItemCar;
class Game3ItemRoadObject;
class Game3ItemW;
struct Game3Answer;

// The playing field of game 3: a road of lanes that scrolls at the current
// speed, the car on it, rows of answers coming towards the car, columns at
// the roadside and a sign across the road. "top" sees the road from above,
// "behind" from behind and above the car, narrowing towards the horizon.
class Game3ItemRoad : public QWidget
{
    Q_OBJECT

public:
    // The largest lane count the road plays; a file may say anything.
    static constexpr int maxLanes = 64;

    explicit Game3ItemRoad(Game3ItemW *owner);
    ~Game3ItemRoad() override;

    void setRoadSize(int w, int h);
    // Below 1 plays one lane.
    void setLanes(int n);
    void setSpeeds(int speed, int min, int max);
    Game3ItemCar *car() const { return roadCar; }
    void accelerate(int direction);
    // One refresh frame: scrolling, slowing down when stopped, columns,
    // moving the objects and the car's hits.
    void advance();
    void updateCamera();
    // Empties the road and starts over (not stopped, a row a second later).
    void reset();

    QPointF project(double x, double z) const;
    QPoint projectPoint(double x, double z) const;
    QPointF rotatePoint(double x, double z) const;
    QPolygon worldQuad(const QPoint &from, const QPoint &to) const;
    QPolygon groundBand(double z, double length) const;

    void spawnPickup(int lane, const Game3Answer &answer);
    void spawnSign();
    void spawnColumns();

    bool isStopped() const { return stopped; }
    void setStopped(bool on) { stopped = on; }
    int roadLeft() const { return left; }
    double roadWidth() const { return roadW; }
    double laneWidth() const { return laneW; }
    double markingWidth() const { return markingW; }
    double kerbWidth() const { return kerbW; }
    int stripeLength() const { return stripe; }
    double drawDistance() const { return drawDist; }
    double horizonY() const { return horizon; }
    double carBaseZ() const { return carBase; }
    double speed() const { return currentSpeed; }
    double baseSpeed() const { return speedBase; }
    double minimumSpeed() const { return speedMin; }
    double maximumSpeed() const { return speedMax; }
    double scrollOffset() const { return offset; }
    void setScrollOffset(double d) { offset = d; }
    int laneCount() const { return lanes; }
    bool collisionsArmed() const { return armed; }
    QFont labelFont() const { return answerFont; }
    const QList<Game3ItemRoadObject *> &objects() const { return roadObjects; }
    QTimer *pickupTimer() const { return pickupClock; }
    QTimer *answerTimer() const { return answerClock; }
    // The phase of the first stripe the view from behind paints (1 or 0).
    int firstStripePhase() const;

public slots:
    void on_pickupTimer_timeout();
    void on_answerTimer_timeout();
    void slot_camY(int focal);
    void slot_camZ(int height);
    void slot_dd(int distance);
    void angleChange(int degrees);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString view() const;
    void paintTop(QPainter &painter);
    void paintBehind(QPainter &painter);
    void paintStripe(QPainter &painter, double zs, int phase);
    void removeObject(int index);

    bool stopped = false;
    int left = 0;
    double cameraX = 0;
    double focal = 150;
    double cameraHeight = 75;
    double angle = 0;
    double roadW = 0;
    double drawDist = 2000;
    double carBase = 0;
    int stripe = 50;
    double horizon = 0;
    Game3ItemW *owner = nullptr;
    double offset = 0;
    int lanes = 3;
    bool answered = false;
    double laneW = 0;
    double markingW = 0;
    double currentSpeed = 0;
    double speedBase = 0;
    double speedMin = 0;
    double speedMax = 0;
    double kerbW = 20;
    QTimer *pickupClock = nullptr;
    QTimer *answerClock = nullptr;
    Game3ItemCar *roadCar = nullptr;
    QList<Game3ItemRoadObject *> roadObjects;
    QFont answerFont;
    int columnCounter = 150;
    bool armed = true;
    // The final score flies once a run has come to a halt.
    bool finalShown = false;
};

} // namespace vq

#endif
