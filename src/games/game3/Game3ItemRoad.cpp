/*
 * Runs the road of game 3: its geometry, camera, speed and the objects on it. advance() is the
 * frame step: it scrolls the stripes, moves the objects and reports a touched answer to the owner.
 * Rows come from two single-shot clocks: pickupClock places the answers, then answerClock sets how
 * long they wait in the view from above. When no answer is left, advance() starts pickupClock
 * again. The road owns roadObjects and deletes them itself.
 */
#include "games/game3/Game3ItemRoad.h"

#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemPickup.h"
#include "games/game3/Game3ItemScore.h"
#include "games/game3/Game3ItemW.h"
#include "util/TimeScale.h"

#include <QFontMetrics>
#include <QTimer>

#include <cmath>

namespace vq {

namespace {

const char game3SignPicture[] = ":/games/game3/resources/images/game3/sign.png";
const char game3ColumnPicture[] = ":/games/game3/resources/images/game3/column.png";

} // namespace

Game3ItemRoad::Game3ItemRoad(Game3ItemW *owner_)
    : QWidget(owner_), owner(owner_)
{
    // The car must exist before setLanes, which sizes and places it.
    roadCar = new Game3ItemCar(owner_, this);
    setLanes(3);
    pickupClock = new QTimer(this);
    pickupClock->setSingleShot(true);
    connect(pickupClock, &QTimer::timeout, this, &Game3ItemRoad::on_pickupTimer_timeout);
    answerClock = new QTimer(this);
    answerClock->setSingleShot(true);
    connect(answerClock, &QTimer::timeout, this, &Game3ItemRoad::on_answerTimer_timeout);
    pickupClock->start(scaledMs(1000));
    focal = 150;
    cameraHeight = 75;
    drawDist = 2000;
    cameraX = roadCar->x() + roadCar->width() / 2;
}

Game3ItemRoad::~Game3ItemRoad()
{
    qDeleteAll(roadObjects);
    roadObjects.clear();
}

QString Game3ItemRoad::view() const
{
    return owner ? owner->config().view : QStringLiteral("behind");
}

// --- camera

QPointF Game3ItemRoad::project(double x, double z) const
{
    // The scale is 1 at z = 0 and falls with distance: with focal 150 it is 0.5 at z = 150 and
    // about 0.07 at z = 2000. The qMax keeps the divisor at 1 or more for points behind the
    // camera.
    const double s = focal / (qMax(1 - focal, z) + focal);
    return QPointF((x - cameraX) * s + width() * 0.5, height() * 0.5 + cameraHeight * s);
}

QPoint Game3ItemRoad::projectPoint(double x, double z) const
{
    const QPointF p = project(x, z);
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

// Turns a point by angle degrees around the car's centre line at z = 0, so the car itself stays in
// place.
QPointF Game3ItemRoad::rotatePoint(double x, double z) const
{
    const double c = roadCar->x() + roadCar->width() / 2;
    const double a = angle * M_PI / 180;
    return QPointF((x - c) * std::cos(a) - z * std::sin(a) + c, (x - c) * std::sin(a) + z * std::cos(a));
}

void Game3ItemRoad::updateCamera()
{
    // A height of 0 would divide by zero below, so the last horizon and carBase stay in force.
    if (cameraHeight == 0)
        return;
    horizon = projectPoint(0, int(drawDist)).y();
    carBase = (height() * 0.5) / (cameraHeight * focal) - focal;
    roadCar->move(roadCar->x(), int(carBase));
}

void Game3ItemRoad::slot_camY(int value)
{
    // A larger focal makes distant things shrink less. horizon and carBase depend on it and must
    // be worked out again, as after the other two camera values.
    focal = value;
    updateCamera();
}

void Game3ItemRoad::slot_camZ(int value)
{
    cameraHeight = value;
    updateCamera();
}

void Game3ItemRoad::slot_dd(int value)
{
    drawDist = value;
    updateCamera();
}

void Game3ItemRoad::angleChange(int degrees)
{
    angle = degrees;
}

// --- geometry

void Game3ItemRoad::setRoadSize(int w, int h)
{
    setFixedSize(qMax(w, 0), qMax(h, 0));
    // From above, sizes follow the widget: at 1000 by 800 with 3 lanes the stripe is 50, kerbW
    // 12.5, roadW 360 - 12.5 = 347.5 and left 326. From behind, they are fixed world units: 3
    // lanes give a roadW of 450, the camera at 225 and a car range of -200 to 650.
    if (view() != QLatin1String("behind")) {
        stripe = int(0.0625 * h);
        kerbW = 0.0125 * w;
        roadW = lanes > 9 ? w - kerbW : 0.15 * h * lanes - kerbW;
        drawDist = h;
        left = int(w * 0.5 - roadW * 0.5);
        roadCar->setXRange(left, int(left + roadW));
    } else {
        left = 0;
        kerbW = 20;
        stripe = 50;
        drawDist = 2000;
        roadW = lanes * 150;
        cameraX = roadW * 0.5;
        roadCar->setXRange(-200, int(roadW + 200));
    }
    answerFont.setPixelSize(qMax(1, int(h * 0.02)));
    // Needs the new roadW, from which it takes the lane width; updateCamera in turn needs the new
    // height.
    setLanes(lanes);
    updateCamera();
}

// Divides the present roadW among the lanes without changing it; setRoadSize is what fits roadW to
// a new number of lanes.
void Game3ItemRoad::setLanes(int n)
{
    lanes = qBound(1, n, maxLanes);
    laneW = roadW / lanes;
    markingW = 0.06 * laneW;
    // Beyond five lanes the road runs slower: at a base of 10, ten lanes give 5. setSpeeds sets
    // the full speed, so the reduction applies only once setLanes runs after it.
    currentSpeed = lanes > 5 ? 5 * speedBase / lanes : speedBase;
    const int cw = int(laneW * 0.8);
    if (view() != QLatin1String("top")) {
        roadCar->setWidth(int(cw * 0.8));
        roadCar->move(int(roadW * 0.5 - roadCar->width() * 0.5), int(50 + carBase));
    } else {
        roadCar->setWidth(cw);
        roadCar->move(int(roadW * 0.5 - roadCar->width() * 0.5), int(height() - roadCar->height() * 1.5));
    }
}

void Game3ItemRoad::setSpeeds(int speed, int min, int max)
{
    speedBase = speed;
    currentSpeed = speed;
    speedMin = min;
    speedMax = max;
}

// --- driving

void Game3ItemRoad::accelerate(int direction)
{
    if (stopped)
        return;
    // With no direction the speed drifts back to speedBase and snaps to it within 0.1, which stops
    // it swinging around the base: at base 5, 5.25 goes to 5.15, 5.05 and then 5.
    if (direction > 0) {
        if (currentSpeed < speedMax)
            currentSpeed += 0.1;
        else
            currentSpeed = speedMax;
    } else if (direction < 0) {
        if (currentSpeed > speedMin)
            currentSpeed -= 0.1;
        else
            currentSpeed = speedMin;
    } else if (currentSpeed > speedBase + 0.1) {
        currentSpeed -= 0.1;
    } else if (currentSpeed < speedBase - 0.1) {
        currentSpeed += 0.1;
    } else {
        currentSpeed = speedBase;
    }
}

void Game3ItemRoad::removeObject(int index)
{
    delete roadObjects.takeAt(index);
}

void Game3ItemRoad::advance()
{
    const bool top = view() == QLatin1String("top");
    const double period = 2.0 * stripe;
    // The stripes repeat every two stripe lengths. With a period of 100, an offset of 98 at speed
    // 5 becomes 103 and wraps to 3.
    if (top) {
        offset += currentSpeed;
        if (offset > period)
            offset -= period;
    } else {
        offset -= currentSpeed;
        if (offset < 0)
            offset += period;
    }
    // A speed beyond a whole period in one frame (or no stripes at all)
    // still leaves the offset inside one period.
    if (period > 0 && (offset < 0 || offset > period)) {
        offset = std::fmod(offset, period);
        if (offset < 0)
            offset += period;
    } else if (period <= 0) {
        offset = 0;
    }

    if (stopped) {
        if (currentSpeed > 0.05) {
            currentSpeed -= 0.05;
        } else {
            // Halted (a speed of 0 or below included): the final score
            // flies once.
            currentSpeed = 0;
            if (!finalShown) {
                finalShown = true;
                if (owner)
                    owner->showFinalScore();
            }
        }
    }

    // Counts down the distance driven, so columns come about every 1000 units and sooner at higher
    // speed.
    columnCounter = int(columnCounter - currentSpeed);
    if (columnCounter < 1) {
        columnCounter = 1000;
        spawnColumns();
    }

    // From above, the objects stand still beyond the top edge until answerClock has run out; from
    // behind, they approach at once.
    if (!owner || (top && !answered))
        return;

    const QRect carRect = roadCar->hitRect();
    bool rowInProgress = false;
    // Backwards, because removeObject shifts the objects after index i down by one.
    for (int i = roadObjects.size() - 1; i >= 0; --i) {
        Game3ItemRoadObject *object = roadObjects.at(i);
        if (top) {
            object->setPos(object->x(), object->z() + currentSpeed);
            if (object->z() > height()) {
                removeObject(i);
                return;
            }
        } else {
            object->setPos(object->x(), object->z() - currentSpeed);
            if (object->z() < carBase) {
                removeObject(i);
                return;
            }
        }
        auto *pickup = dynamic_cast<Game3ItemPickup *>(object);
        if (!pickup)
            continue;
        rowInProgress = true;
        if (armed && pickup->hitRect().intersects(carRect)) {
            // Read before removeObject deletes the pickup. Clearing armed then lets a row be
            // answered just once; its other answers pass by without effect.
            const bool correct = pickup->isCorrect();
            removeObject(i);
            armed = false;
            if (correct)
                owner->onCorrectAnswer();
            else
                owner->onWrongAnswer();
        }
    }
    // Signs and columns do not count as a row. Waiting for both clocks keeps a second row from
    // starting while one is still due.
    if (!rowInProgress && !pickupClock->isActive() && !answerClock->isActive()) {
        pickupClock->start(scaledMs(1000));
        armed = true;
    }
}

// --- rows

void Game3ItemRoad::on_pickupTimer_timeout()
{
    if (stopped || !owner)
        return;
    QList<Game3Answer> answers = owner->nextAnswers();
    if (answers.isEmpty())
        return;
    for (int n = lanes - 1; n >= 0 && !answers.isEmpty(); --n) {
        // With n + 1 lanes left, an index past the remaining answers leaves lane n empty. If
        // draw(k) gives 0 to k - 1, 2 answers on 3 lanes leave one lane free and both are still
        // placed, since the index fits once answers and lanes are equal in number. Answers beyond
        // the number of lanes are dropped.
        const int idx = int(Game3ItemW::draw(n + 1));
        if (idx < answers.size())
            spawnPickup(n, answers.takeAt(idx));
    }
    spawnSign();
    answered = false;
    answerClock->start(scaledMs(5000));
}

void Game3ItemRoad::on_answerTimer_timeout()
{
    answered = true;
}

void Game3ItemRoad::spawnPickup(int lane, const Game3Answer &answer)
{
    auto *label = new Game3ItemScore(this);
    const int p = int(width() * 0.005);
    label->setMargin(p);
    label->setFont(answerFont);
    label->resize(QFontMetrics(answerFont).horizontalAdvance(answer.text) + 2 * p, int(height() * 0.04));
    label->setText(answer.text);
    label->setAlignment(Game3ItemScore::alignCentre);
    label->show();
    auto *pickup = new Game3ItemPickup(label);
    pickup->setAnswer(answer);
    const int side = int(0.8 * laneW);
    pickup->setSize(side, side);
    if (owner) {
        const Game3Config &config = owner->config();
        pickup->setAppearance(config.itemType, config.itemColor, config.itemPicture);
    }
    // The pickup takes 0.8 of the lane with 0.1 free on both sides: with laneW 150 and left 0,
    // lane 1 puts it from 165 to 285.
    const double x = left + 0.1 * laneW + lane * laneW;
    // Starts just outside the visible road. The size must be set before this, as the height is
    // part of the position.
    pickup->setPos(x, view() == QLatin1String("top") ? -pickup->height() : drawDist + pickup->height());
    roadObjects.append(pickup);
}

void Game3ItemRoad::spawnSign()
{
    if (view() == QLatin1String("top"))
        return;
    // Reaches 50 beyond the road on both sides: a roadW of 450 gives a sign 550 wide and 412 high,
    // starting at left - 50.
    const int w = int(100 + roadW);
    const int h = (3 * w) / 4;
    auto *sign = new Game3ItemRoadObject;
    sign->setSize(w, h);
    sign->setPos(left - 50, drawDist + h);
    sign->setPicture(QPixmap(QString::fromLatin1(game3SignPicture)));
    roadObjects.append(sign);
}

void Game3ItemRoad::spawnColumns()
{
    if (view() == QLatin1String("top"))
        return;
    const QPixmap picture(QString::fromLatin1(game3ColumnPicture));
    for (double x : {left - 50.0, left + roadW + 50}) {
        auto *column = new Game3ItemRoadObject;
        column->setSize(25, 50);
        column->setPos(x, drawDist + 50);
        column->setPicture(picture);
        roadObjects.append(column);
    }
}

void Game3ItemRoad::reset()
{
    qDeleteAll(roadObjects);
    roadObjects.clear();
    stopped = false;
    // Lets the final score fly again at the next halt.
    finalShown = false;
    pickupClock->start(scaledMs(1000));
}

} // namespace vq

#include "moc_Game3ItemRoad.cpp"
