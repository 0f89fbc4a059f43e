// A text given as a base with one stretch replaced reads, cuts and
// compares as the whole text it stands for, on one shared base and on two.

#include "editors/SplicedText.h"

#include <QtTest>

class TstSplicedText : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheWholeText_data();
    void readsAsTheWholeText();
    void comparesAsTheWholeTexts_data();
    void comparesAsTheWholeTexts();
};

namespace {

QString spliced(const QString &base, int start, int replaced, const QString &insert)
{
    return base.left(start) + insert + base.mid(start + replaced);
}

} // namespace

void TstSplicedText::readsAsTheWholeText_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QString>("insert");
    QTest::newRow("line grown in the middle") << "abcdefgh" << 3 << 2 << "XYZW";
    QTest::newRow("line shrunk") << "abcdefgh" << 2 << 4 << "Q";
    QTest::newRow("first line") << "abcdefgh" << 0 << 3 << "xy";
    QTest::newRow("last line emptied") << "abcdefgh" << 5 << 3 << "";
    QTest::newRow("insert into an empty base") << "" << 0 << 0 << "only";
    QTest::newRow("no change") << "abc" << 1 << 1 << "b";
}

void TstSplicedText::readsAsTheWholeText()
{
    QFETCH(QString, base);
    QFETCH(int, start);
    QFETCH(int, replaced);
    QFETCH(QString, insert);
    const QString whole = spliced(base, start, replaced, insert);
    const vq::SplicedText text(base, start, replaced, insert);
    QCOMPARE(text.size(), whole.size());
    QCOMPARE(text.toString(), whole);
    for (int i = 0; i < whole.size(); ++i)
        QCOMPARE(text.at(i), whole.at(i));
    for (int from = -1; from <= whole.size() + 1; ++from)
        for (int n = -1; n <= whole.size() + 1; ++n)
            QCOMPARE(text.mid(from, n), whole.mid(from, n));
}

void TstSplicedText::comparesAsTheWholeTexts_data()
{
    QTest::addColumn<bool>("sharedBase");
    QTest::addColumn<int>("otherStart");
    QTest::addColumn<int>("otherReplaced");
    QTest::addColumn<QString>("otherInsert");
    // Against "abcdefghij" with "XY" in place of "de": the same stretch
    // changed otherwise, another one, and none.
    QTest::newRow("same line, one base") << true << 3 << 2 << "XZY";
    QTest::newRow("same line, equal bases") << false << 3 << 2 << "XZY";
    QTest::newRow("same line, same text") << true << 3 << 2 << "XY";
    QTest::newRow("another line, one base") << true << 6 << 3 << "q";
    QTest::newRow("whole text") << false << 0 << 0 << "";
}

void TstSplicedText::comparesAsTheWholeTexts()
{
    QFETCH(bool, sharedBase);
    QFETCH(int, otherStart);
    QFETCH(int, otherReplaced);
    QFETCH(QString, otherInsert);
    const QString base = QStringLiteral("abcdefghij");
    // An equal base of its own copy: the comparison must read it.
    const QString otherBase = sharedBase ? base : QString(base.constData(), base.size());
    const vq::SplicedText one(base, 3, 2, QStringLiteral("XY"));
    const vq::SplicedText other(otherBase, otherStart, otherReplaced, otherInsert);
    const QString a = one.toString();
    const QString b = spliced(otherBase, otherStart, otherReplaced, otherInsert);
    QCOMPARE(one == other, a == b);
    for (int from = 0; from <= a.size(); ++from)
        for (int otherFrom = 0; otherFrom <= b.size(); ++otherFrom)
            for (int n = 0; from + n <= a.size() && otherFrom + n <= b.size(); ++n)
                QCOMPARE(one.equalRange(from, other, otherFrom, n), a.mid(from, n) == b.mid(otherFrom, n));
    // A stretch past either end is no match.
    QVERIFY(!one.equalRange(a.size(), other, 0, 1));
    QVERIFY(!one.equalRange(0, other, b.size(), 1));
}

QTEST_MAIN(TstSplicedText)
#include "tst_splicedtext.moc"
