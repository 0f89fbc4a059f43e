// Painting of game 3's road: the view from behind, narrowing to the horizon, and the view
// from above, with the answer labels kept apart and pointing at their
// pickups.
#include "games/game3/Game3ItemRoad.h"

#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemRoadObject.h"
#include "games/game3/Game3ItemScore.h"
#include "games/game3/Game3ItemW.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace vq {

namespace {

// The label-separation loops try at most this often.
const int game3LabelTries = 200;

struct Game3StripeColours
{
    QColor grass;
    QColor kerb;
    QColor road;
    QColor marking;
};

// Phase 1 gets the first set, any other value the second. The first set has no marking colour,
// because lane lines are painted in phase 0 alone.
const Game3StripeColours &game3Stripe(int phase)
{
    static const Game3StripeColours odd{QColor(QStringLiteral("#FF008800")), QColor(QStringLiteral("#FFFF0000")),
                                        QColor(QStringLiteral("#FF555555")), QColor()};
    static const Game3StripeColours even{QColor(QStringLiteral("#FF009900")), QColor(QStringLiteral("#FFFFFFFF")),
                                         QColor(QStringLiteral("#FF444444")), QColor(QStringLiteral("white"))};
    return phase == 1 ? odd : even;
}

// True when the rectangle meets the label of one of the objects before
// index in the list.
bool game3LabelOverlaps(const QList<Game3ItemRoadObject *> &objects, int index, const QRect &rect)
{
    // Earlier entries alone count, and the painting loops run from the last index down, so these
    // labels have not been placed yet in the current pass and are tested where they stood before
    // it. Index 0 has nothing to avoid.
    for (int j = 0; j < index; ++j) {
        const Game3ItemScore *other = objects.at(j)->label();
        if (other && other->geometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

// Each corner is rotated in the world before it is projected. The corners go round the edge in
// order; swapping two neighbours would make the outline cross itself.
QPolygon Game3ItemRoad::worldQuad(const QPoint &from, const QPoint &to) const
{
    QPolygon quad;
    for (const QPoint &corner : {QPoint(from.x(), from.y()), QPoint(to.x(), from.y()), QPoint(to.x(), to.y()),
                                 QPoint(from.x(), to.y())}) {
        const QPointF r = rotatePoint(corner.x(), corner.y());
        quad << projectPoint(r.x(), r.y());
    }
    return quad;
}

// Spans the whole widget and takes just the heights from the projection, without rotatePoint, so
// its edges stay level whatever the angle. The far end is inclusive: z 100 and length 51 use the
// heights at 100 and 150, which is why paintStripe passes one more than the stripe length.
QPolygon Game3ItemRoad::groundBand(double z, double length) const
{
    const int w = width();
    const int y1 = projectPoint(0, int(z)).y();
    const int y2 = projectPoint(w, int(z + length - 1)).y();
    QPolygon band;
    band << QPoint(0, y1) << QPoint(w, y1) << QPoint(w, y2) << QPoint(0, y2);
    return band;
}

int Game3ItemRoad::firstStripePhase() const
{
    return offset > stripe ? 1 : 0;
}

// Painting also lays out: both views put answer labels in place as they draw the objects. The
// inner block ends the painter before the base class handles the event. Any other view name paints
// nothing here.
void Game3ItemRoad::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        const QString v = view();
        if (v == QLatin1String("top"))
            paintTop(painter);
        else if (v == QLatin1String("behind"))
            paintBehind(painter);
    }
    QWidget::paintEvent(event);
}

// Grass comes first, then kerbs and road go over it. Edges are inclusive, hence the -1: with left
// 100 and a kerb of 20 the left kerb runs from 80 to 99 and the road starts at 100.
void Game3ItemRoad::paintStripe(QPainter &painter, double zs, int phase)
{
    const Game3StripeColours &colours = game3Stripe(phase);
    const int L = stripe;
    const int z1 = int(zs);
    const int z2 = int(zs + L);
    painter.setBrush(colours.grass);
    painter.drawPolygon(groundBand(zs, L + 1));
    painter.setBrush(colours.kerb);
    const int leftKerb = int(left - kerbW);
    painter.drawPolygon(worldQuad(QPoint(leftKerb, z1), QPoint(leftKerb + int(kerbW) - 1, z2)));
    const int rightKerb = int(left + roadW);
    painter.drawPolygon(worldQuad(QPoint(rightKerb, z1), QPoint(rightKerb + int(kerbW) - 1, z2)));
    painter.setBrush(colours.road);
    painter.drawPolygon(worldQuad(QPoint(left, z1), QPoint(left + int(roadW) - 1, z2)));
    // Lines in every second stripe make the marking dashed. Three lanes get two lines, each
    // starting on the lane boundary and reaching right.
    if (phase == 0 && lanes > 1) {
        painter.setBrush(colours.marking);
        for (int i = 1; i < lanes; ++i) {
            const int mx = int(left + i * laneW);
            painter.drawPolygon(worldQuad(QPoint(mx, z1), QPoint(mx + int(markingW) - 1, z2)));
        }
    }
}

void Game3ItemRoad::paintBehind(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    const int W = width();
    if (roadCar)
        cameraX = roadCar->x() + roadCar->width() * 0.5;

    // Stripes from far to near, nearer ones over farther ones.
    const int L = qMax(1, stripe);
    // The pattern repeats every two stripes, so an offset past one stripe is folded back and the
    // phase flipped: with stripe 50 and offset 60 painting starts at drawDist + 10 in phase 1, the
    // same place and colour that stripe has without folding.
    double d = offset;
    int phase = 0;
    if (d > L) {
        phase = 1;
        d -= L;
    }
    for (int z = int(drawDist); z >= carBase - L - d; z -= L) {
        paintStripe(painter, z + d, phase);
        phase = 1 - phase;
    }

    // The sky down to the horizon, the background picture standing on it.
    const Game3Config *config = owner ? &owner->config() : nullptr;
    if (config && config->backgroundColor.isValid())
        painter.setBrush(config->backgroundColor);
    else
        painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(W - 1, int(horizon) - 1)));
    if (config && !config->backgroundPicture.isNull() && config->backgroundPicture.width() > 0) {
        const QPixmap &sky = config->backgroundPicture;
        // Scaled to the full width with its proportions kept: a 400 by 100 picture in an 800 pixel
        // widget becomes 200 high and starts 200 pixels above the horizon.
        const double h = double(W) * sky.height() / sky.width();
        painter.drawPixmap(QRect(0, int(horizon - h), W, int(h)), sky);
    }

