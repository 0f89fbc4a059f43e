// One refresh frame of game 3 seen from behind with 9 lanes and a full row
// of pickups with their labels: the road's frame step and its paint (with
// the labels), beside the same polygons and pictures drawn directly with
// QPainter in the same run. Each in ms, their ratio, and as a share of a
// 16 ms frame (not a test).

#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemRoad.h"
#include "games/game3/Game3ItemRoadObject.h"
#include "games/game3/Game3ItemW.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cmath>

namespace {

// Starts a nine-lane game without an event loop, drives its frames by hand and times them, then
// times a plain QPainter imitation on the same image. game3BenchPlaceRow resets the pickups so
// that frames are comparable, and game3BenchStripes turns the road's current geometry into a list
// of coloured polygons. That list and the picture rectangles are computed once, after the game's
// rounds, so the direct figure covers drawing but no projection. Both series go through benchOf
// for their median and best.
const int game3BenchRounds = 101;
const double game3BenchFrameMs = 16.0;

// One polygon with its fill colour. The list order is the paint order, so later shapes cover
// earlier ones.
struct Game3BenchShape
{
    QPolygon polygon;
    QColor colour;
};

// The row back at its depths, ahead of the car, before each timed frame.
void game3BenchPlaceRow(vq::Game3ItemRoad *road)
{
    // Depths run from 300 in steps of 40, so nine pickups stand at 300 to 620. x is kept, which
    // leaves each pickup in its lane.
    const auto &objects = road->objects();
    for (int i = 0; i < objects.size(); ++i)
        objects.at(i)->setPos(objects.at(i)->x(), 300 + 40 * i);
}

// What the road paints from behind, as plain polygons and pictures.
QList<Game3BenchShape> game3BenchStripes(const vq::Game3ItemRoad *road)
{
    QList<Game3BenchShape> shapes;
    const int L = road->stripeLength();
    double d = road->scrollOffset();
    int phase = 0;
    // The pattern repeats after two stripes, one of each phase. With a stripe length of 40, an
    // offset of 50 becomes phase 1 with 10 left over.
    if (d > L) {
        phase = 1;
        d -= L;
    }
    const int left = road->roadLeft();
    const double kerb = road->kerbWidth();
    const double width = road->roadWidth();
    // Goes from the far end towards the car, so nearer stripes are painted over farther ones. The
    // lower bound still admits a stripe that starts up to one length before carBaseZ, which keeps
    // the road covered there.
    for (int z = int(road->drawDistance()); z >= road->carBaseZ() - L - d; z -= L) {
        const double zs = z + d;
        const int z1 = int(zs);
        const int z2 = int(zs + L);
        // The ground goes in first because the kerbs and the road of the same stripe lie on top of
        // it. The extra unit of depth makes neighbouring bands overlap instead of leaving a gap.
        shapes << Game3BenchShape{road->groundBand(zs, L + 1), phase ? QColor(0, 0x88, 0) : QColor(0, 0x99, 0)};
        const QColor kerbColour = phase ? QColor(Qt::red) : QColor(Qt::white);
        const int lk = int(left - kerb);
        // The far corner is inclusive, hence the -1: with left 100 and a kerb of 10 the quad spans
        // 90 to 99 and the road begins at 100.
        shapes << Game3BenchShape{road->worldQuad(QPoint(lk, z1), QPoint(lk + int(kerb) - 1, z2)), kerbColour};
        const int rk = int(left + width);
        shapes << Game3BenchShape{road->worldQuad(QPoint(rk, z1), QPoint(rk + int(kerb) - 1, z2)), kerbColour};
        shapes << Game3BenchShape{road->worldQuad(QPoint(left, z1), QPoint(left + int(width) - 1, z2)),
                                  phase ? QColor(0x55, 0x55, 0x55) : QColor(0x44, 0x44, 0x44)};
        // Markings belong to phase 0 alone, which makes the lines dashed. Nine lanes give eight
        // markings, so such a stripe adds 12 polygons and the other kind 4.
        if (phase == 0)
            for (int i = 1; i < road->laneCount(); ++i) {
                const int mx = int(left + i * road->laneWidth());
                shapes << Game3BenchShape{
                    road->worldQuad(QPoint(mx, z1), QPoint(mx + int(road->markingWidth()) - 1, z2)), Qt::white};
            }
        phase = 1 - phase;
    }
    return shapes;
}

} // namespace

