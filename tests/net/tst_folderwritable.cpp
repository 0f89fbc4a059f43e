// The write test of a folder before a title goes into it: what it answers
// and that it leaves nothing behind, neither its test file nor the folders
// it made for it.

#include "net/NetUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestFolderWritable : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("relative");   // below the test's folder
        QTest::addColumn<bool>("writable");
        QTest::newRow("existing folder") << "titles" << true;
        QTest::newRow("missing levels") << "new/deeper/titles" << true;
        QTest::newRow("below a plain file") << "file.txt/titles" << false;
    }

    void answers()
    {
        QFETCH(QString, relative);
        QFETCH(bool, writable);
        QTemporaryDir box;
        QVERIFY(box.isValid());
        QVERIFY(QDir(box.path()).mkdir(QStringLiteral("titles")));
        QFile plain(box.filePath(QStringLiteral("file.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        auto listing = [&box] {
            QStringList all;
            QDirIterator it(box.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                all << it.next();
            all.sort();
            return all;
        };
        const QStringList before = listing();
        const QStringList avoid{QStringLiteral("taken")};
        QCOMPARE(vq::NetUtils::isFolderWritable(QDir(box.filePath(relative)), 7, avoid), writable);
        QCOMPARE(listing(), before);
    }
};

QTEST_MAIN(TestFolderWritable)
#include "tst_folderwritable.moc"
