/*
 * Checks the list filters that depend on what a title uses: default base files, keeping used
 * files, removing files present in two local copies and unpacking files from a built-in archive.
 * inventoryOf builds a title database with the sqlite3 tool and reads it into a TitleMediaList;
 * one such inventory is made at the start and shared by the tests. The file lists and copies come
 * from rows of words, and results are compared as paths in order, so a filter that reorders
 * entries fails too. The sqlite3 and unzip tools must be installed.
 */
#include "../titledb/SqliteCli.h"
#include "NewTitle.h"
#include "TitleFileRows.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleMediaList.h"
#include "util/ResourceZip.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

using vq::TitleFileEntry;
using vq::TitleFileKind;
using vq::TitleFileList;
using vq::TitleLocalFileMap;
using vqtest::listOf;
using vqtest::localCopy;
using vqtest::pathsOf;
using vqtest::words;

// The filters that read the title's media inventory, on a title made with
// the sqlite3 tool.
class TestInventoryFilters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void removePresentInCopiesWithoutInventory();
    void setDefaultBaseFiles();
    void keepUsedFiles_data();
    void keepUsedFiles();
    void removePresentInCopies_data();
    void removePresentInCopies();
    void unpackBuiltInFiles_data();
    void unpackBuiltInFiles();

private:
    // The inventory of a new title; the SQL adds its items and web_files rows.
    std::unique_ptr<vq::TitleMediaList> inventoryOf(const QString &sql);
    // Holds the title databases made by inventoryOf and deletes them when the test object goes.
    QTemporaryDir dir;
    std::unique_ptr<vq::TitleMediaList> media;   // of the title below
    // Number of the last title made; it keeps both file names and connection names apart.
    int titles = 0;
};

// Items: a picture, exercise ex1 with its files listed (a.js, img/b.png),
// ex2 without a list (every file used), ex3 an html5 template exercise whose
// player script comes from the built-in archive of template 2.
const char inventoryTitleSql[] =
    "insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
    " (1, 1, 'image', 0, 0, 10, 10, 1, 'images/used.png'),"
    " (2, 1, 'web', 0, 0, 10, 10, 1, 'swf/ex1/swfplay.html'),"
    " (3, 1, 'web', 0, 0, 10, 10, 1, 'swf/ex2/swfplay.html'),"
    " (4, 1, 'web', 0, 0, 10, 10, 1, 'swf/ex3/swfplay.html');"
    "insert into web_files(id, files, tmpl, xml) values"
    " (2, 'a.js:img/b.png', '', ''),"
    " (4, 'exc_player.js', 'tmpl2', 'tmpl2_sample.xml');";

// Runs once before the tests. If a check here fails, Qt Test skips the test functions, so they can
// use media without testing it for null.
void TestInventoryFilters::initTestCase()
{
    // Unpacking writes below the home documents folder of the main window.
    vq::loadPreferences();
    QVERIFY(vq::MainWindow::instance());
    QVERIFY(dir.isValid());
    media = inventoryOf(QString::fromLatin1(inventoryTitleSql));
    QVERIFY(media);
}

void TestInventoryFilters::cleanupTestCase()
{
    media.reset();
}

