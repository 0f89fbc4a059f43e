/*
 * Animates the preview: setInterval() runs or stops the timer, each tick moves step on and
 * repaints, and paintEvent() draws the square at that index in red.
 */
#include "games/game1/Game1DialogSpeedPreview.h"

#include <QPainter>

Game1DialogSpeedPreview::Game1DialogSpeedPreview(QWidget *parent) : QWidget(parent)
{
    timer.setSingleShot(false);
    connect(&timer, &QTimer::timeout, this, &Game1DialogSpeedPreview::slot_step);
    setMinimumSize(100, 25);
}

void Game1DialogSpeedPreview::setInterval(int milliseconds)
{
    timer.setInterval(milliseconds);
    if (milliseconds >= 1)
        timer.start();
    else
        timer.stop();
}

void Game1DialogSpeedPreview::slot_step()
{
    ++step;
    if (step > 3)
        step = 0;
    repaint();
}

void Game1DialogSpeedPreview::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    if (w < 0 || h < 1)
        return;
    // The side is held below 60 % of the height: 100 by 25 gives 15, which reaches the limit of 15
    // and becomes 14, with top at 5.
    int side = int(w * 0.15);
    if (side >= h * 0.6)
        side = int(h * 0.6 - 1);
    const int top = int((h - side) * 0.5);
    QPainter painter(this);
    for (int i = 0; i < 4; ++i) {
        const QRect square(i * side, top, side, side);
        painter.setBrush(i == step ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
        painter.drawRect(square);
    }
}

#include "moc_Game1DialogSpeedPreview.cpp"
