// 2,000 pen stroke segments drawn across a 4000 x 3000 picture in the picture
// editor (pointer moves through its scene into the tiles, the touched tiles
// refreshed), against the same antialiased lines drawn with one QPainter on
// one QImage of that size in the same run. Prints both times and the ratio.

#include "editors/EditImage.h"
#include "editors/EditImageGS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QVector>

#include <cmath>

namespace {

const int strokeSegments = 2000;
const int strokePenWidth = 8;

// A curve that sweeps the whole picture in short steps.
QVector<QPointF> strokePoints(int width, int height)
{
    QVector<QPointF> points;
    for (int i = 0; i <= strokeSegments; ++i) {
        const double t = double(i) / strokeSegments;
        points.append(QPointF(width / 2.0 + (width / 2.0 - 20) * std::sin(2 * M_PI * 3 * t),
                              height / 2.0 + (height / 2.0 - 20) * std::sin(2 * M_PI * 2 * t + 0.5)));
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

double editorRunMs(const QVector<QPointF> &points, QImage &result)
{
    QImage picture(4000, 3000, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 255, 255));
    vq::EditImage editor(picture, nullptr, false);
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

double painterRunMs(const QVector<QPointF> &points, QImage &result)
{
    result = QImage(4000, 3000, QImage::Format_ARGB32);
    result.fill(qRgb(255, 255, 255));
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&result);
    QPen pen(Qt::black);
    pen.setWidth(strokePenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint first(int(points.first().x()), int(points.first().y()));
    painter.drawPoints(&first, 1);
    for (int i = 1; i < points.size(); ++i) {
        const QLine line(int(points[i - 1].x()), int(points[i - 1].y()), int(points[i].x()), int(points[i].y()));
        painter.drawLines(&line, 1);
    }
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QVector<QPointF> points = strokePoints(4000, 3000);
    QImage byEditor;
    QImage byPainter;
    const double editorMs = editorRunMs(points, byEditor);
    const double painterMs = painterRunMs(points, byPainter);
    int differing = 0;
    for (int y = 0; y < byEditor.height(); ++y)
        for (int x = 0; x < byEditor.width(); ++x)
            differing += byEditor.pixel(x, y) != byPainter.pixel(x, y) ? 1 : 0;
    out << "segments " << strokeSegments << " on 4000 x 3000, pen " << strokePenWidth << "\n";
    out << "editor tiles: " << QString::number(editorMs, 'f', 1) << " ms ("
        << QString::number(editorMs * 1000 / strokeSegments, 'f', 1) << " us a segment)\n";
    out << "one QPainter on one QImage: " << QString::number(painterMs, 'f', 1) << " ms\n";
    out << "ratio editor / painter: " << QString::number(painterMs > 0 ? editorMs / painterMs : 0, 'f', 2) << "\n";
    out << "pixels that differ between the two: " << differing << "\n";
    return 0;
}
