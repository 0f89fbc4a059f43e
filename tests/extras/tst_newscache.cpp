// The news cache: how answers of the web service are cut into items and
// merged, the hand-over to a second copy of the program, the attributes of
// an item's link tags that choose where it is shown, and the background
// fetch against the stand-in service.

#include "FakeWsService.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "extras/GetNewsThread.h"
#include "extras/NewsState.h"
#include "net/GenericRequest.h"
#include "net/WsClient.h"

#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

namespace {

// The cache as "id:text" entries, oldest first.
QStringList cacheEntries()
{
    QMutexLocker lock(&vq::newsMutex);
    QStringList entries;
    for (const vq::NewsItem &item : qAsConst(vq::newsList))
        entries << QString::number(item.id) + QLatin1Char(':') + QString::fromUtf8(item.html);
    return entries;
}

int completeAfterId()
{
    QMutexLocker lock(&vq::newsMutex);
    return vq::newsCompleteAfterId;
}

// Sets the cache to those entries ("id:text") and the complete-after id.
void seedCache(const QStringList &entries, int afterId)
{
    QByteArray state = QByteArray::number(afterId);
    for (const QString &entry : entries)
        state += ',' + entry.section(QLatin1Char(':'), 0, 0).toLatin1() + ','
                 + entry.section(QLatin1Char(':'), 1).toUtf8().toBase64();
    vq::newsStateFromBytes(state);
}

} // namespace

