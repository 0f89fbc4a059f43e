// Copying the files of a page between title folders, and rewriting the ids
// inside copied rows: on real title files and folders.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"

#include "interchange/CopyPageFiles.h"
#include "interchange/RemapItemIdRefs.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using IdMap = QHash<int, int>;
// The alias is needed because the comma in QHash<int, int> would split the macro's argument in
// two. The declaration lets the map travel through a QVariant as a column of test data.
Q_DECLARE_METATYPE(IdMap)

namespace {

// Names the connection to the source title file. The insert helpers, the tests and cleanup() all
// look the connection up by this name, so no QSqlDatabase member is kept.
const char filesConnection[] = "pagefilecopy";

} // namespace

// The copy tests share the folders, files and rows that init() makes: a source title with one item
// for each case and an empty target folder. The remap tests use none of those rows. The first
// works on plain strings and the second on a title file of its own.
class TstPageFileCopy : public QObject
{
    Q_OBJECT

private:
    // Deleting this object removes the whole tree below it, so cleanup() resets it only after the
    // connection is gone.
    std::unique_ptr<QTemporaryDir> root;
    QString source;     // root/src/ with the title file test.vq
    QString target;     // root/a/dst/

    // The five values fill the question marks in the order page, type, src, prevImg, highresImg.
    // It returns a bool so that the caller can put the call in QVERIFY, which cannot be used in a
    // function that returns a value.
    bool addItem(int page, const QString &type, const QString &src,
                 const QString &prevImg = QString(), const QString &highresImg = QString())
    {
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                              "src, prev_img, highres_img) values(?, ?, 0, 0, 10, 10, 1, ?, ?, ?);"),
                               {page, type, src, prevImg, highresImg}, QLatin1String(filesConnection)) >= 0;
    }

    // An empty result from writeFileAt() counts as failure. The name is appended directly, since
    // source ends in a slash.
    void writeSource(const QString &relative, const QByteArray &data)
    {
        QVERIFY(!vqtest::writeFileAt(source + relative, data).isEmpty());
    }

