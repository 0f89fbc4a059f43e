/*
 * Checks the download progress dialog and the size text in its label. Each dialog test builds its
 * own dialog from a starting byte count, a total and, where timing matters, a label interval in
 * milliseconds, then feeds it through setReceived and reads back label, value or visibility. Label
 * changes driven by the timer are waited for, while the effect of a report is checked right after
 * the call.
 */
#include "titles/ProgressDialogDownload.h"

#include "WaitUntil.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest>

namespace {

// Reaches the timer handler as a foreign timer would.
class ProbeDownloadDialog : public vq::ProgressDialogDownload
{
public:
    using vq::ProgressDialogDownload::ProgressDialogDownload;
    // Calls the protected handler directly, so the event is handled before this returns and no
    // event loop is needed.
    void deliverTimer(int id)
    {
        QTimerEvent event(id);
        timerEvent(&event);
    }
};

// Compares the prefix only, because the estimate after it depends on how fast the test runs.
bool isTimeText(const QString &text)
{
    return text.startsWith(QStringLiteral("Zbývá "));
}

} // namespace

class TestDownloadDialog : public QObject
{
    Q_OBJECT

private slots:
    void sizeTexts_data();
    void sizeTexts();
    void labelAlternatesBetweenSizeAndTime();
    void sizeStaysWithoutAnEstimate();
    void closingOnlyHides();
    void valueFollowsTheReports();
    void foreignTimerChangesNothing();
    void widerThanAPlainProgressDialog();
};

void TestDownloadDialog::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("largest in bytes") << qint64(1023) << "1023 B";
    QTest::newRow("one kilobyte") << qint64(1024) << "1 KB";
    // The unit is chosen from the byte count before rounding: 1048575 is below one megabyte, and
    // 1023.999 KB rounds to 1024 KB.
    QTest::newRow("largest in kilobytes") << qint64(1048575) << "1024 KB";
    QTest::newRow("one megabyte") << qint64(1048576) << "1 MB";
    // 5000000 / 1048576 is about 4.77, which rounds up to 5.
    QTest::newRow("five million") << qint64(5000000) << "5 MB";
    // 3145728 - 262144 = 2883584 bytes, exactly 2.75 MB, so cutting off the fraction would give 2.
    QTest::newRow("rounded to the nearest") << qint64(1048576 * 3 - 1048576 / 4) << "3 MB";
}

void TestDownloadDialog::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(vq::sizeText(bytes), text);
}

void TestDownloadDialog::labelAlternatesBetweenSizeAndTime()
{
    // A short label interval stands in for the two seconds.
    vq::ProgressDialogDownload dialog(0, 1000000, nullptr, 60);
    dialog.setReceived(250000);
    QCOMPARE(dialog.labelText(), QStringLiteral("244 KB"));
    QCOMPARE(dialog.findChild<QPushButton *>()->text(), QStringLiteral("Zrušit"));

    // Once half a second has been measured the time shows every other tick,
    // and the size again in between.
    QStringList seen;
    // Adds a label only when it differs from the last one, so a failed wait prints the sequence of
    // changes and not every poll.
    const auto record = [&]() {
        if (seen.isEmpty() || seen.last() != dialog.labelText())
            seen.append(dialog.labelText());
    };
    // The comma operator records the label first and then yields the condition, so each evaluation
    // of the condition also extends the history.
    VQ_WAIT_VERIFY((record(), isTimeText(dialog.labelText())), seen.join(QStringLiteral(" | ")));
    QVERIFY(dialog.isShowingTime());
    VQ_WAIT_VERIFY((record(), dialog.labelText() == QStringLiteral("244 KB")), seen.join(QStringLiteral(" | ")));
    QVERIFY(!dialog.isShowingTime());
    VQ_WAIT_VERIFY((record(), isTimeText(dialog.labelText())), seen.join(QStringLiteral(" | ")));
}

void TestDownloadDialog::sizeStaysWithoutAnEstimate()
{
    // A resumed download with nothing new yet: no estimate, so the tick that
    // switches to the time keeps the size.
    vq::ProgressDialogDownload dialog(4096, 1000000, nullptr, 60);
    dialog.setReceived(4096);
    // The flag tells which phase the label is in, not what it shows: it turns true here although
    // the text remains the size.
    VQ_WAIT_VERIFY(dialog.isShowingTime(), dialog.labelText());
    QCOMPARE(dialog.labelText(), QStringLiteral("4 KB"));
}

void TestDownloadDialog::closingOnlyHides()
{
    vq::ProgressDialogDownload dialog(0, 1000, nullptr);
    QSignalSpy cancelled(&dialog, &QProgressDialog::canceled);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setReceived(100);
    // close() returns false because the dialog refuses the close event, yet it must be hidden
    // afterwards. A plain QProgressDialog would emit canceled here, which would end the download.
    QVERIFY(!dialog.close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(!dialog.wasCanceled());
    // The reports go on and the value keeps moving.
    dialog.setReceived(600);
    // Bytes are scaled to the whole int range: 600 of 1000 gives about 1288490188 of 2147483647.
    QCOMPARE(dialog.value(), qRound(600 * (2147483647.0 / 1000)));
    QCOMPARE(dialog.labelText(), QStringLiteral("600 B"));
}

void TestDownloadDialog::valueFollowsTheReports()
{
    vq::ProgressDialogDownload dialog(100, 3000, nullptr);
    QCOMPARE(dialog.minimum(), 0);
    QCOMPARE(dialog.maximum(), 2147483647);
    dialog.setReceived(100);
    // The value counts from the start of the file, not from the resume point: 100 of 3000 already
    // gives about 71582788, not 0.
    QCOMPARE(dialog.value(), qRound(100 * (2147483647.0 / 3000)));
    dialog.setReceived(3000);
    QCOMPARE(dialog.value(), 2147483647);
    QCOMPARE(dialog.labelText(), QStringLiteral("3 KB"));
}

void TestDownloadDialog::foreignTimerChangesNothing()
{
    // An interval of one hour keeps the dialog's own label timer from firing during the test, so
    // any switch could come only from the delivered event.
    ProbeDownloadDialog dialog(0, 1000000, nullptr, 3600000);
    dialog.setReceived(500000);
    dialog.deliverTimer(987654);
    QVERIFY(!dialog.isShowingTime());
    QCOMPARE(dialog.labelText(), QStringLiteral("488 KB"));
}

void TestDownloadDialog::widerThanAPlainProgressDialog()
{
    vq::ProgressDialogDownload dialog(0, 1000, nullptr);
    // Same button text and range as the download dialog, to give a base width to compare with.
    QProgressDialog plain(QString(), QStringLiteral("Zrušit"), 0, 2147483647);
    const QSize base = plain.sizeHint();
    // A quarter is added in integer arithmetic: a base width of 203 gives 203 + 50 = 253. The
    // height stays the same.
    QCOMPARE(dialog.sizeHint(), QSize(base.width() + base.width() / 4, base.height()));
}

QTEST_MAIN(TestDownloadDialog)
#include "tst_downloaddialog.moc"
