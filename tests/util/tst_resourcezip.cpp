// The built-in player archives and single-entry extraction from an archive
// copied out of its place into a temporary file.

#include "TempTitleDir.h"
#include "ZipTestTools.h"

#include "util/ResourceZip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using vq::ResourceZip;

using vqtest::filesBelow;

// The folder and the fixture archive are made once and shared by the tests, which only read the
// fixture. What a test extracts goes into a temporary folder of its own, so the order of the tests
// does not matter.
class TestResourceZip : public QObject
{
    Q_OBJECT

    QTemporaryDir box;
    QString fixture;   // an archive with a Czech name, a folder and an escaping entry

private slots:
    // Runs once before the first test; if a check in here fails, Qt Test skips all the others.
    void initTestCase()
    {
        QVERIFY(box.isValid());
        fixture = box.filePath(QStringLiteral("fixture.zip"));
        // The order of the entries matters: listingDecodesNames expects the same one. The second
        // name is stored in code page 852, not UTF-8, so finding it proves that names are decoded.
        QVERIFY(vqtest::makeFixtureZip(fixture, QJsonArray{
            vqtest::fixtureEntry(QStringLiteral("tmpl9.html"), QStringLiteral("<html/>")),
            vqtest::fixtureEntry(QStringLiteral("složka/žába.txt"), QStringLiteral("kvak"),
                                 QStringLiteral("cp852")),
            vqtest::fixtureEntry(QStringLiteral("../evil.txt"), QStringLiteral("out")),
        }));
    }

