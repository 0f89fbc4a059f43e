// Deleting items of a real title with what refers to them, read back with
// the sqlite3 tool after the title is saved; failures forced by triggers
// leave the file exactly as it was.

#include "OpenTitleFixture.h"
#include "SqliteCli.h"

#include "imagemap/ImageMapRegion.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Image 10 has rows 100 (two cycles) and 101; items 31 to 33 are cut from
// them, 34 and 35 from rows whose ids begin alike. Image 20's row 200 names
// 5 once as a group and twice as an item.
const char *const itemDeletionSetup =
    "insert into pages(id, doc_id, ord) values(2, 1, 2);\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer) values(5, 1, 'rect', 0, 0, 1, 1, 0);\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer) values(10, 1, 'image', 0, 0, 100, 100, 0);\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer) values(20, 1, 'image', 0, 0, 100, 100, 0);\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(31, 1, 'rect', 0, 0, 1, 1, 0, '100');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(32, 1, 'rect', 0, 0, 1, 1, 0, '100#1');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(33, 1, 'rect', 0, 0, 1, 1, 0, '101#');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(34, 1, 'rect', 0, 0, 1, 1, 0, '1000');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(35, 1, 'rect', 0, 0, 1, 1, 0, '1000#1');\n"
    "insert into image_maps(id, image_id, region, action_id, action_group) values(100, 10, '0,0;9,0;9,9|20,20;29,20;29,29', '5', '0');\n"
    "insert into image_maps(id, image_id, region, action_id, action_group) values(101, 10, '50,50;59,50;59,59', '', '');\n"
    "insert into image_maps(id, image_id, region, action_id, action_group) values(1000, 99, '1,1;2,1;2,2', '', '');\n"
    "insert into image_maps(id, image_id, region, action_id, action_group) values(200, 20, '0,0;5,0;5,5', '5,6,5', '1,0,2');\n"
    "insert into image_maps(id, image_id, region, action_id, action_group) values(201, 20, '9,9;15,9;15,15', '55,5', '0');\n"
    "insert into questions(id, text, item_id) values(1, 'Kde?', 10);\n"
    "insert into answers(id, quest_id, ord, text, item_id) values(1, 1, 1, 'Tady', 10);\n";

} // namespace

