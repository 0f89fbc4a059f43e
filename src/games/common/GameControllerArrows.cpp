/*
 * Turns mouse events handed in by the owner into direction signals and draws arrows that flash and
 * fade. The press and release handlers test points against the areas made by buildGeometry; a
 * flash sets levels to 255 and starts the timer, and step lowers them tick by tick and repaints
 * until all are 0.
 */
#include "games/common/GameControllerArrows.h"
#include "util/TimeScale.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QPolygon arrowsPolygon(std::initializer_list<QPoint> points)
{
    QPolygon polygon;
    for (const QPoint &p : points)
        polygon << p;
    return polygon;
}

bool arrowsHit(const QPolygon &area, const QPoint &p)
{
    return area.containsPoint(p, Qt::OddEvenFill);
}

} // namespace

GameControllerArrows::GameControllerArrows() : QWidget(nullptr)
{
    buildGeometry();
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    fadeTimer.setInterval(vq::scaledMs(50));
    connect(&fadeTimer, &QTimer::timeout, this, &GameControllerArrows::step);
    // The first tick finds every arrow at rest and stops the timer again.
    fadeTimer.start();
}

void GameControllerArrows::resizePad(int w, int h)
{
    // paintEvent takes its ellipses from the current size but the arrows from buildGeometry, so a
    // plain resize() would pull them apart and leave the hit areas behind.
    resize(w, h);
    buildGeometry();
}

void GameControllerArrows::buildGeometry()
{
    const int W = width();
    const int H = height();
    // The edge depth comes from the width for all four edges.
    const int m = int(W * 0.15);
    // At 400 by 300, m is 60 and a is 15: the up arrow has its tip at (200, 15) and its shaft ends
    // at y 45, within the edge's depth of 60.
    const int a = int(m * 0.25);
    const int cx = int(W * 0.5);
    const int cy = int(H * 0.5);
    // Four trapezoids that meet along the corner diagonals and leave a middle rectangle to none of
    // them, 280 by 180 at that size.
    leftArea = arrowsPolygon({{0, 0}, {0, H}, {m, H - m}, {m, m}});
    rightArea = arrowsPolygon({{W, 0}, {W, H}, {W - m, H - m}, {W - m, m}});
    upArea = arrowsPolygon({{0, 0}, {W, 0}, {W - m, m}, {m, m}});
    downArea = arrowsPolygon({{0, H}, {W, H}, {W - m, H - m}, {m, H - m}});
    upArrow = arrowsPolygon({{cx - a, 3 * a}, {cx - a, 2 * a}, {cx - 2 * a, 2 * a}, {cx, a},
                             {cx + 2 * a, 2 * a}, {cx + a, 2 * a}, {cx + a, 3 * a}});
    downArrow = arrowsPolygon({{cx - a, H - 3 * a}, {cx - a, H - 2 * a}, {cx - 2 * a, H - 2 * a}, {cx, H - a},
                               {cx + 2 * a, H - 2 * a}, {cx + a, H - 2 * a}, {cx + a, H - 3 * a}});
    leftArrow = arrowsPolygon({{3 * a, cy - a}, {2 * a, cy - a}, {2 * a, cy - 2 * a}, {a, cy},
                               {2 * a, cy + 2 * a}, {2 * a, cy + a}, {3 * a, cy + a}});
    rightArrow = arrowsPolygon({{W - 3 * a, cy - a}, {W - 2 * a, cy - a}, {W - 2 * a, cy - 2 * a}, {W - a, cy},
                                {W - 2 * a, cy + 2 * a}, {W - 2 * a, cy + a}, {W - 3 * a, cy + a}});
}