    // The built-in archives: what the unzip tool reads from the same bytes.
    void builtInEntries()
    {
        const QString copy = box.filePath(QStringLiteral("tmpl2-copy.zip"));
        // QFile::copy does not overwrite, so a copy left at this path would make it fail.
        QFile::remove(copy);
        QVERIFY(QFile::copy(vq::html5ExcZipPath(QStringLiteral("tmpl2")), copy));
        const QList<vq::ZipEntryInfo> entries = vq::html5ExcFiles(QStringLiteral("tmpl2"));
        QStringList names;
        for (const vq::ZipEntryInfo &entry : entries) {
            names << entry.name;
            // With -p, unzip writes just the entry's bytes to its standard output, so the output's
            // length and MD5 can be compared directly with what the listing reports.
            const vqtest::ToolRun run =
                vqtest::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), copy, entry.name});
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(entry.size, qint64(run.output.size()));
            QCOMPARE(entry.md5, QCryptographicHash::hash(run.output, QCryptographicHash::Md5).toHex());
        }
        // Sorting makes the comparison independent of the order in which the archive holds its
        // entries.
        names.sort();
        QCOMPARE(names, (QStringList{"bg1.png", "bg3.png", "btn_blb.png", "cfg_btn.png", "close.png",
                                     "err.mp3", "exc_layout.js", "exc_markup.js", "exc_player.css",
                                     "exc_player.js", "exc_stage.js", "hlp_bg.png", "hlp_btn.png", "next.png", "ok.mp3", "prev.png",
                                     "rst_btn.png", "snd_btn.png", "tmpl2.css", "tmpl2.html",
                                     "tmpl2.js"}));
        // The second answer comes from the cache and is the same.
        const QList<vq::ZipEntryInfo> again = vq::html5ExcFiles(QStringLiteral("tmpl2"));
        QCOMPARE(again.size(), entries.size());
        // first() needs a list that is not empty; the comparisons of names and sizes above have
        // made sure of that.
        QCOMPARE(again.first().md5, entries.first().md5);
        QVERIFY(vq::html5ExcHasFile(entries, QStringLiteral("tmpl2.html")));
        // Names are looked up case-sensitively, also on systems whose file names are not.
        QVERIFY(!vq::html5ExcHasFile(entries, QStringLiteral("TMPL2.html")));
        // A template without a player has no entries.
        QVERIFY(vq::html5ExcFiles(QStringLiteral("tmpl3")).isEmpty());
        // Asked twice on purpose: an empty answer must stay empty on the second call too.
        QVERIFY(vq::html5ExcFiles(QStringLiteral("tmpl3")).isEmpty());
    }

    // The paths start with "out/" because extraction goes into a subfolder of the folder that is
    // searched afterwards.
    void extract_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("files");   // below the target folder afterwards
        QTest::newRow("plain entry") << "tmpl9.html" << true << QStringList{"out/tmpl9.html"};
        QTest::newRow("code page 852 name") << "složka/žába.txt" << true << QStringList{"out/složka/žába.txt"};
        QTest::newRow("case differs") << "TMPL9.html" << false << QStringList{};
        QTest::newRow("missing entry makes no folder") << "nové/x.txt" << false << QStringList{};
        // Written from "out", this name would land at "evil.txt" beside it, still inside the
        // searched folder, so an escape would show up in the list.
        QTest::newRow("escaping entry refused") << "../evil.txt" << false << QStringList{};
    }

    void extract()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QStringList, files);
        QTemporaryDir target;
        QVERIFY(QDir(target.path()).mkdir(QStringLiteral("out")));
        ResourceZip zip;
        QVERIFY(zip.open(fixture));
        QCOMPARE(zip.extract(name, QDir(target.filePath(QStringLiteral("out")))), ok);
        QCOMPARE(filesBelow(target.path()), files);
        // filesBelow names files only, as the rows without files show: "out" exists there, yet
        // their lists are empty. A folder made for a refused entry is therefore looked for
        // separately.
        if (!ok)
            QVERIFY(QDir(target.filePath(QStringLiteral("out"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
        // Of the rows that succeed only the Czech one ends in .txt, and its list holds one file,
        // so first() is valid.
        if (ok && name.endsWith(QLatin1String(".txt")))
            QCOMPARE(vqtest::readFileAt(target.filePath(files.first())), QByteArray("kvak"));
    }

    // The listing reports every entry, the one with "../" included; it is extract() that refuses
    // such a name.
    void listingDecodesNames()
    {
        ResourceZip zip;
        QVERIFY(zip.open(fixture));
        QStringList names;
        for (const vq::ZipEntryInfo &entry : zip.listEntries())
            names << entry.name;
        QCOMPARE(names, (QStringList{"tmpl9.html", "složka/žába.txt", "../evil.txt"}));
    }

    void temporaryCopyLivesWhileOpen()
    {
        // Declared outside the block so that the path can still be checked once the ResourceZip is
        // destroyed.
        QString copy;
        {
            ResourceZip zip;
            QVERIFY(zip.open(vq::html5ExcZipPath(QStringLiteral("tmpl7"))));
            copy = zip.copyPath();
            QVERIFY(QFileInfo(copy).isFile());
            zip.close();
            QVERIFY(!QFileInfo::exists(copy));
            // After close() an extraction fails quietly by returning false, and the same object
            // can be opened again.
            QVERIFY(!zip.extract(QStringLiteral("tmpl7.html"), QDir(box.path())));
            QVERIFY(zip.open(vq::html5ExcZipPath(QStringLiteral("tmpl7"))));
            copy = zip.copyPath();
        }
        // This time close() was not called: the destructor removes the copy.
        QVERIFY(!QFileInfo::exists(copy));
        // Nothing to open leaves nothing behind.
        const QStringList before = QDir::temp().entryList(QDir::Files);
        ResourceZip missing;
        QVERIFY(!missing.open(vq::html5ExcZipPath(QStringLiteral("tmpl3"))));
        QVERIFY(!missing.isOpen());
        QVERIFY(missing.listEntries().isEmpty());
        ResourceZip damaged;
        QVERIFY(!damaged.open(box.filePath(QStringLiteral("fixture.zip")) + QStringLiteral(".none")));
        // The junk file lies inside the box folder, so it does not appear among the files directly
        // in the temporary folder that are compared before and after.
        QFile junk(box.filePath(QStringLiteral("junk.zip")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not an archive");
        junk.close();
        // Unlike the path that does not exist, this file can be read and copied and fails only as
        // an archive, so a copy made by then has to be removed as well.
        QVERIFY(!damaged.open(junk.fileName()));
        QCOMPARE(QDir::temp().entryList(QDir::Files), before);
    }

    // In the status, 1 means that something was extracted and 2 that a marked name failed; "mixed"
    // gives 1 | 2 = 3. The call returns true only in the row where no marked name failed.
    void extractMarked_data()
    {
        QTest::addColumn<QVector<quint8>>("flags");
        QTest::addColumn<QVector<quint8>>("after");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("files");
        // Names: pre/tmpl9.html, pre/složka/žába.txt, pre/missing.js
        QTest::newRow("both found") << QVector<quint8>{5, 4 | 16, 0} << QVector<quint8>{0, 16, 0} << 1 << true
                                    << QStringList{"složka/žába.txt", "tmpl9.html"};
        // The failed byte goes from 5 to 1: a failure clears just the mark 4, while the first
        // row's success takes 5 to 0. The bytes 3 and 8 lack the mark and stay as they are.
        QTest::newRow("unmarked byte kept") << QVector<quint8>{1 | 2, 8, 5} << QVector<quint8>{3, 8, 1} << 2
                                            << false << QStringList{};
        QTest::newRow("mixed") << QVector<quint8>{4 | 8, 0, 4} << QVector<quint8>{8, 0, 0} << 3 << false
                               << QStringList{"tmpl9.html"};
    }

    void extractMarked()
    {
        QFETCH(QVector<quint8>, flags);
        QFETCH(QVector<quint8>, after);
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(QStringList, files);
        QTemporaryDir target;
        ResourceZip zip;
        QVERIFY(zip.open(fixture));
        quint8 got = 0;
        const QStringList names{"pre/tmpl9.html", "pre/složka/žába.txt", "pre/missing.js"};
        // The first 4 is the bit that marks a name for extraction and 0xFA the mask applied on
        // success, which clears bits 1 and 4: 20 & 0xFA = 16. The second 4 is the length of
        // "pre/", cut off each name before the lookup and in the target path.
        QCOMPARE(zip.extractMarked(got, flags, 4, 0xFA, names, 4, QDir(target.path())), ok);
        QCOMPARE(flags, after);
        QCOMPARE(int(got), status);
        QCOMPARE(filesBelow(target.path()), files);
    }

    // The archive first, a local copy second; names that leave either base
    // are neither read nor written.
    void extractOrCopyMarked()
    {
        QTemporaryDir source;
        QTemporaryDir dest;
        QTemporaryDir outside;
        QVERIFY(QDir(source.path()).mkpath(QStringLiteral("ex")));
        QFile local(source.filePath(QStringLiteral("ex/own.xml")));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("<own/>");
        local.close();
        QFile secret(outside.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        // Temporary folders are siblings, so from either base "ex/../.." leads to their common
        // parent and from there into the outside folder, to a file that really exists.
        const QString escape = QStringLiteral("ex/../../") + QFileInfo(outside.path()).fileName()
                               + QStringLiteral("/secret.txt");
        const QStringList names{"ex/tmpl9.html", "ex/own.xml", "ex/gone.js", escape, "ex/x.js"};
        // The mark is bit 1 here. The last name lacks it and must be passed over without counting
        // as a failure.
        QVector<quint8> flags{1 | 4, 1 | 16, 1 | 4 | 16, 1 | 16, 2 | 8};
        ResourceZip zip;
        QVERIFY(zip.open(fixture));
        quint8 status = 0;
        // "ex/" is cut off only for the lookup in the archive, where "ex/tmpl9.html" is found as
        // "tmpl9.html". The local copy and the target keep the full name.
        QVERIFY(!zip.extractOrCopyMarked(status, flags, 1, names, QStringLiteral("ex/"), source.path(),
                                         dest.path()));
        QCOMPARE(int(status), 3);
        // A name that succeeds loses its mark, 5 becoming 4 and 17 becoming 16. The missing and
        // the escaping name keep theirs, unlike in extractMarked, where a failure clears it too.
        QCOMPARE(flags, (QVector<quint8>{4, 16, 1 | 4 | 16, 1 | 16, 2 | 8}));
        QCOMPARE(filesBelow(dest.path()), (QStringList{"ex/own.xml", "ex/tmpl9.html"}));
        QCOMPARE(vqtest::readFileAt(dest.filePath(QStringLiteral("ex/own.xml"))), QByteArray("<own/>"));
        QCOMPARE(vqtest::readFileAt(secret.fileName()), QByteArray("secret"));
        // Catches anything written beside the secret file as well, not just a change to it.
        QCOMPARE(filesBelow(outside.path()), QStringList{"secret.txt"});
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestResourceZip)
#include "tst_resourcezip.moc"