// Creates a numbered title, runs the given SQL on it and loads its inventory; null means that some
// step failed. The first call makes title1.vq and uses the connection inventory1.
std::unique_ptr<vq::TitleMediaList> TestInventoryFilters::inventoryOf(const QString &sql)
{
    const QString path = dir.filePath(QStringLiteral("title%1.vq").arg(++titles));
    if (!vqtest::makeTitleFile(path, QStringLiteral("Inventory"), 800, 600))
        return nullptr;
    // The table is created ahead of the caller's SQL, which may insert into it. A caller that adds
    // no web_files rows still gets an empty table to read.
    const vqtest::CliResult made = vqtest::sqliteCli(
        path, QStringLiteral("create table if not exists web_files (id INTEGER PRIMARY KEY, files TEXT, "
                             "tmpl TEXT, xml TEXT);") + sql);
    if (!made.ok) {
        qWarning("sqlite3: %s", qPrintable(made.err));
        return nullptr;
    }
    const QString connection = QStringLiteral("inventory%1").arg(titles);
    std::unique_ptr<vq::TitleMediaList> list;
    {
        // The inner block ends the life of this handle before removeDatabase, which otherwise
        // warns that the connection is still in use. The list outlives the connection, so it must
        // have read all it needs in its constructor.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Stays false when the database does not open, so that case ends in a null result as well.
        bool ok = false;
        if (db.open())
            list = std::make_unique<vq::TitleMediaList>(&ok, &db, 1, QString());
        if (!ok)
            list.reset();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return list;
}


// Without an inventory an entry goes only if both copies have it. Here index.png and a/x.png are
// in both and go; a/y.png and a/z.png are in one copy each, b.png is in none, and all three stay.
void TestInventoryFilters::removePresentInCopiesWithoutInventory()
{
    TitleFileList list = listOf(words("index.png a/x.png a/y.png a/z.png b.png"));
    list.removePresentInCopies(localCopy(words("index.png a/x.png a/y.png")),
                               localCopy(words("a/x.png a/z.png index.png")), nullptr);
    QCOMPARE(pathsOf(list), words("a/y.png a/z.png b.png"));
}

// The filter throws away the entries the list had and puts in the icon and the player page of each
// exercise, with fixed sizes and no checksum.
void TestInventoryFilters::setDefaultBaseFiles()
{
    TitleFileList list = listOf(words("images/a.png swf/ex1/a.js"));
    list.setDefaultBaseFiles(*media);
    // The player pages in the inventory's order, after the icon.
    QStringList players;
    media->swfplayPaths(players);
    // A sorted copy checks which pages there are without relying on the inventory's order; the
    // list itself is then compared with the unsorted one.
    QStringList sorted = players;
    sorted.sort();
    QCOMPARE(sorted, words("swf/ex1/swfplay.html swf/ex2/swfplay.html swf/ex3/swfplay.html"));
    QCOMPARE(pathsOf(list), QStringList{QStringLiteral("index.png")} + players);
    // One icon and three player pages, all of entry kind 2.
    QCOMPARE(pathsOf(list, true).filter(QStringLiteral(":2")).size(), 4);
    QCOMPARE(list.files.at(0).size, qint64(100000));
    QCOMPARE(list.files.at(1).size, qint64(1500));
    QVERIFY(list.files.at(1).md5.isEmpty());

    const std::unique_ptr<vq::TitleMediaList> pictures = inventoryOf(QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
        " (1, 1, 'image', 0, 0, 10, 10, 1, 'images/a.png');"));
    QVERIFY(pictures);
    // Used on the list that still holds the earlier result: with no exercises in this inventory
    // the three player pages must vanish and the icon alone remain.
    list.setDefaultBaseFiles(*pictures);
    QCOMPARE(pathsOf(list, true), words("index.png:2"));
    QCOMPARE(list.files.at(0).size, qint64(100000));
}

// Files outside any folder stay without being used. Pictures are matched regardless of case. In an
// exercise with a file list just the listed files stay, as for ex1, while in ex2, which has no
// list, everything does.
void TestInventoryFilters::keepUsedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("stays");
    QTest::newRow("top of the folder") << "readme.txt" << true;
    QTest::newRow("used picture") << "images/used.png" << true;
    QTest::newRow("used picture in capitals") << "IMAGES/Used.PNG" << true;
    QTest::newRow("unused picture") << "images/unused.png" << false;
    QTest::newRow("exercise nobody uses") << "swf/ex9/a.js" << false;
    QTest::newRow("whole-folder exercise") << "swf/ex2/any.js" << true;
    QTest::newRow("whole-folder exercise, deeper") << "swf/ex2/img/x.png" << true;
    QTest::newRow("listed file of a listed exercise") << "swf/ex1/a.js" << true;
    QTest::newRow("listed file deeper") << "swf/ex1/img/b.png" << true;
    QTest::newRow("unlisted file of a listed exercise") << "swf/ex1/c.js" << false;
    // The exercise name between the slashes is empty, so it matches no exercise of the inventory.
    QTest::newRow("no exercise folder") << "swf//x.js" << false;
}