private slots:
    void init()
    {
        root.reset(new QTemporaryDir);
        QVERIFY(root->isValid());
        source = root->path() + QStringLiteral("/src/");
        // The target lies one level deeper than the source. The name ../outer/o.png therefore
        // leads from the source to root/outer, where a file exists, but from the target to
        // root/a/outer, where a wrong copy would be noticed.
        target = root->path() + QStringLiteral("/a/dst/");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        QVERIFY(vqtest::makeTitleFile(source + QStringLiteral("test.vq"), QStringLiteral("Files"), 800, 600));
        // The local handle goes away at the end of init(), while the connection stays registered
        // under its name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(filesConnection));
        db.setDatabaseName(source + QStringLiteral("test.vq"));
        QVERIFY(db.open());
        // A second page, so that one item can belong to a page that is not copied.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into pages(id, doc_id, ord) values(2, 1, 2);"), {},
                                QLatin1String(filesConnection)) >= 0);

        writeSource(QStringLiteral("images/user_images/a.png"), "picture a");
        writeSource(QStringLiteral("images/user_images/a_big.png"), "picture a large");
        writeSource(QStringLiteral("images/user_images/a_prev.png"), "never copied: a picture's preview");
        writeSource(QStringLiteral("images/t.png"), "text preview");
        writeSource(QStringLiteral("swf/user_swf/exc0001/index.html"), "<html></html>");
        // No item names this file. It can reach the target only if the whole folder of index.html
        // is taken along.
        writeSource(QStringLiteral("swf/user_swf/exc0001/data/x.js"), "var x;");
        writeSource(QStringLiteral("images/other.png"), "on another page");
        QVERIFY(!vqtest::writeFileAt(root->path() + QStringLiteral("/outer/o.png"), "outside").isEmpty());
        // For an image, src and highres_img are copied and prev_img is not. The backslashes check
        // that such a name still finds the file and ends up in proper subfolders.
        QVERIFY(addItem(1, QStringLiteral("image"), QStringLiteral("images/user_images/a.png"),
                        QStringLiteral("images/user_images/a_prev.png"),
                        QStringLiteral("images\\user_images\\a_big.png")));
        // Here it is the other way round: src is markup, not a file name, and the file to copy is
        // the one in prev_img.
        QVERIFY(addItem(1, QStringLiteral("text"), QStringLiteral("<p>x</p>"), QStringLiteral("images/t.png")));
        QVERIFY(addItem(1, QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0001/index.html")));
        // From here to the end come names that must not lead to a copy: a Qt resource, a path out
        // of the folder, a file that does not exist and a file of page 2. None of them may make
        // the copy fail either.
        QVERIFY(addItem(1, QStringLiteral("image"), QStringLiteral(":/general/resources/images/x.png")));
        QVERIFY(addItem(1, QStringLiteral("image"), QStringLiteral("../outer/o.png")));
        QVERIFY(addItem(1, QStringLiteral("audio"), QStringLiteral("audio/missing.mp3")));
        QVERIFY(addItem(2, QStringLiteral("image"), QStringLiteral("images/other.png")));
    }

    void cleanup()
    {
        // With false the connection is only looked up, not opened. The temporary handle is gone at
        // the end of the statement, so the next line can remove the connection without a warning.
        QSqlDatabase::database(QLatin1String(filesConnection), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(filesConnection));
        root.reset();
    }

    // Every file of the page lands at its place; resources, names that
    // lead out of the folder, missing files and other pages stay out.
    void copiesThePagesFilesOnly()
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(filesConnection));
        QStringList created;
        // The null pointer stands where a list of files may be given, and makes the copy collect
        // the names from the items of page 1. An empty string means success, and created receives
        // the paths that were made.
        QCOMPARE(vq::copyPageFiles(db, source, nullptr, target, 1, &created), QString());
        QCOMPARE(vqtest::filesBelow(target),
                 QStringList({QStringLiteral("images/t.png"), QStringLiteral("images/user_images/a.png"),
                              QStringLiteral("images/user_images/a_big.png"),
                              QStringLiteral("swf/user_swf/exc0001/data/x.js"),
                              QStringLiteral("swf/user_swf/exc0001/index.html")}));
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("swf/user_swf/exc0001/data/x.js")), QByteArray("var x;"));
        // This is where ../outer/o.png would have landed if it had been joined to the target.
        QVERIFY(!QFileInfo::exists(root->path() + QStringLiteral("/a/outer")));

        // Copying again finds identical files: nothing new is made.
        QStringList again;
        // The files of the first run are already there with the same content. That is no
        // collision, and since nothing is written, nothing is reported as made either.
        QCOMPARE(vq::copyPageFiles(db, source, nullptr, target, 1, &again), QString());
        QVERIFY2(again.isEmpty(), qPrintable(again.join(QLatin1Char(' '))));

        // Everything made goes again, the target folder stays as it was.
        vq::removeCopiedPaths(created);
        QVERIFY(QFileInfo::exists(target));
        // Lists folders and hidden entries too, so an empty folder left behind would be seen.
        // filesBelow() lists just the files.
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A title kept in a home copy: each file comes from the copy when it is
    // there, else from the title's folder; a folder takes the files of both.
    void homeCopyFirstThenTheTitlesFolder()
    {
        // Three files go into the home copy: one that replaces a script of the source, one the
        // source does not have, and another version of the text preview.
        const QString home = root->path() + QStringLiteral("/home/src/");
        QVERIFY(!vqtest::writeFileAt(home + QStringLiteral("swf/user_swf/exc0001/data/x.js"), "var y;").isEmpty());
        QVERIFY(!vqtest::writeFileAt(home + QStringLiteral("swf/user_swf/exc0001/data/mine.js"), "var m;").isEmpty());
        QVERIFY(!vqtest::writeFileAt(home + QStringLiteral("images/t.png"), "the copy's preview").isEmpty());
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(filesConnection));
        // The order of the list is the order of preference, so home comes before source.
        QCOMPARE(vq::copyPageFiles(db, QStringList{home, source}, nullptr, target, 1), QString());
        // The web item's folder is a union: mine.js comes from the home copy, index.html from the
        // title's folder, and x.js exists in both.
        QCOMPARE(vqtest::filesBelow(target),
                 QStringList({QStringLiteral("images/t.png"), QStringLiteral("images/user_images/a.png"),
                              QStringLiteral("images/user_images/a_big.png"),
                              QStringLiteral("swf/user_swf/exc0001/data/mine.js"),
                              QStringLiteral("swf/user_swf/exc0001/data/x.js"),
                              QStringLiteral("swf/user_swf/exc0001/index.html")}));
        // In both places: the home copy wins, so the content is var y; and not var x;. The same
        // goes for t.png, while a.png exists only in the title's folder and comes from there.
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("swf/user_swf/exc0001/data/x.js")), QByteArray("var y;"));
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("images/t.png")), QByteArray("the copy's preview"));
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("images/user_images/a.png")), QByteArray("picture a"));
    }

    void collisionStopsWithoutTouchingTheOtherFile()
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(filesConnection));
        // Same name as the page's picture but other content, which is what makes it a collision
        // and not a repeated copy.
        QVERIFY(!vqtest::writeFileAt(target + QStringLiteral("images/user_images/a.png"), "someone else's").isEmpty());
        QStringList created;
        const QString error = vq::copyPageFiles(db, source, nullptr, target, 1, &created);
        // The message shows the path with the separators of the platform, so the expected text is
        // converted the same way.
        QCOMPARE(error, QStringLiteral("Kopírování souboru %1 skončilo kolizí s jiným stejně pojmenovaným souborem.")
                            .arg(QDir::toNativeSeparators(QStringLiteral("images/user_images/a.png"))));
        QCOMPARE(vqtest::readFileAt(target + QStringLiteral("images/user_images/a.png")), QByteArray("someone else's"));
        // The page has other files that could have been copied. None of them may remain after the
        // stop, and created must be empty, so a caller has nothing to clear away.
        QCOMPARE(vqtest::filesBelow(target), QStringList{QStringLiteral("images/user_images/a.png")});
        QVERIFY(created.isEmpty());
    }

    void sameFolderCopiesNothingAndAListIsTakenAsGiven()
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(filesConnection));
        QStringList created;
        // The same folder as source, written with a detour and without the slash at the end.
        // Comparing the two strings alone would not show that they are equal.
        QCOMPARE(vq::copyPageFiles(db, source, nullptr, root->path() + QStringLiteral("/src/../src"), 1, &created),
                 QString());
        QVERIFY(created.isEmpty());
        // The first file belongs to page 2, yet it is copied for page 1, so a given list replaces
        // the search through the items. The other two lead out of the folder, one by .. and one as
        // an absolute path, and are passed over without an error.
        const QStringList files{QStringLiteral("images/other.png"), QStringLiteral("../outer/o.png"),
                                QStringLiteral("/etc/hostname")};
        QCOMPARE(vq::copyPageFiles(db, source, &files, target, 1, &created), QString());
        QCOMPARE(vqtest::filesBelow(target), QStringList{QStringLiteral("images/other.png")});
        QCOMPARE(created.size(), 2);   // images/ and the file
    }

    void remapIdAfterColon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Three kinds of entry: an ordinary change, an id that keeps its value, and a negative id.
        // In the first row 12 is looked up after the colon and 1:12 becomes 1:30.
        const IdMap map{{12, 30}, {7, 7}, {-5, 8}};
        QTest::addColumn<IdMap>("ids");
        QTest::newRow("mark and id") << "1:12" << "1:30" << map;
        QTest::newRow("colon first") << ":12" << ":30" << map;
        QTest::newRow("id not copied") << "1:13" << "1:13" << map;
        QTest::newRow("id maps to itself") << "1:7" << "1:7" << map;
        QTest::newRow("negative id") << "1:-5" << "1:8" << map;
        // The digits are read as a number, so 012 is 12 and gives 30. The zero is not kept.
        QTest::newRow("leading zero") << "1:012" << "1:30" << map;
        QTest::newRow("no colon") << "12" << "12" << map;
        QTest::newRow("nothing after the colon") << "1:" << "1:" << map;
        // From here on come texts that do not have the exact form. They must stay as they are,
        // even where 12 appears in them and is in the map.
        QTest::newRow("two ids") << "1:12,13" << "1:12,13" << map;
        QTest::newRow("second colon") << "a:b:12" << "a:b:12" << map;
        QTest::newRow("blank before the id") << "1: 12" << "1: 12" << map;
        QTest::newRow("plus sign") << "1:+12" << "1:+12" << map;
        QTest::newRow("lone minus") << "1:-" << "1:-" << map;
        // The number does not fit into an int, whose largest value is 2147483647. It must not wrap
        // round to some other id.
        QTest::newRow("beyond int") << "1:99999999999" << "1:99999999999" << map;
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("1:\xd9\xa1\xd9\xa2") << QString::fromUtf8("1:\xd9\xa1\xd9\xa2")
                                         << map;
        QTest::newRow("empty map") << "1:12" << "1:12" << IdMap();
    }

    void remapIdAfterColon()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(IdMap, ids);
        // remapIdAfterColon() changes text in place, so the original is kept for the comparison.
        const QString given = text;
        // The return value tells whether the text changed, not whether an id was found. For 1:7
        // the id is in the map, but the result is false.
        QCOMPARE(vq::remapIdAfterColon(text, ids), expected != given);
        QCOMPARE(text, expected);
    }

    // The rewritten texts are stored as the owner a record names: a row of
    // another user is written only as that user.
    void remapWritesAsTheNamedOwner()
    {
        const QString path = root->path() + QStringLiteral("/open.vq");
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Remap"), 800, 600));
        // The current user is jana. Row 41 below is hers, while row 40 and the group belong to
        // eva.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("jana"));
        std::unique_ptr<vq::VarnelFile> title(new vq::VarnelFile(path));
        vq::openTitle = title.get();
        title->quiet = true;
        vqtest::ModalAnswerer answerer;
        // No connection is named, so these rows go through the default connection to the open
        // title, not to the source file from init().
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                               "src, script, snap_accept, snap_revoke, created_by) values "
                                               "(40, 1, 'rect', 0, 0, 1, 1, 1, '', 'q.hide(5);', '1:5', '2:6', 'eva'), "
                                               "(41, 1, 'script', 0, 0, 1, 1, 1, 'q.show(6);', '', '2', '1', 'jana');")) >= 0);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into item_groups(id, layer, script, created_by) values "
                                               "(9, 1, 'q.hideGroup(3); q.hide(5);', 'eva');")) >= 0);
        // Items and groups have separate maps. In the group's script q.hide(5) takes 50 from the
        // first and q.hideGroup(3) takes 9 from the second.
        const IdMap items{{5, 50}, {6, 60}};
        const IdMap groups{{3, 9}};
        vq::ItemIdRefs eva;
        eva.id = 40;
        eva.owner = QStringLiteral("eva");
        eva.text = QStringLiteral("q.hide(5);");
        eva.snapAccept = QStringLiteral("1:5");
        eva.snapRevoke = QStringLiteral("2:6");
        // isScript sends the text to src instead of script, as the check on row 41 shows. The
        // owner stays empty, which is enough for a row of the current user.
        vq::ItemIdRefs script;
        script.id = 41;
        script.isScript = true;
        script.text = QStringLiteral("q.show(6);");
        const vq::GroupScriptRef group{9, QStringLiteral("eva"), QStringLiteral("q.hideGroup(3); q.hide(5);")};

        // Without the owner the other user's row is refused.
        vq::ItemIdRefs anonymous = eva;
        anonymous.owner.clear();
        QVERIFY(!vq::remapItemIdRefs({anonymous}, {}, items, groups, title.get()));
        QCOMPARE(vq::VarnelFile::getItem(40).script, QStringLiteral("q.hide(5);"));

        QVERIFY(vq::remapItemIdRefs({eva, script}, {group}, items, groups, title.get()));
        const vq::FileItem rect = vq::VarnelFile::getItem(40);
        QCOMPARE(rect.script, QStringLiteral("q.hide(50);"));
        QCOMPARE(rect.snapAccept, QStringLiteral("1:50"));
        QCOMPARE(rect.snapRevoke, QStringLiteral("2:60"));
        QCOMPARE(vq::VarnelFile::getItem(41).src, QStringLiteral("q.show(60);"));
        QCOMPARE(vq::VarnelFile::getGroupScript(9), QStringLiteral("q.hideGroup(9); q.hide(50);"));
        // Writing as eva must not last: afterwards the title has jana as its user again.
        QCOMPARE(title->currentUser(), QStringLiteral("jana"));
        // openTitle is a plain pointer and title is destroyed at the end of this function, so the
        // pointer is cleared first.
        vq::openTitle = nullptr;
    }
};

QTEST_MAIN(TstPageFileCopy)
#include "tst_pagefilecopy.moc"
