// Sync ids: the per-process prefix, new ids and their SQL text.

#include "titledb/SyncId.h"

#include <QSet>
#include <QtTest>

// Checks that new sync ids are made of bytes 1 to 127, begin with the prefix the whole process
// shares and do not repeat, and that stored bytes turn into a value and an SQL text. The id tests
// call vq::newSyncId in tight loops and collect the results in a set, while the conversion tests
// run on the rows of textOfStoredId_data. The class keeps no state, so its slots do not depend on
// each other's order.
class TstSyncId : public QObject
{
    Q_OBJECT

private:
    static bool allBytesInRange(const QByteArray &bytes)
    {
        for (const char c : bytes) {
            // Zero is refused as well as 128 and above. An empty array passes, so callers check
            // the size too.
            if (uchar(c) < 1 || uchar(c) > 127)
                return false;
        }
        return true;
    }

private slots:
    void prefixIsEightBytesInRange()
    {
        QCOMPARE(vq::syncIdPrefix.size(), 8);
        QVERIFY(allBytesInRange(vq::syncIdPrefix));
        const QByteArray again = vq::makeSyncIdPrefix();
        QCOMPARE(again.size(), 8);
        QVERIFY(allBytesInRange(again));
    }

    void hundredThousandIdsAreUniqueAndWellFormed()
    {
        QSet<QByteArray> seen;
        seen.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            const QByteArray id = vq::newSyncId();
            // Eight prefix bytes plus at least three more.
            if (id.size() < 11)
                QFAIL(qPrintable(QStringLiteral("id %1 has %2 bytes").arg(i).arg(id.size())));
            if (!id.startsWith(vq::syncIdPrefix))
                QFAIL(qPrintable(QStringLiteral("id %1 lacks the prefix").arg(i)));
            if (!allBytesInRange(id))
                QFAIL(qPrintable(QStringLiteral("id %1 has a byte outside 1 to 127").arg(i)));
            seen.insert(id);
        }
        // The set drops duplicates, so a single repeated id would leave 99999.
        QCOMPARE(seen.size(), 100000);
    }

    void idsOfOneMillisecondDiffer()
    {
        // Far more ids than milliseconds pass: many share their millisecond.
        QElapsedTimer timer;
        timer.start();
        QSet<QByteArray> seen;
        int made = 0;
        while (timer.elapsed() < 3) {
            seen.insert(vq::newSyncId());
            ++made;
        }
        // More than ten ids in about three milliseconds means that some must share one.
        QVERIFY(made > 10);
        QCOMPARE(seen.size(), made);
    }

    void textOfEmptyBytesIsAFreshId()
    {
        const QString a = vq::syncIdValue(QByteArray());
        const QString b = vq::syncIdValue(QByteArray());
        QVERIFY(a.size() >= 11);
        QVERIFY(a != b);
        QVERIFY(a.startsWith(QString::fromLatin1(vq::syncIdPrefix)));
    }

    void textOfStoredId_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("abcdefgh123") << "abcdefgh123" << "abcdefgh123";
        // The value keeps the quote as stored; only the SQL text doubles it, so 11 characters
        // become 12.
        QTest::newRow("quote") << QByteArray("ab'cdefgh12") << "ab'cdefgh12" << "ab''cdefgh12";
        QTest::newRow("two quotes") << QByteArray("''") << "''" << "''''";
        QTest::newRow("control bytes") << QByteArray("\x01\x7f\x02") << "\x01\x7f\x02" << "\x01\x7f\x02";
        // The explicit length keeps the bytes after the zero in the input. Without it the array
        // would already end at "abc" and the cut would go untested.
        QTest::newRow("cut at zero") << QByteArray("abc\0def", 7) << "abc" << "abc";
    }

    void textOfStoredId()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(vq::syncIdValue(bytes), value);
        QCOMPARE(vq::syncIdText(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TstSyncId)
#include "tst_syncid.moc"