void TestInventoryFilters::keepUsedFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, stays);
    // The path under test stands between two entries that stay, so the comparison also shows that
    // the neighbours and their order are untouched.
    TitleFileList list = listOf(QStringList{QStringLiteral("first.txt"), path, QStringLiteral("index.png")});
    list.keepUsedFiles(*media);
    QStringList expected{QStringLiteral("first.txt"), QStringLiteral("index.png")};
    if (stays)
        expected.insert(1, path);
    QCOMPARE(pathsOf(list), expected);
}

// With an inventory the rule depends on the file. A picture below images may go when either copy
// has it, index.png needs both copies, and the files of an exercise go together, when a single
// copy holds what is needed of them.
void TestInventoryFilters::removePresentInCopies_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("left");

    // Everything that belongs to ex1: its player page and the two files listed for it in
    // web_files.
    const QStringList group = words("swf/ex1/swfplay.html swf/ex1/a.js swf/ex1/img/b.png");
    QTest::newRow("present in one copy")
        << words("images/used.png index.png") << words("images/x.png") << words("images/used.png images/x.png index.png")
        << words("index.png");
    QTest::newRow("present in both") << words("index.png a/b.png") << words("index.png a/b.png")
                                     << words("index.png a/b.png c.png") << words("c.png");
    // Each copy has one file of the group and neither has all three, so the entries stay,
    // including the two that are present somewhere.
    QTest::newRow("group split over the copies")
        << words("swf/ex1/swfplay.html") << words("swf/ex1/a.js") << group << group;
    QTest::newRow("group whole in the second copy") << QStringList() << group << group << QStringList();
    QTest::newRow("group whole in the first copy") << group << QStringList() << group << QStringList();
    // The second copy has both entries and the player page, so they go; the lone player page in
    // the first copy does not hold them back.
    QTest::newRow("whole folder in the second, first has its player page")
        << words("swf/ex2/swfplay.html") << words("swf/ex2/a.js swf/ex2/b.js swf/ex2/swfplay.html")
        << words("swf/ex2/a.js swf/ex2/b.js") << QStringList();
    QTest::newRow("whole folder in the second, first has a file of it")
        << words("swf/ex2/swfplay.html swf/ex2/c.js") << words("swf/ex2/a.js swf/ex2/b.js")
        << words("swf/ex2/a.js swf/ex2/b.js") << words("swf/ex2/a.js swf/ex2/b.js");
    // No copy has c.js, and a.js and b.js lie in different copies, so all three entries stay.
    QTest::newRow("whole folder split over the copies")
        << words("swf/ex2/a.js") << words("swf/ex2/b.js") << words("swf/ex2/a.js swf/ex2/b.js swf/ex2/c.js")
        << words("swf/ex2/a.js swf/ex2/b.js swf/ex2/c.js");
}

void TestInventoryFilters::removePresentInCopies()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, left);
    TitleFileList list = listOf(entries);
    list.removePresentInCopies(localCopy(first), localCopy(second), media.get());
    QCOMPARE(pathsOf(list), left);
}

