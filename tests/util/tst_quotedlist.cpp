/*
 * Checks that vq::splitQuoted reads a comma-separated list of quoted items and that whatever
 * vq::joinQuoted writes is read back unchanged, with rows for broken text that show where reading
 * stops and which items survive.
 */
#include "util/QuotedList.h"

#include <QtTest>

class TestQuotedList : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void roundTrip_data();
    void roundTrip();
};

void TestQuotedList::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("no opening quote") << "a,\"b\"" << QStringList();
    QTest::newRow("doubled quote") << "\"a\",\"b\"\"c\"" << QStringList{"a", "b\"c"};
    QTest::newRow("trailing comma adds nothing") << "\"a\"," << QStringList{"a"};
    QTest::newRow("blank after comma ends") << "\"a\", \"b\"" << QStringList{"a"};
    // The x straight after the closing quote costs b its place, while a, already ended by a comma,
    // is kept.
    QTest::newRow("other char after quote drops item") << "\"a\",\"b\"x" << QStringList{"a"};
    QTest::newRow("unclosed last item") << "\"a\",\"bc" << QStringList{"a", "bc"};
    QTest::newRow("one empty item") << "\"\"" << QStringList{""};
}

void TestQuotedList::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(vq::splitQuoted(text), items);
}

void TestQuotedList::roundTrip_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("none") << QStringList();
    QTest::newRow("empty text") << QStringList{""};
    QTest::newRow("user record") << QStringList{"eva", "", "#ff00ff00", "a\"b", "student", "1", "", "", "7", "x,y"};
}

void TestQuotedList::roundTrip()
{
    QFETCH(QStringList, items);
    const QString text = vq::joinQuoted(items);
    // An empty list must give empty text. A list of one empty string must not, because splitQuoted
    // reads empty text as no items.
    if (items.isEmpty())
        QVERIFY(text.isEmpty());
    QCOMPARE(vq::splitQuoted(text), items);
}

QTEST_GUILESS_MAIN(TestQuotedList)
#include "tst_quotedlist.moc"
