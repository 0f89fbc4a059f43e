// One drag step of a measuring instrument (the move clipped to the visible
// area, the outside test and the move itself, sent as a scene mouse move) and
// the one-pixel hit test that decides whether a press belongs to it; each as
// a median in microseconds, as a share of a 16.7 ms frame, and as a ratio
// against a baseline measured in the same run: a plain setPos of a rectangle
// item for the drag step, a pixel read of a pre-rendered picture of the
// instrument for the hit test.

#include "tools/AbstractSVG.h"
#include "tools/InstrumentSvg.h"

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
    auto *instrument = new BenchInstrument(&view);
    instrument->setPos(200, 200);
    scene.addItem(instrument);
    auto *plain = new QGraphicsRectItem(0, 0, 700, 80);
    scene.addItem(plain);

    // The drag: the pointer swings to and fro, and every tenth step far past
    // the view's edge, where the clipping works hardest.
    QPointF last = instrument->mapToScene(QPointF(100, 50));
    sendMouse(&scene, instrument, QEvent::GraphicsSceneMousePress, last, last);
    const QPointF origin = last;
    const double dragUs = perCallUs([&](int i) {
        const QPointF to = i % 10 == 9 ? QPointF(9000, -4000) : origin + QPointF((i % 7) * 13 - 40, (i % 5) * 9 - 18);
        sendMouse(&scene, instrument, QEvent::GraphicsSceneMouseMove, to, last);
        last = to;
    });
    sendMouse(&scene, instrument, QEvent::GraphicsSceneMouseRelease, last, last);
    const double setPosUs = perCallUs([&](int i) { plain->setPos(200 + (i % 7) * 13, 200 + (i % 5) * 9); });

    // The hit test at points spread over the strip and around it.
    const auto hitPoint = [](int i) { return QPointF((i * 37) % 760 - 30, (i * 11) % 100 - 10); };
    const double hitUs = perCallUs([&](int i) { vq::svgItemOpaqueAt(instrument, hitPoint(i)); });
    QImage rendered(700, 80, QImage::Format_ARGB32);
    rendered.fill(0);
    {
        QPainter painter(&rendered);
        QStyleOptionGraphicsItem option;
        instrument->paint(&painter, &option, nullptr);
    }
    volatile uint sink = 0;
    const double pixelUs = perCallUs([&](int i) {
        const QPoint p = hitPoint(i).toPoint();
        sink = sink + (rendered.valid(p) ? rendered.pixel(p) : 0);
    });

    out << QStringLiteral("instrument drag step: %1 us (%2 % of a frame), %3x a plain setPos (%4 us)\n")
               .arg(dragUs, 0, 'f', 2)
               .arg(100.0 * dragUs / frameUs, 0, 'f', 3)
               .arg(dragUs / setPosUs, 0, 'f', 1)
               .arg(setPosUs, 0, 'f', 3);
    out << QStringLiteral("one-pixel hit test: %1 us (%2 % of a frame), %3x a pixel read of a rendered picture "
                          "(%4 us)\n")
               .arg(hitUs, 0, 'f', 2)
               .arg(100.0 * hitUs / frameUs, 0, 'f', 3)
               .arg(hitUs / pixelUs, 0, 'f', 1)
               .arg(pixelUs, 0, 'f', 4);
    return 0;
}
