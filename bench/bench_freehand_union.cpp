// The free-hand union of a synchronisation: two drawings of 4000 x 3000
// pixels, the source 100 pixels to the right of the target, painted into one
// picture; beside a plain QPainter draw of one picture onto a copy of the
// other in the same run (the copy written once: the target copied into the
// picture, only the strip beside it cleared).

#include "interchange/FreehandUnion.h"

#include "BenchMedian.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

const int benchRounds = 9;

// A drawing of thin diagonal strokes, transparent elsewhere.
QImage benchDrawing(int width, int height, QRgb colour, int phase)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = (y + phase) % 40; x < width; x += 40)
            line[x] = colour;
    }
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage target = benchDrawing(4000, 3000, qRgba(255, 0, 0, 255), 0);
    const QImage source = benchDrawing(4000, 3000, qRgba(0, 0, 255, 200), 7);

    QList<double> unionMs;
    QList<double> painterMs;
    qint64 checksum = 0;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const vq::FreehandUnion united = vq::uniteFreehand(target, 0, 0, source, 100, 0);
        unionMs << timer.nsecsElapsed() / 1e6;
        checksum += united.width + united.picture.pixel(150, 1);

        timer.restart();
        QImage painted(4100, 3000, QImage::Format_ARGB32);
        {
            // The target copied as it is, the strip right of it cleared:
            // each pixel written once before the source goes over them.
            QPainter painter(&painted);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, target);
            painter.fillRect(target.width(), 0, painted.width() - target.width(), painted.height(), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(100, 0, source);
        }
        painterMs << timer.nsecsElapsed() / 1e6;
        checksum += painted.pixel(150, 1);
    }
    const double ours = benchMedian(unionMs);
    const double raw = benchMedian(painterMs);
    QTextStream out(stdout);
    out << "freehand union 4000x3000: " << ours << " ms, QPainter draw " << raw << " ms, ratio "
        << (raw > 0 ? ours / raw : 0) << " (checksum " << checksum << ")\n";
    return 0;
}