class TestNewsCache : public QObject
{
    Q_OBJECT

private slots:
    void mergeAnswer_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("beforeAfterId");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("afterId");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("afterAfterId");
        const int never = INT_MAX;
        QTest::newRow("newest first, end mark") << QStringList() << never << "7#B#6#A#" << 0
                                                << QStringList{"6:A", "7:B"} << 0;
        QTest::newRow("zero is text") << QStringList() << never << "12#x#0#y" << 0 << QStringList{"12:x#0#y"} << 0;
        QTest::newRow("newer part replaced") << QStringList{"5:a", "6:b", "7:c", "8:d"} << 0 << "9#C" << 6
                                             << QStringList{"5:a", "6:b", "9:C"} << 0;
        QTest::newRow("empty answer") << QStringList() << never << "" << 0 << QStringList() << never;
        QTest::newRow("starts with #") << QStringList{"3:c"} << 2 << "#4#x" << 0 << QStringList{"3:c"} << 2;
        QTest::newRow("first id zero") << QStringList{"3:c"} << 2 << "0#x" << 0 << QStringList{"3:c"} << 2;
        QTest::newRow("first id no number") << QStringList() << never << "a#x" << 0 << QStringList() << never;
        QTest::newRow("after 10, never loaded") << QStringList() << never << "11#k" << 10 << QStringList{"11:k"}
                                                << 10;
        QTest::newRow("complete-after only falls") << QStringList{"11:k"} << 10 << "12#m" << 11
                                                   << QStringList{"11:k", "12:m"} << 10;
        QTest::newRow("html with digits") << QStringList() << never << "3#<b>1#2</b>#2#<i>x</i>" << 0
                                          << QStringList{"2:<i>x</i>", "3:<b>1#2</b>"} << 0;
        QTest::newRow("utf-8 text") << QStringList() << never << QStringLiteral("4#Nová zpráva") << 0
                                    << QStringList{QStringLiteral("4:Nová zpráva")} << 0;
    }

    void mergeAnswer()
    {
        QFETCH(QStringList, before);
        QFETCH(int, beforeAfterId);
        QFETCH(QString, answer);
        QFETCH(int, afterId);
        QFETCH(QStringList, after);
        QFETCH(int, afterAfterId);
        seedCache(before, beforeAfterId);
        vq::mergeNewsAnswer(answer, afterId);
        QCOMPARE(cacheEntries(), after);
        QCOMPARE(completeAfterId(), afterAfterId);
        QCOMPARE(vq::isNewsLoaded(), afterAfterId != INT_MAX);
    }

    void laterMergeAfterZeroCompletes()
    {
        seedCache({}, INT_MAX);
        vq::mergeNewsAnswer(QStringLiteral("11#k"), 10);
        QCOMPARE(completeAfterId(), 10);
        vq::mergeNewsAnswer(QStringLiteral("11#k#9#i"), 0);
        QCOMPARE(completeAfterId(), 0);
        QCOMPARE(cacheEntries(), (QStringList{"9:i", "11:k"}));
    }

    void handOver_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("afterId");
        QTest::newRow("only 0") << QByteArray("0") << QStringList() << 0;
        QTest::newRow("no number") << QByteArray("x") << QStringList() << 0;
        QTest::newRow("two items") << QByteArray("5,6,") + QByteArray("A").toBase64() + ",7,"
                                          + QByteArray("<b>B</b>").toBase64()
                                   << QStringList{"6:A", "7:<b>B</b>"} << 5;
        QTest::newRow("cut at zero byte") << QByteArray("0,3,") + QByteArray("ab\0cd", 5).toBase64()
                                          << QStringList{"3:ab"} << 0;
        QTest::newRow("id without text") << QByteArray("0,3") << QStringList() << 0;
        QTest::newRow("empty id ends") << QByteArray("0,,x") << QStringList() << 0;
        QTest::newRow("id no number") << QByteArray("2,x,") + QByteArray("t").toBase64() << QStringList{"0:t"}
                                      << 2;
    }

    void handOver()
    {
        QFETCH(QByteArray, state);
        QFETCH(QStringList, entries);
        QFETCH(int, afterId);
        seedCache({"99:old"}, 1);
        vq::newsStateFromBytes(state);
        QCOMPARE(cacheEntries(), entries);
        QCOMPARE(completeAfterId(), afterId);
    }

    void handOverRoundTrip()
    {
        seedCache({}, INT_MAX);
        vq::mergeNewsAnswer(QStringLiteral("8#<a data-title=\"x.vq\">č</a>#7#,a,b,"), 0);
        const QStringList entries = cacheEntries();
        const QByteArray state = vq::newsStateToBytes();
        seedCache({}, INT_MAX);
        vq::newsStateFromBytes(state);
        QCOMPARE(cacheEntries(), entries);
        QCOMPARE(completeAfterId(), 0);
        // The channel's names for the same hand-over.
        QCOMPARE(vq::newsStateText(), QString::fromLatin1(state));
        QVERIFY(vq::newsStateKnown());
    }

    void itemAttributes_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("validTo");
        const QDate never(7999, 9, 9);
        QTest::newRow("no link") << "<p>Hello</p> and some more text" << QString() << never;
        QTest::newRow("link without attributes") << "<a>x</a> and some more text" << QString() << never;
        QTest::newRow("first tag wins") << "<a data-title=\"A.vq\">1</a><a data-title=\"B.vq\">2</a> tail of text"
                                        << "A.vq" << never;
        QTest::newRow("last attribute of a tag") << "<a data-title=\"A.vq\" DATA-TITLE=\"B.vq\">1</a> tail text"
                                                 << "B.vq" << never;
        QTest::newRow("empty title passed over") << "<a data-title=\"\">1</a><a data-title=\"C.vq\">2</a> tail"
                                                 << "C.vq" << never;
        QTest::newRow("not a date") << "<a data-valid-to=\"2023-02-30\">x</a> some text after" << QString() << never;
        QTest::newRow("date") << "<A\tdata-valid-to=\"2030-01-31\">x</a> some text after" << QString()
                              << QDate(2030, 1, 31);
        QTest::newRow("other element") << "<abbr data-title=\"A.vq\">x</abbr> some text after" << QString() << never;
        QTest::newRow("malformed tag skipped") << "<a data-title=\"A.vq>1 <a data-title='B.vq'>2</a> tail"
                                               << "B.vq" << never;
    }

    void itemAttributes()
    {
        QFETCH(QString, html);
        QFETCH(QString, title);
        QFETCH(QDate, validTo);
        const vq::NewsItem item(1, html);
        QCOMPARE(item.title(), title);
        QCOMPARE(item.validTo(), validTo);
    }

    void acceptance_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("accepted");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("general news, general") << "<p>Vítejte</p> v nové verzi" << "" << true;
        QTest::newRow("general news, title") << "<p>Vítejte</p> v nové verzi" << "atlas.vq" << false;
        QTest::newRow("title news, its title") << "<a data-title=\"Atlas.VQ\">x</a> more" << "atlas.vq" << true;
        QTest::newRow("title news, general") << "<a data-title=\"Atlas.VQ\">x</a> more" << "" << false;
        QTest::newRow("title news, another") << "<a data-title=\"Atlas.VQ\">x</a> more" << "mapy.vq" << false;
        QTest::newRow("valid today") << "<a data-valid-to=\"" + today + "\">x</a> more" << "" << true;
        QTest::newRow("valid until yesterday") << "<a data-valid-to=\"" + yesterday + "\">x</a> more" << ""
                                               << false;
    }

    void acceptance()
    {
        QFETCH(QString, html);
        QFETCH(QString, context);
        QFETCH(bool, accepted);
        QCOMPARE(vq::NewsItem(1, html).accepts(context), accepted);
    }

    void backgroundFetchMergesAllNews()
    {
        vqtest::FakeWsService service;
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        vq::GenericResult news;
        news.str = QStringLiteral("3#drei#2#zwei#1#eins#");
        service.answerRecords({news});
        vq::UserCredentials credentials;
        credentials.name = QStringLiteral("ucitel");
        credentials.login = QStringLiteral("ucitel@skola.cz");
        credentials.password = QStringLiteral("0123456789abcdef0123456789abcdef");
        vq::setCurrentUser(credentials);
        seedCache({"1:eins"}, 1);

        vq::GetNewsThread thread(QSharedPointer<vq::WsClient>(new vq::WsClient));
        QSignalSpy updated(&thread, &vq::GetNewsThread::newsUpdated);
        QSignalSpy failed(&thread, &vq::GetNewsThread::error);
        thread.start();
        QVERIFY(thread.wait(vqtest::waitMs));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(cacheEntries(), (QStringList{"1:eins", "2:zwei", "3:drei"}));
        QCOMPARE(completeAfterId(), 0);
        const QList<vqtest::FakeWsService::Request> requests = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().values(QStringLiteral("messageNames")), QStringList{QStringLiteral("getNews")});
        QCOMPARE(requests.first().value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        QVERIFY(requests.first().value(QStringLiteral("resVer")).endsWith(QStringLiteral("#linux")));
    }

    void backgroundFetchReportsNoConnection()
    {
        vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
        seedCache({"1:eins"}, 1);
        vq::GetNewsThread thread(QSharedPointer<vq::WsClient>(new vq::WsClient));
        QSignalSpy updated(&thread, &vq::GetNewsThread::newsUpdated);
        QSignalSpy failed(&thread, &vq::GetNewsThread::error);
        thread.start();
        QVERIFY(thread.wait(vqtest::waitMs));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toBool(), true);
        QCOMPARE(failed.first().at(1).toString(), QString::number(vq::WsClient::noConnectionCode));
        QCOMPARE(cacheEntries(), QStringList{"1:eins"});
    }
};

QTEST_MAIN(TestNewsCache)
#include "tst_newscache.moc"
