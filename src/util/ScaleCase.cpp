#include "util/ScaleCase.h"

#include "util/ScaleThread.h"

#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace vq {

ScaleCase::ScaleCase(const QImage &source_, const QSize &target_, int mode, Scaler scaler_)
    : QObject(nullptr), source(source_), target(target_), transformMode(mode),
      scaler(std::move(scaler_))
{
    ScaleThread::add(this);
}

ScaleCase::~ScaleCase() = default;

void ScaleCase::cancel(ScaleCase *job)
{
    if (!job)
        return;
    {
        QMutexLocker lock(&ScaleThread::queueMutex());
        switch (job->jobState) {
        case Running:
            // The worker still uses the pictures: it, or f, deletes the job.
            job->jobState = Cancelled;
            return;
        case Queued:
            ScaleThread::remove(job);
            break;
        case Done:
            break;
        default:
            return;   // cancelled already
        }
        job->jobState = Cancelled;
    }
    job->source = QImage();
    job->result = QImage();
    job->deleteLater();
}

int ScaleCase::state() const
{
    QMutexLocker lock(&ScaleThread::queueMutex());
    return jobState;
}

int ScaleCase::pendingJobs()
{
    return ScaleThread::pending();
}

void ScaleCase::f()
{
    bool cancelled = false;
    {
        QMutexLocker lock(&ScaleThread::queueMutex());
        cancelled = jobState == Cancelled;
        if (!cancelled)
            jobState = Done;
    }
    if (!cancelled)
        scaleDone(result);
    result = QImage();
    if (cancelled)
        deleteLater();
}

} // namespace vq

#include "moc_ScaleCase.cpp"
