/*
 * Checks the set that collects relative file paths and the plan that gives the files of a folder
 * safe names. The checks, save one, are data driven: a slot ending in _data fills rows, and the
 * slot of the same name runs once per row and fetches its columns by the names declared there.
 * Path lists are compared whole, so a missing, extra or reordered path fails; the folder tree
 * check sorts its list first. Where files are needed, they are made in a temporary folder that
 * lives for one row.
 */
#include "interchange/FileSet.h"
#include "interchange/SafeNamePlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The parent folders are made first, since QFile creates only the file itself. QVERIFY2 returns
// from the function it stands in: a failed open marks the test as failed, but the calling test
// runs on.
void touchFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

// The list comes by value and is sorted as a copy, so that a check can ignore the order in which a
// folder walk delivers its files.
QStringList sortedList(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TstFileSetPlan : public QObject
{
    Q_OBJECT

private slots:
    void addFileNormalisesTheCallersString_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("backslash") << "images\\x.png" << "images/x.png" << QStringList{"images/x.png"};
        QTest::newRow("slashes") << "images/user_images/a.png" << "images/user_images/a.png"
                                 << QStringList{"images/user_images/a.png"};
        // A path that ends in a separator names a folder and adds nothing. In the next row the
        // string also keeps its backslash, so it is normalised only when a file is added.
        QTest::newRow("folder slash") << "swf/" << "swf/" << QStringList();
        QTest::newRow("folder backslash") << "swf\\" << "swf\\" << QStringList();
        QTest::newRow("empty") << "" << "" << QStringList();
    }

    void addFileNormalisesTheCallersString()
    {
        QFETCH(QString, path);
        QFETCH(QString, after);
        QFETCH(QStringList, paths);
        vq::FileSet files;
        files.addFile(path);
        // addFile rewrites the caller's own string, so path is compared after the call:
        // images\x.png has become images/x.png, the spelling the set holds.
        QCOMPARE(path, after);
        QCOMPARE(files.paths(), paths);
    }

    void insertKeepsOnePathOnce()
    {
        // The list expected below is right only where names that differ in case are different
        // files, so the test stops here on a system where they are not.
        QVERIFY(vq::fileSystemCaseSensitive);
        vq::FileSet files;
        files.insert(QStringLiteral("images/A.png"));
        files.insert(QStringLiteral("images/a.png"));
        files.insert(QStringLiteral("images/A.png"));
        QCOMPARE(files.paths(), (QStringList{"images/A.png", "images/a.png"}));
    }

    void addFolderTreeTakesVisibleFiles_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QStringList>("paths");
        // In sorted order, to match sortedList below. The two hidden files and swf/other.png,
        // which lies outside the folder, are left out.
        const QStringList below{"swf/ex1/img/a.png", "swf/ex1/img/deep/b.png", "swf/ex1/index.html"};
        QTest::newRow("backslash") << "swf\\ex1" << "swf/ex1/" << below;
        QTest::newRow("trailing slash") << "swf/ex1/" << "swf/ex1/" << below;
        // A folder that does not exist adds no paths, yet the caller's string is still normalised
        // and gets its closing slash.
        QTest::newRow("missing") << "swf\\none" << "swf/none/" << QStringList();
    }

    void addFolderTreeTakesVisibleFiles()
    {
        QFETCH(QString, folder);
        QFETCH(QString, normalised);
        QFETCH(QStringList, paths);
        QTemporaryDir dir;
        // The closing slash is needed because relative paths are appended to base directly.
        const QString base = dir.path() + QLatin1Char('/');
        touchFile(base + QStringLiteral("swf/ex1/index.html"));
        touchFile(base + QStringLiteral("swf/ex1/.hidden"));
        touchFile(base + QStringLiteral("swf/ex1/img/a.png"));
        touchFile(base + QStringLiteral("swf/ex1/img/.secret.png"));
        touchFile(base + QStringLiteral("swf/ex1/img/deep/b.png"));
        touchFile(base + QStringLiteral("swf/other.png"));
        vq::FileSet files;
        files.addFolderTree(base, folder);
        QCOMPARE(folder, normalised);
        QCOMPARE(sortedList(files.paths()), paths);
    }

    void uniteAndSubtract_data()
    {
        QTest::addColumn<QStringList>("mine");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<bool>("unite");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("unite keeps both") << QStringList{"a.png", "b.png"} << QStringList{"b.png", "c.png"} << true
                                          << QStringList{"a.png", "b.png", "c.png"};
        // A.png differs from a.png in case alone and must not take it out, just as insert keeps
        // the two apart.
        QTest::newRow("subtract absent") << QStringList{"a.png", "b.png"} << QStringList{"x.png", "A.png"} << false
                                         << QStringList{"a.png", "b.png"};
        QTest::newRow("subtract present") << QStringList{"a.png", "b.png", "c.png"} << QStringList{"b.png"} << false
                                          << QStringList{"a.png", "c.png"};
        QTest::newRow("subtract empty set") << QStringList{"a.png"} << QStringList() << false
                                             << QStringList{"a.png"};
    }

    void uniteAndSubtract()
    {
        QFETCH(QStringList, mine);
        QFETCH(QStringList, other);
        QFETCH(bool, unite);
        QFETCH(QStringList, result);
        vq::FileSet a;
        for (const QString &path : mine)
            a.insert(path);
        vq::FileSet b;
        for (const QString &path : other)
            b.insert(path);
        if (unite)
            a.unite(b);
        else
            a.subtract(b);
        QCOMPARE(a.paths(), result);
    }

    void plansSafeNames_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("oldNames");
        QTest::addColumn<QStringList>("newNames");
        // The safe form of ž.png is z.png, which another file already has, so a number goes in
        // before the suffix. The file that was safe from the start is not in the plan.
        QTest::newRow("collision") << QStringList{"ž.png", "z.png"} << QStringList{"ž.png"}
                                   << QStringList{"z-0001.png"};
        // A name that already ends in a number is counted up instead of getting a second one:
        // a_b-0007.png is taken, so 0008 follows.
        QTest::newRow("numbered") << QStringList{"a b-0007.png", "a_b-0007.png"} << QStringList{"a b-0007.png"}
                                  << QStringList{"a_b-0008.png"};
        // Four digits are the least width, not a limit: 9999 is followed by 10000.
        QTest::newRow("numbered past 9999") << QStringList{"a b-9999.png", "a_b-9999.png"}
                                            << QStringList{"a b-9999.png"} << QStringList{"a_b-10000.png"};
        QTest::newRow("subtitles") << QStringList{"Video č.mp4", "Video č.vtt"}
                                   << QStringList{"Video č.mp4", "Video č.vtt"}
                                   << QStringList{"Video_c.mp4", "Video_c.vtt"};
        // Only Video_c.mp4 is taken, but the subtitles get the same number, so that both files
        // still share one base name.
        QTest::newRow("subtitles beside a safe video")
            << QStringList{"Video č.mp4", "Video č.vtt", "Video_c.mp4"} << QStringList{"Video č.mp4", "Video č.vtt"}
            << QStringList{"Video_c-0001.mp4", "Video_c-0001.vtt"};
        QTest::newRow("safe names only") << QStringList{"a.png", "b.mp4"} << QStringList() << QStringList();
        // The closing slash makes plansSafeNames create a folder. Folders are planned like files,
        // while the hidden .ž.png is left out although its name is not safe.
        QTest::newRow("folder and hidden") << QStringList{"složka/", ".ž.png", "ž.png"}
                                           << QStringList{"složka", "ž.png"} << QStringList{"slozka", "z.png"};
        QTest::newRow("no suffix") << QStringList{"č", "c"} << QStringList{"č"} << QStringList{"c-0001"};
    }

    void plansSafeNames()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, oldNames);
        QFETCH(QStringList, newNames);
        QTemporaryDir dir;
        for (const QString &entry : entries) {
            if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(entry));
            else
                touchFile(dir.filePath(entry));
        }
        // The plan gets nothing but the folder and has its lists ready once constructed, so the
        // entries must exist before this line.
        const vq::SafeNamePlan plan{QDir(dir.path())};
        QCOMPARE(plan.oldNames, oldNames);
        QCOMPARE(plan.newNames, newNames);
        // The two lists run in parallel: the new name at an index belongs to the old name at the
        // same index. newName replaces the string in place.
        for (int i = 0; i < oldNames.size(); ++i) {
            QString name = oldNames.at(i);
            plan.newName(name);
            QCOMPARE(name, newNames.at(i));
        }
        // The blank would be replaced in a planned name, as in the numbered rows; a name the plan
        // does not know comes back as it was.
        QString unplanned = QStringLiteral("nothing here.png");
        plan.newName(unplanned);
        QCOMPARE(unplanned, QStringLiteral("nothing here.png"));
    }
};

// No widget or window is used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TstFileSetPlan)
#include "tst_filesetplan.moc"
