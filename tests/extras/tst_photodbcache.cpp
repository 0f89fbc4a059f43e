#include "extras/PhotodbSearchDialog.h"

#include <QtTest>

class TestPhotodbCache : public QObject
{
    Q_OBJECT

private slots:
    void foundRecordsAreCachedByTypeAndId();
};

void TestPhotodbCache::foundRecordsAreCachedByTypeAndId()
{
    const QByteArray reply = "<table id=\"images\"><tr><td>7</td><td>zvirata</td><td>pes.jpg</td>"
                             "<td>2020-01-01 10:00</td><td>2020-01-02 11:00</td></tr></table>"
                             "<table id=\"video\"><tr><td>7</td><td>filmy</td><td>les.mp4</td>"
                             "<td>2021-01-01 10:00</td><td>2021-01-02 11:00</td></tr></table>";
    {
        vq::PhotodbSearchDialog dialog(QStringLiteral("http://localhost"), nullptr);
        QVERIFY(dialog.parseFilterReply(reply));
        QCOMPARE(dialog.records.size(), 2);
    }
    // The cache outlives the dialog; a picture and a video of one id stay apart.
    const auto &cache = vq::PhotodbSearchDialog::recordCache;
    QVERIFY(cache.contains(QStringLiteral("I7")));
    QVERIFY(cache.contains(QStringLiteral("V7")));
    QCOMPARE(cache.value(QStringLiteral("I7")).name, QStringLiteral("pes.jpg"));
    QCOMPARE(cache.value(QStringLiteral("V7")).name, QStringLiteral("les.mp4"));
    QCOMPARE(cache.value(QStringLiteral("V7")).type, 'V');
}

QTEST_MAIN(TestPhotodbCache)
#include "tst_photodbcache.moc"