namespace {

// The player script of template 2 as its built-in archive holds it, read
// with the unzip tool from a copy of the archive.
QByteArray builtInPlayerScript(const QString &folder)
{
    // The copy is left in the folder, and the caller later expects it to be the one thing there.
    const QString copy = folder + QStringLiteral("/tmpl2.zip");
    // QFile::copy does not overwrite, so an older copy would make it fail.
    QFile::remove(copy);
    if (!QFile::copy(vq::html5ExcZipPath(QStringLiteral("tmpl2")), copy))
        return QByteArray();
    QProcess unzip;
    // With -p unzip writes the bare contents to standard output, so the bytes read are the script
    // itself.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), copy, QStringLiteral("exc_player.js")});
    // Also true when unzip could not be started. The empty result is for the caller to check.
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

} // namespace

void TestInventoryFilters::unpackBuiltInFiles_data()
{
    QTest::addColumn<QString>("name");      // "@": a fresh title folder in the home documents folder
    QTest::addColumn<QString>("layout");    // "", "exercise linked out", "title linked out"
    QTest::addColumn<bool>("unpacked");

    QTest::newRow("title folder") << "@/t.vq" << "" << true;
    QTest::newRow("name without folder") << "t.vq" << "" << false;
    QTest::newRow("exercise folder linked out of the title") << "@/t.vq" << "exercise linked out" << false;
    QTest::newRow("title folder linked out of the base") << "@-link/t.vq" << "title linked out" << false;
}

// An entry is unpacked and leaves the list when the archive of its exercise's template has that
// file with the same size and MD5 sum. The expected bytes come from the unzip tool, independent of
// the code under test. In the refused layouts the list must stay as it was and no file may be
// written.
void TestInventoryFilters::unpackBuiltInFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, layout);
    QFETCH(bool, unpacked);

    QTemporaryDir away;
    QVERIFY(away.isValid());
    const QByteArray script = builtInPlayerScript(away.path());
    QVERIFY(!script.isEmpty());
    const QByteArray sum = QCryptographicHash::hash(script, QCryptographicHash::Md5).toHex();

    const QString unique = QStringLiteral("u") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString home = vq::titlecontext::homeDocumentsDir();
    // Joined without a separator, so this relies on the home documents path ending in a slash.
    const QString folder = home + unique;
    QVERIFY(QDir().mkpath(folder));
    if (layout == QLatin1String("exercise linked out")) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/swf")));
        // A file written through this link would land in the other temporary folder, where the
        // listing at the end would show it.
        QVERIFY(QFile::link(away.path(), folder + QStringLiteral("/swf/ex3")));
    } else if (layout == QLatin1String("title linked out")) {
        QVERIFY(QFile::link(away.path(), folder + QStringLiteral("-link")));
    }

    TitleFileList list = listOf(words("swf/ex3/other.js swf/ex3/exc_player.js swf/ex1/a.js index.png"));
    // Turns "@/t.vq" into something like "u1a2b3c4d/t.vq", and "@-link/t.vq" into a path through
    // the link made above.
    list.name = name.replace(QLatin1Char('@'), unique).toUtf8();
    list.location = TitleFileList::Home;
    // Entry 1 gets the true size and sum of the script. Entry 0 gets the same values under a name
    // the archive lacks, so it must stay: matching contents alone are not enough.
    list.files[1].size = script.size();
    list.files[1].md5 = sum;
    list.files[0].size = script.size();
    list.files[0].md5 = sum;   // no such file in the archive
    list.unpackBuiltInFiles(*media);

    const QString target = folder + QStringLiteral("/swf/ex3/exc_player.js");
    if (unpacked) {
        QCOMPARE(pathsOf(list), words("swf/ex3/other.js swf/ex1/a.js index.png"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), script);
    } else {
        QCOMPARE(pathsOf(list), words("swf/ex3/other.js swf/ex3/exc_player.js swf/ex1/a.js index.png"));
        // exists() follows links, so with the exercise folder linked this looks into the linked
        // folder as well.
        QVERIFY(!QFileInfo::exists(target));
    }
    // Nothing was written outside the title folder.
    QCOMPARE(QDir(away.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"tmpl2.zip"});
    // For "t.vq" the title folder would be the home folder itself, and this is where an unpacked
    // exercise would then appear.
    QVERIFY(!QFileInfo::exists(home + QStringLiteral("swf")));
    // Removes a link at swf/ex3 without touching the folder behind it, which belongs to the
    // temporary directory.
    QDir(folder).removeRecursively();
    QFile::remove(folder + QStringLiteral("-link"));
}

QTEST_MAIN(TestInventoryFilters)
#include "tst_inventoryfilters.moc"
