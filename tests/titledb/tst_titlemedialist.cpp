// The inventory of the files a title's items use, read from a title file that
// the test writes with the program and fills with sqlite3.

#include "NewTitle.h"
#include "SqliteCli.h"

#include "titledb/TitleMediaList.h"
#include "util/ResourceZip.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using vq::TitleMediaList;

namespace {

// Rows: (type, src, prev_img, highres_img, home, created_by).
const char *const mediaRows =
    "insert into items(id, pg_id, type, src, prev_img, highres_img, home, created_by,"
    " left, top, width, height, layer) values"
    " (1, 1, 'image', 'images\\a.png', 'images/prev_a.png', '', 0, '', 0, 0, 10, 10, 0),"
    " (2, 1, 'text', '<p>x</p>', 'images/t.png', '', 0, '', 0, 0, 10, 10, 0),"
    " (3, 1, 'video', 'media/v.webm', '', '', 0, '', 0, 0, 10, 10, 0),"
    " (4, 1, 'web', 'swf/ex1/index.html', '', '', 0, '', 0, 0, 10, 10, 0),"
    " (5, 1, 'web', 'swf/ex2/swfplay.html', '', '', 0, '', 0, 0, 10, 10, 0),"
    " (6, 1, 'image', 'images/home.png', '', '', 1, '', 0, 0, 10, 10, 0),"
    " (7, 1, 'image', ':/general/x.png', '', 'images/big.png', 0, '', 0, 0, 10, 10, 0),"
    " (8, 1, 'audio', 'a.mp3', '', '', 0, '', 0, 0, 10, 10, 0),"
    " (9, 1, 'image', 'images/mine.png', '', '', 0, 'o''brien', 0, 0, 10, 10, 0),"
    " (10, 1, 'web', 'swf/ex3/sub/x.html', '', '', 0, '', 0, 0, 10, 10, 0);";

// Keys match the items ids, so row 4 describes swf/ex1 and row 5 swf/ex2, while item 10 in swf/ex3
// has no row on purpose. The files column is split at colons, and its names are relative to the
// page's folder: 'img\b.png' in row 4 becomes swf/ex1/img/b.png.
const char *const webFilesRows =
    "CREATE TABLE web_files (    id INTEGER PRIMARY KEY,    files TEXT,    tmpl  TEXT,    xml   TEXT);"
    " insert into web_files values (4, 'a.js:img\\b.png:exc_player.js', 'tmpl2', 'tmpl5_sample.xml');"
    " insert into web_files values (5, '', 'game3', '');";

// Takes a copy so the caller's list stays untouched. It is used where the test does not depend on
// the order in which classify() fills its lists.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The tests share one temporary folder with two title files, new.vq with a web_files table and
// old.vq without. Qt Test runs initTestCase() first, then the other slots, calling each one once
// per row of its _data() partner if it has one.
class TestTitleMediaList : public QObject
{
    Q_OBJECT

    QTemporaryDir box;
    QByteArray playerScript;   // exc_player.js of the built-in tmpl2 player

