// One drag step of a measuring instrument (the move clipped to the visible
// area, the outside test and the move itself, sent as a scene mouse move) and
// the hit test that decides whether a press belongs to it, for a strip of the
// shared SVG pieces and for the ruler, the bookmark strip, the triangle ruler
// and the protractor; each as a median in microseconds, as a share of a
// 16.7 ms frame, and as a ratio against a baseline measured in the same run:
// a plain setPos of a rectangle item for the drag step, a pixel read of a
// pre-rendered picture of the instrument for the hit test. The hit test is
// measured twice: painting the instrument into one pixel (svgItemOpaqueAt)
// and reading the instrument's kept picture (AbstractSVG::isOpaqueAt).
// Last, one step of the compass's open drag, which builds its SVG again and
// installs a new renderer, against a plain setPos.

#include "tools/AbstractSVG.h"
#include "tools/Compass.h"
#include "tools/InstrumentHitCache.h"
#include "tools/InstrumentSvg.h"
#include "tools/Marker.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextStream>

#include <cmath>

namespace {

const double frameUs = 16700.0;
const int rounds = 9;
const int stepsPerRound = 400;

// A ruler-like strip drawn from the shared SVG pieces.
class BenchInstrument : public vq::AbstractSVGRectRot
{
public:
    explicit BenchInstrument(QGraphicsView *view) : vq::AbstractSVGRectRot(view, nullptr)
    {
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"700\" height=\"80\">"
                                           "<rect width=\"700\" height=\"80\" fill=\"#ffffcc\" fill-opacity=\"0.8\"/>"
                                           "<g stroke=\"black\">%1</g>%2<g stroke=\"black\">%3</g>%4</svg>")
                                .arg(vq::scaleTicksSvg(10, 4, 6, 9, 12, 16, 37.8, 17),
                                     vq::scaleNumbersSvg(17, 10, 40, 37.8, 12),
                                     vq::rotationArrowSvg(20, 60, 18, 1, 0),
                                     closeCrossSvg("slot_hideRuler", 685, 15, 10));
        setSvg(svg.toUtf8(), QPointF(350, 40), {QRectF(0, 40, 40, 40)});
        setOutline({QPointF(0, 0), QPointF(700, 0), QPointF(700, 80), QPointF(0, 80)});
        addDrawingEdge(QPointF(0, 0), QPointF(700, 0), true);
    }
};

void sendMouse(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &at,
               const QPointF &last)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setPos(item->mapFromScene(at));
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    scene->sendEvent(item, &event);
}

// Microseconds per call of the step, median over the rounds.
template<typename Step>
double perCallUs(Step step)
{
    QList<double> values;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < stepsPerRound; ++i)
            step(i);
        values << timer.nsecsElapsed() / 1000.0 / stepsPerRound;
    }
    return benchMedian(values);
}

