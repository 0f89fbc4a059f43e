// The image-scaling pool: which job a worker takes, when a job is delivered
// or deleted, and how a cancel meets a job in each of its states. Jobs record
// what happens to them; a job can be held inside its worker until the test
// lets it go, so every state is reached on purpose, not by timing.

#include "WaitUntil.h"

#include "util/ImageFunctions.h"
#include "util/ScaleCase.h"
#include "util/ScaleThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QWaitCondition>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// What happened to the jobs, written from the workers and the GUI thread.
class ScaleLog
{
public:
    void add(const QString &event)
    {
        QMutexLocker lock(&mutex);
        events << event;
        changed.wakeAll();
    }

    bool has(const QString &event)
    {
        QMutexLocker lock(&mutex);
        return events.contains(event);
    }

    QString text()
    {
        QMutexLocker lock(&mutex);
        return events.join(QStringLiteral(", "));
    }

    // The events starting with the word, in order, without it.
    QStringList of(const QString &word)
    {
        QMutexLocker lock(&mutex);
        QStringList found;
        for (const QString &event : events) {
            if (event.startsWith(word + QLatin1Char(' ')))
                found << event.mid(word.size() + 1);
        }
        return found;
    }

    // Blocks this thread, running no events, until the event is logged.
    bool waitFor(const QString &event)
    {
        QMutexLocker lock(&mutex);
        const QDeadlineTimer deadline(vqtest::waitMs);
        while (!events.contains(event)) {
            if (!changed.wait(&mutex, deadline))
                return events.contains(event);
        }
        return true;
    }

    // In a worker: the job's scaling starts, and waits while it is held.
    void startScaling(const QString &name, bool held)
    {
        QMutexLocker lock(&mutex);
        events << QStringLiteral("scale ") + name;
        threads.insert(name, QThread::currentThread());
        mostAtOnce = std::max(mostAtOnce, ++atOnce);
        changed.wakeAll();
        while (held && !released.contains(name) && !releaseAll)
            changed.wait(&mutex);
    }

    void endScaling(const QString &name)
    {
        QMutexLocker lock(&mutex);
        --atOnce;
        events << QStringLiteral("scaled ") + name;
        changed.wakeAll();
    }

    void release(const QString &name)
    {
        QMutexLocker lock(&mutex);
        released << name;
        changed.wakeAll();
    }

    void releaseEverything()
    {
        QMutexLocker lock(&mutex);
        releaseAll = true;
        changed.wakeAll();
    }

    QThread *threadOf(const QString &name)
    {
        QMutexLocker lock(&mutex);
        return threads.value(name);
    }

    int most()
    {
        QMutexLocker lock(&mutex);
        return mostAtOnce;
    }

    void track(int change)
    {
        QMutexLocker lock(&mutex);
        alive += change;
    }

    int living()
    {
        QMutexLocker lock(&mutex);
        return alive;
    }

private:
    QMutex mutex;
    QWaitCondition changed;
    QStringList events;
    QSet<QString> released;
    bool releaseAll = false;
    QHash<QString, QThread *> threads;
    int atOnce = 0;
    int mostAtOnce = 0;
    int alive = 0;
};

// A job that logs its scaling (in the worker), its delivery and its end.
class RecordingJob : public vq::ScaleCase
{
public:
    RecordingJob(ScaleLog *log_, const QString &name_, bool held)
        : vq::ScaleCase(QImage(400, 300, QImage::Format_RGB32), QSize(50, 20), 1,
                        [log_, name_, held](const QImage &source, const QSize &target,
                                            Qt::TransformationMode mode) {
                            log_->startScaling(name_, held);
                            const QImage made = vq::scaleImage(source, target, Qt::IgnoreAspectRatio, mode);
                            log_->endScaling(name_);
                            return made;
                        }),
          log(log_), name(name_)
    {
        log->track(1);
    }

protected:
    ~RecordingJob() override
    {
        log->add(QStringLiteral("gone ") + name);
        log->track(-1);
    }