    // Far objects, last to first; those at the car or nearer come after it.
    QList<int> nearObjects;
    for (int i = roadObjects.size() - 1; i >= 0; --i) {
        Game3ItemRoadObject *object = roadObjects.at(i);
        const QPointF r = rotatePoint(object->x(), object->z());
        // Compared in whole units, an object level with the car counts as near and is painted over
        // it. Its label is passed over and stays where it was.
        if (int(r.y()) <= roadCar->y()) {
            nearObjects << i;
            continue;
        }
        const QPointF l = project(r.x(), r.y());
        const QPointF q = project(r.x() + object->width(), r.y());
        // Screen pixels per world unit at this depth: 64 units shown 16 pixels wide give 0.25,
        // which also scales the height and the label's font. The check avoids dividing by a zero
        // width.
        const double k = object->width() != 0 ? (q.x() - l.x()) / object->width() : 0;
        const int Lx = qRound(l.x());
        const int Rx = qRound(q.x());
        const int T = qRound(l.y() - object->height() * k);
        const int B = qRound(q.y());
        painter.drawPixmap(QRect(Lx, T, Rx - Lx + 1, B - T + 1), object->picture());
        Game3ItemScore *label = object->label();
        if (!label)
            continue;
        QFont font = answerFont;
        font.setPixelSize(qMax(1, int(answerFont.pixelSize() * k * 2 + 4)));
        label->setFont(font);
        // Measures with the label's own font, so it has to follow setFont, and the width and
        // height are read after it.
        label->fitToText();
        const int lw = label->width();
        const int lh = label->height();
        const int x = int(std::floor(double(Lx)) + (Rx - Lx + 1 - lw) * 0.5);
        int y = int(T - lh - 6);
        // The gap above the object is 6 pixels plus a fifth of the label: top 300 and label height
        // 40 give 254, then 246, and each lift after that takes 8 more.
        y = int(y - 0.2 * lh);
        // Each lift moves at least a pixel, and only so often.
        for (int tries = 0; tries < game3LabelTries && game3LabelOverlaps(roadObjects, i, QRect(x, y, lw, lh));
             ++tries)
            y = qMin(int(y - 0.2 * lh), y - 1);
        label->setHome(x, y);
        painter.setBrush(QColor(QStringLiteral("#FFF")));
        painter.setPen(QColor(QStringLiteral("#000")));
        const int m = (Rx + Lx) / 2;
        const int b = y + lh - 1;
        painter.drawPolygon(QPolygon({QPoint(m - 5, b), QPoint(m + 5, b), QPoint(m, T)}));
        painter.setPen(Qt::NoPen);
    }

