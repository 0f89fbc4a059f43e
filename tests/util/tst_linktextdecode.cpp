// The link-safe text form read back: what encodeLinkText wrote comes back
// byte for byte, and a text with a foreign character gives nothing.
#include "util/Folders.h"
#include "util/LinkText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestLinkTextDecode : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void knownForms_data();
    void knownForms();
    void removeDirRecursive();
};

void TestLinkTextDecode::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("a");
    QTest::newRow("six bytes: one full group") << QByteArray("abcdef");
    QTest::newRow("seven bytes") << QByteArray("abcdefg");
    QTest::newRow("sync id") << QByteArray("{6f1c2a90-3b7e-4c1d-9a55-0e8b7c6d5f41}");
    QByteArray all;
    for (int i = 0; i < 128; ++i)
        all.append(char(i));
    QTest::newRow("every 7-bit value") << all;
}

void TestLinkTextDecode::roundTrip()
{
    QFETCH(QByteArray, bytes);
    const QByteArray text = vq::encodeLinkText(bytes);
    QCOMPARE(vq::decodeLinkText(text), bytes);
}

void TestLinkTextDecode::knownForms_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    // "A" is 65 = 1000001: low six bits 000001 ("1"), then 1 ("1").
    QTest::newRow("A") << QByteArray("11") << QByteArray("A");
    QTest::newRow("foreign character") << QByteArray("1-1") << QByteArray();
    QTest::newRow("blank") << QByteArray("1 1") << QByteArray();
}

void TestLinkTextDecode::knownForms()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(vq::decodeLinkText(text), bytes);
}

void TestLinkTextDecode::removeDirRecursive()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString victim = dir.filePath(QStringLiteral("victim"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(victim + QStringLiteral("/a/b")));
    QVERIFY(QDir().mkpath(outside));
    QFile keep(outside + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    QFile inner(victim + QStringLiteral("/a/b/x.txt"));
    QVERIFY(inner.open(QIODevice::WriteOnly));
    inner.close();
    // A link inside the tree goes as a link; what it points at stays.
    QVERIFY(QFile::link(outside, victim + QStringLiteral("/link")));
    QVERIFY(vq::removeDirRecursive(victim));
    QVERIFY(!QFileInfo::exists(victim));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    // A folder that is not there counts as removed.
    QVERIFY(vq::removeDirRecursive(victim));
}

QTEST_MAIN(TestLinkTextDecode)
#include "tst_linktextdecode.moc"