    void scaleDone(const QImage &result) override
    {
        log->add(QStringLiteral("done %1 %2x%3").arg(name).arg(result.width()).arg(result.height()));
    }

private:
    ScaleLog *log;
    QString name;
};

// The thread that calls it, as the system names it.
long systemThreadId()
{
    return long(syscall(SYS_gettid));
}

// Whether the thread of this program is asleep (blocked, not running).
bool threadAsleep(long id)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "S";
}

// Releases a held job from a thread of its own once the test's thread is
// asleep after it said so; joined when gone.
class ReleaseWhenAsleep
{
public:
    ReleaseWhenAsleep(ScaleLog *log, const QString &name) : sleeper(systemThreadId())
    {
        helper = std::thread([this, log, name] {
            const QDeadlineTimer deadline(vqtest::waitMs);
            while (!(waiting && threadAsleep(sleeper)) && !stop && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            log->release(name);
        });
    }
    ~ReleaseWhenAsleep()
    {
        stop = true;
        helper.join();
    }
    // Called just before the test's thread is to block.
    void aboutToWait() { waiting = true; }

private:
    const long sleeper;
    std::atomic<bool> waiting{false};
    std::atomic<bool> stop{false};
    std::thread helper;
};

// The child program of workerStillScalingAtExitEndsCleanly.
const char exitChildSwitch[] = "--scale-at-exit";

// Set once the child's application has begun to end.
std::atomic<bool> &childExiting()
{
    static std::atomic<bool> exiting{false};
    return exiting;
}

// Run by the application's end before the pool's own routine there (the
// routines run newest first): it lets the job still scaling go on.
void releaseAtExit()
{
    childExiting() = true;
}

// A job whose scaling lasts until the application ends, and a while after.
class ScaledUntilExit : public vq::ScaleCase
{
public:
    explicit ScaledUntilExit(bool untilExit)
        : vq::ScaleCase(QImage(40, 30, QImage::Format_RGB32), QSize(20, 10), 1,
                        [untilExit](const QImage &source, const QSize &target, Qt::TransformationMode mode) {
                            if (untilExit) {
                                while (!childExiting())
                                    QThread::yieldCurrentThread();
                                QThread::msleep(300);
                            }
                            return vq::scaleImage(source, target, Qt::IgnoreAspectRatio, mode);
                        })
    {
    }

protected:
    void scaleDone(const QImage &) override {}
};

// Ends its application while one job is still scaled and another one's
// result is back with its delivery never run; says "back" once it got
// there, and "ended" when no worker was left once the application was gone.
int scaleAtExitInChild(int argc, char **argv)
{
    {
        QGuiApplication app(argc, argv);
        vq::ScaleThread::setWorkerCount(2);
        new ScaledUntilExit(true);
        qAddPostRoutine(releaseAtExit);
        new ScaledUntilExit(false);
        const QDeadlineTimer deadline(vqtest::waitMs);
        while (vq::ScaleCase::pendingJobs() != 1 && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        if (vq::ScaleCase::pendingJobs() != 1)
            return 2;
        std::fputs("back", stdout);
    }
    if (vq::ScaleThread::anyRunning())
        return 3;
    std::fputs(" ended", stdout);
    return 0;
}

} // namespace

class TestScalePool : public QObject
{
    Q_OBJECT

    ScaleLog *log = nullptr;
    QList<vq::ScaleCase *> owned;

    RecordingJob *job(const QString &name, bool held)
    {
        auto *made = new RecordingJob(log, name, held);
        owned << made;
        return made;
    }

    void cancel(vq::ScaleCase *job)
    {
        owned.removeOne(job);
        vq::ScaleCase::cancel(job);
    }

