// Single values and id lists read from a real title file whose rows are laid
// out with the sqlite3 tool: one table of calls and the answers they must
// give, on the open title and on a second title database.

#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "titledb/AuditItems.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

namespace {

// Ids fixed by the rows below.
const char *const singleReadsRows =
    "insert into pages(id, doc_id, ord) values(2, 1, 2);"
    "insert into pages(id, doc_id, ord) values(7, 1, 5);"
    "insert into documents(id, name, width, height) values(2, 'empty', 800, 600);"
    "insert into documents(id, name, width, height) values(3, 'odd', 800, 600);"
    "insert into pages(id, doc_id, ord) values(8, 3, 'x');"
    "insert into item_groups(id, layer, hidden, locked, deactivated, ignore_move) "
    "values(10, 42, 1, 1, 1, 1);"
    "insert into item_groups(id, layer, hidden, locked, deactivated, ignore_move) "
    "values(11, 7, 2, 2, 2, 2);"
    "insert into item_groups(id, layer) values(12, 'x');"
    "insert into photo_albums(id, name) values(20, 'a');"
    "insert into photo_albums(id, name) values(21, 'b');"
    "insert into items(id, pg_id, type, left, top, width, height, layer, home, hidden, deactivated, "
    "ignore_move, angle, group_id, album_id) values(100, 1, 'rect', 0, 0, 1, 1, 0, 1, 1, 1, 1, -30, 10, 20);"
    "insert into items(id, pg_id, type, left, top, width, height, layer, home, hidden, deactivated, "
    "ignore_move, angle, group_id, album_id) values(101, 1, 'rect', 0, 0, 1, 1, 0, 2, 2, 2, 2, 'a', 10, 20);"
    "insert into items(id, pg_id, type, left, top, width, height, layer, group_id) "
    "values(102, 1, 'rect', 0, 0, 1, 1, 0, 11);"
    "insert into items(id, pg_id, type, left, top, width, height, layer, name, src) "
    "values(110, 1, 'script', 0, 0, 1, 1, 0, 'include', 'var first = 1;');"
    "insert into items(id, pg_id, type, left, top, width, height, layer, name, src) "
    "values(111, 1, 'script', 0, 0, 1, 1, 0, 'include', 'var second = 2;');"
    "insert into items(id, pg_id, type, left, top, width, height, layer, name, src) "
    "values(112, 1, 'image', 0, 0, 1, 1, 0, 'include', 'images/x.png');"
    "insert into items(id, pg_id, type, left, top, width, height, layer, created_by, created_on, sync_id) "
    "values(120, 1, 'rect', 0, 0, 1, 1, 0, 'o''neil', '2020-01-01 10:00:00', 's-120');"
    "insert into items(id, pg_id, type, left, top, width, height, layer, created_by, created_on, sync_id) "
    "values(121, 1, 'rect', 0, 0, 1, 1, 0, 'jana', '2021-02-03 04:05:06', null);"
    "insert into chapters(id, parent_id, desc) values(30, 0, 'one');"
    "insert into chapters(id, parent_id, desc) values(31, 30, 'one.one');"
    "insert into chapters(id, parent_id, desc) values(32, 30, 'one.two');"
    "insert into chapters(id, parent_id, desc) values(33, 31, 'one.one.one');";

// The ids are joined in the order received, so an expected text such as "100,101" checks the order
// of a read's list as well as its members. An empty list gives an empty text.
QString idText(const QList<int> &ids)
{
    QStringList parts;
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// Must give the same words as the t and f texts in reads_data, because reads compares whole
// strings.
QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// Two title files are built once in initTestCase and shared by all the slots, so a slot that
// writes rows has to take them back. Most reads are static and take an optional database: null
// means the open title, a pointer to other means the second file. The table in reads_data names
// each read by text, and answer turns that name into the call and its result into text, so reads
// of different types fit one table.
class TestSingleReads : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir dir;
    vqtest::TempTitleDir otherDir{QStringLiteral("other")};
    // Owned by the test: created at the end of the file setup and deleted in cleanupTestCase. The
    // static reads do not go through this pointer, but without a database argument they answer
    // from the title it holds open.
    vq::VarnelFile *title = nullptr;
    // A named connection beside the default one. The handle is a member so that answer can pass
    // its address to the reads.
    QSqlDatabase other;

    // The answer of one read, as text. The argument is the key or the text
    // the read takes; onOther runs it on the second title database instead.
    QString answer(const QString &op, const QString &arg, bool onOther)
    {
        // Only reads with a database parameter heed onOther. itemDeactivated, itemIgnoreMove,
        // itemVisible, itemAngle, childChapters, includeScript and isExerciseSrc drop it, so a row
        // for one of these gets the same answer whichever value it sets.
        QSqlDatabase *db = onOther ? &other : nullptr;
        // Text that is no number gives 0 here, as with the empty argument, a src path or the audit
        // fields. The branches for those reads do not use key.
        const int key = arg.toInt();
        if (op == QLatin1String("itemDeactivated"))
            return flagText(vq::VarnelFile::itemDeactivated(key));
        if (op == QLatin1String("itemIgnoreMove"))
            return flagText(vq::VarnelFile::itemIgnoreMove(key));
        if (op == QLatin1String("itemVisible"))
            return flagText(vq::VarnelFile::itemVisible(key));
        if (op == QLatin1String("itemHome"))
            return flagText(vq::VarnelFile::itemHome(key, db));
        if (op == QLatin1String("itemAngle"))
            return QString::number(vq::VarnelFile::itemAngle(key));
        if (op == QLatin1String("groupIgnoreMove"))
            return flagText(vq::VarnelFile::groupIgnoreMove(key, db));
        if (op == QLatin1String("groupVisible"))
            return flagText(vq::VarnelFile::groupVisible(key, db));
        if (op == QLatin1String("groupLocked"))
            return flagText(vq::VarnelFile::groupLocked(key, db));
        if (op == QLatin1String("groupDeactivated"))
            return flagText(vq::VarnelFile::groupDeactivated(key, db));
        if (op == QLatin1String("groupLayer"))
            return QString::number(vq::VarnelFile::groupLayer(key, db));
        if (op == QLatin1String("readPageOrd"))
            return QString::number(vq::VarnelFile::readPageOrd(key, db));
        if (op == QLatin1String("readPageIdByOrd"))
            return QString::number(vq::VarnelFile::readPageIdByOrd(key, db));
        // The parameters are the other way round here, database first, and the key is a document
        // id, not a page id.
        if (op == QLatin1String("maxPageOrd"))
            return QString::number(vq::VarnelFile::maxPageOrd(db, key));
        if (op == QLatin1String("groupItemIds"))
            return idText(vq::VarnelFile::groupItemIds(key, db));
        if (op == QLatin1String("albumItemIds"))
            return idText(vq::VarnelFile::albumItemIds(key, db));
        if (op == QLatin1String("photoAlbumIds"))
            return idText(vq::VarnelFile::photoAlbumIds(db));
        if (op == QLatin1String("groupIds"))
            return idText(vq::VarnelFile::groupIds(db));
        if (op == QLatin1String("childChapters")) {
            QList<int> ids = title->childChapters(key);
            std::sort(ids.begin(), ids.end());   // the chapter map keeps no order
            return idText(ids);
        }
        if (op == QLatin1String("hasPlayAudioScripts"))
            return flagText(vq::VarnelFile::hasPlayAudioScripts(db));
        if (op == QLatin1String("includeScript"))
            return vq::VarnelFile::includeScript();
        // Empty fields are kept by the split, so "items|jana||121|2021-02-03 04:05:06" gives five
        // parts with an empty sync id and the id 121. The bar can separate them because a creation
        // time holds spaces, dashes and colons itself. A field left off the end reads as empty
        // text.
        if (op == QLatin1String("findRowByAudit")) {
            // table|author|sync id|id|created on
            const QStringList parts = arg.split(QLatin1Char('|'));
            vq::AuditItems audit;
            audit.createdBy = parts.value(1);
            audit.syncId = parts.value(2).toUtf8();
            audit.id = parts.value(3).toInt();
            audit.createdOn = parts.value(4);
            return QString::number(vq::VarnelFile::findRowByAudit(audit, parts.value(0), db));
        }
        if (op == QLatin1String("isExerciseSrc"))
            return flagText(vq::VarnelFile::isExerciseSrc(arg));
        // A misspelt read name has to fail its row. An empty text would not do, since it is the
        // right answer for the reads that find no ids.
        return QStringLiteral("<no such read %1>").arg(op);
    }

private slots:
    // The order matters: both files are made and filled first, then the title is opened, and the
    // second connection comes last under its own name. A failed check returns at once, leaving
    // title null if it was not reached.
    void initTestCase()
    {
        QVERIFY(dir.isValid() && otherDir.isValid());
        // The rows added next build on what a new title file already holds: a document 1 with a
        // page 1 of ord 1. The items are placed on that page, and the "first page" row expects to
        // find it.
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Čtení"), 800, 600));
        // SQLite keeps a text that does not convert to a number even in a numeric column. That is
        // how 'x' can stand as a layer or an ord and 'a' as an angle, for the "no number" rows of
        // the table.
        const vqtest::CliResult rows = vqtest::sqliteCli(dir.titlePath(), QLatin1String(singleReadsRows));
        QVERIFY2(rows.ok, qPrintable(rows.err));

        // A second title without groups, albums or include scripts, but with
        // audio played by one image item's script.
        QVERIFY(vqtest::makeTitleFile(otherDir.titlePath(), QStringLiteral("Jiný"), 800, 600));
        // Item 100 exists in both titles, with home 1 in the open one and home 0 here, so a read
        // that went to the wrong database would answer true instead of false. Page 3 with ord 9 is
        // likewise found only here.
        const vqtest::CliResult otherRows = vqtest::sqliteCli(otherDir.titlePath(), QStringLiteral(
            "insert into pages(id, doc_id, ord) values(3, 1, 9);"
            "insert into items(id, pg_id, type, left, top, width, height, layer, home, script) "
            "values(100, 1, 'image', 0, 0, 1, 1, 0, 0, 'q.playAudioFile(\"a.mp3\");');"));
        QVERIFY2(otherRows.ok, qPrintable(otherRows.err));
        // Made last: making a title file takes over the default connection.
        title = new vq::VarnelFile(dir.titlePath());
        QVERIFY(title->isOpen());
        // Without a name of its own this connection would replace the default one, which belongs
        // to the open title and is used again in audioScriptsOnTheOpenTitle.
        other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("singlereads-other"));
        other.setDatabaseName(otherDir.titlePath());
        QVERIFY(other.open());
    }