    // The rows, extraSql included, are written only by the call that creates the file. Later calls
    // with the same flag see that data again, so a test that changed the title would affect the
    // ones after it.
    QSqlDatabase connect(bool withWebFiles, const QString &extraSql = QString())
    {
        const QString name = withWebFiles ? QStringLiteral("new") : QStringLiteral("old");
        const QString path = box.filePath(name + QStringLiteral(".vq"));
        if (!QFile::exists(path)) {
            if (!vqtest::makeTitleFile(path, name, 800, 600))
                return QSqlDatabase();
            QString sql = QString::fromLatin1(mediaRows) + extraSql;
            if (withWebFiles)
                sql += QString::fromLatin1(webFilesRows);
            const vqtest::CliResult result = vqtest::sqliteCli(path, sql);
            if (!result.ok)
                qWarning("%s", qPrintable(result.err));
        }
        // Reuses the named connection, because adding a second one under the same name would
        // replace the first and leave QSqlDatabase copies of it unusable.
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        return db;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(box.isValid());
        // The player's file as the unzip tool reads it from the program's archive.
        const QString copy = box.filePath(QStringLiteral("tmpl2.zip"));
        // unzip is a separate process and needs a real file on disk, so the archive is copied out
        // first, whatever kind of path the program uses for it.
        QVERIFY(QFile::copy(vq::html5ExcZipPath(QStringLiteral("tmpl2")), copy));
        QProcess unzip;
        // With -p only the bytes of the entry go to standard output, so the output can be hashed
        // as it is.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), copy, QStringLiteral("exc_player.js")});
        QVERIFY(unzip.waitForFinished(vqtest::waitMs));
        playerScript = unzip.readAllStandardOutput();
        // waitForFinished() also succeeds when unzip ends with an error, such as a missing entry;
        // the empty output shows that case.
        QVERIFY(!playerScript.isEmpty());
    }

    void containsFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withTable");     // title with the web_files table
        QTest::addColumn<bool>("withoutTable");  // old title without it
        QTest::newRow("backslash src, other case") << "IMAGES/A.PNG" << true << true;
        // The stored path has its backslash turned into a slash, but the path asked for does not,
        // so this spelling finds nothing even though item 1 was written that way.
        QTest::newRow("asked with a backslash") << "images\\a.png" << false << false;
        // Item 1 is a picture and its prev_img is not counted, while the prev_img of text item 2
        // in the next row is.
        QTest::newRow("picture item's preview") << "images/prev_a.png" << false << false;
        QTest::newRow("text item's preview") << "images/t.png" << true << true;
        QTest::newRow("video") << "media/v.webm" << true << true;
        // No row names this file; it is derived from the video's media/v.webm by changing the
        // extension.
        QTest::newRow("subtitles beside the video") << "media/v.vtt" << true << true;
        QTest::newRow("exercise page") << "swf/ex1/index.html" << true << true;
        // Known only through web_files row 4, so the old title cannot report it.
        QTest::newRow("listed file in a subfolder") << "swf/ex1/img/b.png" << true << false;
        QTest::newRow("listed configuration") << "swf/ex1/tmpl5_sample.xml" << true << false;
        QTest::newRow("home item left out") << "images/home.png" << false << false;
        QTest::newRow("resource src adds nothing") << "general/x.png" << false << false;
        QTest::newRow("high resolution of a resource item") << "images/big.png" << true << true;
        // A file without a folder is kept as ./a.mp3, so the bare name does not match.
        QTest::newRow("top-level file needs its dot") << "a.mp3" << false << false;
        QTest::newRow("top-level file") << "./a.mp3" << true << true;
        QTest::newRow("unknown") << "images/zzz.png" << false << false;
    }

    void containsFileName()
    {
        QFETCH(QString, path);
        QFETCH(bool, withTable);
        QFETCH(bool, withoutTable);
        QSqlDatabase withDb = connect(true);
        QSqlDatabase withoutDb = connect(false);
        // Starts as false so that the check passes only if the constructor really reports success;
        // it is reset before the second list for the same reason.
        bool ok = false;
        const TitleMediaList with(&ok, &withDb, TitleMediaList::ExcludeHome, QString());
        QVERIFY(ok);
        QCOMPARE(with.containsFileName(path), withTable);
        ok = false;
        const TitleMediaList without(&ok, &withoutDb, TitleMediaList::ExcludeHome, QString());
        QVERIFY(ok);
        QCOMPARE(without.containsFileName(path), withoutTable);
    }

