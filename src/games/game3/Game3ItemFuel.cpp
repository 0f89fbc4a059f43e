/*
 * Keeps the fuel between consume() and refuel() and paints it as a bar. Each change asks for a
 * repaint, and paintEvent works out the bar's length and colour from the share of fuelMax that is
 * left.
 */
#include "games/game3/Game3ItemFuel.h"

#include <QPainter>

namespace vq {

Game3ItemFuel::Game3ItemFuel(QWidget *parent)
    : QWidget(parent)
{
}

void Game3ItemFuel::setMax(int m)
{
    fuelMax = m;
    fuelLeft = m;
    update();
}

bool Game3ItemFuel::consume(int a)
{
    // Using up the exact rest counts as empty: with 5 left, taking 5 returns false, taking 4
    // leaves 1 and returns true.
    if (fuelLeft - a <= 0) {
        fuelLeft = 0;
        update();
        return false;
    }
    fuelLeft -= a;
    update();
    return true;
}

void Game3ItemFuel::refuel(int a)
{
    fuelLeft = qMin(fuelLeft + a, fuelMax);
    update();
}

QColor Game3ItemFuel::barColor() const
{
    if (fuelMax <= 0)
        return QColor();
    const double ratio = double(fuelLeft) / fuelMax;
    // The limits belong to the lower colour: of 60, 31 is green, 30 yellow and 15 red.
    if (ratio > 0.5)
        return QColor(QStringLiteral("green"));
    if (ratio > 0.25)
        return QColor(QStringLiteral("yellow"));
    return QColor(QStringLiteral("red"));
}

void Game3ItemFuel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.setBrush(QColor(QStringLiteral("#999999")));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
        if (fuelMax > 0) {
            const double ratio = double(fuelLeft) / fuelMax;
            const int right = int((width() - 2) * ratio);
            painter.setBrush(barColor());
            painter.drawRect(QRect(QPoint(1, 1), QPoint(right, height() - 2)));
        }
    }
    QWidget::paintEvent(event);
}

} // namespace vq