    // Deleting later what was asked to be deleted later, and nothing else.
    static void runPostedDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Waits, running no events, until that many jobs are queued or being
    // scaled: the others are back, their deliveries still posted.
    static bool waitForPendingWithoutEvents(int count)
    {
        const QDeadlineTimer deadline(vqtest::waitMs);
        while (vq::ScaleCase::pendingJobs() != count && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        return vq::ScaleCase::pendingJobs() == count;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(vq::ScaleThread::workerCount(), std::max(QThread::idealThreadCount() - 1, 1));
        QVERIFY(!vq::ScaleThread::anyRunning());
    }

    void init()
    {
        log = new ScaleLog;
        owned.clear();
        // Held results wait for the rest however long the test holds a
        // job, unless a test says otherwise.
        vq::ScaleCase::setHeldResultsMs(24 * 3600 * 1000);
    }

    void cleanup()
    {
        log->releaseEverything();
        const QList<vq::ScaleCase *> left = owned;
        for (vq::ScaleCase *job : left)
            cancel(job);
        VQ_WAIT_VERIFY(log->living() == 0 && !vq::ScaleThread::anyRunning(), log->text());
        VQ_WAIT_COMPARE(vq::ScaleCase::pendingJobs(), 0);
        delete log;
        log = nullptr;
    }

    void deliveredJobLivesUntilCancelled()
    {
        vq::ScaleThread::setWorkerCount(1);
        RecordingJob *a = job(QStringLiteral("A"), false);
        VQ_WAIT_VERIFY(log->has(QStringLiteral("done A 50x20")), log->text());
        QCOMPARE(a->state(), int(vq::ScaleCase::Done));
        VQ_WAIT_VERIFY(!vq::ScaleThread::anyRunning(), log->text());
        runPostedDeletes();
        QVERIFY2(!log->has(QStringLiteral("gone A")), qPrintable(log->text()));
        cancel(a);
        VQ_WAIT_VERIFY(log->has(QStringLiteral("gone A")), log->text());
        QCOMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("A 50x20")});
    }

