#ifndef VQ_SCALECASE_H
#define VQ_SCALECASE_H

#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

namespace vq {

class ScaleThread;

// One job of the image-scaling pool: a copy of a picture scaled to a target
// size (aspect ratio ignored) by a worker of the pool (see ScaleThread). The
// constructor queues the job; the newest job is served first. The result
// comes back in the thread of the job object (the GUI thread) through the
// slot f, which hands it to scaleDone() once no other job of the pool is
// queued or being scaled (the results of jobs scaled together arrive
// together).
//
// The maker owns the job until it calls cancel(), its last use of the job:
// a queued or delivered job is deleted later at once, a job being scaled
// (or its result held) when the worker has finished with it. A cancelled job never reaches
// scaleDone().
class ScaleCase : public QObject
{
    Q_OBJECT

public:
    enum State { Queued = 0, Running = 1, Cancelled = 2, Done = 3 };

    // What a worker makes of the source: the target size and the
    // transformation are given; runs outside the GUI thread.
    using Scaler = std::function<QImage(const QImage &, const QSize &, Qt::TransformationMode)>;

    // mode: 0 fast, 1 smooth transformation. scaler: another way to make
    // the result than plain scaling (null: plain scaling).
    ScaleCase(const QImage &source, const QSize &target, int mode, Scaler scaler = nullptr);

    // Ends the job (null: nothing to end).
    static void cancel(ScaleCase *job);

    int state() const;

    // Jobs waiting or being scaled.
    static int pendingJobs();
    // Whether nothing is queued, being scaled, or back from its worker and
    // not yet handed to its job: the pictures shown are the final ones.
    static bool allDelivered();

    // Runs call once every job queued or being scaled now has been
    // delivered or cancelled (at once when there is none), unless context is
    // gone by then.
    static void afterPendingJobs(QObject *context, std::function<void()> call);

    // How long a result may be held for the rest (250 ms unless set; the
    // tests set it to watch one or the other).
    static void setHeldResultsMs(int ms);

    // Takes every result its worker has finished with, also those whose
    // call of f still waits in the event queue, and hands them to their jobs
    // at once when nothing else is queued or being scaled (else they wait for
    // the rest as in f). Called when a window that shows the pictures is
    // about to paint, so that the paint shows the pictures already scaled.
    // With waitMs, jobs queued since the last such call are first given up
    // to that long to come back: a page just shown then paints its pictures
    // scaled rather than once unscaled and again scaled. GUI thread only.
    static void deliverScaled(int waitMs = 0);

public slots:
    // Takes the result in the job's thread (nothing to do when
    // deliverScaled() took it first), with every other result back by then;
    // a job cancelled meanwhile is deleted instead. While other jobs are
    // still queued or being scaled the results are held; the last of them
    // delivers every held result, in the order they came.
    void f();

protected:
    ~ScaleCase() override;
    // The scaled picture (null when scaling failed); copy it to keep it.
    virtual void scaleDone(const QImage &result) = 0;

private:
    friend class ScaleThread;

    // With the pool's mutex held: the worker has finished with the job.
    static void noteScaled(ScaleCase *job);
    // With the pool's mutex held: the results back from the workers become
    // held results (a cancelled job's is dropped and the job deleted);
    // whether there were any.
    static bool takeScaledLocked();
    // Hands the held results to their jobs (a job cancelled while held is
    // deleted instead).
    static void deliverHeld();
    // Delivers what is held by then, a while after the first result held:
    // pictures already scaled wait no longer for the rest.
    static void armHeldDelivery();
    static int &heldResultsMs();

    QImage source;
    QImage result;
    QSize target;
    int transformMode = 0;
    Scaler scaler;
    int jobState = Queued;
};

} // namespace vq

#endif
