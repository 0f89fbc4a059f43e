/*
 * Moves the caterpillar cell by cell and keeps its body in line. The owner sets a direction and
 * calls move() for the first step; move() then starts the timer that repeats it. Each step shifts
 * the segments, after which checkHits() reports a crash or hands an eaten item to the owner
 * through eatItem(). The body list owns its segments, and the tail made in the constructor stays
 * last in it.
 */
#include "games/game1/Game1ItemHead.h"

#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1ItemW.h"
#include "games/game1/Game1Segment.h"

#include <QTimer>

namespace vq {

Game1ItemHead::Game1ItemHead(Game1ItemW *owner_) : QObject(owner_), owner(owner_)
{
    timer = new QTimer(this);
    appendSegment();
    connect(timer, &QTimer::timeout, this, &Game1ItemHead::move);
}

Game1ItemHead::~Game1ItemHead()
{
    qDeleteAll(body);
}

bool Game1ItemHead::setDirection(int a, int b)
{
    // False only when the caterpillar would stand still or reverse: moving right (1, 0), a turn to
    // (-1, 0) sums to 0, 0. The caller steps only on true.
    const bool result = dx + a != 0 || dy + b != 0;
    // Along the axis it already moves on, the caterpillar keeps its way: it
    // cannot reverse.
    if (dx == 0 || a == 0)
        dx = a;
    if (dy == 0 || b == 0)
        dy = b;
    return result;
}

void Game1ItemHead::setInterval(int ms)
{
    interval = ms;
    if (timer->isActive())
        timer->start(qMax(interval, 0));
}

bool Game1ItemHead::isStepping() const
{
    return timer->isActive();
}

void Game1ItemHead::setSize(int w, int h)
{
    cw = qMax(w, 0);
    ch = qMax(h, 0);
    for (Game1Segment *segment : body)
        segment->setSize(cw, ch);
}

void Game1ItemHead::moveTo(double x, double y)
{
    timer->stop();
    hx = x;
    hy = y;
    for (Game1Segment *segment : body)
        segment->setPos(x, y);
}

void Game1ItemHead::setAlive(bool on)
{
    alive = on;
    setDirection(0, 0);
}

int Game1ItemHead::angleOf(double x0, double y0, double x1, double y1)
{
    if (x1 - x0 < 0)
        return 180;
    if (x1 - x0 > 0)
        return 0;
    return y1 - y0 < 0 ? 270 : 90;
}

void Game1ItemHead::move()
{
    const double x0 = hx;
    const double y0 = hy;
    double x1 = x0 + cw * dx;
    double y1 = y0 + ch * dy;
    // Taken before wrapping, or a step right from 350 that lands on 0 would look like a move to
    // the left.
    const int a = angleOf(x0, y0, x1, y1);
    const QRect board = owner ? owner->boardRect() : QRect();
    const int L = board.left();
    const int T = board.top();
    const int R = board.right();
    const int B = board.bottom();
    // With 8 cells of 50 from 0, R is 399 and W is 400: a step to 400 becomes 0, a step to -50
    // becomes 350.
    if (wrap) {
        const int W = R - L + 1;
        if (x1 < L)
            x1 += W;
        if (x1 >= R)
            x1 -= W;
        const int H = B - T + 1;
        if (y1 < T)
            y1 += H;
        if (y1 >= B)
            y1 -= H;
    } else if (alive && (x1 <= L - cw || x1 >= R || y1 <= T - ch || y1 >= B)) {
        // The head has not been moved yet, so after a crash it still stands on its last cell
        // inside the board.
        timer->stop();
        if (owner)
            owner->collided();
        return;
    }
    headAngle = a;
    hx = x1;
    hy = y1;
    double prevX = x0;
    double prevY = y0;
    int prevAngle = a;
    for (Game1Segment *segment : body) {
        const double sx = segment->x();
        const double sy = segment->y();
        const int sa = segment->angle();
        segment->setAngle(prevAngle);
        // A segment lying where its predecessor just was has not unfolded yet. It and those behind
        // it wait, so a body stacked by moveTo() stretches out by one segment a step.
        if (sx == prevX && sy == prevY)
            break;
        segment->setPos(prevX, prevY);
        prevX = sx;
        prevY = sy;
        prevAngle = sa;
    }
    checkHits();
    // Read after checkHits(), so a direction cleared by setAlive() during the owner's reaction
    // ends the stepping. An interval of 0 never starts the timer: each step then needs its own
    // call.
    if (dx == 0 && dy == 0)
        timer->stop();
    else if (interval != 0)
        timer->start(interval);
    if (owner)
        owner->update();
}

void Game1ItemHead::checkHits()
{
    if (!alive || !owner)
        return;
    const QRectF head = rect();
    for (Game1Segment *segment : body) {
        if (head.intersects(segment->rect())) {
            owner->collided();
            return;
        }
    }
    for (Game1BoardItem *item : owner->boardItems()) {
        const QRectF hit(item->x(), item->y(), item->cellWidth() - 1, item->cellHeight() - 1);
        if (hit.intersects(head)) {
            eatItem(item);
            return;
        }
    }
}

bool Game1ItemHead::covers(double x, double y) const
{
    auto inside = [x, y](const QRectF &r) {
        return x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom();
    };
    if (inside(rect()))
        return true;
    for (const Game1Segment *segment : body)
        if (inside(segment->rect()))
            return true;
    return false;
}

int Game1ItemHead::firstEmptySegment() const
{
    for (int i = 0; i < body.size() - 1; ++i)
        if (!body.at(i)->hasPixmap())
            return i;
    return -1;
}

Game1Segment *Game1ItemHead::appendSegment()
{
    auto *segment = new Game1Segment;
    segment->setSize(cw, ch);
    if (body.isEmpty()) {
        segment->setPos(hx, hy);
        body.append(segment);
        return segment;
    }
    if (body.size() < 2) {
        segment->setPos(hx, hy);
    } else {
        // The new segment shares the place of the last one before the tail. On the next step
        // move() stops there, and the tail stays behind to open the gap.
        const Game1Segment *last = body.at(body.size() - 2);
        segment->setPos(last->x(), last->y());
        segment->setAngle(last->angle());
    }
    body.insert(body.size() - 1, segment);
    return segment;
}

void Game1ItemHead::setLength(int n)
{
    n = qMax(n, 0);
    while (body.size() - 1 < n)
        appendSegment();
    // The tail takes the place of each removed segment: from length 3 to 1 it ends where the
    // second segment was.
    while (body.size() - 1 > n) {
        Game1Segment *tail = body.last();
        Game1Segment *last = body.at(body.size() - 2);
        tail->setPos(last->x(), last->y());
        tail->setAngle(last->angle());
        body.removeAt(body.size() - 2);
        delete last;
    }
}

void Game1ItemHead::dropBody()
{
    for (int i = body.size() - 2; i >= 0; --i)
        delete body.takeAt(i);
}

void Game1ItemHead::clearLetters()
{
    if (grow) {
        dropBody();
        return;
    }
    for (int i = 0; i < body.size() - 1; ++i)
        body.at(i)->clearPixmap();
}

void Game1ItemHead::eatItem(Game1BoardItem *item)
{
    // A body segment without a picture is filled first, from the front; only a full body gets
    // longer.
    int index = firstEmptySegment();
    Game1Segment *segment = index < 0 ? appendSegment() : body.at(index);
    if (owner)
        owner->eat(item, segment);
}

} // namespace vq

#include "moc_Game1ItemHead.cpp"
