/*
 * Checks the filters of a title's file list against made-up local folders: entries already on disk
 * are dropped, exercise folders are looked into, and entries of partly present folders are raised.
 * Each case is a row of short texts in a data function; the test function turns them into a list
 * with listOf and into a folder with localCopy, runs one filter and compares the outcome. The
 * filters that shorten or raise a list change it in place, so pathsOf reads it back as text after
 * the call. No state passes from one case to the next.
 */
#include "TitleFileRows.h"

#include <QtTest>

using vq::TitleFileEntry;
using vq::TitleFileKind;
using vq::TitleFileList;
using vq::TitleLocalFileMap;
using vqtest::listOf;
using vqtest::localCopy;
using vqtest::pathsOf;
using vqtest::words;

using FolderTable = QHash<QString, quint8>;
// The macro takes one argument, and the comma in QHash<QString, quint8> would split it, hence the
// alias. Without the declaration the type could not be a test column.
Q_DECLARE_METATYPE(FolderTable)

// The filters that compare a list with local copies of the title folder.
class TestMissingFiles : public QObject
{
    Q_OBJECT

private slots:
    void removePresent_data();
    void removePresent();
    void hasPlainFileInFolder_data();
    void hasPlainFileInFolder();
    void removePresentForUpgrade_data();
    void removePresentForUpgrade();
    void promoteWholeFolders_data();
    void promoteWholeFolders();
};

void TestMissingFiles::removePresent_data()
{
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("letter case of the file counts")
        << words("Images/A.png") << words("Images/A.png images/a.png") << words("images/a.png");
    // Text before the > is the key a file is filed under, text after it the path on disk.
    QTest::newRow("doubled separator on disk")
        << words("images/a.png>images//a.png") << words("images/a.png") << QStringList();
    QTest::newRow("dot segment in the entry") << words("./x.png>x.png") << words("./x.png") << QStringList();
    // A.png and a.png share the key a.png, so an entry is compared with both paths. The first two
    // entries match one of them exactly and go; a.PNG matches neither and stays.
    QTest::newRow("several files under one key")
        << words("a.png>A.png a.png>a.png") << words("a.png A.png a.PNG") << words("a.PNG");
    QTest::newRow("backslash on disk") << words("sub\\b.png") << words("sub/b.png") << words("sub/b.png");
    QTest::newRow("order of what stays")
        << words("b/x.png index.png") << words("c.png b/x.png a.png index.png d.png") << words("c.png a.png d.png");
    QTest::newRow("nothing local") << QStringList() << words("a.png b.png") << words("a.png b.png");
}

void TestMissingFiles::removePresent()
{
    QFETCH(QStringList, local);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, left);
    TitleFileList list = listOf(entries);
    list.removePresent(localCopy(local));
    QCOMPARE(pathsOf(list), left);
}

void TestMissingFiles::hasPlainFileInFolder_data()
{
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("plain");

    QTest::newRow("player page alone") << words("swf/ex1/swfplay.html index.png") << "swf/ex1/" << false;
    QTest::newRow("only deeper files") << words("swf/ex1/swfplay.html swf/ex1/img/a.png") << "swf/ex1/" << false;
    QTest::newRow("plain file") << words("swf/ex1/swfplay.html swf/ex1/a.js") << "swf/ex1/" << true;
    // The slash at the end of the prefix keeps swf/ex10/ from passing for swf/ex1/.
    QTest::newRow("other folder with a longer name") << words("swf/ex10/a.js") << "swf/ex1/" << false;
    QTest::newRow("folder in capitals on disk") << words("swf/EX1/a.js") << "swf/ex1/" << true;
    // The key of a file is in small letters and the prefix is compared as given, so swf/Ex1/ finds
    // nothing.
    QTest::newRow("prefix letter case counts") << words("swf/ex1/a.js") << "swf/Ex1/" << false;
    QTest::newRow("backslash below the folder") << QStringList{"swf/ex1/img/a.png>swf/ex1/img\\a.png"} << "swf/ex1/" << false;
    // The player page is left out by its exact name, so the same name in capitals counts as a
    // plain file.
    QTest::newRow("player page in capitals") << words("swf/ex1/SWFPLAY.html") << "swf/ex1/" << true;
    QTest::newRow("empty copy") << QStringList() << "swf/ex1/" << false;
}

