// Item rows read into records from real title files: titles of older
// versions with fewer columns, the filters of the list reader, the lookups
// by id, snap mark and image-map binding, and the clipboard text of a page
// taken by the paste.

#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titledb/ClipboardText.h"
#include "titledb/FileItem.h"
#include "titledb/JumpSources.h"
#include "titledb/ObjectListItems.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>

namespace {

// Two rows with every kind of value the conversions meet, written by
// sqlite3 into a title of the newest version.
const char itemReadsRows[] =
    "insert into items(id, pg_id, type, left, top, width, height, src, prev_img, layer, name, "
    "brush_color, pen_color, locked_by, script, deactivated, pen_width, ignore_move, group_id, hidden, "
    "created_by, angle, href, zoom, home, album_id, created_on, updated_on, region, expose_layer, "
    "measure, keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, pen_style, "
    "ortog_move, left_limit, right_limit, top_limit, bottom_limit, sync_id, im_id, highres_img, src2, "
    "prop) values"
    "(5, 1, 'image', 1, 2, 30, 40, 'images/a''b.png', 'Y', 7, 'Tom''s', '#ff0000', '#00ff00', "
    "'someone', 'q.x();', 1, null, 2, null, 2, 'ann', 45, 'h', 'z', 1, 3, '2020-01-02 03:04:05', "
    "null, '1,2;3,4', 4, 2, 1, 9, 8, '3', '4', 2, 1, null, 0, null, 500, 'sA', '7', "
    "'images/a_hi.png', 'words', 'k=v'),"
    "(6, 1, 'ocr', -5, -6, 10, 10, null, null, 0, null, null, null, '', null, 0, null, 0, 12, 1, "
    "null, 0, null, null, 2, null, null, null, null, null, 0, 0, 0, 0, 2, 1, 1, 0, 10, null, 0, "
    "null, null, null, null, null, null);";

// The fields of a record as one text, the tail fields last.
QString itemReadsDump(const vq::FileItem &r)
{
    // An arg() call fills the lowest-numbered markers still left, so the order of the calls is the
    // order of the fields; adding a field means a new marker and a call at the same place. Flags
    // go through int() to print 0 or 1. A null text and an empty one print alike, so a test that
    // cares about the difference has to ask isNull() itself.
    return QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17|%18|%19")
               .arg(r.id).arg(r.pgId).arg(r.type).arg(r.left).arg(r.top).arg(r.width).arg(r.height)
               .arg(r.src, r.prevImg).arg(r.layer).arg(r.name, r.brushColor, r.penColor)
               .arg(int(r.locked)).arg(r.script).arg(int(r.deactivated)).arg(r.penWidth)
               .arg(int(r.ignoreMove)).arg(r.groupId)
           + QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15|%16|%17")
                 .arg(int(r.visible)).arg(r.createdBy).arg(r.angle).arg(r.href, r.zoom).arg(int(r.home))
                 .arg(r.albumId).arg(r.createdOn, r.updatedOn, r.region).arg(r.exposeLayer)
                 .arg(int(r.measure)).arg(int(r.keepAspectRatio)).arg(r.snapMark).arg(r.snapTarget)
                 .arg(r.snapAccept, r.snapRevoke)
           + QStringLiteral("|%1|%2|%3,%4,%5,%6|%7|%8|%9|%10|%11|%12")
                 .arg(r.penStyle).arg(r.ortogMove).arg(r.leftLimit).arg(r.rightLimit).arg(r.topLimit)
                 .arg(r.bottomLimit).arg(QString::fromLatin1(r.syncId)).arg(r.refPoint)
                 .arg(r.imId, r.highresImg, r.src2, r.prop);
}

// The fields of a record that the object manager's read fills.
QString objectListDump(const vq::FileItem &r)
{
    // The last marker is 1 when src, name, region or highresImg is a null text. Two reads that
    // differ only in null against empty for one of these four therefore give different dumps; for
    // type, prevImg and createdBy such a difference would not show.
    return QStringLiteral("%1|%2|%3|%4,%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15")
        .arg(r.id).arg(r.pgId).arg(r.type).arg(r.left).arg(r.top).arg(r.src, r.prevImg, r.name)
        .arg(int(r.visible)).arg(r.createdBy).arg(int(r.home)).arg(r.albumId).arg(r.region, r.highresImg)
        .arg(int(r.src.isNull() || r.name.isNull() || r.region.isNull() || r.highresImg.isNull()));
}

// What row 5 has to read as, up to the tail. Flags count as set only at 1: ignore_move 2 and
// measure 2 read as 0, and hidden 2 leaves the item visible. The null pen_width and group_id read
// as 0, the filled locked_by as locked 1. The marker %1 stands twice, for the null left and top
// limits, while the right limit 0 stays a real limit; the test fills both markers with one
// arg(INT_MIN).
const QString itemReadsRow5 = QStringLiteral(
    "5|1|image|1,2,30,40|images/a'b.png|Y|7|Tom's|#ff0000|#00ff00|1|q.x();|1|0|0|0"
    "|1|ann|45|h|z|1|3|2020-01-02 03:04:05||1,2;3,4|4|0|1|9|8|3|4"
    "|2|1|%1,0,%1,500|sA|4|");
// What row 6 has to read as. Its pen_width is null as in row 5, yet here the value is 4, not 0.
// The empty locked_by gives 0, home 2 gives 0, hidden 1 gives invisible, and the null right and
// bottom limits open to INT_MAX while left 10 and top 0 are kept.
const QString itemReadsRow6 = QStringLiteral(
    "6|1|ocr|-5,-6,10,10|||0||||0||0|4|0|12"
    "|0||0|||0|0||||0|0|0|0|0|2|1"
    "|1|0|10,%1,0,%2||4|").arg(INT_MAX).arg(INT_MAX);

} // namespace