    // Also copes with a setup that stopped early, as deleting a null title does nothing. The title
    // goes while the directory of its file still exists, since dir lives as long as the test
    // object.
    void cleanupTestCase()
    {
        other.close();
        // Qt warns that a connection is still in use if a handle to it is alive when it is
        // removed, so the member is overwritten with an empty handle first.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("singlereads-other"));
        delete title;
    }

    // The column names and types must match the QFETCH lines in reads. The expected value is
    // always text: numbers in decimal, flags as true or false, id lists joined by commas.
    void reads_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<bool>("onOther");
        QTest::addColumn<QString>("expected");

        // The values are streamed in the order of the addColumn calls: op, arg, onOther, expected.
        auto row = [](const char *name, const char *op, const QString &arg, bool onOther,
                      const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(op) << arg << onOther << expected;
        };
        const QString t = QStringLiteral("true");
        const QString f = QStringLiteral("false");

        // Flags hold only for exactly 1; visibility fails only for exactly 1.
        row("item flags set: deactivated", "itemDeactivated", "100", false, t);
        row("item flags set: ignore move", "itemIgnoreMove", "100", false, t);
        row("item flags set: hidden", "itemVisible", "100", false, f);
        row("item flags set: home", "itemHome", "100", false, t);
        // Item 101 holds 2 in all four flag columns, which tells a test for 1 from a test for
        // non-zero: the latter would call it deactivated and hidden.
        row("item flags of 2: deactivated", "itemDeactivated", "101", false, f);
        row("item flags of 2: ignore move", "itemIgnoreMove", "101", false, f);
        row("item hidden 2 is visible", "itemVisible", "101", false, t);
        row("item home 2 is no home", "itemHome", "101", false, f);
        // A missing item answers like one with no flag set, so it counts as visible.
        row("no item: deactivated", "itemDeactivated", "999", false, f);
        row("no item: ignore move", "itemIgnoreMove", "999", false, f);
        row("no item: visible", "itemVisible", "999", false, t);
        row("no item: home", "itemHome", "999", false, f);
        row("item angle", "itemAngle", "100", false, "-30");
        // An angle that is no number and a missing item both give 0, so the answer alone cannot
        // tell them apart from an item that is not turned.
        row("item angle no number", "itemAngle", "101", false, "0");
        row("no item: angle", "itemAngle", "999", false, "0");
        row("home on the other title", "itemHome", "100", true, f);