// Measures one instrument lying on the scene at (200, 200), dragged by the
// body point grab, and prints its two lines.
void benchInstrument(QTextStream &out, const QString &name, QGraphicsScene &scene, vq::AbstractSVG *instrument,
                     const QPointF &grab)
{
    instrument->setPos(200, 200);
    auto *plain = new QGraphicsRectItem(instrument->boundingRect());
    scene.addItem(plain);

    // The drag: the pointer swings to and fro, and every tenth step far past
    // the view's edge, where the clipping works hardest.
    QPointF last = instrument->mapToScene(grab);
    sendMouse(&scene, instrument, QEvent::GraphicsSceneMousePress, last, last);
    const QPointF origin = last;
    const double dragUs = perCallUs([&](int i) {
        const QPointF to = i % 10 == 9 ? QPointF(9000, -4000) : origin + QPointF((i % 7) * 13 - 40, (i % 5) * 9 - 18);
        sendMouse(&scene, instrument, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
    });
    sendMouse(&scene, instrument, QEvent::GraphicsSceneMouseRelease, last, last);
    const double setPosUs = perCallUs([&](int i) { plain->setPos(200 + (i % 7) * 13, 200 + (i % 5) * 9); });

    // The hit test at points spread over the instrument and around it.
    const QRectF box = instrument->boundingRect().adjusted(-30, -10, 30, 10);
    const auto hitPoint = [&box](int i) {
        return QPointF(box.left() + (i * 37) % int(box.width()), box.top() + (i * 11) % int(box.height()));
    };
    const double paintedUs = perCallUs([&](int i) { vq::svgItemOpaqueAt(instrument, hitPoint(i)); });
    instrument->isOpaqueAt(QPointF(0, 0));
    const double cachedUs = perCallUs([&](int i) { instrument->isOpaqueAt(hitPoint(i)); });
    // Making the picture, as after every change of the drawing (once).
    QList<double> makeValues;
    for (int r = 0; r < rounds; ++r) {
        vq::InstrumentHitCache fresh;
        QElapsedTimer timer;
        timer.start();
        fresh.opaqueAt(instrument, QPointF(0, 0));
        makeValues << timer.nsecsElapsed() / 1000.0;
    }
    const double makeUs = benchMedian(makeValues);
    const QRectF bounds = instrument->boundingRect();
    QImage rendered(int(bounds.width()) + 1, int(bounds.height()) + 1, QImage::Format_ARGB32);
    rendered.fill(0);
    {
        QPainter painter(&rendered);
        painter.translate(-bounds.topLeft());
        QStyleOptionGraphicsItem option;
        instrument->paint(&painter, &option, nullptr);
    }
    volatile uint sink = 0;
    const double pixelUs = perCallUs([&](int i) {
        const QPoint p = (hitPoint(i) - bounds.topLeft()).toPoint();
        sink = sink + (rendered.valid(p) ? rendered.pixel(p) : 0);
    });

    out << QStringLiteral("%1: drag step: %2 us (%3 % of a frame), %4x a plain setPos (%5 us)\n")
               .arg(name)
               .arg(dragUs, 0, 'f', 2)
               .arg(100.0 * dragUs / frameUs, 0, 'f', 3)
               .arg(dragUs / setPosUs, 0, 'f', 1)
               .arg(setPosUs, 0, 'f', 3);
    out << QStringLiteral("%1: hit test: one-pixel painting %2 us (%3x), kept picture %4 us (%5x, %6 % of the "
                          "painting), against a pixel read of a rendered picture (%7 us)\n")
               .arg(name)
               .arg(paintedUs, 0, 'f', 2)
               .arg(paintedUs / pixelUs, 0, 'f', 1)
               .arg(cachedUs, 0, 'f', 3)
               .arg(cachedUs / pixelUs, 0, 'f', 1)
               .arg(100.0 * cachedUs / paintedUs, 0, 'g', 3)
               .arg(pixelUs, 0, 'f', 4);
    out << QStringLiteral("%1: making the kept picture (once after each change of the drawing): %2 us\n")
               .arg(name)
               .arg(makeUs, 0, 'f', 1);
    out.flush();
}

// One step of the compass's open drag: the pointer on the grip band swings
// to and fro, and every step builds the drawing and its renderer again.
void benchCompass(QTextStream &out, QGraphicsScene &scene)
{
    auto *compass = new vq::Compass(nullptr);
    scene.addItem(compass);
    compass->openWithDefaultLegs(0, 150);
    compass->setPos(300, 100);
    auto *plain = new QGraphicsRectItem(compass->boundingRect());
    scene.addItem(plain);
    const double s = std::sin(compass->opening());
    const double c = std::cos(compass->opening());
    const double y = compass->legLength() - 80;
    const QPointF band = compass->hinge() + QPointF(11 * c + y * s, -11 * s + y * c);
    QPointF last = compass->mapToScene(band);
    const QPointF origin = last;
    sendMouse(&scene, compass, QEvent::GraphicsSceneMousePress, last, last);
    const double dragUs = perCallUs([&](int i) {
        const QPointF to = origin + QPointF((i % 9) * 6 - 24, (i % 5) * 4 - 8);
        sendMouse(&scene, compass, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
    });
    sendMouse(&scene, compass, QEvent::GraphicsSceneMouseRelease, last, last);
    const double setPosUs = perCallUs([&](int i) { plain->setPos(200 + (i % 7) * 13, 200 + (i % 5) * 9); });
    out << QStringLiteral("compass: open-drag step (SVG and renderer made again): %1 us (%2 % of a frame), "
                          "%3x a plain setPos (%4 us); renderers alive: %5\n")
               .arg(dragUs, 0, 'f', 2)
               .arg(100.0 * dragUs / frameUs, 0, 'f', 3)
               .arg(dragUs / setPosUs, 0, 'f', 1)
               .arg(setPosUs, 0, 'f', 3)
               .arg(vq::Compass::rendererCount());
    out.flush();
    delete plain;
    delete compass;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QGraphicsScene scene(0, 0, 3000, 2000);
    QGraphicsView view(&scene);
    view.resize(1280, 800);
    struct Row {
        QString name;
        vq::AbstractSVG *instrument;
        QPointF grab;
    };
    auto *strip = new BenchInstrument(&view);
    scene.addItem(strip);
    const QList<Row> rows{
        {QStringLiteral("strip of SVG pieces"), strip, QPointF(100, 50)},
        {QStringLiteral("ruler"), new vq::Ruler(&view, &scene, 660, 3.78, 1.0), QPointF(100, 40)},
        {QStringLiteral("bookmark strip"), new vq::Marker(&view, &scene, 660, 1.0), QPointF(100, 40)},
        {QStringLiteral("triangle ruler"), new vq::TrigRuler(&view, &scene, 3.78, 1.0), QPointF(340, 150)},
        {QStringLiteral("protractor"), new vq::Protractor(&view, &scene), QPointF(200, 30)},
    };
    for (const Row &row : rows) {
        for (const Row &other : rows)
            other.instrument->setVisible(other.instrument == row.instrument);
        benchInstrument(out, row.name, scene, row.instrument, row.grab);
    }
    for (const Row &row : rows)
        row.instrument->setVisible(false);
    benchCompass(out, scene);
    return 0;
}