    // The car, unrotated.
    const int carW = roadCar->width();
    if (carW > 0) {
        const QPoint p1 = projectPoint(left + roadCar->x(), roadCar->y());
        const QPoint p2 = projectPoint(left + roadCar->x() + carW, roadCar->y());
        // The height shrinks with the width: a car 100 by 50 shown 80 pixels wide is 40 high.
        const int carTop = int(p1.y() - double(roadCar->height()) * (p2.x() - p1.x()) / carW);
        painter.drawPixmap(QRect(p1.x(), carTop, p2.x() - p1.x() + 1, p2.y() - carTop + 1), roadCar->pixmap());
    }

    for (int i : nearObjects) {
        Game3ItemRoadObject *object = roadObjects.at(i);
        if (object->width() == 0)
            continue;
        const QPointF r = rotatePoint(object->x(), object->z());
        const QPoint p1 = projectPoint(r.x(), r.y());
        const QPoint p2 = projectPoint(r.x() + object->width(), r.y());
        const int objectTop = int(p1.y() - double(p2.x() - p1.x()) / object->width() * object->height());
        painter.drawPixmap(QRect(p1.x(), objectTop, p2.x() - p1.x() + 1, p2.y() - objectTop + 1), object->picture());
    }
}

void Game3ItemRoad::paintTop(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    // A road too low for stripes still paints, one pixel a stripe.
    const int L = qMax(1, stripe);
    int phase = 0;
    // Starting two stripes above the top leaves no gap there for an offset of up to two stripes:
    // with stripe 50 and offset 60 the first rows begin at -40 and 10.
    for (int y = -2 * L; y <= height() - 1; y += L) {
        const Game3StripeColours &colours = game3Stripe(phase);
        const int row = int(y + offset);
        painter.setBrush(colours.kerb);
        painter.drawRect(int(left - kerbW), row, int(kerbW), L);
        painter.drawRect(int(left + roadW), row, int(kerbW), L);
        painter.setBrush(colours.road);
        painter.drawRect(left, row, int(roadW), L);
        if (phase == 0 && lanes > 1) {
            painter.setBrush(colours.marking);
            for (int i = 1; i < lanes; ++i)
                painter.drawRect(int(left + i * laneW), row, int(markingW), L);
        }
        phase = 1 - phase;
    }

    for (int i = roadObjects.size() - 1; i >= 0; --i) {
        Game3ItemRoadObject *object = roadObjects.at(i);
        painter.drawPixmap(QRect(int(object->x()), int(object->z()), object->width(), object->height()),
                           object->picture());
        Game3ItemScore *label = object->label();
        if (!label)
            continue;
        const int lw = label->width();
        const int lh = label->height();
        const int x = int(std::floor(object->x()) + (object->width() - lw) * 0.5);
        // Labels hang below their objects in this view and are pushed down on a clash: an object
        // at 100, 64 high, puts its label at 176, and a 30 pixel label then tries 212.
        int labelTop = int(std::floor(object->z()) + object->height() + 12);
        for (int tries = 0;
             tries < game3LabelTries && game3LabelOverlaps(roadObjects, i, QRect(x, labelTop, lw, lh)); ++tries)
            labelTop += lh + 6;
        label->move(x, labelTop);
        painter.setBrush(QColor(QStringLiteral("#FFF")));
        painter.setPen(QColor(QStringLiteral("#000")));
        const int m = int(object->width() * 0.5 + object->x());
        painter.drawPolygon(
            QPolygon({QPoint(m - 5, labelTop), QPoint(m + 5, labelTop), QPoint(m, int(object->height() + object->z()))}));
        painter.setPen(Qt::NoPen);
    }

    const QPixmap picture = roadCar->pixmap();
    if (!picture.isNull()) {
        // The rotation is in degrees and returns a larger bounding box for a tilted picture. The
        // copy takes its top-left part at the untilted size, so the car is not squeezed as it
        // tilts.
        const QPixmap turned = picture.transformed(QTransform().rotate(roadCar->tilt()), Qt::FastTransformation);
        painter.drawPixmap(roadCar->geometry(), turned.copy(0, 0, picture.width(), picture.height()));
    }
}

} // namespace vq