    void foldersAndPages_data()
    {
        QTest::addColumn<bool>("withWebFiles");
        // Expected mark per folder directly below swf: 1 where web_files has a row for the page,
        // 255 where it has none and the whole folder must be taken. Item 10's swf/ex3/sub/x.html
        // therefore counts under ex3, not sub.
        QTest::addColumn<QVariantMap>("marks");
        QTest::addColumn<QStringList>("ex1Names");
        // True when files lie in subfolders of swf/ex1; img/b.png causes it in the new title, and
        // such files are not among ex1Names.
        QTest::addColumn<bool>("ex1Deeper");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<QString>("tmpl");
        QTest::newRow("web_files rows")
            << true << QVariantMap{{"ex1", 1}, {"ex2", 1}, {"ex3", 255}}
            << QStringList{"tmpl5_sample.xml", "exc_player.js", "a.js", "index.html"} << true
            << QStringList{"swf/ex1/a.js", "swf/ex1/exc_player.js", "swf/ex1/img/b.png", "swf/ex1/index.html",
                           "swf/ex1/tmpl5_sample.xml", "swf/ex2/swfplay.html"}
            << QStringList{"swf/ex3"} << "tmpl2";
        QTest::newRow("old title")
            << false << QVariantMap{{"ex1", 255}, {"ex2", 255}, {"ex3", 255}} << QStringList{"index.html"}
            << false << QStringList{} << QStringList{"swf/ex1", "swf/ex2", "swf/ex3"} << QString();
    }

    void foldersAndPages()
    {
        QFETCH(bool, withWebFiles);
        QFETCH(QVariantMap, marks);
        QFETCH(QStringList, ex1Names);
        QFETCH(bool, ex1Deeper);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, whole);
        QFETCH(QString, tmpl);
        QSqlDatabase db = connect(withWebFiles);
        bool ok = false;
        const TitleMediaList list(&ok, &db, TitleMediaList::ExcludeHome, QString());
        QVERIFY(ok);
        QVariantMap got;
        for (auto it = list.exerciseFolders.constBegin(); it != list.exerciseFolders.constEnd(); ++it)
            got.insert(it.key(), int(it.value()));
        QCOMPARE(got, marks);

        // Starts as the opposite of the expected value, so a call that never writes the flag
        // fails.
        bool deeper = !ex1Deeper;
        // Unlike containsFileName(), the folder may be asked for with a backslash. Names come back
        // in the reverse of the order they were added, and the comparison is not sorted, so that
        // order is part of the expectation.
        QCOMPARE(list.filesInFolder(&deeper, QStringLiteral("SWF\\Ex1")), ex1Names);
        QCOMPARE(deeper, ex1Deeper);
        QCOMPARE(list.filesInFolder(&deeper, QStringLiteral("images")),
                 (QStringList{"mine.png", "big.png", "t.png", "a.png"}));
        QVERIFY(!deeper);

        // The list already holds the one swfplay.html page of the title and must come back
        // unchanged, without a duplicate.
        QStringList pages{QStringLiteral("swf/ex2/swfplay.html")};
        list.swfPlayPages(pages);
        QCOMPARE(pages, QStringList{"swf/ex2/swfplay.html"});

        QStringList other;
        QStringList listedGot;
        QStringList wholeGot;
        // Splits the inventory three ways: files outside the exercise folders, files known through
        // web_files, and folders to be taken whole. The first list is the same for both titles.
        list.classify(other, listedGot, wholeGot);
        QCOMPARE(sorted(other), (QStringList{"./a.mp3", "images/a.png", "images/big.png", "images/mine.png",
                                             "images/t.png", "media/v.vtt", "media/v.webm"}));
        QCOMPARE(sorted(listedGot), listed);
        QCOMPARE(sorted(wholeGot), whole);

