#ifndef VQ_SCALETHREAD_H
#define VQ_SCALETHREAD_H

#include <QDeadlineTimer>
#include <QList>
#include <QRunnable>
#include <QThread>

class QMutex;

namespace vq {

class ScaleCase;

// A worker of the image-scaling pool. The pool runs its workers on a thread
// pool of its own, one worker fewer than the ideal thread count and at least
// one. A worker takes jobs (see ScaleCase) from the one queue, newest first,
// until the queue is empty, and then ends; the next job starts it again.
class ScaleThread : public QRunnable
{
public:
    // True from the start of a worker until it has found the queue empty and
    // ended; the page scene waits for it before it trusts a preview.
    static bool anyRunning();

    // How many workers may run at once.
    static int workerCount();
    // Changes it (benchmarks and tests); below 1 counts as 1.
    static void setWorkerCount(int count);

    void run() override;

private:
    friend class ScaleCase;

    explicit ScaleThread(QThread::Priority priority);

    // Guards the queue and the job states the pool changes.
    static QMutex &queueMutex();
    // Queues the job and starts a worker when one may still run.
    static void add(ScaleCase *job);
    // Takes a queued job out of the queue; whether it was there.
    static bool remove(ScaleCase *job);
    static int pending();
    // With the mutex held: the jobs back from their workers and not yet
    // taken, and those taken and held for the rest (see ScaleCase).
    static QList<ScaleCase *> &scaledLocked();
    static QList<ScaleCase *> &heldLocked();
    // With the mutex held: waits until no job is queued or being scaled, or
    // until the deadline, when jobs were queued since the last such wait
    // (else at once: a job that outlasted one wait is not waited for again).
    static void waitForNewJobsLocked(QDeadlineTimer deadline);
    // The same with the mutex held.
    static int pendingLocked();
    // Started outside the mutex, after the count was raised under it.
    static void startWorkers(int count);

    static ScaleCase *take();
    static void scale(ScaleCase *job);

    QThread::Priority priority;
};

} // namespace vq

#endif
