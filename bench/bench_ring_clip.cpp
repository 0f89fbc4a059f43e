// The image-map editor's ring operations on a ring of 10,000 handles:
// clipping it to the map (vq::cycleFromRing) and testing whether it lies on
// another ring of as many handles (ringLiesOn), each as a median in
// milliseconds and as a ratio against a plain copy of the handle positions
// into a QPolygon measured in the same run.

#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapRingClip.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPolygon>
#include <QTextStream>

#include <cmath>

namespace {

const int ringHandles = 10000;
const int ringRounds = 31;
const int ringMapSide = 10000;

// A circle reaching past the map on every side, so that clipping has work.
vq::ImageMapDialogPoint *ringMake(vq::ImageMapModel &model, int regionId)
{
    const auto at = [](int i) {
        const double angle = 2 * M_PI * i / ringHandles;
        return QPointF(ringMapSide / 2 + 0.6 * ringMapSide * std::cos(angle),
                       ringMapSide / 2 + 0.6 * ringMapSide * std::sin(angle));
    };
    vq::ImageMapEditRegion *node = model.addRegionNode(0, qMakePair(regionId, 0), at(0));
    vq::ImageMapDialogPoint *last = node->rings.first();
    for (int i = 1; i < ringHandles; ++i)
        last = model.insertHandleAfter(last, at(i));
    return node->rings.first();
}

double ringMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<vq::ImageMapRegion> none;
    vq::ImageMapModel model(nullptr, -1, -1, &none, QSize(ringMapSide, ringMapSide));
    vq::ImageMapDialogPoint *a = ringMake(model, 1);
    vq::ImageMapDialogPoint *b = ringMake(model, 2);
    QList<double> copy;
    QList<double> clip;
    QList<double> liesOn;
    int sink = 0;
    for (int round = 0; round < ringRounds; ++round) {
        copy << ringMs([&]() {
            QPolygon polygon;
            const vq::ImageMapDialogPoint *h = a;
            do {
                polygon << h->pos().toPoint();
                h = h->next;
            } while (h != a);
            sink += polygon.size();
        });
        clip << ringMs([&]() { sink += vq::cycleFromRing(a, ringMapSide, ringMapSide).points.size(); });
        liesOn << ringMs([&]() { sink += a->ringLiesOn(b) ? 1 : 0; });
    }
    const double base = qMax(1e-6, benchMedian(copy));
    QTextStream out(stdout);
    out << "ring of " << ringHandles << " handles, median of " << ringRounds << " rounds (check " << sink << ")\n";
    out << QString::asprintf("plain copy into a QPolygon: %.3f ms\n", base);
    out << QString::asprintf("cycleFromRing:              %.3f ms  (%.1f x the copy)\n", benchMedian(clip),
                             benchMedian(clip) / base);
    out << QString::asprintf("ringLiesOn of two rings:    %.3f ms  (%.1f x the copy)\n", benchMedian(liesOn),
                             benchMedian(liesOn) / base);
    return 0;
}