        // The player's own file is known by its archive; a changed copy is not.
        const QByteArray md5 = QCryptographicHash::hash(playerScript, QCryptographicHash::Md5).toHex();
        const qint64 size = playerScript.size();
        QCOMPARE(list.templateOfFile(QStringLiteral("swf/EX1/exc_player.js"), size, md5), tmpl);
        QCOMPARE(list.html5TemplateOf(QStringLiteral("swf/ex1/exc_player.js"), size + 1, md5), QString());
        // The size and hash are still those of the player, so this shows that the file name must
        // match too.
        QCOMPARE(list.templateOfFile(QStringLiteral("swf/ex1/a.js"), size, md5), QString());
        // Same name and content, but row 5 gives swf/ex2 the template game3, so the tmpl2 player
        // is not recognised there.
        QCOMPARE(list.templateOfFile(QStringLiteral("swf/ex2/exc_player.js"), size, md5), QString());
        QVERIFY(list.templateOfFile(QStringLiteral("swf/exc_player.js"), size, md5).isNull());
        // One group per web_files row: the page first, then the listed files in their stored
        // order, then the xml file. swf/ex3 has no row and so no group.
        const QList<QStringList> groups{{"swf/ex1/index.html", "swf/ex1/a.js", "swf/ex1/img/b.png",
                                         "swf/ex1/exc_player.js", "swf/ex1/tmpl5_sample.xml"},
                                        {"swf/ex2/swfplay.html"}};
        QCOMPARE(list.fileGroups, withWebFiles ? groups : QList<QStringList>());
    }

    void authorFilter_data()
    {
        QTest::addColumn<unsigned>("options");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("mine");   // images/mine.png, made by o'brien
        QTest::addColumn<bool>("other");  // images/t.png, made by nobody
        QTest::addColumn<bool>("home");   // images/home.png, a home item
        QTest::newRow("everything") << 0u << true << true << true << true;
        QTest::newRow("only the author") << 2u << true << true << false << false;
        // The home item has no author, so leaving out the author's items would not remove it by
        // itself; 5 is 4 plus 1, and the 1 accounts for its absence.
        QTest::newRow("all but the author") << 5u << true << false << true << false;
        // 6 is 2 plus 4, two requests that exclude each other: the constructor reports failure and
        // the list stays empty, so all three lookups are false.
        QTest::newRow("both author flags") << 6u << false << false << false << false;
    }

    void authorFilter()
    {
        QFETCH(unsigned, options);
        QFETCH(bool, ok);
        QFETCH(bool, mine);
        QFETCH(bool, other);
        QFETCH(bool, home);
        QSqlDatabase db = connect(true);
        bool success = !ok;
        // The apostrophe in the name would end a quoted SQL string early if it were pasted in
        // unescaped.
        const TitleMediaList list(&success, &db, options, QStringLiteral("o'brien"));
        QCOMPARE(success, ok);
        QCOMPARE(list.containsFileName(QStringLiteral("images/mine.png")), mine);
        QCOMPARE(list.containsFileName(QStringLiteral("images/t.png")), other);
        QCOMPARE(list.containsFileName(QStringLiteral("images/home.png")), home);
    }

    void unreadableAndEmpty()
    {
        // A database without an items table: no success, an empty inventory.
        QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        // SQLite creates the missing file, so opening succeeds and the failure can only come from
        // reading the items table.
        bare.setDatabaseName(box.filePath(QStringLiteral("bare.sqlite")));
        QVERIFY(bare.open());
        bool ok = true;
        const TitleMediaList none(&ok, &bare, 0, QString());
        QVERIFY(!ok);
        QVERIFY(none.files.isEmpty());
        QVERIFY(!none.containsFileName(QStringLiteral("./x")));
        // The table has no rows and also lacks highres_img, home and created_by, yet the next list
        // must load with success when no options are set.
        QSqlQuery(bare).exec(QStringLiteral("create table items(id, type, src, prev_img)"));
        const TitleMediaList empty(&ok, &bare, 0, QString());
        QVERIFY(ok);
        QVERIFY(!empty.containsFileName(QStringLiteral("./x")));
        QStringList other;
        QStringList listed;
        QStringList whole;
        empty.classify(other, listed, whole);
        QVERIFY(other.isEmpty() && listed.isEmpty() && whole.isEmpty());
    }
};

// Supplies main() with the application object that Qt's SQL drivers need. The moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTitleMediaList)
#include "tst_titlemedialist.moc"
