// The page scene's wait for its web views, with stand-in views whose loading
// the test switches and a short quiet period and limit: the signal comes a
// quiet period after the last load ends, at the limit for a view that never
// ends, and never after the wait was called off; settling a page waits for
// it, from where an earlier start of settling began it.

#include "WaitUntil.h"

#include "items/GraphicsWebViewOpt.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

const int quietMs = 300;
// A limit that a quiet page never reaches even on a busy machine, and a
// short one for the views that never finish.
const int longLimitMs = 30000;
const int limitMs = 1500;

} // namespace

class TestWebViewWait : public QObject
{
    Q_OBJECT

private slots:
    void withoutWebViewsNoWait();
    void signalTiming_data();
    void signalTiming();
    void settleWaitsFromItsStart_data();
    void settleWaitsFromItsStart();
};

void TestWebViewWait::withoutWebViewsNoWait()
{
    vq::FreeHandView view;
    vq::VarnelScene scene(&view, 800, 600, nullptr, nullptr, 0, QString(), 50);
    QSignalSpy done(&scene, &vq::VarnelScene::webViewsDone);
    QVERIFY(!scene.waitForWebViews());
    QVERIFY(!done.wait(quietMs * 2));
}

void TestWebViewWait::signalTiming_data()
{
    // loadsAtStart: the view loads when the wait starts; finishAfter: the
    // view stops loading that many ms after the start (-1: never);
    // reloadAt: loads again at that time for 100 ms, seen by a check (-1:
    // no); stopAt: the wait is called off then (-1: no). The limit of the
    // wait and the earliest signal time; -1 for no signal at all.
    QTest::addColumn<bool>("loadsAtStart");
    QTest::addColumn<int>("finishAfter");
    QTest::addColumn<int>("reloadAt");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("earliest");
    QTest::newRow("already loaded") << false << -1 << -1 << -1 << longLimitMs << quietMs;
    QTest::newRow("finishes later") << true << 500 << -1 << -1 << longLimitMs << 500 + quietMs;
    QTest::newRow("reloads in the quiet time") << false << -1 << 150 << -1 << longLimitMs << 250 + quietMs;
    QTest::newRow("never finishes") << true << -1 << -1 << -1 << limitMs << limitMs;
    QTest::newRow("called off") << true << -1 << -1 << 100 << limitMs << -1;
    QTest::newRow("called off while quiet") << false << -1 << -1 << 100 << limitMs << -1;
}

void TestWebViewWait::signalTiming()
{
    QFETCH(bool, loadsAtStart);
    QFETCH(int, finishAfter);
    QFETCH(int, reloadAt);
    QFETCH(int, stopAt);
    QFETCH(int, limit);
    QFETCH(int, earliest);

    vq::FreeHandView view;
    vq::VarnelScene scene(&view, 800, 600, nullptr, nullptr, 0, QString(), 50);
    scene.webViewQuietPeriod = quietMs;
    scene.webViewTimeLimit = limit;
    auto *web = new vq::GraphicsWebViewOpt;
    scene.addItem(web);
    web->isLoading = loadsAtStart;
    QSignalSpy done(&scene, &vq::VarnelScene::webViewsDone);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(scene.waitForWebViews());
    qint64 signalledAt = -1;
    connect(&scene, &vq::VarnelScene::webViewsDone, &scene, [&]() {
        if (signalledAt < 0)
            signalledAt = clock.elapsed();
    });
    if (finishAfter >= 0) {
        QTimer::singleShot(finishAfter, web, [web]() {
            web->isLoading = false;
            emit web->isLoadingChangedToFalse();
        });
    }
    if (reloadAt >= 0) {
        // A pending check sees the view loading again.
        QTimer::singleShot(reloadAt, web, [web, &scene]() {
            web->isLoading = true;
            scene.checkWebViewsLoading();
        });
        QTimer::singleShot(reloadAt + 100, web, [web]() {
            web->isLoading = false;
            emit web->isLoadingChangedToFalse();
        });
    }
    if (stopAt >= 0)
        QTimer::singleShot(stopAt, &scene, [&scene]() { scene.stopWaitingForWebViews(); });

    if (earliest < 0) {
        // Past the limit and a quiet period after it, when the last check
        // the wait had asked for has run, nothing has come.
        QVERIFY(!done.wait(limit + quietMs));
        QCOMPARE(done.count(), 0);
        return;
    }
    VQ_WAIT_VERIFY(done.count() >= 1, QStringLiteral("loading %1 after %2 ms").arg(web->isLoading).arg(clock.elapsed()));
    QVERIFY2(signalledAt >= earliest, qPrintable(QString::number(signalledAt)));
    // A quiet page does not wait for its limit.
    QVERIFY2(signalledAt < limit || limit == limitMs, qPrintable(QString::number(signalledAt)));
    // Only the first check that finds the wait over signals: a check asked
    // for before the signal comes within a quiet period of it.
    QVERIFY(!done.wait(quietMs + 100));
    QCOMPARE(done.count(), 1);
}

void TestWebViewWait::settleWaitsFromItsStart_data()
{
    // startEarly: settling is started, and its web views' wait has ended,
    // before settle is called; settledBefore: a settle has run to its end
    // before. Whether settle itself waits a quiet period.
    QTest::addColumn<bool>("startEarly");
    QTest::addColumn<bool>("settledBefore");
    QTest::addColumn<bool>("waits");
    QTest::newRow("started earlier") << true << false << false;
    QTest::newRow("not started") << false << false << true;
    QTest::newRow("after a settle") << false << true << true;
    QTest::newRow("started again after a settle") << true << true << false;
}

void TestWebViewWait::settleWaitsFromItsStart()
{
    QFETCH(bool, startEarly);
    QFETCH(bool, settledBefore);
    QFETCH(bool, waits);

    vq::FreeHandView view;
    vq::VarnelScene scene(&view, 800, 600, nullptr, nullptr, 0, QString(), 50);
    scene.webViewQuietPeriod = quietMs;
    scene.addItem(new vq::GraphicsWebViewOpt);
    if (settledBefore)
        QVERIFY(scene.settle(longLimitMs));
    if (startEarly) {
        QSignalSpy done(&scene, &vq::VarnelScene::webViewsDone);
        scene.startSettling();
        VQ_WAIT_VERIFY(done.count() == 1, QStringLiteral("no end of the wait begun early"));
    }
    // A settle that waits begins a wait of its own, which ends with the
    // signal after a quiet period at least; one whose wait has ended
    // already begins none, at any speed.
    QSignalSpy ended(&scene, &vq::VarnelScene::webViewsDone);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(scene.settle(longLimitMs));
    const qint64 ms = clock.elapsed();
    QCOMPARE(ended.count(), waits ? 1 : 0);
    if (waits)
        QVERIFY2(ms >= quietMs, qPrintable(QStringLiteral("settled after %1 ms").arg(ms)));
}

QTEST_MAIN(TestWebViewWait)
#include "tst_webviewwait.moc"
