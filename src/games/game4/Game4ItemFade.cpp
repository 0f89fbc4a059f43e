#include "games/game4/Game4ItemFade.h"

#include "util/TimeScale.h"

#include <QLinearGradient>
#include <QPainter>

namespace vq {

Game4ItemFade::Game4ItemFade(QWidget *ownerWidget)
    : owner(ownerWidget)
{
    moveTimer.setSingleShot(false);
    connect(&moveTimer, &QTimer::timeout, this, &Game4ItemFade::on_moveTimer_timeout);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double Game4ItemFade::edgeWidth() const
{
    return owner ? 0.1 * owner->width() : 0.0;
}

void Game4ItemFade::startCover(int durationMs, int startX)
{
    if (startX == -1) {
        state = Wait;
        moveTimer.start(scaledMs(qMax(0, durationMs)));
        row = rows;
        position = width() * 1.1;
        return;
    }
    if (state != Visible)
        return;
    endX = width() - startX;
    position = startX;
    state = Hide;
    row = 0;
    const double ownerWidth = owner ? owner->width() : width();
    // A duration of 0 ends every row at the first step.
    step = durationMs > 0 ? ownerWidth / durationMs * interval : qMax(1.0, endX + edgeWidth() - startX);
    moveTimer.start(scaledMs(interval));
}

void Game4ItemFade::reset()
{
    state = Visible;
    alpha = alphaSetting;
    position = 0;
    row = 0;
    moveTimer.stop();
    repaint();
}

void Game4ItemFade::hurry()
{
    if (state == Hide) {
        step = width() / 500.0 * interval * rows;
    } else if (state == Show) {
        state = Visible;
        position = 0;
        row = 0;
        alpha = alphaSetting;
        startCover(500, 0);
    } else {
        moveTimer.stop();
    }
    repaint();
}

void Game4ItemFade::setRows(int n)
{
    rows = n;
    if (state == Show)
        row = n;
}

void Game4ItemFade::on_moveTimer_timeout()
{
    switch (state) {
    case Hide:
        position += step;
        if (position >= endX + edgeWidth()) {
            ++row;
            if (row < rows) {
                position = 0;
            } else {
                position = width() + edgeWidth();
                state = Show;
                repaint();
                emit hidden();
                return;
            }
        }
        break;
    case Show:
        if (alpha > 15) {
            alpha -= 15;
        } else {
            position = 0;
            row = 0;
            alpha = alphaSetting;
            state = Visible;
            repaint();
            emit shown();
            return;
        }
        break;
    case Wait:
        moveTimer.start(scaledMs(interval));
        state = Show;
        repaint();
        emit hidden();
        return;
    case Visible:
        moveTimer.stop();
        break;
    }
    repaint();
}

void Game4ItemFade::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        QColor cover(Qt::black);
        cover.setAlpha(alpha);
        p.setBrush(cover);
        // Rectangles by their inclusive corners; one whose right corner lies
        // left of its left one draws nothing.
        auto fill = [&p](int x1, int y1, int x2, int y2, const QBrush &brush) {
            if (x2 < x1 || y2 < y1)
                return;
            p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), brush);
        };
        if (rows > 0 && state != Visible) {
            const int rh = height() / rows;
            const int top = rh * row;
            if (row > 0)
                fill(0, 0, width() - 1, top - 2, cover);
            if (row < rows) {
                const double g = edgeWidth();
                const int left = int(position - g);
                fill(0, top, left - 1, top + rh - 2, cover);
                const int right = left + int(g) - 1;
                QLinearGradient edge(QPointF(left, top), QPointF(right, top));
                edge.setColorAt(0, cover);
                edge.setColorAt(1, QColor(0, 0, 0, 0));
                fill(left, top, right, top + rh - 2, QBrush(edge));
            }
        }
    }
    QWidget::paintEvent(event);
}

} // namespace vq

#include "moc_Game4ItemFade.cpp"
