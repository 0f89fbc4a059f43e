/*
 * Works out where the speaker picture rests and how it pulses: fitInto sets rect, each timer tick
 * after startPulse moves scale up past 1.4 and back to 1.0, and scaledRect combines the two.
 */
#include "games/game5/Game5ItemSpeaker.h"
#include "util/TimeScale.h"

Game5ItemSpeaker::Game5ItemSpeaker()
{
    animTimer.setInterval(vq::scaledMs(16));
    connect(&animTimer, &QTimer::timeout, this, &Game5ItemSpeaker::slot_animation);
}

Game5ItemSpeaker::~Game5ItemSpeaker() = default;

void Game5ItemSpeaker::fitInto(const QRect &box)
{
    if (pixmap.isNull())
        return;
    double w = pixmap.width();
    double h = pixmap.height();
    const double bw = box.width();
    const double bh = box.height();
    // The height test uses the already reduced size, which keeps the proportions: 200 by 100 in a
    // 100 by 100 box becomes 100 by 50, placed 25 below the top.
    if (w > bw) {
        h = h / w * bw;
        w = bw;
    }
    if (h > bh) {
        w = w / h * bh;
        h = bh;
    }
    rect = QRect(qRound(box.left() + (bw - w) * 0.5), qRound(box.top() + (bh - h) * 0.5), qRound(w), qRound(h));
}

void Game5ItemSpeaker::startPulse()
{
    animTimer.start();
    growing = true;
}

void Game5ItemSpeaker::slot_animation()
{
    if (growing) {
        scale += 0.01;
        if (scale > 1.4)
            growing = false;
        return;
    }
    if (scale - 0.01 <= 1.0) {
        scale = 1.0;
        animTimer.stop();
        return;
    }
    scale -= 0.01;
}

QRect Game5ItemSpeaker::scaledRect() const
{
    const int w = int(rect.width() * scale);
    const int h = int(rect.height() * scale);
    return QRect(int(rect.left() - (w - rect.width()) * 0.5), int(rect.top() - (h - rect.height()) * 0.5), w, h);
}

#include "moc_Game5ItemSpeaker.cpp"
