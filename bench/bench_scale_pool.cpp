// Scales 64 pictures of 4000 x 3000 to 800 x 600 (smooth, as the page items
// ask) through the image-scaling pool, from the first job queued to the last
// result delivered in the GUI thread, and the same scaling one picture after
// the other in one thread; prints both times, their ratio and the number of
// workers. The 64 jobs share 8 distinct pictures (implicitly shared copies,
// as the items hand over theirs), so the run needs 400 MB, not 3 GB.

#include "util/ImageFunctions.h"
#include "util/ScaleCase.h"
#include "util/ScaleThread.h"

#include "BenchMedian.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

const int scaleBenchJobs = 64;
const int scaleBenchSources = 8;
const int scaleBenchRounds = 5;
const QSize scaleBenchSource(4000, 3000);
const QSize scaleBenchTarget(800, 600);

// A picture with detail everywhere, so that smooth scaling has work to do.
QImage scaleBenchPicture(int seed)
{
    QImage image(scaleBenchSource, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7 + seed * 31) & 0xff, (y * 5 + x) & 0xff, (x ^ y ^ seed) & 0xff);
    }
    return image;
}

class ScaleBenchJob : public vq::ScaleCase
{
public:
    ScaleBenchJob(const QImage &source, int *delivered_, int *wrongSize_, QEventLoop *loop_)
        : vq::ScaleCase(source, scaleBenchTarget, 1), delivered(delivered_), wrongSize(wrongSize_),
          loop(loop_)
    {
    }

protected:
    void scaleDone(const QImage &result) override
    {
        if (result.size() != scaleBenchTarget)
            ++*wrongSize;
        if (++*delivered == scaleBenchJobs)
            loop->quit();
    }

private:
    int *delivered;
    int *wrongSize;
    QEventLoop *loop;
};

// Seconds from the first job queued to the last delivery; negative when a
// result had the wrong size.
double scaleBenchPoolRound(const QList<QImage> &sources)
{
    QEventLoop loop;
    int delivered = 0;
    int wrongSize = 0;
    QList<vq::ScaleCase *> jobs;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < scaleBenchJobs; ++i)
        jobs << new ScaleBenchJob(sources.at(i % sources.size()), &delivered, &wrongSize, &loop);
    if (delivered < scaleBenchJobs)
        loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (vq::ScaleCase *job : jobs)
        vq::ScaleCase::cancel(job);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return wrongSize == 0 ? seconds : -1;
}

double scaleBenchOneThreadRound(const QList<QImage> &sources)
{
    int wrongSize = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < scaleBenchJobs; ++i) {
        const QImage result = vq::scaleImage(sources.at(i % sources.size()), scaleBenchTarget,
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (result.size() != scaleBenchTarget)
            ++wrongSize;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    return wrongSize == 0 ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QList<QImage> sources;
    for (int i = 0; i < scaleBenchSources; ++i)
        sources << scaleBenchPicture(i);

    QList<double> pool;
    QList<double> oneThread;
    for (int round = 0; round < scaleBenchRounds; ++round) {
        const double p = scaleBenchPoolRound(sources);
        const double o = scaleBenchOneThreadRound(sources);
        if (p < 0 || o < 0) {
            out << "round " << round << ": a result did not have the size 800 x 600\n";
            return 1;
        }
        pool << p;
        oneThread << o;
        out << "round " << round << ": pool " << QString::number(p * 1000, 'f', 0) << " ms, one thread "
            << QString::number(o * 1000, 'f', 0) << " ms\n";
        out.flush();
    }
    const double poolMedian = benchMedian(pool);
    const double oneMedian = benchMedian(oneThread);
    out << scaleBenchJobs << " pictures of 4000 x 3000 to 800 x 600, smooth, median of "
        << scaleBenchRounds << " rounds\n";
    out << "workers: " << vq::ScaleThread::workerCount() << " (ideal thread count "
        << QThread::idealThreadCount() << ")\n";
    out << "pool (queued to delivered): " << QString::number(poolMedian * 1000, 'f', 0) << " ms\n";
    out << "one thread: " << QString::number(oneMedian * 1000, 'f', 0) << " ms\n";
    out << "ratio pool/one thread: " << QString::number(poolMedian / oneMedian, 'f', 2) << " (speed-up "
        << QString::number(oneMedian / poolMedian, 'f', 2) << ")\n";
    return 0;
}
