// The news window over a cache the test fills: which item it picks, how it
// counts displays and the "don't show again" box, the paging buttons with
// the count of items not yet seen, the reading record it leaves in the
// settings, how it grows, and the wait for older items from a slow service.

#include "FakeWsService.h"
#include "GuiTicks.h"
#include "ModalAnswerer.h"
#include "ShortWsTimeout.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "extras/NewsDialog.h"
#include "extras/NewsState.h"
#include "mainwindow/MainWindow.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

#include <memory>

namespace {

// One cached item: its id, show count ("" for none) and text.
struct Seed {
    int id;
    QString showCount;
    QString text;
};

// Fills the cache with the items (ascending ids) and marks it complete.
void seedNews(const QList<Seed> &items)
{
    // The leading number is the id after which the cache is complete; 0 means that no older items
    // are missing. Id and text pairs follow, so a lone item 5 gives "0,5," and then its encoded
    // text. The items are written in the order given, without sorting.
    QByteArray state = "0";
    for (const Seed &item : items) {
        QString html = item.text + QStringLiteral(" - the rest of the news text");
        // The show count travels as an attribute of a link wrapped round the whole item. An item
        // without one stays unwrapped, so markup in the seed's own text still comes first.
        if (!item.showCount.isEmpty())
            html = QStringLiteral("<a data-show-count=\"%1\">%2</a>").arg(item.showCount, html);
        // Commas separate the fields and item text may hold some; Base64 has no comma in its
        // alphabet, so the text cannot break the list.
        state += ',' + QByteArray::number(item.id) + ',' + html.toUtf8().toBase64();
    }
    vq::newsStateFromBytes(state);
}

QString storedRecord()
{
    // A missing key reads as an empty string, the same as an empty record. A test that must tell
    // the two apart asks contains() instead.
    return vq::settingsStore()->value(QStringLiteral("newsShownCnt")).toString();
}

// Both keys are written or removed on each call, so a last id left by an earlier test cannot
// survive a call that names only the record. A null record removes the key, while an empty but
// non-null one would be stored.
void setRecord(const QString &record, const QVariant &lastNewsId = QVariant())
{
    QSettings *settings = vq::settingsStore();
    if (record.isNull())
        settings->remove(QStringLiteral("newsShownCnt"));
    else
        settings->setValue(QStringLiteral("newsShownCnt"), record);
    if (lastNewsId.isValid())
        settings->setValue(QStringLiteral("lastNewsId"), lastNewsId);
    else
        settings->remove(QStringLiteral("lastNewsId"));
}

// The wait window of a service call, when it is on screen.
QProgressDialog *shownServiceWait()
{
    // The list of top-level widgets includes hidden ones, hence the visibility test beside the
    // name.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
            return qobject_cast<QProgressDialog *>(widget);
    return nullptr;
}

// Hands out a copy read under the lock, so a caller can poll it without holding the mutex. The
// value drops to 0 once the missing older items have arrived.
int newsCompleteAfter()
{
    QMutexLocker lock(&vq::newsMutex);
    return vq::newsCompleteAfterId;
}

} // namespace

// The cache and the settings are shared by the whole process, so a test prepares both before it
// constructs a window: the constructor already reads the record, picks the item and reports
// through hasNews. The tests of the static helpers need neither.
class TestNewsDialog : public QObject
{
    Q_OBJECT

    // Every client of the program is made while this lives.
    vqtest::ShortWsTimeout shortTimeouts;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the record of the one before. The cache is not reset here; a test that opens a window fills
    // it first.
    void init()
    {
        setRecord(QString());
    }