        row("group flags set: locked", "groupLocked", "10", false, t);
        row("group flags set: deactivated", "groupDeactivated", "10", false, t);
        row("group flags set: ignore move", "groupIgnoreMove", "10", false, t);
        row("group flags set: hidden", "groupVisible", "10", false, f);
        // Group 11 does for groups what item 101 does for items: 2 in each flag column.
        row("group flags of 2: locked", "groupLocked", "11", false, f);
        row("group flags of 2: deactivated", "groupDeactivated", "11", false, f);
        row("group flags of 2: ignore move", "groupIgnoreMove", "11", false, f);
        row("group hidden 2 is visible", "groupVisible", "11", false, t);
        row("no group: locked", "groupLocked", "999", false, f);
        row("no group: deactivated", "groupDeactivated", "999", false, f);
        row("no group: ignore move", "groupIgnoreMove", "999", false, f);
        row("no group: visible", "groupVisible", "999", false, t);
        row("group layer", "groupLayer", "10", false, "42");
        row("group layer no number", "groupLayer", "12", false, "0");
        row("no group: layer", "groupLayer", "999", false, "0");
        row("group of the open title absent on the other", "groupLocked", "10", true, f);

        row("page ord", "readPageOrd", "7", false, "5");
        // Page 8 exists with the ord 'x' and gives 0, while a missing page gives -1, so here the
        // two cases stay distinct.
        row("page ord no number reads 0", "readPageOrd", "8", false, "0");
        row("no page: ord", "readPageOrd", "999", false, "-1");
        row("page ord on the other title", "readPageOrd", "3", true, "9");
        // Page 7 has ord 5, so this is the reverse of the "page ord" row. Since id and ord differ,
        // a read that mixed them up would fail one of the two.
        row("page of ord", "readPageIdByOrd", "5", false, "7");
        row("first page", "readPageIdByOrd", "1", false, "1");
        // Document 1 has the ords 1, 2 and 5. An ord in the gap finds no page, not the nearest
        // one.
        row("no page of ord", "readPageIdByOrd", "4", false, "-1");
        row("page of ord on the other title", "readPageIdByOrd", "9", true, "3");
        row("no page of that ord on the other title", "readPageIdByOrd", "5", true, "-1");
        // The argument is a document id. Document 1 gives 5 from its ords 1, 2 and 5, although it
        // has only three pages, so the result is not a page count.
        row("highest ord", "maxPageOrd", "1", false, "5");
        // A document without pages, a missing document and a document whose only ord is 'x' all
        // give 0.
        row("highest ord of a document without pages", "maxPageOrd", "2", false, "0");
        row("highest ord of no document", "maxPageOrd", "99", false, "0");
        row("highest ord no number reads 0", "maxPageOrd", "3", false, "0");
        row("highest ord on the other title", "maxPageOrd", "1", true, "9");