    void cancelWhileQueued()
    {
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        RecordingJob *b = job(QStringLiteral("B"), false);
        QCOMPARE(b->state(), int(vq::ScaleCase::Queued));
        QCOMPARE(vq::ScaleCase::pendingJobs(), 2);
        cancel(b);
        QCOMPARE(vq::ScaleCase::pendingJobs(), 1);
        VQ_WAIT_VERIFY(log->has(QStringLiteral("gone B")), log->text());
        log->release(QStringLiteral("A"));
        VQ_WAIT_VERIFY(log->has(QStringLiteral("done A 50x20")), log->text());
        VQ_WAIT_VERIFY(!vq::ScaleThread::anyRunning(), log->text());
        QCOMPARE(log->of(QStringLiteral("scale")), QStringList{QStringLiteral("A")});
        QCOMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("A 50x20")});
    }

    void cancelWhileScaling()
    {
        vq::ScaleThread::setWorkerCount(1);
        RecordingJob *a = job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        QCOMPARE(a->state(), int(vq::ScaleCase::Running));
        cancel(a);
        QCOMPARE(a->state(), int(vq::ScaleCase::Cancelled));
        // The worker still holds the job: it must outlive the cancel.
        runPostedDeletes();
        QVERIFY2(!log->has(QStringLiteral("gone A")), qPrintable(log->text()));
        QVERIFY(vq::ScaleThread::anyRunning());
        log->release(QStringLiteral("A"));
        VQ_WAIT_VERIFY(log->has(QStringLiteral("gone A")), log->text());
        QVERIFY(log->has(QStringLiteral("scaled A")));
        QCOMPARE(log->of(QStringLiteral("done")), QStringList());
    }

    void cancelAfterDeliveryWasQueued()
    {
        vq::ScaleThread::setWorkerCount(1);
        RecordingJob *a = job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        job(QStringLiteral("B"), true);
        log->release(QStringLiteral("A"));
        // The one worker takes B only after it has sent A's result on; this
        // thread has run no events since, so the delivery is still waiting.
        QVERIFY2(log->waitFor(QStringLiteral("scale B")), qPrintable(log->text()));
        QCOMPARE(a->state(), int(vq::ScaleCase::Running));
        cancel(a);
        VQ_WAIT_VERIFY(log->has(QStringLiteral("gone A")), log->text());
        log->release(QStringLiteral("B"));
        VQ_WAIT_VERIFY(log->has(QStringLiteral("done B 50x20")), log->text());
        QCOMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("B 50x20")});
    }

    void oneWorkerServesNewestFirst()
    {
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        for (const QString &name : {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            job(name, false);
        QCOMPARE(vq::ScaleCase::pendingJobs(), 4);
        log->release(QStringLiteral("A"));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")).size(), 4);
        const QStringList newestFirst{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("C"),
                                      QStringLiteral("B")};
        QCOMPARE(log->of(QStringLiteral("scale")), newestFirst);
        QCOMPARE(log->of(QStringLiteral("done")),
                 (QStringList{QStringLiteral("A 50x20"), QStringLiteral("D 50x20"), QStringLiteral("C 50x20"),
                              QStringLiteral("B 50x20")}));
        QCOMPARE(log->most(), 1);
        QVERIFY(log->threadOf(QStringLiteral("A")) != QThread::currentThread());
    }

    void jobWaitsWhileEveryWorkerIsBusy()
    {
        vq::ScaleThread::setWorkerCount(2);
        RecordingJob *a = job(QStringLiteral("A"), true);
        RecordingJob *b = job(QStringLiteral("B"), true);
        // Two workers: both jobs are scaled at the same time.
        QVERIFY2(log->waitFor(QStringLiteral("scale A")) && log->waitFor(QStringLiteral("scale B")),
                 qPrintable(log->text()));
        QCOMPARE(log->most(), 2);
        RecordingJob *c = job(QStringLiteral("C"), true);
        QCOMPARE(c->state(), int(vq::ScaleCase::Queued));
        QCOMPARE(vq::ScaleCase::pendingJobs(), 3);
        log->release(QStringLiteral("A"));
        QVERIFY2(log->waitFor(QStringLiteral("scale C")), qPrintable(log->text()));
        // C went to the worker that A left; B's worker is still busy.
        QCOMPARE(log->threadOf(QStringLiteral("C")), log->threadOf(QStringLiteral("A")));
        QCOMPARE(b->state(), int(vq::ScaleCase::Running));
        QVERIFY(vq::ScaleThread::anyRunning());
        log->release(QStringLiteral("B"));
        log->release(QStringLiteral("C"));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")).size(), 3);
        QCOMPARE(log->most(), 2);
        QCOMPARE(a->state(), int(vq::ScaleCase::Done));
        VQ_WAIT_VERIFY(!vq::ScaleThread::anyRunning(), log->text());
    }

    // A page's pictures are scaled together: the first result waits for the
    // last, so that they change in one paint; the last cancelled while it is
    // scaled hands the held results on all the same.
    void resultsScaledTogetherArriveTogether_data()
    {
        QTest::addColumn<bool>("cancelLast");
        QTest::newRow("the last job scaled") << false;
        QTest::newRow("the last job cancelled while scaled") << true;
    }

    void resultsScaledTogetherArriveTogether()
    {
        QFETCH(bool, cancelLast);
        vq::ScaleThread::setWorkerCount(1);
        RecordingJob *a = job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        RecordingJob *b = job(QStringLiteral("B"), true);
        RecordingJob *c = job(QStringLiteral("C"), true);
        log->release(QStringLiteral("A"));
        QVERIFY2(log->waitFor(QStringLiteral("scale C")), qPrintable(log->text()));
        // A's result is back while C is scaled and B waits: it is held.
        VQ_WAIT_VERIFY(vq::ScaleCase::pendingJobs() == 2, log->text());
        runPostedDeletes();
        QCOMPARE(log->of(QStringLiteral("done")), QStringList());
        QCOMPARE(a->state(), int(vq::ScaleCase::Running));
        log->release(QStringLiteral("C"));
        QVERIFY2(log->waitFor(QStringLiteral("scale B")), qPrintable(log->text()));
        runPostedDeletes();
        QCOMPARE(log->of(QStringLiteral("done")), QStringList());
        QCOMPARE(c->state(), int(vq::ScaleCase::Running));
        // B is being scaled now; cancelled, its worker's report is still
        // the last to come back.
        if (cancelLast)
            cancel(b);
        log->release(QStringLiteral("B"));
        const QStringList expected = cancelLast
            ? QStringList{QStringLiteral("A 50x20"), QStringLiteral("C 50x20")}
            : QStringList{QStringLiteral("A 50x20"), QStringLiteral("C 50x20"), QStringLiteral("B 50x20")};
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")), expected);
        QCOMPARE(a->state(), int(vq::ScaleCase::Done));
        QCOMPARE(c->state(), int(vq::ScaleCase::Done));
        if (cancelLast)
            VQ_WAIT_VERIFY(log->has(QStringLiteral("gone B")), log->text());
    }

    // One long job (a large photo) holds the results scaled before it back
    // only a while: they reach their owners while it is still scaled.
    void longJobHoldsOthersOnlyAWhile()
    {
        vq::ScaleCase::setHeldResultsMs(50);
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        RecordingJob *c = job(QStringLiteral("C"), true);
        log->release(QStringLiteral("A"));
        QVERIFY2(log->waitFor(QStringLiteral("scale C")), qPrintable(log->text()));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("A 50x20")});
        QCOMPARE(c->state(), int(vq::ScaleCase::Running));
        log->release(QStringLiteral("C"));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")),
                        (QStringList{QStringLiteral("A 50x20"), QStringLiteral("C 50x20")}));
    }

    void heldResultOfACancelledJobIsDeleted()
    {
        vq::ScaleThread::setWorkerCount(1);
        RecordingJob *a = job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        job(QStringLiteral("B"), true);
        log->release(QStringLiteral("A"));
        QVERIFY2(log->waitFor(QStringLiteral("scale B")), qPrintable(log->text()));
        runPostedDeletes();
        // A is held; its maker gives it up before B ends.
        cancel(a);
        runPostedDeletes();
        QVERIFY2(!log->has(QStringLiteral("gone A")), qPrintable(log->text()));
        log->release(QStringLiteral("B"));
        VQ_WAIT_VERIFY(log->has(QStringLiteral("gone A")) && log->has(QStringLiteral("done B 50x20")), log->text());
        QCOMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("B 50x20")});
    }

    // A window about to paint takes the results back from the workers before
    // their posted deliveries run: all of them at once when nothing is left
    // to scale, none while one still is (they come with it), and a result
    // given up meanwhile never reaches its job. The posted deliveries that
    // come after find nothing left to deliver.
    void resultsBackAreDeliveredBeforeAPaint_data()
    {
        QTest::addColumn<bool>("lastStillScaled");
        QTest::addColumn<bool>("firstCancelled");
        QTest::addColumn<QStringList>("beforePaint");
        QTest::addColumn<QStringList>("inTheEnd");
        const QString a = QStringLiteral("A 50x20");
        const QString b = QStringLiteral("B 50x20");
        QTest::newRow("every job back") << false << false << QStringList{a, b} << QStringList{a, b};
        QTest::newRow("the last job still scaled") << true << false << QStringList() << QStringList{a, b};
        QTest::newRow("the first job given up while back") << false << true << QStringList{b} << QStringList{b};
    }

    void resultsBackAreDeliveredBeforeAPaint()
    {
        QFETCH(bool, lastStillScaled);
        QFETCH(bool, firstCancelled);
        QFETCH(QStringList, beforePaint);
        QFETCH(QStringList, inTheEnd);
        vq::ScaleThread::setWorkerCount(1);
        RecordingJob *a = job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        job(QStringLiteral("B"), true);
        log->release(QStringLiteral("A"));
        // The one worker takes B once A is back; this thread runs no events,
        // so A's delivery waits in the event queue.
        QVERIFY2(log->waitFor(QStringLiteral("scale B")), qPrintable(log->text()));
        if (firstCancelled)
            cancel(a);
        if (!lastStillScaled)
            log->release(QStringLiteral("B"));
        QVERIFY2(waitForPendingWithoutEvents(lastStillScaled ? 1 : 0), qPrintable(log->text()));
        vq::ScaleCase::deliverScaled();
        QCOMPARE(log->of(QStringLiteral("done")), beforePaint);
        if (lastStillScaled)
            log->release(QStringLiteral("B"));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")), inTheEnd);
        if (firstCancelled)
            VQ_WAIT_VERIFY(log->has(QStringLiteral("gone A")), log->text());
        runPostedDeletes();
        QCOMPARE(log->of(QStringLiteral("done")), inTheEnd);
    }

    // What waits for the pool runs once the results back are delivered, not
    // while their deliveries are still posted.
    void waitingCallComesAfterTheResultsBack()
    {
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), false);
        QVERIFY2(waitForPendingWithoutEvents(0), qPrintable(log->text()));
        QObject context;
        QStringList doneWhenCalled{QStringLiteral("not called")};
        vq::ScaleCase::afterPendingJobs(&context, [&] { doneWhenCalled = log->of(QStringLiteral("done")); });
        QCOMPARE(doneWhenCalled, QStringList{QStringLiteral("not called")});
        VQ_WAIT_COMPARE(doneWhenCalled, QStringList{QStringLiteral("A 50x20")});
    }

    void raisingTheWorkerCountStartsWaitingJobs()
    {
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        job(QStringLiteral("B"), true);
        vq::ScaleThread::setWorkerCount(2);
        QVERIFY2(log->waitFor(QStringLiteral("scale B")), qPrintable(log->text()));
        QCOMPARE(log->most(), 2);
        log->release(QStringLiteral("A"));
        log->release(QStringLiteral("B"));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")).size(), 2);
    }
    // A window about to paint gives the jobs queued since its last paint a
    // while to come back, and paints what is back then: a page just turned
    // to shows its pictures scaled at its first paint.
    void aPaintWaitsForJobsJustQueued()
    {
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        {
            ReleaseWhenAsleep releaser(log, QStringLiteral("A"));
            releaser.aboutToWait();
            vq::ScaleCase::deliverScaled(vqtest::waitMs);
        }
        QCOMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("A 50x20")});
    }

    // The wait is bounded: a job that outlasts it comes in a later delivery.
    void aPaintWaitsOnlySoLong()
    {
        vq::ScaleThread::setWorkerCount(1);
        job(QStringLiteral("A"), true);
        QVERIFY2(log->waitFor(QStringLiteral("scale A")), qPrintable(log->text()));
        vq::ScaleCase::deliverScaled(1);
        QCOMPARE(log->of(QStringLiteral("done")), QStringList());
        log->release(QStringLiteral("A"));
        VQ_WAIT_COMPARE(log->of(QStringLiteral("done")), QStringList{QStringLiteral("A 50x20")});
    }

    // A program that ends while a worker still scales ends cleanly: the
    // application's end waits for the worker (its picture is not scaled
    // while the application's state goes), and what the worker hands back
    // at its end must still be there.
    void workerStillScalingAtExitEndsCleanly()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(exitChildSwitch)});
        QVERIFY2(child.waitForFinished(vqtest::waitMs), "the child did not end");
        const QString said = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1 (%2): %3").arg(child.exitCode()).arg(int(child.exitStatus())).arg(said)));
        QCOMPARE(said, QStringLiteral("back ended"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], exitChildSwitch) == 0)
        return scaleAtExitInChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestScalePool test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scalepool.moc"
