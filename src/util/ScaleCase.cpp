#include "util/ScaleCase.h"

#include "util/ScaleThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace vq {

namespace {

// What waits for the pool to have delivered everything, with its context;
// GUI thread only.
QList<QPair<QPointer<QObject>, std::function<void()>>> &afterDelivery()
{
    static QList<QPair<QPointer<QObject>, std::function<void()>>> waiting;
    return waiting;
}

// Delivers what is held when the rest takes long; GUI thread only.
QPointer<QTimer> &heldDeliveryTimer()
{
    static QPointer<QTimer> timer;
    return timer;
}

} // namespace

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
            // The last job gone from the queue: nothing comes back to
            // deliver what is held or to run what waits for it.
            if (QCoreApplication *application = QCoreApplication::instance()) {
                if (ScaleThread::pendingLocked() == 0
                    && (!ScaleThread::heldLocked().isEmpty() || !ScaleThread::scaledLocked().isEmpty() || !afterDelivery().isEmpty()))
                    QMetaObject::invokeMethod(application, [] { deliverScaled(0); }, Qt::QueuedConnection);
            }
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

bool ScaleCase::allDelivered()
{
    QMutexLocker lock(&ScaleThread::queueMutex());
    return ScaleThread::pendingLocked() == 0 && ScaleThread::heldLocked().isEmpty() && ScaleThread::scaledLocked().isEmpty();
}

void ScaleCase::afterPendingJobs(QObject *context, std::function<void()> call)
{
    if (allDelivered()) {
        call();
        return;
    }
    afterDelivery().append(qMakePair(QPointer<QObject>(context), std::move(call)));
}

void ScaleCase::noteScaled(ScaleCase *job)
{
    ScaleThread::scaledLocked().append(job);
}

bool ScaleCase::takeScaledLocked()
{
    QList<ScaleCase *> &scaled = ScaleThread::scaledLocked();
    if (scaled.isEmpty())
        return false;
    for (ScaleCase *job : qAsConst(scaled)) {
        if (job->jobState == Cancelled) {
            job->result = QImage();
            job->deleteLater();
        } else {
            ScaleThread::heldLocked().append(job);
        }
    }
    scaled.clear();
    return true;
}

void ScaleCase::f()
{
    {
        QMutexLocker lock(&ScaleThread::queueMutex());
        // Taken with others already, by an earlier call or before a paint.
        if (!ScaleThread::scaledLocked().contains(this))
            return;
    }
    deliverScaled();
}

void ScaleCase::deliverScaled(int waitMs)
{
    bool taken = false;
    bool last = false;
    {
        QMutexLocker lock(&ScaleThread::queueMutex());
        if (waitMs > 0)
            ScaleThread::waitForNewJobsLocked(QDeadlineTimer(waitMs));
        taken = takeScaledLocked();
        last = ScaleThread::pendingLocked() == 0 && (taken || !ScaleThread::heldLocked().isEmpty() || !afterDelivery().isEmpty());
    }
    // The results of jobs scaled together reach their owners together, so
    // that a page's pictures change in one paint rather than one each; a
    // long job (one large photo) holds the others back only so long.
    if (last)
        deliverHeld();
    else if (taken)
        armHeldDelivery();
}

int &ScaleCase::heldResultsMs()
{
    static int ms = 250;
    return ms;
}

void ScaleCase::setHeldResultsMs(int ms)
{
    heldResultsMs() = ms;
}

void ScaleCase::armHeldDelivery()
{
    QPointer<QTimer> &timer = heldDeliveryTimer();
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    if (!timer) {
        timer = new QTimer(application);
        timer->setSingleShot(true);
        QObject::connect(timer.data(), &QTimer::timeout, [] {
            bool held = false;
            {
                QMutexLocker lock(&ScaleThread::queueMutex());
                takeScaledLocked();
                held = !ScaleThread::heldLocked().isEmpty();
            }
            if (held)
                deliverHeld();
        });
    }
    // Counted from the first result held since the last delivery.
    if (!timer->isActive() || timer->remainingTime() > heldResultsMs())
        timer->start(heldResultsMs());
}

void ScaleCase::deliverHeld()
{
    if (QTimer *timer = heldDeliveryTimer())
        timer->stop();
    QList<ScaleCase *> held;
    {
        QMutexLocker lock(&ScaleThread::queueMutex());
        held.swap(ScaleThread::heldLocked());
    }
    for (ScaleCase *job : qAsConst(held)) {
        bool cancelled = false;
        {
            QMutexLocker lock(&ScaleThread::queueMutex());
            cancelled = job->jobState == Cancelled;
            if (!cancelled)
                job->jobState = Done;
        }
        if (!cancelled)
            job->scaleDone(job->result);
        job->result = QImage();
        if (cancelled)
            job->deleteLater();
    }
    // A delivery may have queued new jobs, and results may have come back
    // meanwhile: what waits goes on waiting.
    {
        QMutexLocker lock(&ScaleThread::queueMutex());
        if (ScaleThread::pendingLocked() > 0 || !ScaleThread::scaledLocked().isEmpty() || !ScaleThread::heldLocked().isEmpty())
            return;
    }
    const QList<QPair<QPointer<QObject>, std::function<void()>>> waiting = std::exchange(afterDelivery(), {});
    for (const auto &entry : waiting) {
        if (entry.first)
            entry.second();
    }
}

} // namespace vq

#include "moc_ScaleCase.cpp"