        row("items of a group", "groupItemIds", "10", false, "100,101");
        row("items of another group", "groupItemIds", "11", false, "102");
        row("items of an empty group", "groupItemIds", "12", false, "");
        row("items of a group on the other title", "groupItemIds", "10", true, "");
        row("items of an album", "albumItemIds", "20", false, "100,101");
        row("items of an empty album", "albumItemIds", "21", false, "");
        row("albums", "photoAlbumIds", "", false, "20,21");
        row("no albums", "photoAlbumIds", "", true, "");
        row("groups", "groupIds", "", false, "10,11,12");
        row("no groups", "groupIds", "", true, "");
        // Only direct children count: chapter 33 lies below 31 and is therefore missing from the
        // answer for 30.
        row("chapters below a chapter", "childChapters", "30", false, "31,32");
        row("chapters below a sub-chapter", "childChapters", "31", false, "33");
        // Top chapters are stored with parent 0, so 0 serves as the key for them though no chapter
        // has that id.
        row("top chapters", "childChapters", "0", false, "30");
        row("chapter without children", "childChapters", "33", false, "");
        row("no such chapter", "childChapters", "999", false, "");

        // Items 110 and 111 are both scripts named include, and 112 is an image of the same name.
        // Only the src of 110 comes back; the scripts are not joined together.
        row("include of the lowest id only", "includeScript", "", false, "var first = 1;");
        row("no audio scripts", "hasPlayAudioScripts", "", false, f);
        row("audio in an image item's script", "hasPlayAudioScripts", "", true, t);

