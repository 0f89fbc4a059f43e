// Pen strokes of 500, 2,000 and 8,000 segments of 4 px drawn along a
// 4000 x 3000 picture in the picture editor: pointer moves through its scene
// into the tiles, the touched tiles kept for undo and shown again. Beside it
// the floor for the same job in the same process: the same antialiased
// lines drawn with one QPainter on one QImage, each 256 x 256 block the
// stroke touches first kept for undo as PNG (as the editor keeps them: a
// picture of this size would otherwise hold 48 MB of undo a stroke), and
// after each segment the shown pixmap brought up to date in the segment's
// rectangle. Prints the time per segment of both at each size, their ratio,
// the spread of the editor's time per segment over the sizes, and how many
// pixels of the two results differ (none should).

#include "BenchMedian.h"
#include "editors/EditImage.h"
#include "editors/EditImageGS.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

const int strokePenWidth = 8;
const int pictureWidth = 4000;
const int pictureHeight = 3000;
const int blockSide = 256;
const int strokeStep = 4;

// A wavy line back and forth along one row of blocks after the other, 4 px a
// segment, so that a stroke meets new blocks at the same rate however long.
QVector<QPointF> strokePoints(int segments)
{
    QVector<QPointF> points;
    double x = 20;
    int row = 0;
    int direction = 1;
    double down = 0;
    while (points.size() <= segments) {
        const double y = blockSide / 2.0 + blockSide * row + down + 60 * std::sin(x / 150);
        points.append(QPointF(x, y));
        if (down > 0) {
            down += strokeStep;
            if (down >= blockSide) {
                down = 0;
                ++row;
                direction = -direction;
            }
            continue;
        }
        x += direction * strokeStep;
        if (x > pictureWidth - 20 || x < 20) {
            x -= direction * strokeStep;
            down = strokeStep;
        }
    }
    return points;
}

void sendToScene(QGraphicsScene *scene, QEvent::Type type, const QPointF &at, const QPointF &last,
                 Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    QApplication::sendEvent(scene, &event);
}

QImage whitePicture()
{
    QImage picture(pictureWidth, pictureHeight, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    return picture;
}

double editorRunMs(const QVector<QPointF> &points, QImage &result)
{
    vq::EditImage editor(whitePicture(), nullptr, false);
    editor.ensurePolished();
    editor.slot_penWidthChanged(strokePenWidth);
    QGraphicsScene *scene = editor.canvasScene();
    QElapsedTimer timer;
    timer.start();
    sendToScene(scene, QEvent::GraphicsSceneMousePress, points.first(), points.first(), Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i)
        sendToScene(scene, QEvent::GraphicsSceneMouseMove, points[i], points[i - 1], Qt::LeftButton);
    sendToScene(scene, QEvent::GraphicsSceneMouseRelease, points.last(), points.last(), Qt::NoButton);
    const double ms = timer.nsecsElapsed() / 1e6;
    result = editor.composeImage();
    return ms;
}

// The blocks a rectangle touches whose undo copy is not kept yet get one.
void keepBlocks(const QImage &picture, const QRect &area, QHash<int, QByteArray> &kept)
{
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty())
        return;
    for (int c = inside.left() / blockSide; c <= inside.right() / blockSide; ++c)
        for (int r = inside.top() / blockSide; r <= inside.bottom() / blockSide; ++r)
            if (!kept.contains(c * 1000 + r)) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                picture.copy(c * blockSide, r * blockSide, blockSide, blockSide).save(&buffer, "PNG");
                kept.insert(c * 1000 + r, png);
            }
}

double floorRunMs(const QVector<QPointF> &points, QImage &result)
{
    result = whitePicture();
    QPixmap shown = QPixmap::fromImage(result);
    QHash<int, QByteArray> kept;
    const int margin = strokePenWidth / 2 + 2;
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&result);
    QPen pen(Qt::black);
    pen.setWidth(strokePenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainter screen(&shown);
    screen.setCompositionMode(QPainter::CompositionMode_Source);
    auto paintAndShow = [&](const QPoint &from, const QPoint &to, bool point) {
        const QRect area = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
        keepBlocks(result, area, kept);
        if (point) {
            painter.drawPoints(&from, 1);
        } else {
            const QLine line(from, to);
            painter.drawLines(&line, 1);
        }
        const QRect changed = area.intersected(result.rect());
        screen.drawImage(changed.topLeft(), result, changed);
    };
    const QPoint first(int(points.first().x()), int(points.first().y()));
    paintAndShow(first, first, true);
    for (int i = 1; i < points.size(); ++i)
        paintAndShow(QPoint(int(points[i - 1].x()), int(points[i - 1].y())),
                     QPoint(int(points[i].x()), int(points[i].y())), false);
    screen.end();
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *one = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *other = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += one[x] != other[x] ? 1 : 0;
    }
    return differing;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QList<double> perSegment;
    for (const int segments : {500, 2000, 8000}) {
        const QVector<QPointF> points = strokePoints(segments);
        QImage byEditor;
        QImage byFloor;
        const double editorMs = editorRunMs(points, byEditor);
        const double floorMs = floorRunMs(points, byFloor);
        perSegment << editorMs * 1000 / segments;
        out << "pen stroke of " << segments << " segments on " << pictureWidth << " x " << pictureHeight << ", pen "
            << strokePenWidth << ": editor " << QString::number(editorMs * 1000 / segments, 'f', 1)
            << " us a segment, one QPainter + PNG undo blocks + shown rectangle "
            << QString::number(floorMs * 1000 / segments, 'f', 1) << " us a segment, ratio "
            << QString::number(floorMs > 0 ? editorMs / floorMs : 0, 'f', 2) << ", pixels that differ "
            << differingPixels(byEditor, byFloor) << "\n";
        out.flush();
    }
    const BenchSpread spread = benchSpread(perSegment);
    const double low = spread.low;
    const double high = spread.high;
    out << "editor time per segment over the sizes: " << QString::number(low, 'f', 1) << " to "
        << QString::number(high, 'f', 1) << " us, spread +-" << QString::number(spread.percent, 'f', 1)
        << " %\n";
    return 0;
}