// Each test changes a fresh title through title and then compares what the sqlite3 tool reads from
// the file. title, dir, view and scene come from the fixture base. QtTest runs init() and
// cleanup() around every test function and every data row, so no test sees the deletions or
// triggers of another.
class TstItemDeletion : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

    QString cli(const QString &sql)
    {
        // The tool opens the file on its own and sees committed data only, so pending changes are
        // saved first. Every cli() call therefore also ends the title's pending transaction; a
        // test that needs unsaved state must check it before calling this.
        if (!title->commitChanges())
            return QStringLiteral("<commit failed>");
        const vqtest::CliResult r = vqtest::sqliteCli(dir->titlePath(), sql);
        // An error comes back as text in angle brackets, so the caller's QCOMPARE fails and shows
        // the reason.
        return r.ok ? r.out : QStringLiteral("<sqlite3: %1>").arg(r.err);
    }

    // Runs one statement on the open title's own connection, past the deletion code under test.
    // Qt's SQLite driver takes a single statement per call, so longer scripts must be split by the
    // caller.
    bool exec(const QString &sql)
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        if (query.exec(sql))
            return true;
        qWarning("%s", qPrintable(sql));
        return false;
    }

    // Returns the id on success and -1 on failure, so that callers can compare the result with the
    // id they asked for.
    int addItem(int id, int pageId, const QString &type, const QString &createdBy, bool nullOwner = false)
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                     "values(?, ?, ?, 0, 0, 1, 1, 0, ?);"));
        query.addBindValue(id);
        query.addBindValue(pageId);
        query.addBindValue(type);
        // A null string variant is stored as NULL, while a non-null empty string is stored as ''.
        // The ownership test needs both kinds of row, hence the separate nullOwner switch.
        query.addBindValue(nullOwner ? QVariant(QVariant::String) : QVariant(createdBy));
        return query.exec() ? id : -1;
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Mazání"), 800, 600));
        showPage();
        // This login decides which rows count as the user's own in deleteOwnPageItems().
        title->setUserOverride(QStringLiteral("jana"));
        // The split is at a semicolon followed by a newline, because the region texts contain
        // semicolons themselves: '0,0;9,0;9,9' would be cut apart otherwise. The last statement
        // ends with the separator too, which leaves an empty part to skip.
        for (const QString &sql : QString::fromUtf8(itemDeletionSetup).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            QVERIFY(exec(sql));
        QVERIFY(title->commitChanges());
    }

    void cleanup()
    {
        closeTitle();
    }

    // Follows every kind of reference to image 10: its map rows go, items cut from those rows lose
    // their im_id, and the question and answer stay but lose their item_id.
    void imageItemTakesItsMap()
    {
        QVERIFY(title->deleteItem(10));
        QCOMPARE(cli(QStringLiteral("select count(*) from items where id = 10;")), QStringLiteral("0"));
        // Rows 100 and 101 belonged to image 10. Row 1000 belongs to image 99 and stays, although
        // its id starts with the same digits.
        QCOMPARE(cli(QStringLiteral("select id from image_maps order by id;")), QStringLiteral("200\n201\n1000"));
        // An im_id is matched by the whole id before '#': '100', '100#1' and '101#' are cleared,
        // '1000' and '1000#1' are kept. ifnull() is needed because joining NULL gives NULL, which
        // group_concat() leaves out, so a cleared item would vanish from the text.
        QCOMPARE(cli(QStringLiteral("select group_concat(id || '=' || ifnull(im_id, 'NULL'), ' ') from "
                                    "(select id, im_id from items where id > 30 order by id);")),
                 QStringLiteral("31=NULL 32=NULL 33=NULL 34=1000 35=1000#1"));
        QCOMPARE(cli(QStringLiteral("select text, ifnull(item_id, 'NULL') from questions;")), QStringLiteral("Kde?|NULL"));
        QCOMPARE(cli(QStringLiteral("select text, ifnull(item_id, 'NULL') from answers;")), QStringLiteral("Tady|NULL"));
        // A missing row changes nothing.
        QVERIFY(!title->deleteItem(10));
    }

    void undoBringsTheRowBack()
    {
        QVERIFY(title->deleteItem(10));
        QVERIFY(title->undo(false) > 0);
        QCOMPARE(cli(QStringLiteral("select id, type from items where id = 10;")), QStringLiteral("10|image"));
        // The map rows are no undoable change.
        QCOMPARE(cli(QStringLiteral("select count(*) from image_maps where image_id = 10;")), QStringLiteral("0"));
    }

    // Entries of action_id and action_group pair up by position. Row 200 holds the pairs 5/1, 6/0
    // and 5/2, where 1 marks a group; row 201 holds 55/0 and a 5 without a mark of its own.
    void actionLists_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("lists");
        // Removing item 5 takes the pair 5/2 but leaves the group 5/1. In row 201 the unmarked 5
        // counts as an item and goes, and 55 must not be mistaken for it.
        QTest::newRow("item 5") << false << "200|5,6|1,0\n201|55|0";
        // Removing group 5 takes only the pair 5/1, so row 200 becomes 6,5 with 0,2. Row 201 names
        // no group 5 and keeps its short mark list unchanged.
        QTest::newRow("group 5") << true << "200|6,5|0,2\n201|55,5|0";
    }

    void actionLists()
    {
        QFETCH(bool, group);
        QFETCH(QString, lists);
        // Image 20 is on the page scene: its map is read again.
        auto *image = new vq::ImageItem(view, vq::VarnelFile::getItem(20));
        scene->addItem(image);
        // The list starts with a foreign entry to show that removeImageMapTarget() appends the
        // images it changed and does not clear what the caller has gathered.
        QList<int> changed{7};
        if (group) {
            QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
            QVERIFY(vq::VarnelFile::removeImageMapTarget(changed, query, 5, true));
            QCOMPARE(changed, (QList<int>{7, 20}));
        } else {
            QVERIFY(title->deleteItem(5));
            // The image item was built before the deletion, so it can show the shorter action list
            // only if deleteItem() had its map read again.
            const QList<vq::ImageMapRegion> shown = image->imageMaps;
            QCOMPARE(shown.size(), 2);
            QCOMPARE(vq::actionIdsText(shown.at(0).actions()), QStringLiteral("5,6"));
        }
        QCOMPARE(cli(QStringLiteral("select id, action_id, action_group from image_maps where image_id = 20 "
                                    "order by id;")),
                 lists);
    }

    // The trigger column is the part of the create trigger statement between its name and "begin".
    // The op column selects the call to make; a trailing " 5" makes removeItemRow() work on item 5
    // instead of 10. The triggers refuse at different steps, so that writes made before the
    // refusal have to be taken back as well.
    void forcedFailureChangesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("op");
        QTest::newRow("deleteImageMap: row delete refused")
            << "before delete on image_maps when old.id = 100" << "deleteImageMap";
        QTest::newRow("removeItemRow: item delete refused")
            << "before delete on items when old.id = 10" << "removeItemRow";
        QTest::newRow("removeItemRow: second map row refused")
            << "before delete on image_maps when old.id = 101" << "removeItemRow";
        QTest::newRow("removeItemRow: action list write refused")
            << "before update on image_maps when old.id = 200" << "removeItemRow 5";
        QTest::newRow("removeItemRow: answer link refused")
            << "before update on answers" << "removeItemRow";
        QTest::newRow("saveImageMap: insert refused")
            << "before insert on image_maps" << "saveImageMap";
        QTest::newRow("saveImageMap: dropped row refused")
            << "before delete on image_maps when old.id = 100" << "saveImageMap";
    }

    void forcedFailureChangesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, op);
        // raise(abort) undoes only the statement that fired the trigger and keeps earlier changes
        // of the transaction. Restoring those is left to the method under test.
        QVERIFY(exec(QStringLiteral("create trigger test_refusal %1 begin select raise(abort, 'refused'); end;")
                         .arg(trigger)));
        const QString before = cli(QStringLiteral(".dump"));
        // Shows that the trigger is in place and that the dump worked. Without this check two
        // equal error texts would pass as an unchanged file.
        QVERIFY(before.contains(QLatin1String("test_refusal")));
        const int refreshes = vq::PreviewDock::catListsRefreshCount;
        QSignalSpy removed(vq::MainWindow::instance(), &vq::MainWindow::itemBookkeeping);
        if (op == QLatin1String("deleteImageMap")) {
            QVERIFY(!title->deleteImageMapRow(100));
        } else if (op.startsWith(QLatin1String("removeItemRow"))) {
            QString type;
            QVERIFY(!title->removeItemRow(op.endsWith(QLatin1String(" 5")) ? 5 : 10, nullptr, 0, type));
            // No bookkeeping signal may go out for an item that is still there.
            QVERIFY(removed.isEmpty());
        } else {
            // The first cycle dropped: its reference cleared, then a new row
            // for the other one, its reference moved, row 100 dropped.
            QList<vq::ImageMapRegion> map = vq::VarnelFile::readImageMap(10);
            map[0].cycles.removeAt(0);
            // saveImageMap() answers with a list, so failure shows as a result of another length
            // than the map passed in.
            QVERIFY(title->saveImageMap(10, map).size() != map.size());
        }
        // cli() commits before it dumps, so any half-done change left in the transaction would
        // reach the file and show up here.
        QCOMPARE(cli(QStringLiteral(".dump")), before);
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes);
    }

    void ownPageItems()
    {
        // Jump items of nobody, of nobody (empty) and of the user; items of
        // "Anonymous" and of another user; one of the user on another page.
        QCOMPARE(addItem(41, 1, QStringLiteral("jump"), QString(), true), 41);
        QCOMPARE(addItem(42, 1, QStringLiteral("jump"), QStringLiteral("")), 42);
        QCOMPARE(addItem(43, 1, QStringLiteral("jump"), QStringLiteral("jana")), 43);
        QCOMPARE(addItem(44, 1, QStringLiteral("rect"), QStringLiteral("Anonymous")), 44);
        QCOMPARE(addItem(45, 1, QStringLiteral("rect"), QStringLiteral("petr")), 45);
        QCOMPARE(addItem(46, 2, QStringLiteral("rect"), QStringLiteral("jana")), 46);
        // The setup rows have no created_by and would count as nobody's, which
        // deleteOwnPageItems() removes as well. Giving them to another user leaves only the rows
        // added above in play.
        QVERIFY(exec(QStringLiteral("update items set created_by = 'petr' where id < 40;")));
        QSignalSpy removed(vq::MainWindow::instance(), &vq::MainWindow::itemBookkeeping);
        const int refreshes = vq::PreviewDock::catListsRefreshCount;
        QVERIFY(title->deleteOwnPageItems(1));
        QList<int> order;
        // The signal also serves other messages, so only those whose first argument is "removed"
        // are taken; the second argument is the item id.
        for (const QList<QVariant> &signal : qAsConst(removed)) {
            if (signal.at(0).toString() == QLatin1String("removed"))
                order << signal.at(1).toInt();
        }
        // The highest id goes first. 44 and 45 have other owners and 46 is on page 2, so none of
        // them is reported.
        QCOMPARE(order, (QList<int>{43, 42, 41}));
        // Three jump items were deleted, yet the lists are refreshed once for the whole call.
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes + 1);
        QCOMPARE(cli(QStringLiteral("select id from items where id > 40 order by id;")), QStringLiteral("44\n45\n46"));
        // One jump item alone refreshes once too; a page without own items
        // is done at once.
        QCOMPARE(addItem(47, 1, QStringLiteral("jump"), QStringLiteral("jana")), 47);
        QVERIFY(title->deleteItem(47));
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes + 2);
        QVERIFY(title->deleteOwnPageItems(1));
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes + 2);
    }

    void ownPageItemsStopAtFailure()
    {
        QCOMPARE(addItem(41, 1, QStringLiteral("jump"), QStringLiteral("jana")), 41);
        QCOMPARE(addItem(42, 1, QStringLiteral("jump"), QStringLiteral("jana")), 42);
        QCOMPARE(addItem(43, 1, QStringLiteral("jump"), QStringLiteral("jana")), 43);
        QVERIFY(exec(QStringLiteral("update items set created_by = 'petr' where id < 40;")));
        // Refuses item 42 only, the middle one of the three in deletion order.
        QVERIFY(exec(QStringLiteral("create trigger test_refusal before delete on items when old.id = 42 "
                                    "begin select raise(abort, 'refused'); end;")));
        const int refreshes = vq::PreviewDock::catListsRefreshCount;
        QVERIFY(!title->deleteOwnPageItems(1));
        // 43 went first; 42 failed, so 41 was not tried; the one refresh
        // that became due still runs.
        QCOMPARE(cli(QStringLiteral("select id from items where id > 40 order by id;")), QStringLiteral("41\n42"));
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes + 1);
    }

    void otherConnection()
    {
        // Another title file: the rows go there, the open title stays as it is.
        vqtest::TempTitleDir otherDir(QStringLiteral("jiny"));
        // The file gets only a few bare tables and columns. Image 10 exists here and in the open
        // title, so work done on the wrong connection would show in the last check. Item 11 refers
        // to row 300 and must have that reference cleared.
        const vqtest::CliResult made = vqtest::sqliteCli(otherDir.titlePath(), QString::fromUtf8(
            "create table items(id integer primary key, pg_id integer, type text, im_id text);"
            "create table image_maps(id integer primary key, image_id integer, region text, action_id integer, "
            "action_group integer);"
            "create table questions(id integer primary key, item_id integer);"
            "create table answers(id integer primary key, item_id integer);"
            "insert into items values(10, 1, 'image', null);"
            "insert into items values(11, 1, 'rect', '300#2');"
            "insert into image_maps values(300, 10, '0,0;1,1;2,0', '', '');"));
        QVERIFY2(made.ok, qPrintable(made.err));
        {
            // The handle lives in its own block because removeDatabase() wants no QSqlDatabase
            // copy of the connection left in use.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("deletion-other"));
            other.setDatabaseName(otherDir.titlePath());
            QVERIFY(other.open());
            // Starts from a saved title, so that isModified() below speaks only about
            // removeItemRow().
            title->commitChanges();
            QString type;
            QVERIFY(title->removeItemRow(10, &other, -1, type));
            QVERIFY(type.isEmpty());
            QCOMPARE(title->isModified(), 0);
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("deletion-other"));
        QCOMPARE(vqtest::sqliteCli(otherDir.titlePath(), QStringLiteral(
                     "select count(*) from image_maps; select ifnull(im_id, 'NULL') from items;")).out,
                 QStringLiteral("0\nNULL"));
        QCOMPARE(cli(QStringLiteral("select count(*) from items where id = 10;")), QStringLiteral("1"));
    }
};

QTEST_MAIN(TstItemDeletion)
#include "tst_itemdeletion.moc"