void GameControllerArrows::handleMousePress(QMouseEvent *event)
{
    if (!event)
        return;
    setFocus(Qt::OtherFocusReason);
    const QPoint p = event->localPos().toPoint();
    bool hit = false;
    // The four tests are independent, so a point counted in two areas sends both signals. Each
    // signal goes out before its flash, so a directly connected slot still sees the old level.
    if (arrowsHit(leftArea, p)) {
        hit = true;
        emit left_pressed();
        flashLeft();
    }
    if (arrowsHit(rightArea, p)) {
        hit = true;
        emit right_pressed();
        flashRight();
    }
    if (arrowsHit(upArea, p)) {
        hit = true;
        emit up_pressed();
        flashUp();
    }
    if (arrowsHit(downArea, p)) {
        hit = true;
        emit down_pressed();
        flashDown();
    }
    if (hit)
        event->accept();
    else
        flashAll();
}

void GameControllerArrows::handleMouseRelease(QMouseEvent *event)
{
    if (!event)
        return;
    // Judged by where the button comes up, with no memory of the press; a release lights nothing.
    const QPoint p = event->localPos().toPoint();
    bool hit = false;
    if (arrowsHit(leftArea, p)) {
        hit = true;
        emit left_released();
    }
    if (arrowsHit(rightArea, p)) {
        hit = true;
        emit right_released();
    }
    if (arrowsHit(upArea, p)) {
        hit = true;
        emit up_released();
    }
    if (arrowsHit(downArea, p)) {
        hit = true;
        emit down_released();
    }
    if (hit)
        event->accept();
}

void GameControllerArrows::restartFade()
{
    // start() on a running timer begins its interval anew, so the arrow keeps its full level for a
    // whole interval.
    fadeTimer.start();
}

void GameControllerArrows::flashLeft()
{
    leftLevel = 255;
    restartFade();
}

void GameControllerArrows::flashRight()
{
    rightLevel = 255;
    restartFade();
}

void GameControllerArrows::flashUp()
{
    upLevel = 255;
    restartFade();
}

void GameControllerArrows::flashDown()
{
    downLevel = 255;
    restartFade();
}

void GameControllerArrows::flashAll()
{
    leftLevel = rightLevel = upLevel = downLevel = 255;
    restartFade();
}

void GameControllerArrows::step()
{
    // Set from the level before the cut, so the tick that reaches 0 still repaints and wipes the
    // arrow. From 255 that takes 26 ticks, the last one cutting 5 to 0; a 27th stops the timer.
    bool fading = false;
    for (int *level : {&leftLevel, &rightLevel, &upLevel, &downLevel}) {
        if (*level > 0) {
            fading = true;
            *level = qMax(*level - 10, 0);
        }
    }
    if (fading)
        repaint();
    else
        fadeTimer.stop();
}

void GameControllerArrows::paintEvent(QPaintEvent *)
{
    const int W = width();
    const int H = height();
    const int m = int(W * 0.15);
    QPainter painter(this);
    struct Lit {
        int level;
        QRect ellipse;
        const QPolygon *arrow;
    };
    // Each ellipse is centred on its edge, so only its inner half falls inside the widget.
    const Lit arrows[] = {{upLevel, QRect(0, -m, W, 2 * m), &upArrow},
                          {downLevel, QRect(0, H - m, W, 2 * m), &downArrow},
                          {leftLevel, QRect(-m, 0, 2 * m, H), &leftArrow},
                          {rightLevel, QRect(W - m, 0, 2 * m, H), &rightArrow}};
    for (const Lit &lit : arrows) {
        if (lit.level <= 0)
            continue;
        // The level is the outline's alpha; the grey fill gets 0.7 of it, 178 at full level.
        QColor pen(0, 0, 0, lit.level);
        QColor brush(0xDD, 0xDD, 0xDD, int(lit.level * 0.7));
        painter.setPen(QPen(pen, 1, Qt::SolidLine));
        painter.setBrush(QBrush(brush, Qt::SolidPattern));
        painter.drawEllipse(lit.ellipse);
        painter.drawPolygon(*lit.arrow, Qt::OddEvenFill);
    }
}

#include "moc_GameControllerArrows.cpp"