    void nothingEligibleShowsNothingAndWritesNothing()
    {
        seedNews({{3, QString(), QStringLiteral("<a data-title=\"Atlas.vq\">x</a>")}});
        // Starts as true so that the check below proves the constructor wrote false; the tests
        // that expect an item start from false for the same reason.
        bool hasNews = true;
        {
            // The inner block destroys the window before the settings are examined, so a write
            // made on destruction would be noticed too.
            vq::NewsDialog dialog(&hasNews, QString());
            QVERIFY(!dialog.butClose);
        }
        QVERIFY(!hasNews);
        // An empty value would pass a comparison of text, so the absence of the key itself is
        // checked.
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("newsShownCnt")));
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("lastNewsId")));
    }

    // A record is the base id followed by "#id:count" entries. Items up to the base are done with;
    // entries hold the counts of items above it.
    void readingRecordIsRead_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("counts");   // "id:count" joined by blanks
        QTest::newRow("base and counts") << "12#13:2#15:-1" << 12 << "13:2 15:-1";
        // A head that is no number, or is negative as in the next row, voids the whole record: the
        // base becomes 0 and the valid entry 13:2 is dropped with it.
        QTest::newRow("head no number") << "abc#13:2" << 0 << "";
        QTest::newRow("negative head") << "-1#13:2" << 0 << "";
        // Only the broken entries go: "x:1" and ":5" lack a numeric id, "14" has no count, one
        // entry is empty and "16:y" has no numeric count. 13:2 between them survives.
        QTest::newRow("bad entries skipped") << "12#x:1#13:2#:5#14##16:y" << 12 << "13:2";
        QTest::newRow("later entry wins") << "12#13:1#13:3" << 12 << "13:3";
        QTest::newRow("base only") << "7" << 7 << "";
        QTest::newRow("fraction") << "0#4:2.5" << 0 << "4:2.5";
    }

    void readingRecordIsRead()
    {
        QFETCH(QString, record);
        QFETCH(int, base);
        QFETCH(QString, counts);
        // With an empty cache no item can be displayed, so the counts are compared just as they
        // were read.
        seedNews({});
        setRecord(record);
        bool hasNews = false;
        vq::NewsDialog dialog(&hasNews, QString());
        QCOMPARE(dialog.shownCountBase(), base);
        QStringList seen;
        const QMap<int, double> read = dialog.shownCounts();
        // QMap iterates in ascending key order, which makes the joined text independent of the
        // order of entries in the record.
        for (auto it = read.constBegin(); it != read.constEnd(); ++it)
            seen << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        QCOMPARE(seen.join(QLatin1Char(' ')), counts);
    }

    // Each entry of records is the setting after one more opening. In boxShown there is no entry
    // for an opening that offers nothing, so that list can be one shorter.
    void displaysAreCounted_data()
    {
        QTest::addColumn<QString>("showCount");
        QTest::addColumn<bool>("tick");            // tick the box at each display
        QTest::addColumn<QStringList>("records");  // after each opening, "" when nothing was offered
        QTest::addColumn<QList<bool>>("boxShown");
        // No show count means a single display: the base moves straight to 5, no entry is kept,
        // and the box is hidden because there is no next time to refuse.
        QTest::newRow("once") << "" << false << QStringList{"5", ""} << QList<bool>{false};
        // With a limit of 3 the count goes to 1 and 2 under base 0. The third display uses up the
        // limit, so the entry vanishes, the base becomes 5 and the box is hidden. The fourth
        // opening offers nothing.
        QTest::newRow("three times") << "3" << false << QStringList{"0#5:1", "0#5:2", "5", ""}
                                     << QList<bool>{true, true, false};
        // A tick replaces the count with -1. The item is not offered again, yet the base stays at
        // 0 and the entry is kept.
        QTest::newRow("three times, ticked") << "3" << true << QStringList{"0#5:-1", ""} << QList<bool>{true};
        QTest::newRow("always") << "Infinity" << false << QStringList{"0#5:1", "0#5:2", "0#5:3"}
                                << QList<bool>{true, true, true};
        // The lower-case spelling is deliberate input: both forms must be taken as no limit.
        QTest::newRow("always, ticked") << "infinity" << true << QStringList{"0#5:-1", ""} << QList<bool>{true};
    }

    void displaysAreCounted()
    {
        QFETCH(QString, showCount);
        QFETCH(bool, tick);
        QFETCH(QStringList, records);
        QFETCH(QList<bool>, boxShown);
        // Seeded once, outside the loop: the openings share cache and settings, so the record left
        // by one is the input of the next.
        seedNews({{5, showCount, QStringLiteral("<b>Nové cvičení</b>")}});
        for (int i = 0; i < records.size(); ++i) {
            bool hasNews = false;
            {
                vq::NewsDialog dialog(&hasNews, QString());
                // An empty expected record stands for an opening without news. The loop ends
                // there, before boxShown could be indexed past its end.
                QCOMPARE(hasNews, !records.at(i).isEmpty());
                if (!hasNews)
                    break;
                QCOMPARE(dialog.currentNewsId(), 5);
                QVERIFY(dialog.label->text().contains(QStringLiteral("Nové cvičení")));
                // The window is not on screen yet, so isVisible() would be false for every child;
                // isHidden() tells whether the box itself was hidden.
                QCOMPARE(!dialog.cbDontShowNextTime->isHidden(), boxShown.at(i));
                if (tick)
                    dialog.cbDontShowNextTime->setChecked(true);
                dialog.show();
                dialog.butClose->click();
            }
            QCOMPARE(storedRecord(), records.at(i));
        }
    }

    void oldItemsAreReachedButNotCounted()
    {
        // Item 4 lies below the base of 5 set next, so it counts as old, while item 9 is new and
        // may be displayed twice.
        seedNews({{4, QString(), QStringLiteral("old")}, {9, QStringLiteral("2"), QStringLiteral("new")}});
        setRecord(QStringLiteral("5"));
        bool hasNews = false;
        vq::NewsDialog dialog(&hasNews, QString());
        QVERIFY(hasNews);
        QCOMPARE(dialog.currentNewsId(), 9);
        QVERIFY(!dialog.cbDontShowNextTime->isHidden());
        QVERIFY(dialog.butOlder->isEnabled());
        QVERIFY(!dialog.butNewer->isEnabled());
        dialog.butOlder->click();
        QCOMPARE(dialog.currentNewsId(), 4);
        QVERIFY(dialog.cbDontShowNextTime->isHidden());
        // The fallback of 100 comes back only if item 4 has no entry, which shows that paging to
        // an old item adds no count.
        QCOMPARE(dialog.shownCounts().value(4, 100), 100.0);
        QVERIFY(!dialog.butOlder->isEnabled());
        QVERIFY(dialog.butNewer->isEnabled());
        dialog.butNewer->click();
        QCOMPARE(dialog.currentNewsId(), 9);
        // Coming back is a second display of item 9. That reaches its limit of 2, so the box,
        // visible at first, must now be hidden.
        QCOMPARE(dialog.shownCounts().value(9), 2.0);
        QVERIFY(dialog.cbDontShowNextTime->isHidden());
    }

    void olderButtonCountsUnseenItems()
    {
        // 4 lies below the base; 6 and 7 were never displayed.
        seedNews({{4, QString(), QStringLiteral("a")},
                  {6, QString(), QStringLiteral("b")},
                  {7, QString(), QStringLiteral("c")},
                  {8, QString(), QStringLiteral("d")}});
        setRecord(QStringLiteral("5"));
        bool hasNews = false;
        vq::NewsDialog dialog(&hasNews, QString());
        QCOMPARE(dialog.currentNewsId(), 8);
        // From item 8 the unseen older ones are 7 and 6, hence 2. Displaying 7 leaves 1, and
        // displaying 6 leaves none, so the prefix disappears although item 4 can still be reached.
        QCOMPARE(dialog.butOlder->text(), QStringLiteral("(2 nezobrazeno) Starší >"));
        dialog.butOlder->click();
        QCOMPARE(dialog.currentNewsId(), 7);
        QCOMPARE(dialog.butOlder->text(), QStringLiteral("(1 nezobrazeno) Starší >"));
        dialog.butOlder->click();
        QCOMPARE(dialog.currentNewsId(), 6);
        QCOMPARE(dialog.butOlder->text(), QStringLiteral("Starší >"));
    }

    // In these rows the base moves over items whose displays are used up and stops at an entry
    // that is still kept, even one of -1. The last id goes further, over items ticked off as well.
    void recordIsWritten_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("showCounts");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QVariant>("lastBefore");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("lastAfter");   // -1: not written
        // Item 13 has had 2 of its 3 displays, so it holds both values at 12.
        QTest::newRow("base stays") << QList<int>{13, 15} << QStringList{"3", ""} << "12#13:1#15:-1"
                                    << QVariant(12) << "12#13:2#15:-1" << -1;
        // Item 13 is the only one left to offer. Its single display moves the base to 13, where
        // the entry of 14 stops it; as 14 and 15 are both ticked off, the last id reaches 15.
        QTest::newRow("base and last id advance")
            << QList<int>{13, 14, 15} << QStringList{"", "2", ""} << "12#14:-1#15:-1" << QVariant(12)
            << "13#14:-1#15:-1" << 15;
        // Item 14 is picked first and gets count 1, while 13 is still unseen and keeps the base at
        // 12. The unreadable last id counts as 0, differs from 12 and is therefore overwritten.
        QTest::newRow("unreadable last id counts 0") << QList<int>{13, 14} << QStringList{"", "2"} << "12"
                                                     << QVariant(QStringLiteral("x")) << "12#14:1" << 12;
        QTest::newRow("same last id not written again") << QList<int>{13, 14} << QStringList{"", "2"} << "12"
                                                        << QVariant(12) << "12#14:1" << -1;
    }

    void recordIsWritten()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, showCounts);
        QFETCH(QString, before);
        QFETCH(QVariant, lastBefore);
        QFETCH(QString, after);
        QFETCH(int, lastAfter);
        QList<Seed> items;
        for (int i = 0; i < ids.size(); ++i)
            items.append({ids.at(i), showCounts.at(i), QStringLiteral("item %1").arg(ids.at(i))});
        seedNews(items);
        setRecord(before, lastBefore);
        {
            bool hasNews = false;
            vq::NewsDialog dialog(&hasNews, QString());
            QVERIFY(hasNews);
        }
        QCOMPARE(storedRecord(), after);
        const QVariant last = vq::settingsStore()->value(QStringLiteral("lastNewsId"));
        if (lastAfter < 0)
            QCOMPARE(last, lastBefore);
        else
            QCOMPARE(last.toInt(), lastAfter);
    }

    void recordText()
    {
        // Item 11 is not above the base of 12, so its entry is left out. The large count shows
        // that numbers are written with six significant digits, in exponent form when needed.
        QMap<int, double> counts{{11, 4}, {13, 2}, {15, -1}, {16, 1234567}};
        QCOMPARE(vq::NewsDialog::shownCountsText(12, counts), QStringLiteral("12#13:2#15:-1#16:1.23457e+06"));
    }

    void webTargetIsShownInTheView_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("inView");
        QTest::newRow("web page") << "https://news.example.invalid/item" << true;
        // Only the web address may open in the view; for a file address the item's own text stays
        // in the label.
        QTest::newRow("local file") << "file:///etc/passwd" << false;
    }

    void webTargetIsShownInTheView()
    {
        QFETCH(QString, href);
        QFETCH(bool, inView);
        const QString html = QStringLiteral("<a data-show-target=\"1\" href=\"%1\">x</a> text of the item").arg(href);
        vq::newsStateFromBytes("0,3," + html.toUtf8().toBase64());
        bool hasNews = false;
        vq::NewsDialog dialog(&hasNews, QString());
        QVERIFY(hasNews);
        QCOMPARE(!dialog.webView->isHidden(), inView);
        QCOMPARE(!dialog.label->isHidden(), !inView);
        // The requested address is set as soon as loading is asked for, so no answer is needed,
        // and names under "invalid" never resolve. In the local file row the comparison must come
        // out false.
        QCOMPARE(dialog.webView->page()->mainFrame()->requestedUrl().toString() == href, inView);
        QVERIFY(!dialog.webView->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!dialog.webView->settings()->testAttribute(QWebSettings::PluginsEnabled));
    }

    void windowGrowsToTheItemsSize_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("percentOfScreen");   // expected width in percent of the available width, or
        QTest::addColumn<int>("pixels");            // in pixels when the percentage is 0
        QTest::newRow("most of the screen") << "90%" << 90 << 0;
        QTest::newRow("beyond the screen") << "40000" << 100 << 0;
        QTest::newRow("pixels") << "700px" << 0 << 700;
    }

    void windowGrowsToTheItemsSize()
    {
        QFETCH(QString, width);
        QFETCH(int, percentOfScreen);
        QFETCH(int, pixels);
        const QString html = QStringLiteral("<a data-window-width=\"%1\">x</a> text of the item").arg(width);
        vq::newsStateFromBytes("0,3," + html.toUtf8().toBase64());
        bool hasNews = false;
        vq::NewsDialog dialog(&hasNews, QString());
        QVERIFY(hasNews);
        // The frame's extra width is known only for a window on screen, so it is shown before
        // anything is measured.
        dialog.show();
        const int available = dialog.screen()->availableGeometry().width();
        const int frameExtra = dialog.frameGeometry().width() - dialog.width();
        // A percentage or pixel width applies to the content without the frame: 90% of 1920 is
        // 1728. A width beyond the screen is capped so that the whole frame fills the available
        // 1920, which is why the frame is not subtracted at 100.
        const int expected = percentOfScreen ? available * percentOfScreen / 100 : pixels;
        QCOMPARE(dialog.frameGeometry().width() - (percentOfScreen == 100 ? 0 : frameExtra), expected);
    }

    void grownWindowKeepsItsPlace_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("grown");
        QTest::addColumn<QPoint>("pos");
        const QSize size(800, 400);
        // On the 1920 x 1080 area below, a window of 800 x 400 would be centred at (560, 340). The
        // frame starts left of and above that, so it stays and grows right and down.
        QTest::newRow("left of the centre stays") << QRect(100, 50, 400, 200) << size << QPoint(100, 50);
        // The old frame ends at 1800 across and 900 down. Keeping those edges puts the new corner
        // at 1800 - 800 = 1000 and 900 - 400 = 500.
        QTest::newRow("right edge kept") << QRect(1400, 700, 400, 200) << size << QPoint(1000, 500);
        // Keeping the far edges would give (0, 0), but the shift stops at the centred place: (1920
        // - 1900) / 2 = 10 and (1080 - 1000) / 2 = 40.
        QTest::newRow("not beyond the centre") << QRect(1500, 800, 400, 200) << QSize(1900, 1000)
                                               << QPoint(10, 40);
    }

    void grownWindowKeepsItsPlace()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, grown);
        QFETCH(QPoint, pos);
        QCOMPARE(vq::NewsDialog::grownFramePos(frame, grown, QRect(0, 0, 1920, 1080)), pos);
    }

    // Older items the cache lacks come from a service slower than the
    // client's time-out: the window runs while "Starší" waits, the user can
    // give up or close the window, and the late answer lands safely.
    void olderNewsFromASlowService_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("fails");   // the client's second attempt gets no answer in time either
        QTest::newRow("given up") << false << false;
        QTest::newRow("closed while waiting") << true << false;
        // A wait given up tells nothing more: no failure of it later.
        QTest::newRow("given up, then the fetch fails") << false << true;
    }

    void olderNewsFromASlowService()
    {
        QFETCH(bool, closed);
        QFETCH(bool, fails);
        vqtest::ModalAnswerer answers;
        vqtest::FakeWsService service;
        // The order matters: the service must run before its address is taken, and the client is
        // made anew only after the address is set and the preferences are loaded again.
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        vq::prefs.load();
        vq::MainWindow::instance()->recreateWsClient();
        // The first attempt gets no answer in time, the client's second one
        // gets the items.
        vqtest::FakeWsService::Reply late;
        late.records = {vq::GenericResult()};
        // One second past the client's time-out: with a time-out of 2 seconds the reply would come
        // after 3000 ms, too late for the attempt that asked.
        late.delayMs = (vq::WsClient::timeoutSeconds() + 1) * 1000;
        vqtest::FakeWsService::Reply items;
        vq::GenericResult answer;
        // The answer alternates id and text, newest first. It brings the known item 9 again and
        // the missing item 4.
        answer.str = QStringLiteral("9#<p>nová</p>#4#<p>stará</p>");
        items.records = {answer};
        service.script(QStringLiteral("genericRequest"), {late, fails ? late : items});
        // Only items after 5 are known; item 9 is the one shown.
        vq::newsStateFromBytes("5,9," + QStringLiteral("<a data-show-count=\"2\">nová</a>").toUtf8().toBase64());
        bool hasNews = false;
        // Made on the heap because one row has it deleted while its own button click is still
        // running; the guarded pointer then tells whether it is gone.
        auto *dialog = new vq::NewsDialog(&hasNews, QString());
        QPointer<vq::NewsDialog> watched(dialog);
        QVERIFY(hasNews);
        dialog->show();
        QCOMPARE(dialog->currentNewsId(), 9);
        QVERIFY(dialog->butOlder->isEnabled());
        bool waitShown = false;
        bool userWent = false;
        int ticksWhenShown = -1;
        // The ticks come from the event loop, so they go on during the click below only if the
        // wait keeps that loop running. The callback plays the user from inside the click.
        vqtest::GuiTicks ticks([&] {
            QProgressDialog *wait = shownServiceWait();
            // Only the wait of "Starší" is the user's to give up.
            if (!wait || userWent)
                return;
            // Noted only at the first sight of the wait, so it must come before waitShown is set.
            if (!waitShown)
                ticksWhenShown = ticks.count();
            waitShown = true;
            // A second of the window running with the wait shown, then the
            // user goes.
            if (ticks.count() < ticksWhenShown + 20)
                return;
            // Set before acting, so that later ticks neither click nor delete a second time.
            userWent = true;
            // This runs inside the dialog's own click handler, so deletion is deferred; a direct
            // delete would destroy the object under the code still using it.
            if (closed) {
                if (watched)
                    watched->deleteLater();
            } else if (QPushButton *giveUp = wait->findChild<QPushButton *>()) {
                giveUp->click();
            }
        });
        QElapsedTimer clicked;
        clicked.start();
        dialog->butOlder->click();
        const qint64 waitedMs = clicked.elapsed();
        QVERIFY(waitShown);
        QVERIFY2(ticks.count() >= ticksWhenShown + 20, qPrintable(QString::number(ticks.count())));
        // The first answer comes only after a full time-out, so returning sooner proves that the
        // user's leaving ended the wait.
        QVERIFY2(waitedMs < vq::WsClient::timeoutSeconds() * 1000, qPrintable(QString::number(waitedMs)));
        if (closed) {
            // A deferred deletion takes effect only when control is back in an event loop, hence
            // waiting instead of checking at once.
            VQ_WAIT_VERIFY(watched.isNull(), QStringLiteral("the dialog is still there"));
        } else {
            QVERIFY(watched);
            QCOMPARE(dialog->currentNewsId(), 9);
        }
        // The late answer, taken under the test's event loop.
        if (!fails)
            VQ_WAIT_COMPARE(newsCompleteAfter(), 0);
        // The client takes the next call only after the late one has ended.
        const QSharedPointer<vq::WsClient> client = vq::MainWindow::instance()->wsClientHandle();
        // This call serves as a barrier. The lambda holds its own shared pointer, so the client
        // stays alive for as long as the call needs it.
        bool echoed = false;
        QCOMPARE(vq::ServiceWait::call<bool>(
                     nullptr,
                     [client] {
                         QString text;
                         client->echo(text, QStringLiteral("x"));
                         return true;
                     },
                     echoed),
                 vq::ServiceWait::Answered);
        // The client's two attempts; a fetch that failed asks no more.
        QCOMPARE(service.requests(QStringLiteral("genericRequest")).size(), 2);
        // The fetch's end had come before the echo's answer.
        QStringList told;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            told << shown.title + QStringLiteral(": ") + shown.text;
        // Comparing the texts with an empty list, instead of counting them, makes a failure name
        // the message that appeared.
        QCOMPARE(told, QStringList());
        // Item 4 never arrived in this row, so there is nothing older to page to and only the
        // cleanup remains.
        if (fails) {
            delete dialog;
            return;
        }
        // In the closed row the dialog is already deleted, so the raw pointer must not be touched.
        if (!closed) {
            // The items are there now: the window reaches them at once.
            dialog->butOlder->click();
            QCOMPARE(dialog->currentNewsId(), 4);
            delete dialog;
        }
    }
};

// Creates the application object that the widgets need and runs the slots. The moc include after
// it must stay, because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestNewsDialog)
#include "tst_newsdialog.moc"
