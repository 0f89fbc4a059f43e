// Saving whole image maps of a real title: which rows stay, which are
// written, and where the items' references to the cycles go, read back with
// the sqlite3 tool after the title is saved.

#include "OpenTitleFixture.h"
#include "SqliteCli.h"

#include "imagemap/ImageMapRegion.h"
#include "titledb/VarnelFile.h"

#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

namespace {

// Picture 10 has two regions, row 100 with two cycles and row 101 with one. In items.im_id the row
// id alone, as in '100', means the first cycle and '100#1' the second. Row 1000 belongs to another
// picture: its id begins with the digits 100, so a reference to it must not be taken for one to
// row 100, and as the highest id it makes the next inserted row 1001. init() splits on semicolon
// plus line break, because bare semicolons also separate the points of a region.
const char *const imageMapRowsSetup =
    "insert into items(id, pg_id, type, left, top, width, height, layer) values(10, 1, 'image', 0, 0, 100, 100, 0);\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(31, 1, 'rect', 0, 0, 1, 1, 0, '100');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(32, 1, 'rect', 0, 0, 1, 1, 0, '100#1');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(33, 1, 'rect', 0, 0, 1, 1, 0, '101#0');\n"
    "insert into items(id, pg_id, type, left, top, width, height, layer, im_id) values(34, 1, 'rect', 0, 0, 1, 1, 0, '1000#1');\n"
    "insert into image_maps(id, image_id, region, action_id, action_type, action_group, ord) "
    "values(100, 10, '0,0;10,0;10,10|20,20;30,20;30,30', '5,6', 1, '0,2', 1);\n"
    "insert into image_maps(id, image_id, region, action_id, action_type, action_group, ord) "
    "values(101, 10, '50,50;60,50;60,60', '7', 0, '1', 2);\n"
    "insert into image_maps(id, image_id, region, action_id, action_type, action_group, ord) "
    "values(1000, 99, '1,1;2,2;3,3', '', 0, '', 0);\n";

// One edit of the map as the editor would hand it in: regions A (row 100)
// and B (row 101) as read.
QList<vq::ImageMapRegion> editedMap(const QString &edit, QList<vq::ImageMapRegion> map)
{
    // Both references point into the list, so it needs two regions even for the edits that touch
    // one or none. They hold only until the list itself changes, which is why removing, swapping,
    // appending or clearing regions comes last in the branches that do it, after the cycles have
    // been copied.
    vq::ImageMapRegion &a = map[0];
    vq::ImageMapRegion &b = map[1];
    if (edit == QLatin1String("reorder")) {
        a.cycles.swapItemsAt(0, 1);
    } else if (edit == QLatin1String("join")) {
        a.cycles.append(b.cycles);
        map.removeAt(1);
    } else if (edit == QLatin1String("join into B")) {
        b.cycles.append(a.cycles);
        map.removeAt(0);
    } else if (edit == QLatin1String("move cycle to B")) {
        // takeAt hands the cycle over with the keys it was read with. They still name row 100,
        // which lets item 32's reference follow the cycle from 100#1 to 1001#1.
        b.cycles.append(a.cycles.takeAt(1));
    } else if (edit == QLatin1String("move cycle to B, B first")) {
        b.cycles.append(a.cycles.takeAt(1));
        map.swapItemsAt(0, 1);
    } else if (edit == QLatin1String("drop last cycle")) {
        a.cycles.removeAt(1);
    } else if (edit == QLatin1String("drop first cycle")) {
        a.cycles.removeAt(0);
    } else if (edit == QLatin1String("actions")) {
        b.setActions({vq::ImageMapAction{8, 0}, vq::ImageMapAction{9, 1}});
        b.setOrd(5);
    } else if (edit == QLatin1String("new region")) {
        // The keys -1, -1 belong to no stored row, so a new row is expected. Having no actions, it
        // reads back with both action columns empty.
        vq::ImageMapRegion fresh;
        fresh.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("7,7;8,8;9,7")));
        map.append(fresh);
    } else if (edit == QLatin1String("pasted")) {
        // A region from another image keeps the keys of rows this one lacks.
        b.cycles.append(vq::ImageMapCycle(1000, 0, QStringLiteral("1,1;2,2;3,3")));
    } else if (edit == QLatin1String("empty")) {
        map.clear();
    }
    return map;
}

QString idsText(const QList<int> &ids)
{
    QStringList parts;
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

} // namespace