        // The author's name contains a quote, doubled in the inserted SQL but single here, so the
        // read must handle it as plain data. With id 0 and no creation time, only author and sync
        // id can match.
        row("same row by author and sync id", "findRowByAudit", "items|o'neil|s-120|0|", false, "120");
        // The sync id exists, but under the name with the quote, so a sync id alone does not
        // identify a row.
        row("sync id of another author", "findRowByAudit", "items|oneil|s-120|0|", false, "-1");
        // Item 121 has a null sync id. With the sync id left empty, the row is found by its id
        // together with its creation time.
        row("same row by id and creation time", "findRowByAudit", "items|jana||121|2021-02-03 04:05:06",
            false, "121");
        // One second's difference in the creation time is enough to reject the id.
        row("id with another creation time", "findRowByAudit", "items|jana||121|2021-02-03 04:05:07",
            false, "-1");
        // The same author and sync id find item 120 in the items table, so the -1 here comes from
        // the table name.
        row("table outside the list", "findRowByAudit", "users|o'neil|s-120|0|", false, "-1");
        row("row only in the open title", "findRowByAudit", "items|o'neil|s-120|0|", true, "-1");

        // Together these rows fix the accepted form: swf, optionally user_swf, then exc with four
        // characters after it, a separator and at least one more character.
        row("exercise directly under swf", "isExerciseSrc", "swf/exc0001/tmpl8.html", false, t);
        row("user exercise", "isExerciseSrc", "swf/user_swf/exc0001/index.html", false, t);
        row("exercise with backslashes in capitals", "isExerciseSrc", "SWF\\EXC0001\\TMPL8.HTML", false, t);
        row("user exercise with backslashes in capitals", "isExerciseSrc",
            "SWF\\USER_SWF\\EXC0001\\INDEX.HTML", false, t);
        // The C++ literal holds a backslash followed by a slash after user_swf. A run of
        // separators, even a mixed one, counts as one.
        row("doubled separators", "isExerciseSrc", "swf//user_swf\\/exc0001//i.html", false, t);
        // Only three characters follow exc, one fewer than in exc0001.
        row("name of three characters", "isExerciseSrc", "swf/exc001/x", false, f);
        row("nothing after the last separator", "isExerciseSrc", "swf/user_swf/exc0001/", false, f);
        row("folder without separator", "isExerciseSrc", "swf/user_swf/exc0001", false, f);
        row("not beginning with swf", "isExerciseSrc", "images/swf/exc0001/x", false, f);
        row("other folder below swf", "isExerciseSrc", "swf/other/exc0001/x", false, f);
        row("empty src", "isExerciseSrc", "", false, f);
    }

    void reads()
    {
        QFETCH(QString, op);
        QFETCH(QString, arg);
        QFETCH(bool, onOther);
        QFETCH(QString, expected);
        QCOMPARE(answer(op, arg, onOther), expected);
    }

    // Adding a script item with audio on the open title is seen at once, and
    // a like-wildcard in a stored src does not make a call of it.
    void audioScriptsOnTheOpenTitle_data()
    {
        // Column names the items column that receives the text, so the same call can be stored
        // where it counts and where it does not.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        QTest::newRow("script item") << "script" << "src" << "q.playAudioFile('a.mp3');" << true;
        QTest::newRow("script item, other letter case") << "script" << "src" << "Q.PLAYAUDIOFILE('a');" << true;
        // The name without an opening bracket after it is not taken as a call.
        QTest::newRow("script item without the call") << "script" << "src" << "q.playAudioFile;" << false;
        // Which column counts depends on the item type: src for a script item, script for an image
        // item, as the second title shows. The last rows put the call in the other column, or in a
        // text item, and expect false.
        QTest::newRow("script item, script column") << "script" << "script" << "q.playAudioFile('a');"
                                                     << false;
        QTest::newRow("image item, src column") << "image" << "src" << "q.playAudioFile('a');" << false;
        QTest::newRow("text item, script column") << "text" << "script" << "q.playAudioFile('a');" << false;
    }

    void audioScriptsOnTheOpenTitle()
    {
        QFETCH(QString, type);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        // The default connection is the open title's own, so the read called without a database
        // sees the inserted row before anything is committed.
        QSqlDatabase db = QSqlDatabase::database();
        QSqlQuery query(db);
        // The insert is made inside a savepoint so that it can be undone and each data row starts
        // from a title without audio scripts.
        QVERIFY(query.exec(QStringLiteral("savepoint audio;")));
        // A column name cannot be bound as a parameter, so it is put into the statement text. The
        // values are bound, which lets the script texts keep their quotes.
        QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                             "layer, %1) values(1, ?, 0, 0, 1, 1, 0, ?);").arg(column)));
        query.addBindValue(type);
        query.addBindValue(text);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        // The answer is only stored here and compared after the rollback. A failing QCOMPARE
        // returns from the slot at once and would otherwise leave the inserted item for the next
        // row.
        const bool seen = vq::VarnelFile::hasPlayAudioScripts();
        QVERIFY(query.exec(QStringLiteral("rollback to audio;")));
        // Rolling back to a savepoint undoes the changes but leaves the savepoint open; the
        // release ends it.
        QVERIFY(query.exec(QStringLiteral("release audio;")));
        QCOMPARE(seen, expected);
        // Shows that the rollback worked and that the true answer came from the inserted item
        // alone.
        QVERIFY(!vq::VarnelFile::hasPlayAudioScripts());
    }

    // Without any title database the reads answer their no-row values.
    void noConnection()
    {
        // A default-constructed handle has no driver and is not open. Its address is not null, so
        // the reads must not take it for the open title.
        QSqlDatabase closed;
        // The keys are ones the open title does have: falling back to it would give 5 here, 7 for
        // the next read and 5 for the highest ord, instead of -1, -1 and 0.
        QCOMPARE(vq::VarnelFile::readPageOrd(7, &closed), -1);
        QCOMPARE(vq::VarnelFile::readPageIdByOrd(5, &closed), -1);
        QCOMPARE(vq::VarnelFile::maxPageOrd(&closed, 1), 0);
        QVERIFY(vq::VarnelFile::groupIds(&closed).isEmpty());
        QVERIFY(!vq::VarnelFile::itemHome(100, &closed));
        QVERIFY(!vq::VarnelFile::hasPlayAudioScripts(&closed));
    }

    // None of the reads marks the title changed.
    void readsChangeNothing()
    {
        // The counts come from the sqlite3 tool, not from the title object, so they show what the
        // file itself holds.
        const QString before = vqtest::sqliteCli(dir.titlePath(), QStringLiteral(
            "select count(*) from items; select count(*) from pages;")).out;
        // This also covers the slots run before on the same title object: neither their reads nor
        // the undone inserts have marked it changed.
        QCOMPARE(title->isModified(), 0);
        vq::VarnelFile::includeScript();
        vq::VarnelFile::maxPageOrd(nullptr, 1);
        vq::VarnelFile::groupItemIds(10);
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(vqtest::sqliteCli(dir.titlePath(), QStringLiteral(
                     "select count(*) from items; select count(*) from pages;")).out, before);
    }
};

// Supplies main with an application object, which Qt needs to load its SQL drivers. The moc file
// is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSingleReads)
#include "tst_singlereads.moc"