// Works with two title files. The one at newestTitle() holds rows 5 and 6, is filled once and
// afterwards only copied, so that a test can drop columns from its own copy. The one at file()
// holds items 10 to 13 and stays open for the whole run, so a test that inserts into it has to
// undo that before it ends.
class TestItemRowReads : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir dir;
    // Owned here and also published as vq::openTitle; created in initTestCase() and deleted in
    // cleanupTestCase().
    vq::VarnelFile *title = nullptr;
    // Id of the second page that initTestCase() inserts; 0 until then.
    int otherPage = 0;

    // Besides locating the open title, this path is the first line expected in the text of a
    // page's items.
    QString file() const { return dir.titlePath(); }

    // A copy of a title file of the newest version holding the two rows,
    // made before the open title takes the default connection.
    QString makeOldTitle(const QString &name)
    {
        // QFile::copy() does not overwrite, so a name used twice gives an empty path, which the
        // callers treat as a failure. The names must differ between the two tests that copy, hence
        // their prefixes "old-" and "oldlist-": both have a row tagged "all but im_id".
        const QString path = dir.filePath(name + QStringLiteral(".vq"));
        return QFile::copy(newestTitle(), path) ? path : QString();
    }

    // The pattern for the copies: dropping a column here instead of in a copy would change the
    // start of the later tests.
    QString newestTitle() const { return dir.filePath(QStringLiteral("newest.vq")); }

    static int insertOpen(const QString &sql)
    {
        // Goes through the default connection, so the row lands in the open title and can be
        // discarded with its other changes. A failed statement gives -1, which a caller can tell
        // from a real id by testing for a positive one.
        QSqlQuery query(QSqlDatabase::database());
        return query.exec(sql) ? query.lastInsertId().toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        vq::MainWindow::instance();
        // Both files are created and filled with the sqlite3 tool before the title is opened
        // further down, so the tool does not meet a file in use.
        QVERIFY(vqtest::makeTitleFile(newestTitle(), QStringLiteral("Starší"), 800, 600));
        const vqtest::CliResult rows = vqtest::sqliteCli(newestTitle(), QLatin1String(itemReadsRows));
        QVERIFY2(rows.ok, qPrintable(rows.err));
        QVERIFY(vqtest::makeTitleFile(file(), QStringLiteral("Čtení"), 800, 600));
        // The values are picked to tell the filters apart. 'O''Brien' and 'Obrien' share a
        // wildcard, two src values fit one pattern with underscores, and one name looks like a
        // piece of SQL. Snap mark 4 is on both pages, 3 on page 1 alone. The im_id texts '7#12',
        // '7' and ' 7' separate an exact match from one that stops at the first number.
        QVERIFY(vqtest::sqliteCli(file(), QStringLiteral(
            "insert into pages(id, doc_id, ord, sync_id) values(2, 1, 2, 'p2');"
            "insert into items(id, pg_id, type, left, top, width, height, layer, name, src, snap_mark, "
            "im_id) values"
            "(10, 1, 'image', 0, 0, 5, 5, 0, 'O''Brien', 'images/a%b_c.png', 4, '7#12'),"
            "(11, 1, 'text', 0, 0, 5, 5, 0, 'plain', 'x', 4, '7'),"
            "(12, 2, 'rect', 0, 0, 5, 5, 0, 'Obrien', 'images/axbyc.png', 4, '7'),"
            "(13, 1, 'rect', 0, 0, 5, 5, 0, 'x'' or 1=1 --', 'images/abc.png', 3, ' 7');")).ok);
        title = new vq::VarnelFile(file());
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        // The lookups that pass -1 for the page count on page 1 being the active one.
        QCOMPARE(title->activePageId(), 1);
        otherPage = 2;
    }

    void cleanupTestCase()
    {
        // The global pointer is cleared first, so that nothing reached through it can touch the
        // title while it is being deleted or afterwards.
        vq::openTitle = nullptr;
        delete title;
        // Connections are removed here and not in the tests, because there the local QSqlDatabase
        // still refers to the connection, and Qt warns when one in use is removed. The prefix
        // "old" covers both kinds of copies, also those left open by a test that failed halfway.
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (name.startsWith(QLatin1String("old")))
                QSqlDatabase::removeDatabase(name);
        }
    }

    // A title of an older version reads with the longest column list its
    // items table has, afresh on every call: once the columns are added,
    // the next read on the same connection brings their values.
    void olderTitlesReadItemForItem_data()
    {
        // Columns of the items table that are taken out of the copy before it is opened.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("tail5");     // im_id|highres_img|src2|prop of row 5 as read
        QTest::addColumn<bool>("readable");

        const QString im = QStringLiteral("im_id");
        const QString hi = QStringLiteral("highres_img");
        const QString s2 = QStringLiteral("src2");
        const QString pr = QStringLiteral("prop");
        QTest::newRow("newest") << QStringList() << "7|images/a_hi.png|words|k=v" << true;
        QTest::newRow("without prop") << QStringList{pr} << "7|images/a_hi.png|words|" << true;
        QTest::newRow("without src2 and prop") << QStringList{pr, s2} << "7|images/a_hi.png||" << true;
        // With im_id left and the other three gone, "7|||" shows that one tail value is still read
        // while the rest stay empty.
        QTest::newRow("im_id alone") << QStringList{pr, s2, hi} << "7|||" << true;
        QTest::newRow("none of the four") << QStringList{pr, s2, hi, im} << "|||" << true;
        // Every list names im_id: the newer columns are not read without it.
        QTest::newRow("all but im_id") << QStringList{im} << "|||" << true;
        // These two columns are not among the four optional ones. Without one of them the read
        // gives no rows at all instead of rows with a gap, so the expected tail is left empty and
        // not compared.
        QTest::newRow("without sync_id") << QStringList{QStringLiteral("sync_id")} << "" << false;
        QTest::newRow("without pen_style") << QStringList{QStringLiteral("pen_style")} << "" << false;
    }

    void olderTitlesReadItemForItem()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QString, tail5);
        QFETCH(bool, readable);
        // Serves as the file name and as the name of the connection, so it has to be unique in
        // both. "without prop" becomes "old-without-prop".
        const QString name = QStringLiteral("old-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '),
                                                                                         QLatin1Char('-'));
        const QString path = makeOldTitle(name);
        QVERIFY(!path.isEmpty());
        for (const QString &column : dropped) {
            const vqtest::CliResult r = vqtest::sqliteCli(
                path, QStringLiteral("alter table items drop column %1;").arg(column));
            QVERIFY2(r.ok, qPrintable(r.err));
        }
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        old.setDatabaseName(path);
        QVERIFY(old.open());

        // -1 and null texts switch the filters off; the last argument sends the read to the copy
        // instead of the open title.
        const QList<vq::FileItem> rows = vq::VarnelFile::readItems(-1, -1, QString(), QString(), QString(), &old);
        if (!readable) {
            QVERIFY(rows.isEmpty());
            // The stored pen_style of row 5 is 2, so the 1 seen here is the default of an
            // untouched record and not a value from a half-finished read.
            const vq::FileItem none = vq::VarnelFile::getItem(5, &old);
            QCOMPARE(none.id, -1);
            QCOMPARE(none.penStyle, 1);
            old.close();
            return;
        }
        // The single arg() replaces both %1 markers. The tail is appended afterwards, so its text
        // does not take part in the replacement.
        const QString expected5 = itemReadsRow5.arg(INT_MIN) + tail5;
        // Row 6 holds null in the four tail columns, so its tail is the same whichever of them
        // were dropped.
        const QString tail6 = QStringLiteral("|||");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(itemReadsDump(rows.at(0)), expected5);
        QCOMPARE(itemReadsDump(rows.at(1)), itemReadsRow6 + tail6);
        QCOMPARE(itemReadsDump(vq::VarnelFile::getItem(5, &old)), expected5);
        // Tail fields that were not read are empty texts, never null ones.
        QVERIFY(!rows.at(0).prop.isNull());

        // The columns come back (added at the end, as the schema upgrade
        // does): the same connection reads them at the next call.
        QStringList readd;
        for (const QString &column : {QStringLiteral("im_id"), QStringLiteral("highres_img"),
                                      QStringLiteral("src2"), QStringLiteral("prop")}) {
            // Both markers of the update take the column's name. For "without prop" the script
            // adds prop and sets it to 'new-prop' in row 5; the value differs from the old 'k=v',
            // so a stale one could not pass.
            if (dropped.contains(column))
                readd << QStringLiteral("alter table items add %1 TEXT;").arg(column)
                      << QStringLiteral("update items set %1 = 'new-%1' where id = 5;").arg(column);
        }
        // The row that dropped nothing has no column to bring back and ends here.
        if (readd.isEmpty()) {
            old.close();
            return;
        }
        // The columns are added by another process while this connection stays open, so a column
        // list remembered from the first read would now be out of date.
        const vqtest::CliResult r = vqtest::sqliteCli(path, readd.join(QLatin1Char(' ')));
        QVERIFY2(r.ok, qPrintable(r.err));
        // A column that was dropped must show its new text, one that was kept its old text: for
        // "without prop" that is im_id "7" next to prop "new-prop".
        const vq::FileItem again = vq::VarnelFile::getItem(5, &old);
        QCOMPARE(again.imId, dropped.contains(QStringLiteral("im_id")) ? QStringLiteral("new-im_id")
                                                                       : QStringLiteral("7"));
        QCOMPARE(again.prop, dropped.contains(QStringLiteral("prop")) ? QStringLiteral("new-prop")
                                                                      : QStringLiteral("k=v"));
        QCOMPARE(vq::VarnelFile::readItems(6, -1, QString(), QString(), QString(), &old).size(), 1);
        old.close();
    }

    // The filters of the list reader on the open title.
    void readItemsFilters_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QList<int>>("ids");

        // A null text and an empty one are tried separately, as both have to mean that the filter
        // is off.
        const QString none;
        const QString empty = QStringLiteral("");
        QTest::newRow("no filter") << -1 << -1 << none << none << none << QList<int>{10, 11, 12, 13};
        QTest::newRow("empty texts switch off") << -1 << -1 << empty << empty << empty
                                                << QList<int>{10, 11, 12, 13};
        QTest::newRow("any negative number switches off") << -7 << -2 << none << none << none
                                                           << QList<int>{10, 11, 12, 13};
        // Only negative numbers switch a filter off. 0 is looked up as it stands and matches none
        // of the rows.
        QTest::newRow("page 0 is a filter") << -1 << 0 << none << none << none << QList<int>();
        QTest::newRow("id 0 is a filter") << 0 << -1 << none << none << none << QList<int>();
        QTest::newRow("id") << 12 << -1 << none << none << none << QList<int>{12};
        QTest::newRow("page") << -1 << 1 << none << none << none << QList<int>{10, 11, 13};
        QTest::newRow("page and type") << -1 << 1 << "rect" << none << none << QList<int>{13};
        // Items 12 and 13 have the type 'rect'; the capital letter is enough to miss both.
        QTest::newRow("type compared exactly") << -1 << -1 << "Rect" << none << none << QList<int>();
        QTest::newRow("name with a quote") << -1 << -1 << none << "O'Brien" << none << QList<int>{10};
        // The percent sign stands for "'Br" in O'Brien and for "br" in Obrien, so items 10 and 12
        // match.
        QTest::newRow("name wildcard of the caller") << -1 << -1 << none << "O%ien" << none
                                                     << QList<int>{10, 12};
        // Each underscore takes one character: "%" and "_" in a%b_c, "x" and "y" in axbyc. In abc
        // there is nothing between the letters to take, so item 13 is left out.
        QTest::newRow("src wildcards of the caller") << -1 << -1 << none << none << "images/a_b_c.png"
                                                     << QList<int>{10, 12};
        // The percent sign may also stand for nothing, which lets images/abc.png in as well.
        QTest::newRow("src percent") << -1 << -1 << none << none << "%b%c.png" << QList<int>{10, 12, 13};
        // Pasted into the statement as it is, this text would turn the condition into one that
        // holds for the four rows. The empty result shows that it is compared as a value.
        QTest::newRow("type is a value") << -1 << -1 << "x' or 1=1 --" << none << none << QList<int>();
        // The same text does find item 13 by its name, so the quote and the dashes reach the
        // comparison unchanged.
        QTest::newRow("name is a value") << -1 << -1 << none << "x' or 1=1 --" << none << QList<int>{13};
        QTest::newRow("src is a value") << -1 << -1 << none << none << "' or ''='" << QList<int>();
        // That nothing was deleted is seen from the count of four after the call.
        QTest::newRow("type that ends the statement") << -1 << -1 << "rect'; delete from items; --" << none
                                                      << none << QList<int>();
    }

    void readItemsFilters()
    {
        QFETCH(int, id);
        QFETCH(int, page);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, src);
        QFETCH(QList<int>, ids);
        QList<int> read;
        // The ids are compared as a list, so the order of the rows is checked too: ascending by
        // id.
        for (const vq::FileItem &row : vq::VarnelFile::readItems(id, page, type, name, src))
            read << row.id;
        QCOMPARE(read, ids);
        QCOMPARE(vq::VarnelFile::readItems().size(), 4);
    }

    void getItemOfNoRowIsTheDefaultRecord()
    {
        // A record without a row differs from a row full of nulls: here the group and the album
        // are -1, while null columns of a row that exists read as 0. Callers can tell a miss by
        // the id -1. The last check reads an existing row with the same call.
        const vq::FileItem none = vq::VarnelFile::getItem(999);
        QCOMPARE(none.id, -1);
        QCOMPARE(none.pgId, -1);
        QCOMPARE(none.groupId, -1);
        QCOMPARE(none.albumId, -1);
        QCOMPARE(none.width, 0);
        QCOMPARE(none.penStyle, 1);
        QCOMPARE(none.snapAccept, QStringLiteral("2"));
        QCOMPARE(none.snapRevoke, QStringLiteral("1"));
        QCOMPARE(none.leftLimit, INT_MIN);
        QCOMPARE(none.bottomLimit, INT_MAX);
        QCOMPARE(none.refPoint, 4);
        QCOMPARE(vq::VarnelFile::getItem(10).name, QStringLiteral("O'Brien"));
    }

    void lookups_data()
    {
        // "snap" or "im" picks the lookup; the page counts for "snap" alone.
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("found");

        // Items 10, 11 and 12 carry the mark 4. Page -1 means the active page 1, which leaves 10
        // and 11, and the lower id is returned.
        QTest::newRow("snap mark on the active page, lowest id") << "snap" << 4 << -1 << 10;
        QTest::newRow("snap mark on a page given") << "snap" << 4 << 2 << 12;
        QTest::newRow("snap mark on page 1 given") << "snap" << 3 << 1 << 13;
        QTest::newRow("snap mark on another page only") << "snap" << 3 << 2 << -1;
        QTest::newRow("no such snap mark") << "snap" << 77 << -1 << -1;
        // The number matches the text '7' alone: not '7#12', not ' 7'.
        QTest::newRow("image map, lowest id") << "im" << 7 << 0 << 11;
        QTest::newRow("image map without items") << "im" << 8 << 0 << -1;
    }

    void lookups()
    {
        QFETCH(QString, lookup);
        QFETCH(int, value);
        QFETCH(int, page);
        QFETCH(int, found);
        // The snap mark lookup needs the title object for its active page; the image map lookup
        // takes no page, so items 11 and 12 both fit 7 and the lower id wins.
        const vq::FileItem row = lookup == QLatin1String("snap") ? title->getItemBySnapMark(value, page)
                                                                 : vq::VarnelFile::getItemByImId(value);
        QCOMPARE(row.id, found);
    }

    // The paste takes the page's text as a copy of its items, and the text
    // is the one a copy of all of them in the scene writes.
    void pageItemsTextIsPasted()
    {
        const QString text = title->activePageItemsText();
        // The path comes first, then a line "id:type" for each item of page 1 in order of ids,
        // with a line break after the last one too. Item 12 is missing because it lies on page 2.
        QCOMPARE(text, file() + QStringLiteral("\n10:image\n11:text\n13:rect\n"));
        QCOMPARE(title->pageItemsText(1), text);

        const QList<vq::FileItem> rows = vq::VarnelFile::readItems(-1, 1);
        // The pointers lead into rows, so that list has to stay alive and unchanged until the text
        // has been built.
        QList<const vq::FileItem *> copied;
        for (const vq::FileItem &row : rows)
            copied << &row;
        QCOMPARE(vq::clipboardItemsText(title->fileName(), copied), text);

        const QList<int> pasted = vq::clipboardItemIdsForOpenTitle(text);
        QCOMPARE(pasted, (QList<int>{10, 11, 13}));
        for (int id : pasted)
            QCOMPARE(vq::VarnelFile::getItem(id).pgId, 1);

        // An item added is in the next text.
        const int added = insertOpen(QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, layer) values(2, 'note', 0, 0, 1, 1, 0);"));
        QVERIFY(added > 0);
        // arg() belongs to the literal alone, so a percent sign in the path of the title would not
        // be taken for a marker.
        QCOMPARE(title->pageItemsText(otherPage),
                 file() + QStringLiteral("\n12:rect\n%1:note\n").arg(added));
        QCOMPARE(vq::clipboardItemIdsForOpenTitle(title->pageItemsText(otherPage)), (QList<int>{12, added}));
        // Takes the inserted note back, so the shared title is left with its four items.
        QVERIFY(title->discardChanges());
    }

    void pageItemsTextOfAPageWithoutItems()
    {
        const QString pathLine = file() + QStringLiteral("\n");
        // Even without items the text keeps its path line, and reading it back gives an empty list
        // of ids.
        QCOMPARE(title->pageItemsText(987), pathLine);
        // No page at all never lists the title's items.
        QCOMPARE(title->pageItemsText(-1), pathLine);
        QCOMPARE(vq::clipboardItemIdsForOpenTitle(pathLine), QList<int>());
    }

    // The object manager's narrow read gives each field it fills as the
    // whole records give it, with the same filters, from titles of older
    // versions too, and no rows where the whole records give none.
    void objectListItemsMatchTheRecords_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("type");
        // Number of rows expected from both reads; without it two empty lists would pass as equal.
        QTest::addColumn<int>("count");
        const QStringList none;
        const QString every;
        QTest::newRow("every item") << none << -1 << every << 2;
        QTest::newRow("page 1") << none << 1 << every << 2;
        QTest::newRow("another page") << none << 2 << every << 0;
        QTest::newRow("pictures") << none << -1 << QStringLiteral("image") << 1;
        QTest::newRow("pictures of page 1") << none << 1 << QStringLiteral("image") << 1;
        QTest::newRow("without high-resolution pictures")
            << QStringList{QStringLiteral("prop"), QStringLiteral("src2"), QStringLiteral("highres_img")} << -1
            << every << 2;
        // highres_img is in the file here but is not read without im_id, and the narrow read has
        // to leave it out in the same way.
        QTest::newRow("all but im_id") << QStringList{QStringLiteral("im_id")} << -1 << every << 2;
        // sync_id is not among the compared fields, yet a title without it must list nothing,
        // because the whole records give nothing either.
        QTest::newRow("without sync_id") << QStringList{QStringLiteral("sync_id")} << -1 << every << 0;
        QTest::newRow("without album_id") << QStringList{QStringLiteral("album_id")} << -1 << every << 0;
    }

    void objectListItemsMatchTheRecords()
    {
        QFETCH(QStringList, dropped);
        QFETCH(int, page);
        QFETCH(QString, type);
        QFETCH(int, count);
        const QString name = QStringLiteral("oldlist-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '),
                                                                                             QLatin1Char('-'));
        const QString path = makeOldTitle(name);
        QVERIFY(!path.isEmpty());
        for (const QString &column : dropped) {
            const vqtest::CliResult r = vqtest::sqliteCli(
                path, QStringLiteral("alter table items drop column %1;").arg(column));
            QVERIFY2(r.ok, qPrintable(r.err));
        }
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        old.setDatabaseName(path);
        QVERIFY(old.open());
        // The whole records set the standard: the same filters and the same connection are used
        // for both lists, and the dumps must agree in content and order.
        QStringList records;
        for (const vq::FileItem &row : vq::VarnelFile::readItems(-1, page, type, QString(), QString(), &old))
            records << objectListDump(row);
        QStringList narrow;
        for (const vq::FileItem &row : vq::readObjectListItems(page, type, &old))
            narrow << objectListDump(row);
        // Closed before the comparisons, since a failed QCOMPARE leaves the function at once.
        old.close();
        QCOMPARE(narrow, records);
        QCOMPARE(narrow.size(), count);
    }

    // The jump lists' narrow read gives each jump's page and src as the
    // whole records give them, with the same filter of the page.
    void jumpSourcesMatchTheRecords_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("every page") << -1;
        QTest::newRow("page 1") << 1;
        QTest::newRow("page 2") << 2;
        QTest::newRow("page without jumps") << 7;
    }

    void jumpSourcesMatchTheRecords()
    {
        QFETCH(int, page);
        // Rolled back after the reads: the other tests count the rows.
        QSqlQuery insert(QSqlDatabase::database());
        QVERIFY(insert.exec(QStringLiteral("savepoint jump_reads;")));
        // Item 31 has a null src and 35 an empty one, 32 has spaces around its number, 34 a text
        // in place of a page number, and 33 differs from a jump by its capital letter only.
        QVERIFY(insert.exec(QStringLiteral(
            "insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
            "(30, 2, 'jump', 0, 0, 5, 5, 0, '1'), (31, 1, 'jump', 0, 0, 5, 5, 0, null),"
            "(32, 1, 'jump', 0, 0, 5, 5, 0, ' 12 '), (33, 1, 'Jump', 0, 0, 5, 5, 0, '2'),"
            "(34, 'x', 'jump', 0, 0, 5, 5, 0, 'y'), (35, 2, 'jump', 0, 0, 5, 5, 0, '');")));
        QStringList records;
        for (const vq::FileItem &row : vq::VarnelFile::readItems(-1, page, QStringLiteral("jump")))
            records << QStringLiteral("%1|%2|%3").arg(row.pgId).arg(row.src).arg(row.src.isNull());
        // The null flag is part of the text, so that the src of item 31 cannot pass for the empty
        // one of item 35.
        QStringList narrow;
        for (const vq::JumpSource &jump : vq::readJumpSources(page))
            narrow << QStringLiteral("%1|%2|%3").arg(jump.pageId).arg(jump.src).arg(jump.src.isNull());
        // "rollback to" undoes the inserts but leaves the savepoint open; the release ends it.
        // Both run before the comparison, so a mismatch does not leave the rows behind.
        QVERIFY(insert.exec(QStringLiteral("rollback to jump_reads;")));
        QVERIFY(insert.exec(QStringLiteral("release jump_reads;")));
        QCOMPARE(narrow, records);
        // Items 30, 31, 32, 34 and 35 are counted; 33 is not, as its type is 'Jump'.
        if (page == -1)
            QCOMPARE(narrow.size(), 5);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(TestItemRowReads)
#include "tst_itemrowreads.moc"