// init() gives each test a new title with the same rows, and the fixed ids in the expectations
// depend on them. A test changes the map through title on the open connection, then compares
// through cli(), which reads the file from outside. save() runs the table of edits from
// save_data(); the other tests set up a failing insert, rows and pictures of another owner, and
// calls on single rows.
class TstImageMapRows : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

    QString cli(const QString &sql)
    {
        // The tool opens the file by itself and sees committed rows alone, so pending changes go
        // in first. An error comes back as text in angle brackets and shows up in the failing
        // comparison.
        if (!title->commitChanges())
            return QStringLiteral("<commit failed>");
        const vqtest::CliResult r = vqtest::sqliteCli(dir->titlePath(), sql);
        return r.ok ? r.out : QStringLiteral("<sqlite3: %1>").arg(r.err);
    }

    // SQLite counts the rows written by this connection since it was opened, committed or not, so
    // the difference of two readings is what a call wrote. A failed query gives -1.
    int totalChanges()
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        return query.exec(QStringLiteral("select total_changes();")) && query.next() ? query.value(0).toInt() : -1;
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Mapy"), 800, 600));
        // Rows inserted by the title carry this name in created_by. The setup rows have no owner,
        // so jana may change them, unlike rows given to 'petr'.
        title->setUserOverride(QStringLiteral("jana"));
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        for (const QString &sql : QString::fromLatin1(imageMapRowsSetup).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            QVERIFY2(query.exec(sql), qPrintable(sql));
        QVERIFY(title->commitChanges());
    }

    void cleanup()
    {
        closeTitle();
    }

    void save_data()
    {
        // The result column lists ids in the order of the edited map, while the rows column is
        // ordered by id. As cycles are also parted by '|', a row line reads id, its cycles, action
        // ids and action groups.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refs");

        const QString a = QStringLiteral("0,0;10,0;10,10");
        const QString a1 = QStringLiteral("20,20;30,20;30,30");
        const QString b = QStringLiteral("50,50;60,50;60,60");
        auto rows = [](const QStringList &lines) { return lines.join(QLatin1Char('\n')); };
        QTest::newRow("unchanged") << "" << "100,101"
            << rows({"100|" + a + "|" + a1 + "|5,6|0,2", "101|" + b + "|7|1"})
            << "31=100 32=100#1 33=101#0 34=1000#1";
        // Row 1001 holds the first region, so it leads the result but comes last by id. Item 31's
        // cycle is now second, so 100 becomes 1001#1, and item 32 goes from 100#1 to plain 1001.
        // Item 33 keeps the spelling '101#0' because its row stays.
        QTest::newRow("reordered cycles get a new row, references follow") << "reorder" << "1001,101"
            << rows({"101|" + b + "|7|1", "1001|" + a1 + "|" + a + "|5,6|0,2"})
            << "31=1001#1 32=1001 33=101#0 34=1000#1";
        QTest::newRow("joined regions keep the row in place") << "join" << "100"
            << rows({"100|" + a + "|" + a1 + "|" + b + "|5,6|0,2"})
            << "31=100 32=100#1 33=100#2 34=1000#1";
        QTest::newRow("joined into B, B's row stays") << "join into B" << "101"
            << rows({"101|" + b + "|" + a + "|" + a1 + "|7|1"})
            << "31=101#1 32=101#2 33=101#0 34=1000#1";
        // B still begins with its own cycle, yet with A ahead of it a new row is expected. So item
        // 33 moves too, from 101#0 to 1001. In the next case, with B first, row 101 stays.
        QTest::newRow("cycle moved to a later region") << "move cycle to B" << "100,1001"
            << rows({"100|" + a + "|5,6|0,2", "1001|" + b + "|" + a1 + "|7|1"})
            << "31=100 32=1001#1 33=1001 34=1000#1";
        QTest::newRow("cycle moved to an earlier region") << "move cycle to B, B first" << "101,100"
            << rows({"100|" + a + "|5,6|0,2", "101|" + b + "|" + a1 + "|7|1"})
            << "31=100 32=101#1 33=101#0 34=1000#1";
        QTest::newRow("last cycle dropped: row stays") << "drop last cycle" << "100,101"
            << rows({"100|" + a + "|5,6|0,2", "101|" + b + "|7|1"})
            << "31=100 32= 33=101#0 34=1000#1";
        QTest::newRow("first cycle dropped: new row") << "drop first cycle" << "1001,101"
            << rows({"101|" + b + "|7|1", "1001|" + a1 + "|5,6|0,2"})
            << "31= 32=1001 33=101#0 34=1000#1";
        QTest::newRow("actions and ord changed") << "actions" << "100,101"
            << rows({"100|" + a + "|" + a1 + "|5,6|0,2", "101|" + b + "|8,9|0,1"})
            << "31=100 32=100#1 33=101#0 34=1000#1";
        QTest::newRow("new region inserted") << "new region" << "100,101,1001"
            << rows({"100|" + a + "|" + a1 + "|5,6|0,2", "101|" + b + "|7|1", "1001|7,7;8,8;9,7||"})
            << "31=100 32=100#1 33=101#0 34=1000#1";
        QTest::newRow("pasted cycle of another image") << "pasted" << "100,101"
            << rows({"100|" + a + "|" + a1 + "|5,6|0,2", "101|" + b + "|1,1;2,2;3,3|7|1"})
            << "31=100 32=100#1 33=101#0 34=1000#1";
        QTest::newRow("empty list deletes every row") << "empty" << ""
            << rows({}) << "31= 32= 33= 34=1000#1";
    }

    void save()
    {
        QFETCH(QString, edit);
        QFETCH(QString, result);
        QFETCH(QString, rows);
        QFETCH(QString, refs);

        QList<vq::ImageMapRegion> map = editedMap(edit, vq::VarnelFile::readImageMap(10));
        const int before = totalChanges();
        const QList<int> ids = title->saveImageMap(10, map);
        const int written = totalChanges() - before;
        QCOMPARE(idsText(ids), result);
        // SQLite counts an update even when the values are equal, so zero means that no row was
        // rewritten at all.
        if (edit.isEmpty())
            QCOMPARE(written, 0);
        else
            QVERIFY(written > 0);
        QCOMPARE(cli(QStringLiteral("select id, region, action_id, action_group from image_maps where image_id = 10 order by id;")), rows);
        QCOMPARE(cli(QStringLiteral("select group_concat(id || '=' || ifnull(im_id, ''), ' ') from "
                                    "(select id, im_id from items where id > 30 order by id);")),
                 refs);
        // The list the editor keeps now reads like the map stored.
        QVERIFY(vq::ImageMapRegion::adoptSavedRows(map, ids));
        const QList<vq::ImageMapRegion> stored = vq::VarnelFile::readImageMap(10);
        QCOMPARE(stored.size(), map.size());
        for (const vq::ImageMapRegion &region : map) {
            const auto same = std::find_if(stored.begin(), stored.end(), [&](const vq::ImageMapRegion &row) {
                return row.id() == region.id();
            });
            QVERIFY(same != stored.end());
            QCOMPARE(same->text(), region.text());
            QCOMPARE(same->cycles.size(), region.cycles.size());
            for (int k = 0; k < region.cycles.size(); ++k)
                QCOMPARE(same->cycles.at(k).regionId, region.cycles.at(k).regionId);
        }
        // Saved again unchanged, it writes nothing.
        const int again = totalChanges();
        // This relies on adoptSavedRows() above: with the keys from before the save, a region
        // written as row 1001 would still name row 100.
        QCOMPARE(idsText(title->saveImageMap(10, map)), result);
        QCOMPARE(totalChanges(), again);
    }

    void failedInsertLeavesEverything()
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(query.exec(QStringLiteral("create trigger test_no_insert before insert on image_maps "
                                          "begin select raise(abort, 'refused'); end;")));
        const QString before = cli(QStringLiteral(".dump"));
        // The reference to the dropped cycle is cleared before the insert.
        QList<vq::ImageMapRegion> map = editedMap(QStringLiteral("drop first cycle"), vq::VarnelFile::readImageMap(10));
        const QList<vq::ImageMapRegion> given = map;
        const QList<int> ids = title->saveImageMap(10, map);
        // A list of another length than the map reports the failure. The map must keep its old
        // keys, since the rows they name are still there. cli() commits before the second dump, so
        // a half-done save left pending would show in it.
        QVERIFY(ids.size() != map.size());
        QVERIFY(map == given);
        QCOMPARE(cli(QStringLiteral(".dump")), before);
    }

    void readActions()
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        // 'x' is no number and is dropped along with its group 0. So 5 takes the first group, 1,
        // and 7, the third id with no third group given, gets 2.
        QVERIFY(query.exec(QStringLiteral("update image_maps set action_id = '5,x,7', action_group = '1,0' "
                                          "where id = 101;")));
        const QList<vq::ImageMapRegion> map = vq::VarnelFile::readImageMap(10);
        QCOMPARE(map.size(), 2);
        QCOMPARE(map.at(1).actions(), (QList<vq::ImageMapAction>{{5, 1}, {7, 2}}));
        QCOMPARE(vq::actionIdsText(map.at(1).actions()), QStringLiteral("5,7"));
        QCOMPARE(vq::actionGroupsText(map.at(1).actions()), QStringLiteral("1,2"));
        QCOMPARE(vq::actionIdsText({}), QString());
    }

    void otherUsersRowIsRefused()
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(query.exec(QStringLiteral("update image_maps set created_by = 'petr' where id = 101;")));
        title->quiet = true;
        vq::ImageMapRegion region = vq::VarnelFile::readImageMap(10).at(1);
        region.setOrd(9);
        // Row 101 is petr's now and keeps ord 2 instead of 9. Row 100 has no owner and may go,
        // which also clears the references of items 31 and 32 to its cycles.
        QVERIFY(!title->updateImageMapRow(region));
        QVERIFY(!title->deleteImageMapRow(101));
        QVERIFY(title->checkImageMapOwner(100));
        QVERIFY(title->deleteImageMapRow(100));
        QCOMPARE(cli(QStringLiteral("select id, ord from image_maps where image_id = 10;")), QStringLiteral("101|2"));
        QCOMPARE(cli(QStringLiteral("select count(*) from items where id in (31, 32) and im_id is not null;")), QStringLiteral("0"));
    }

    void twoRegionsSavedAndOneRemoved()
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                          "values(11, 1, 'image', 0, 0, 100, 100, 0);")));
        QList<vq::ImageMapRegion> map;
        vq::ImageMapRegion first;
        vq::parseRegionCycles(first.cycles, -1, QStringLiteral("10,10;50,10;30,40|0,0;5,0;5,5;0,5"));
        first.setActions({{12, 0}, {15, 2}});
        first.setOrd(3);
        first.setActionType(1);
        vq::ImageMapRegion second;
        vq::parseRegionCycles(second.cycles, -1, QStringLiteral("60,60;70,60;70,70"));
        map << first << second;
        const QList<int> ids = title->saveImageMap(11, map);
        QCOMPARE(ids.size(), 2);
        QCOMPARE(cli(QStringLiteral("select region, action_id, action_group, ord, action_type from image_maps "
                                    "where image_id = 11 order by id;")),
                 QStringLiteral("10,10;50,10;30,40|0,0;5,0;5,5;0,5|12,15|0,2|3|1\n60,60;70,60;70,70|||0|0"));
        // A cut-out of the first region's second cycle.
        QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, im_id) "
                                          "values(40, 1, 'image', 0, 0, 5, 5, 0, '%1#1');").arg(ids.at(0))));
        // Without the adopted ids the second region would still carry -1 and look new. With them
        // its row stays, while the row no longer in the list is deleted and item 40's reference
        // becomes NULL, not empty text.
        QVERIFY(vq::ImageMapRegion::adoptSavedRows(map, ids));
        map.removeFirst();
        QCOMPARE(title->saveImageMap(11, map), QList<int>{ids.at(1)});
        QCOMPARE(cli(QStringLiteral("select id from image_maps where image_id = 11;")), QString::number(ids.at(1)));
        QCOMPARE(cli(QStringLiteral("select ifnull(im_id, 'NULL') from items where id = 40;")), QStringLiteral("NULL"));
    }

    void otherUsersPictureIsRefused()
    {
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(query.exec(QStringLiteral("update items set created_by = 'petr' where id = 10;")));
        title->quiet = true;
        const QString before = cli(QStringLiteral(".dump"));
        QList<vq::ImageMapRegion> map = vq::VarnelFile::readImageMap(10);
        // The edited map asks for a new ord in row 100 and the deletion of row 101. Neither row
        // has an owner; petr's ownership of picture 10 is enough to stop the save.
        map[0].setOrd(7);
        map.removeLast();
        QCOMPARE(title->saveImageMap(10, map), QList<int>());
        QCOMPARE(cli(QStringLiteral(".dump")), before);
    }

    void insertCopyMove()
    {
        vq::ImageMapRegion region;
        region.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("1,2;3,4;5,6")));
        region.setActions({{31, 0}});
        const int rowId = title->insertImageMapRow(10, region);
        QCOMPARE(rowId, 1001);
        // The copies of rows 100, 101 and 1001 are made in that order, and the move then changes
        // their image_id from 31 to 32. Action 31 in the last one stays as it is, and the copies
        // have no created_by even where the source had jana.
        QVERIFY(title->copyImageMap(10, 31));
        title->moveImageMaps(31, 32);
        QCOMPARE(cli(QStringLiteral("select image_id, region, action_id, ifnull(created_by, '-') from image_maps "
                                    "where id > 1000 order by id;")),
                 QStringLiteral("10|1,2;3,4;5,6|31|jana\n"
                                "32|0,0;10,0;10,10|20,20;30,20;30,30|5,6|-\n"
                                "32|50,50;60,50;60,60|7|-\n"
                                "32|1,2;3,4;5,6|31|-"));
    }
};

QTEST_MAIN(TstImageMapRows)
#include "tst_imagemaprows.moc"
