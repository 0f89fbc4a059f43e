/*
 * Checks the text for the remaining time of a download: how an estimate in milliseconds is rounded
 * and worded, when there is none, and that the smallest estimate so far is the one shown. The
 * caller owns that smallest value and passes it in with each call; setting it back to the largest
 * double is the reset. All tests but the last give the time as an argument and so do not depend on
 * the clock; the last one checks the variant that reads it.
 */
#include "titles/RemainingTime.h"

#include <QDateTime>
#include <QtTest>

#include <limits>

namespace {

// Larger than a real estimate, so the first one found takes its place.
const double noEstimate = std::numeric_limits<double>::max();
const qint64 start = 1700000000000;

} // namespace

class TestRemainingTime : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void noEstimateLeavesTheBestAlone_data();
    void noEstimateLeavesTheBestAlone();
    void showsTheSmallestEstimateSinceTheReset();
    void readsTheClock();
};

// Half the bytes done after `elapsed` ms: the estimate is `elapsed` ms.
void TestRemainingTime::texts_data()
{
    QTest::addColumn<qint64>("estimate");
    QTest::addColumn<QString>("text");

    QTest::newRow("half a second") << qint64(500) << "Zbývá 1s";
    QTest::newRow("45 s") << qint64(45000) << "Zbývá 45s";
    QTest::newRow("59.6 s rounds to a minute") << qint64(59600) << "Zbývá 1min 0s";
    QTest::newRow("3 min 20 s") << qint64(200000) << "Zbývá 3min 20s";
    // 3569999 ms is a hair under 59 min 30 s and rounds to seconds; one millisecond more rounds to
    // 60 minutes and changes to the hour form.
    QTest::newRow("just under the hour form") << qint64(3569999) << "Zbývá 59min 30s";
    QTest::newRow("the hour form starts") << qint64(3570000) << "Zbývá 1hod 0min";
    QTest::newRow("65 minutes") << qint64(3900000) << "Zbývá 1hod 5min";
    // 99.5 hours are 358200000 ms: from there the value rounds to 100 hours and the minutes are
    // dropped.
    QTest::newRow("just under the hours form") << qint64(358199999) << "Zbývá 99hod 30min";
    QTest::newRow("the hours form starts") << qint64(358200000) << "Zbývá 100 hodin";
    QTest::newRow("120 hours") << qint64(432000000) << "Zbývá 120 hodin";
}

void TestRemainingTime::texts()
{
    QFETCH(qint64, estimate);
    QFETCH(QString, text);
    double best = noEstimate;
    QCOMPARE(vq::remainingTimeTextAt(best, 600, 1200, start, 0, start + estimate), text);
    QCOMPARE(best, double(estimate));
}

void TestRemainingTime::noEstimateLeavesTheBestAlone_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("startBytes");
    QTest::addColumn<qint64>("elapsed");

    QTest::newRow("nothing beyond the start") << qint64(300) << qint64(1000) << qint64(300) << qint64(5000);
    QTest::newRow("finished") << qint64(1000) << qint64(1000) << qint64(0) << qint64(5000);
    QTest::newRow("no total") << qint64(10) << qint64(0) << qint64(0) << qint64(5000);
    QTest::newRow("within the first 499 ms") << qint64(500) << qint64(1000) << qint64(0) << qint64(499);
    // One byte in 8000 s leaves 999999999 bytes, about 2.2 thousand million hours, more than a
    // 32-bit int holds.
    QTest::newRow("beyond any hour count") << qint64(1) << qint64(1000000000) << qint64(0) << qint64(8000000);
}

void TestRemainingTime::noEstimateLeavesTheBestAlone()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(qint64, startBytes);
    QFETCH(qint64, elapsed);
    // The tag picks the row out by how its name begins, so the two must change together.
    const bool huge = QByteArray(QTest::currentDataTag()).startsWith("beyond");
    double best = noEstimate;
    QCOMPARE(vq::remainingTimeTextAt(best, done, total, start, startBytes, start + elapsed), QString());
    // An estimate too large to show is still the smallest seen.
    if (!huge)
        QCOMPARE(best, noEstimate);
}

void TestRemainingTime::showsTheSmallestEstimateSinceTheReset()
{
    double best = noEstimate;
    QCOMPARE(vq::remainingTimeTextAt(best, 500, 1000, start, 0, start + 45000), QStringLiteral("Zbývá 45s"));
    // Slower now: the estimate grows, the text keeps the smaller one.
    QCOMPARE(vq::remainingTimeTextAt(best, 500, 1000, start, 0, start + 90000), QStringLiteral("Zbývá 45s"));
    QCOMPARE(best, 45000.0);
    // Faster: the smaller estimate is taken.
    QCOMPARE(vq::remainingTimeTextAt(best, 900, 1000, start, 0, start + 90000), QStringLiteral("Zbývá 10s"));
    // Without the reset the 10 s estimate would still be shown.
    best = noEstimate;
    QCOMPARE(vq::remainingTimeTextAt(best, 500, 1000, start, 0, start + 90000),
             QStringLiteral("Zbývá 1min 30s"));
}

void TestRemainingTime::readsTheClock()
{
    double best = noEstimate;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Started an hour ago, half done.
    const QString text = vq::remainingTimeText(best, 50, 100, now - 3600000, 0);
    QVERIFY2(text.startsWith(QStringLiteral("Zbývá 1hod ")), qPrintable(text));
    // A start in the future gives no text, even though best holds an estimate from the call
    // before.
    QVERIFY(vq::remainingTimeText(best, 50, 100, now + 1000, 0).isEmpty());
}

QTEST_MAIN(TestRemainingTime)
#include "tst_remainingtime.moc"
