#include "util/ScaleThread.h"

#include "app/ApplicationEnd.h"
#include "util/ImageFunctions.h"
#include "util/ScaleCase.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>

namespace vq {

namespace {

// The queue and the count of running workers share one mutex, so that a
// job queued just as the last worker decides to end starts a new one.
struct ScalePoolState
{
    QMutex mutex;
    QList<ScaleCase *> queue;
    // Back from their workers, not yet taken by the GUI thread (ScaleCase).
    // They live as long as the pool: a worker still scaling at exit adds
    // to them until the pool's end has waited for it.
    QList<ScaleCase *> scaled;
    // Taken and held for the rest (ScaleCase).
    QList<ScaleCase *> held;
    // Woken whenever a job comes back from its worker.
    QWaitCondition back;
    // Jobs queued so far, and how many of them a wait for the pool had seen.
    quint64 added = 0;
    quint64 addedAtWait = 0;
    int workers = 0;    // started and not yet ended
    int scaling = 0;    // taken from the queue and not yet handed back
    int limit = std::max(QThread::idealThreadCount() - 1, 1);
    bool closing = false;
    std::atomic<int> running{0};   // workers, for readers that take no lock
    QThreadPool threads;

    ScalePoolState();
    ~ScalePoolState() { close(); }

    // The workers finish their current picture and take no more.
    void close()
    {
        {
            QMutexLocker lock(&mutex);
            closing = true;
        }
        threads.waitForDone();
    }

    // Called with the mutex held: how many more workers the queue can use.
    int workersWanted() const
    {
        return closing ? 0 : std::max(0, std::min(limit - workers, int(queue.size())));
    }
};

ScalePoolState &scalePool()
{
    static ScalePoolState pool;
    return pool;
}

void closeScalePool()
{
    scalePool().close();
}

// The pool closes when the application ends, not only with the program's
// statics: a worker must not scale a picture while the application's image
// and platform state is being taken down. It stays closed after that.
ScalePoolState::ScalePoolState()
{
    threads.setMaxThreadCount(limit);
    applicationend::add(closeScalePool);
}

// One step below the calling thread, never below the idle priority.
QThread::Priority scaleWorkerPriority()
{
    QThread::Priority priority = QThread::currentThread()->priority();
    if (priority >= QThread::InheritPriority)
        priority = QThread::NormalPriority;
    return priority > QThread::IdlePriority ? QThread::Priority(priority - 1) : priority;
}

} // namespace

ScaleThread::ScaleThread(QThread::Priority priority_) : priority(priority_)
{
    setAutoDelete(true);
}

void ScaleThread::startWorkers(int count)
{
    const QThread::Priority priority = scaleWorkerPriority();
    for (int i = 0; i < count; ++i)
        scalePool().threads.start(new ScaleThread(priority));
}

QMutex &ScaleThread::queueMutex()
{
    return scalePool().mutex;
}

QList<ScaleCase *> &ScaleThread::scaledLocked()
{
    return scalePool().scaled;
}

QList<ScaleCase *> &ScaleThread::heldLocked()
{
    return scalePool().held;
}

bool ScaleThread::anyRunning()
{
    return scalePool().running.load() > 0;
}

int ScaleThread::workerCount()
{
    ScalePoolState &pool = scalePool();
    QMutexLocker lock(&pool.mutex);
    return pool.limit;
}

void ScaleThread::setWorkerCount(int count)
{
    ScalePoolState &pool = scalePool();
    int start = 0;
    {
        QMutexLocker lock(&pool.mutex);
        pool.limit = std::max(count, 1);
        pool.threads.setMaxThreadCount(pool.limit);
        // Workers over the new limit end when they next look at the queue;
        // a raised limit puts waiting jobs on the new workers at once.
        start = pool.workersWanted();
        pool.workers += start;
        pool.running.store(pool.workers);
    }
    startWorkers(start);
}

void ScaleThread::add(ScaleCase *job)
{
    ScalePoolState &pool = scalePool();
    int start = 0;
    {
        QMutexLocker lock(&pool.mutex);
        pool.queue.append(job);
        ++pool.added;
        start = std::min(pool.workersWanted(), 1);
        pool.workers += start;
        pool.running.store(pool.workers);
    }
    startWorkers(start);
}

bool ScaleThread::remove(ScaleCase *job)
{
    // Called with the mutex held.
    return scalePool().queue.removeOne(job);
}

int ScaleThread::pending()
{
    QMutexLocker lock(&scalePool().mutex);
    return pendingLocked();
}

int ScaleThread::pendingLocked()
{
    const ScalePoolState &pool = scalePool();
    return pool.queue.size() + pool.scaling;
}

void ScaleThread::waitForNewJobsLocked(QDeadlineTimer deadline)
{
    ScalePoolState &pool = scalePool();
    if (pool.added == pool.addedAtWait)
        return;
    pool.addedAtWait = pool.added;
    while (pendingLocked() > 0 && !deadline.hasExpired()) {
        if (!pool.back.wait(&pool.mutex, deadline))
            break;
    }
}

ScaleCase *ScaleThread::take()
{
    ScalePoolState &pool = scalePool();
    QMutexLocker lock(&pool.mutex);
    if (pool.queue.isEmpty() || pool.closing || pool.workers > pool.limit) {
        --pool.workers;
        pool.running.store(pool.workers);
        return nullptr;
    }
    // The newest request first: it is what the user looks at now.
    ScaleCase *job = pool.queue.takeLast();
    job->jobState = ScaleCase::Running;
    ++pool.scaling;
    return job;
}

void ScaleThread::scale(ScaleCase *job)
{
    // While the job runs, the GUI thread leaves its pictures alone.
    const Qt::TransformationMode mode =
        job->transformMode == 1 ? Qt::SmoothTransformation : Qt::FastTransformation;
    QImage made = job->scaler ? job->scaler(job->source, job->target, mode)
                              : scaleImage(job->source, job->target, Qt::IgnoreAspectRatio, mode);
    job->source = QImage();
    ScalePoolState &pool = scalePool();
    QMutexLocker lock(&pool.mutex);
    if (job->jobState != ScaleCase::Cancelled)
        job->result = made;
    // The job no longer counts as pending once it is back: the last one to
    // come back delivers the results held before it.
    --pool.scaling;
    pool.back.wakeAll();
    // At exit no event loop is left to take the result.
    if (pool.closing)
        return;
    // From here on the GUI thread may take the result before its call of f
    // runs (a paint about to begin), and the job's owner may then end it:
    // the call is posted before the mutex lets the GUI thread see the job.
    // The job is not touched here after the call.
    ScaleCase::noteScaled(job);
    QMetaObject::invokeMethod(job, "f", Qt::QueuedConnection);
}

void ScaleThread::run()
{
    QThread::currentThread()->setPriority(priority);
    while (ScaleCase *job = take())
        scale(job);
}

} // namespace vq
