#include "util/ScaleCase.h"

#include "util/ImageFunctions.h"

#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <vector>

namespace vq {

class ScalePoolWorker;

// The process-wide queue and its workers; everything is guarded by mutex.
struct ScalePool
{
    QMutex mutex;
    QWaitCondition wake;
    QList<ScaleCase *> queue;
    std::vector<ScalePoolWorker *> workers;
    int idle = 0;
    int running = 0;
    bool stopping = false;

    ~ScalePool();
    void start(QThread::Priority priority);
};

namespace {

ScalePool &scalePool()
{
    static ScalePool pool;
    return pool;
}

int scalePoolMaxWorkers()
{
    return std::max(1, QThread::idealThreadCount());
}

} // namespace

class ScalePoolWorker : public QThread
{
public:
    explicit ScalePoolWorker(ScalePool *pool) : owner(pool) {}

protected:
    void run() override
    {
        QMutexLocker lock(&owner->mutex);
        for (;;) {
            while (owner->queue.isEmpty() && !owner->stopping) {
                ++owner->idle;
                owner->wake.wait(&owner->mutex);
                --owner->idle;
            }
            if (owner->stopping)
                return;
            ScaleCase *job = owner->queue.takeFirst();
            job->jobState = ScaleCase::Running;
            ++owner->running;
            const QImage source = job->source;
            const QSize target = job->target;
            const Qt::TransformationMode mode =
                job->transformMode == 1 ? Qt::SmoothTransformation : Qt::FastTransformation;
            lock.unlock();
            const QImage scaledImage = scaleImage(source, target, Qt::IgnoreAspectRatio, mode);
            lock.relock();
            --owner->running;
            if (job->jobState == ScaleCase::Running) {
                job->result = scaledImage;
                job->jobState = ScaleCase::Done;
            }
            // Delivered (or, when cancelled meanwhile, only deleted) in the
            // job's own thread.
            QMetaObject::invokeMethod(job, "f", Qt::QueuedConnection);
        }
    }

private:
    ScalePool *owner;
};

ScalePool::~ScalePool()
{
    {
        QMutexLocker lock(&mutex);
        stopping = true;
        wake.wakeAll();
    }
    for (ScalePoolWorker *worker : workers) {
        worker->wait();
        delete worker;
    }
}

void ScalePool::start(QThread::Priority priority)
{
    // Called with the mutex held.
    if (idle > 0) {
        wake.wakeOne();
        return;
    }
    if (int(workers.size()) >= scalePoolMaxWorkers())
        return;
    auto *worker = new ScalePoolWorker(this);
    workers.push_back(worker);
    worker->start(priority);
}

ScaleCase::ScaleCase(const QImage &source_, const QSize &target_, int mode)
    : QObject(nullptr), source(source_), target(target_), transformMode(mode)
{
    // One step below the calling thread, never below the idle priority.
    QThread::Priority priority = QThread::currentThread()->priority();
    if (priority >= QThread::InheritPriority)
        priority = QThread::NormalPriority;
    if (priority > QThread::IdlePriority)
        priority = QThread::Priority(priority - 1);
    ScalePool &pool = scalePool();
    QMutexLocker lock(&pool.mutex);
    pool.queue.append(this);
    pool.start(priority);
}

ScaleCase::~ScaleCase() = default;

void ScaleCase::cancel(ScaleCase *job)
{
    if (!job)
        return;
    ScalePool &pool = scalePool();
    QMutexLocker lock(&pool.mutex);
    if (job->jobState == Cancelled)
        return;
    const bool wasQueued = job->jobState == Queued;
    job->jobState = Cancelled;
    job->source = QImage();
    job->result = QImage();
    if (wasQueued) {
        pool.queue.removeAll(job);
        job->deleteLater();
    }
    // A running or finished job is deleted by f when the worker's call arrives.
}

int ScaleCase::state() const
{
    QMutexLocker lock(&scalePool().mutex);
    return jobState;
}

int ScaleCase::pendingJobs()
{
    ScalePool &pool = scalePool();
    QMutexLocker lock(&pool.mutex);
    return pool.queue.size() + pool.running;
}

void ScaleCase::f()
{
    QImage delivered;
    bool deliver = false;
    {
        ScalePool &pool = scalePool();
        QMutexLocker lock(&pool.mutex);
        deliver = jobState == Done;
        if (deliver) {
            delivered = result;
            result = QImage();
            source = QImage();
        }
    }
    if (deliver)
        scaled(delivered);
    deleteLater();
}

} // namespace vq

#include "moc_ScaleCase.cpp"