void TestMissingFiles::hasPlainFileInFolder()
{
    QFETCH(QStringList, local);
    QFETCH(QString, prefix);
    QFETCH(bool, plain);
    QCOMPARE(TitleFileList::hasPlainFileInFolder(localCopy(local), prefix), plain);
}

void TestMissingFiles::removePresentForUpgrade_data()
{
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<QStringList>>("groups");
    QTest::addColumn<FolderTable>("folders");
    QTest::addColumn<QStringList>("reference");
    QTest::addColumn<QStringList>("left");

    const QList<QStringList> noGroups;
    const QList<QStringList> group{words("w/p.html w/p.js w/q.js")};
    QTest::newRow("top of the folder always stays")
        << words("index.png a.txt img/b.png") << words("index.png a.txt img/b.png img/c.png") << noGroups
        << FolderTable() << QStringList() << words("index.png a.txt img/c.png");
    // w/q.js is not on disk, so the two members that are stay listed too; other/x.png is in no
    // group and goes.
    QTest::newRow("group with a member missing stays whole")
        << words("w/p.html w/p.js other/x.png") << words("w/p.html w/p.js w/q.js other/x.png") << group
        << FolderTable() << QStringList() << words("w/p.html w/p.js w/q.js");
    QTest::newRow("complete group goes")
        << words("w/p.html w/p.js w/q.js") << words("w/p.html w/p.js w/q.js") << group
        << FolderTable() << QStringList() << QStringList();
    // ex1 lacks B.js of the reference, so its a.js stays although it is on disk. For ex2 the
    // reference names a.js alone, which is there, so its entry goes.
    QTest::newRow("whole-folder exercise with a file missing stays")
        << words("swf/ex1/a.js swf/ex2/a.js") << words("swf/ex1/a.js swf/ex2/a.js") << noGroups
        << FolderTable{{"ex1", 255}, {"ex2", 255}} << words("swf/ex1/a.js swf/ex1/B.js swf/ex2/a.js")
        << words("swf/ex1/a.js");
    QTest::newRow("listed exercise is not kept whole")
        << words("swf/ex1/a.js") << words("swf/ex1/a.js") << noGroups
        << FolderTable{{"ex1", 1}} << words("swf/ex1/a.js swf/ex1/b.js") << QStringList();
}

void TestMissingFiles::removePresentForUpgrade()
{
    QFETCH(QStringList, local);
    QFETCH(QStringList, entries);
    QFETCH(QList<QStringList>, groups);
    QFETCH(FolderTable, folders);
    QFETCH(QStringList, reference);
    QFETCH(QStringList, left);
    TitleFileList list = listOf(entries);
    list.removePresentForUpgrade(localCopy(local), groups, folders, listOf(reference).files);
    QCOMPARE(pathsOf(list), left);
}

void TestMissingFiles::promoteWholeFolders_data()
{
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<FolderTable>("folders");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("after");

    // The number after the colon goes from 1 to 2 for b.js and sub/c.png below ex1. m.flv keeps 0
    // and n.F4V keeps 1 in the same folder, and ex2 is not in the folder table.
    const QStringList entries = words("swf/ex1/b.js:1 swf/ex1/m.flv:0 swf/ex1/n.F4V:1 swf/ex1/sub/c.png:1 swf/ex2/d.js:1 e.png:0");
    QTest::newRow("partly present whole folder")
        << words("swf/ex1/a.js") << FolderTable{{"ex1", 255}} << entries
        << words("swf/ex1/b.js:2 swf/ex1/m.flv:0 swf/ex1/n.F4V:1 swf/ex1/sub/c.png:2 swf/ex2/d.js:1 e.png:0");
    QTest::newRow("only the player page is here")
        << words("swf/ex1/swfplay.html") << FolderTable{{"ex1", 255}} << entries << entries;
    QTest::newRow("listed exercise") << words("swf/ex1/a.js") << FolderTable{{"ex1", 1}} << entries << entries;
}

void TestMissingFiles::promoteWholeFolders()
{
    QFETCH(QStringList, local);
    QFETCH(FolderTable, folders);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, after);
    TitleFileList list = listOf(entries);
    list.promoteWholeFolders(localCopy(local), folders);
    QCOMPARE(pathsOf(list, true), after);
}

QTEST_MAIN(TestMissingFiles)
#include "tst_missingfiles.moc"