int main(int argc, char **argv)
{
    // Must run before QApplication, which picks the platform plugin in its constructor. A platform
    // set by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("game3_config.xml")));
    if (!file.open(QIODevice::WriteOnly)) {
        out << "cannot write the game\n";
        return 1;
    }
    file.write("<game lanes=\"9\" speed=\"5\" speed_min=\"1\" speed_max=\"9\" background_color=\"#3050d0\" "
               "view=\"behind\"><car fuel_max=\"60\"/><item type=\"circle\" color=\"#ffff00\"/></game>");
    file.close();

    vq::Game3ItemW game(dir.path(), nullptr);
    game.relayout(800, 600);
    game.on_btnStart_clicked();
    // The timers are stopped after the start, so that frame steps come from the explicit advance()
    // calls below.
    game.refreshTimer()->stop();
    game.fuelTimer()->stop();
    vq::Game3ItemRoad *road = game.road();
    road->pickupTimer()->stop();
    // One pickup per lane with the answers 10, 17 and so on up to 66; lane 0 alone gets true.
    for (int lane = 0; lane < 9; ++lane)
        road->spawnPickup(lane, vq::Game3Answer{QString::number(10 + lane * 7), lane == 0});
    if (road->objects().size() != 9) {
        out << "the row has " << road->objects().size() << " pickups, not 9\n";
        return 1;
    }

    QImage target(road->size(), QImage::Format_ARGB32_Premultiplied);
    game3BenchPlaceRow(road);
    road->render(&target); // the first paint fits the labels
    QList<double> frames;
    for (int round = 0; round < game3BenchRounds; ++round) {
        // Placed before the clock starts, so the reset costs nothing in the figure and each frame
        // begins with the row at the same depths.
        game3BenchPlaceRow(road);
        QElapsedTimer timer;
        timer.start();
        road->advance();
        road->render(&target);
        frames << timer.nsecsElapsed() / 1e6;
    }

    // The same polygons, pictures and label boxes, drawn directly.
    game3BenchPlaceRow(road);
    const QList<Game3BenchShape> stripes = game3BenchStripes(road);
    QList<QPair<QRect, QPixmap>> pictures;
    for (const vq::Game3ItemRoadObject *object : road->objects()) {
        const QPoint l = road->projectPoint(object->x(), object->z());
        const QPoint q = road->projectPoint(object->x() + object->width(), object->z());
        // The height is scaled by the same factor as the projected width. An object 50 wide and 80
        // high that projects to 25 pixels reaches 40 pixels above its base line.
        const int top = int(l.y() - object->height() * double(q.x() - l.x()) / object->width());
        pictures << qMakePair(QRect(l.x(), top, q.x() - l.x() + 1, q.y() - top + 1), object->picture());
    }
    const QPixmap car = road->car()->pixmap();
    QList<double> direct;
    for (int round = 0; round < game3BenchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&target);
        // Without this the default pen would outline each polygon, adding work and visible seams.
        painter.setPen(Qt::NoPen);
        for (const Game3BenchShape &shape : stripes) {
            painter.setBrush(shape.colour);
            painter.drawPolygon(shape.polygon);
        }
        painter.setBrush(QColor(0x30, 0x50, 0xd0));
        // Painted after the stripes, so it covers whatever they leave above the horizon. The brush
        // repeats the configuration's background_color.
        painter.drawRect(QRect(0, 0, target.width(), int(road->horizonY())));
        for (const auto &picture : pictures)
            painter.drawPixmap(picture.first, picture.second);
        painter.drawPixmap(QRect(300, 400, 200, 140), car);
        // Text is drawn with the pen, so the NoPen set for the polygons has to be replaced before
        // the labels.
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        for (const auto &picture : pictures) {
            painter.drawRoundedRect(QRect(picture.first.left(), picture.first.top() - 30, 40, 24), 4, 4);
            painter.drawText(QRect(picture.first.left() + 4, picture.first.top() - 26, 32, 16), QStringLiteral("42"));
        }
        // Ending the painter inside the timed span counts its finishing work as well.
        painter.end();
        direct << timer.nsecsElapsed() / 1e6;
    }

    const BenchTimes f = benchOf(frames);
    const BenchTimes d = benchOf(direct);
    out << "behind, 9 lanes, a row of 9 pickups (" << stripes.size() << " polygons): frame step and paint "
        << QString::number(f.median, 'f', 3) << " ms (best " << QString::number(f.best, 'f', 3) << ", "
        << QString::number(100.0 * f.median / game3BenchFrameMs, 'f', 1) << " % of a 16 ms frame); drawn directly "
        << QString::number(d.median, 'f', 3) << " ms (best " << QString::number(d.best, 'f', 3) << ", "
        << QString::number(100.0 * d.median / game3BenchFrameMs, 'f', 1) << " % of a frame); ratio "
        << QString::number(f.median / d.median, 'f', 2) << "\n";
    return 0;
}
