#ifndef VQ_SCALECASE_H
#define VQ_SCALECASE_H

#include <QImage>
#include <QObject>
#include <QSize>

namespace vq {

// One job of the image-scaling pool: a copy of a picture scaled to a target
// size (aspect ratio ignored) in a worker thread. The constructor queues the
// job and wakes an idle worker; the result comes back in the thread of the
// job object (the GUI thread) through the slot f, which hands it to scaled()
// and deletes the job later. A job is deleted by the pool, never by its
// maker: the maker forgets it after cancel() or after scaled() ran.
class ScaleCase : public QObject
{
    Q_OBJECT

public:
    enum State { Queued = 0, Running = 1, Cancelled = 2, Done = 3 };

    // mode: 0 fast, 1 smooth transformation.
    ScaleCase(const QImage &source, const QSize &target, int mode);

    // A queued job leaves the queue and is deleted later; a running (or
    // finished but not yet delivered) job is marked cancelled and its result
    // is dropped. The job's pictures are released.
    static void cancel(ScaleCase *job);

    int state() const;

    // Jobs waiting or running; for tests and shutdown.
    static int pendingJobs();

public slots:
    // Delivers the result in the job's thread, then deletes the job later.
    void f();

protected:
    ~ScaleCase() override;
    // The scaled picture (empty when scaling failed).
    virtual void scaled(const QImage &result) = 0;

private:
    friend class ScalePoolWorker;
    friend struct ScalePool;

    QImage source;
    QImage result;
    QSize target;
    int transformMode = 0;
    int jobState = Queued;
};

} // namespace vq

#endif
