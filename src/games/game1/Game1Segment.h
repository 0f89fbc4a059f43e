#ifndef VQ_GAME1SEGMENT_H
#define VQ_GAME1SEGMENT_H

#include <QPixmap>
#include <QPointF>
#include <QRectF>

namespace vq {

// One segment of the caterpillar's body (or its tail): its cell, its
// drawing angle, the leg phase that switches with every move, and the
// picture of an eaten item it may carry, fitted inside the cell.
class Game1Segment
{
public:
    void setPos(double x, double y);
    void setSize(int w, int h);
    void setAngle(int a) { segAngle = a; }
    int angle() const { return segAngle; }
    void setPixmap(const QPixmap &picture);
    void clearPixmap();
    void fitPixmap(double insetX, double insetY);

    double x() const { return px; }
    double y() const { return py; }
    int cellWidth() const { return cw; }
    int cellHeight() const { return ch; }
    bool hasPixmap() const { return carries; }
    QPixmap pixmap() const { return picture; }
    int legPhase() const { return phase; }
    // Where the fitted picture lies, and its size truncated to int.
    QPointF picturePos() const { return QPointF(px + offsetX, py + offsetY); }
    double offsetXValue() const { return offsetX; }
    double offsetYValue() const { return offsetY; }
    int fittedWidth() const { return int(fitW); }
    int fittedHeight() const { return int(fitH); }
    QRectF rect() const { return QRectF(px, py, cw, ch); }

private:
    int cw = 50;
    int ch = 50;
    bool carries = false;
    double px = 0;
    double py = 0;
    int segAngle = 0;
    QPixmap picture;
    double fitW = 0;
    double fitH = 0;
    double offsetX = 0;
    double offsetY = 0;
    int phase = 1;
};

} // namespace vq

#endif
