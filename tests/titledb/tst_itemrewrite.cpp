// Item rows written back as a whole and items switched to another kind in
// place, read back from the title file with the sqlite3 tool; what the main
// window was told is recorded from its announcements.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// The two refusal tests compare this with the whole text of the last dialog, so it must match the
// program's message letter for letter. It holds Czech letters, so it is read with
// QString::fromUtf8 there.
const char *const itemRefusal = "Položku vlastní jiný uživatel, změny nebudou uloženy.";

// The 41 columns the rewrite writes, in its order.
const char *const rewrittenColumns =
    "group_id, album_id, type, left, top, width, height, region, src, src2, prev_img, highres_img, "
    "layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, deactivated, "
    "ignore_move, hidden, angle, href, zoom, home, expose_layer, measure, keep_aspect_ratio, "
    "snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, left_limit, right_limit, "
    "top_limit, bottom_limit, prop, im_id";

// The columns a row keeps through a rewrite, and those an undo restores
// (all but updated_on, which every change stamps, and expose_layer and
// snap_target, which the undo log does not carry).
const char *const keptColumns = "id, pg_id, created_by, created_on, sync_id";
// These are rewrittenColumns without expose_layer and snap_target, plus the five of keptColumns.
// quotedSelect splits the lists on a comma and one space, so that separator must also survive
// where two literals join.
const char *const undoneColumns =
    "id, pg_id, group_id, album_id, type, left, top, width, height, region, src, src2, prev_img, "
    "highres_img, layer, name, brush_color, pen_color, pen_width, pen_style, locked_by, script, "
    "deactivated, ignore_move, hidden, angle, href, zoom, home, measure, keep_aspect_ratio, "
    "snap_mark, snap_accept, snap_revoke, ortog_move, left_limit, right_limit, top_limit, "
    "bottom_limit, prop, im_id, created_by, created_on, sync_id";

// What a switch may write, and what stays of the row whatever the switch.
const char *const switchedColumns =
    "type, src, src2, prev_img, highres_img, script, album_id, keep_aspect_ratio";
// home is in this list, so no switch may change it, while keep_aspect_ratio is among the switched
// ones. updated_on is in neither list, because a successful change stamps it.
const char *const switchKeptColumns =
    "id, pg_id, group_id, left, top, width, height, layer, name, region, brush_color, pen_color, "
    "hidden, angle, href, zoom, home, prop, im_id, created_by, created_on, sync_id";

// "select quote(a), quote(b) ..." of the column list.
QString quotedSelect(const char *columns, int id)
{
    // quote() keeps apart what the sqlite3 tool would otherwise print alike: a null comes out as
    // NULL and an empty text as ''. For "id, name" and row 10 the result is: select quote(id),
    // quote(name) from items where id = 10;
    QStringList parts;
    for (const QString &column : QString::fromLatin1(columns).split(QStringLiteral(", ")))
        parts.append(QStringLiteral("quote(%1)").arg(column));
    return QStringLiteral("select %1 from items where id = %2;").arg(parts.join(QStringLiteral(", "))).arg(id);
}

// An items row with a value in every column, owned by petr.
QString oldRowInsert(int id, int pageId, const QString &owner)
{
    // The values differ from those of newRecord in every rewritten column, so a column left out of
    // the rewrite shows up in the comparison. The owner is pasted between apostrophes unescaped
    // and must not contain one; an empty owner is stored as '', not as null.
    return QStringLiteral(
               "insert into items(id, pg_id, group_id, album_id, type, left, top, width, height, region, "
               "src, src2, prev_img, highres_img, layer, name, brush_color, pen_color, pen_width, "
               "pen_style, locked_by, script, deactivated, ignore_move, hidden, angle, href, zoom, home, "
               "expose_layer, measure, keep_aspect_ratio, snap_mark, snap_target, snap_accept, "
               "snap_revoke, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, im_id, "
               "created_by, created_on, updated_on, sync_id) values(%1, %2, 2, 3, 'image', 1, 2, 3, 4, "
               "'0,0;5,5', 'images/old.png', 'old2', 'N', 'images/old_big.png', 110, 'staré', "
               "'#ff111111', '#ff222222', 1, 1, '', 'q.old();', 0, 0, 0, 10, 'http://old/', '1:1', 0, "
               "1, 0, 0, 1, 1, 2, 1, 0, 0, 100, 0, 100, 'OldProp', 'im1', '%3', '2020-01-02 03:04:05', "
               "'2020-01-02 03:04:06', 'sync-old');")
        .arg(id)
        .arg(pageId)
        .arg(owner);
}

// The record that rewrites the row: a new value in every column, and audit
// fields and page that must not reach the file.
vq::FileItem newRecord(int id)
{
    vq::FileItem r;
    r.id = id;
    // The tests put the row on page 1. The different page here shows two things at once: pg_id is
    // not written, and the outdated preview is the one of the record's page.
    r.pgId = 2;
    r.createdBy = QStringLiteral("jana");
    r.createdOn = QStringLiteral("1999-09-09 09:09:09");
    r.updatedOn = QStringLiteral("1999-09-09 09:09:10");
    r.syncId = "sync-new";
    r.groupId = 4;
    r.albumId = 7;
    r.type = QStringLiteral("rect");
    r.left = 11;
    r.top = 12;
    r.width = 13;
    r.height = 14;
    r.region = QStringLiteral("1,2;3,4");
    r.src = QStringLiteral("images/new.png");
    r.src2 = QStringLiteral("<p>b</p>");
    r.prevImg = QStringLiteral("Y");
    r.highresImg = QStringLiteral("images/new_big.png");
    r.layer = 115;
    r.name = QStringLiteral("nový");
    r.brushColor = QStringLiteral("#ff00ff00");
    r.penColor = QStringLiteral("#ff0000ff");
    r.penWidth = 3;
    r.penStyle = 2;
    // The record holds only a flag, while the column holds a name: true is written to locked_by as
    // 'anonymous', false as ''.
    r.locked = true;
    r.script = QStringLiteral("q.new();");
    r.deactivated = true;
    r.ignoreMove = true;
    // The column has the opposite sense, so false is written as hidden = 1. rewriteValueForms
    // relies on this 1 to notice a stray write to hidden.
    r.visible = false;
    r.angle = 45;
    r.href = QStringLiteral("http://new/");
    r.zoom = QStringLiteral("2:3");
    r.home = true;
    r.exposeLayer = 5;
    r.measure = true;
    r.keepAspectRatio = true;
    r.snapMark = 6;
    r.snapTarget = 2;
    r.snapAccept = QStringLiteral("3");
    r.snapRevoke = QStringLiteral("4");
    r.ortogMove = 1;
    // This is INT_MIN + 1, the lowest left limit that is still written as a number. The next two
    // limits hold the extreme values that stand for no limit and become NULL, and bottomLimit is
    // an ordinary number.
    r.leftLimit = -2147483647;
    r.rightLimit = INT_MAX;
    r.topLimit = INT_MIN;
    r.bottomLimit = 500;
    r.prop = QStringLiteral("NoFill");
    r.imId = QStringLiteral("im9");
    return r;
}

// The record's fields that the edge cases vary.
void setField(vq::FileItem &r, const QString &field, const QVariant &value)
{
    // The field names come from the data rows of rewriteValueForms. An unknown name ends the run
    // in qFatal, because otherwise a mistyped row would quietly test the unchanged record.
    if (field == QLatin1String("groupId"))
        r.groupId = value.toInt();
    else if (field == QLatin1String("albumId"))
        r.albumId = value.toInt();
    else if (field == QLatin1String("locked"))
        r.locked = value.toBool();
    else if (field == QLatin1String("visible"))
        r.visible = value.toBool();
    else if (field == QLatin1String("leftLimit"))
        r.leftLimit = value.toInt();
    else if (field == QLatin1String("rightLimit"))
        r.rightLimit = value.toInt();
    else if (field == QLatin1String("topLimit"))
        r.topLimit = value.toInt();
    else if (field == QLatin1String("bottomLimit"))
        r.bottomLimit = value.toInt();
    else if (field == QLatin1String("name"))
        r.name = value.toString();
    else if (field == QLatin1String("region"))
        r.region = value.toString();
    else if (field == QLatin1String("prop"))
        r.prop = value.toString();
    else if (field == QLatin1String("pgId"))
        r.pgId = value.toInt();
    else
        qFatal("no field %s", qPrintable(field));
}

// The announcements as "name:value,value".
QStringList announcements(const QSignalSpy &spy, int id)
{
    // Each recorded call carries a name, an item id and a list of values. The call
    // itemLeftTopChanged, 10, (11, 12) becomes "itemLeftTopChanged:11,12". Order is kept, so the
    // comparisons also fix the order of the announcements.
    QStringList out;
    for (const QList<QVariant> &call : spy) {
        QStringList values;
        for (const QVariant &value : call.at(2).toList())
            values.append(value.toString());
        // An empty value leaves nothing between the commas: "itemInfoChanged:false,," holds false
        // and two empty values. A comma may also belong to a value, as in the region "1,2;3,4".
        QString line = call.at(0).toString() + QLatin1Char(':') + values.join(QLatin1Char(','));
        // The id is added only when it is not the expected one, so an announcement for the wrong
        // item fails the comparison and the failure text shows which id it had.
        if (call.at(1).toInt() != id)
            line += QStringLiteral(" (id %1)").arg(call.at(1).toInt());
        out.append(line);
    }
    return out;
}

// Maps the op column of the data tables to the title's switch methods and hands back their result:
// true when the row was switched, false when it was left as it was.
bool runSwitch(vq::VarnelFile *title, const QString &op, int id)
{
    if (op == QLatin1String("textToImage"))
        return title->switchTextToImage(id);
    if (op == QLatin1String("imageToText"))
        return title->switchImageToText(id);
    if (op == QLatin1String("imageToScript"))
        return title->switchImageToScript(id);
    if (op == QLatin1String("imageToTimeLine"))
        return title->switchImageToTimeLine(id);
    // A misspelt op must stop the run, since a plain false would look like a switch that was
    // rightly not made. qFatal does not come back, so the return below it is never reached.
    qFatal("no switch %s", qPrintable(op));
    return false;
}

} // namespace

// Each test, and each data row, builds its own title file, opens it, makes one change through the
// title and checks three places: the title's state in memory, the announcements of the main
// window, and the file as the sqlite3 tool reads it after commitChanges. The main window outlives
// the tests, so init sets the login again each time and the refresh counter of PreviewDock is
// compared with its value before the call.
class TstItemRewrite : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by this class and deleted in cleanup. vq::openTitle points to the same object, so the
    // two must be set and cleared together.
    vq::VarnelFile *title = nullptr;

    // Needs the directory that makeTitleWith creates, so neither this nor cell may be called
    // before it.
    QString file() const { return dir->titlePath(); }

    // The tool opens the file through a connection of its own and so does not see uncommitted
    // changes of the title; tests that check a change call commitChanges first. Several columns
    // come back joined by '|'. A failure is returned as text, so that it appears in the message of
    // the failed comparison.
    QString cell(const QString &sql) const
    {
        const vqtest::CliResult r = vqtest::sqliteCli(file(), sql);
        return r.ok ? r.out : QStringLiteral("<sqlite3 failed: %1>").arg(r.err);
    }

    // A title with two main pages (ids 1 and 2) and the rows of the SQL,
    // written before the program opens it, then open as the program's title.
    bool openTitleWith(const QString &sql)
    {
        // When the file cannot be made, the title is not opened and stays null, which cleanup can
        // handle.
        return makeTitleWith(sql) && openTitle();
    }

    // Kept apart from openTitle so that readOnlyTitleIsLeftAlone can make the finished file
    // unwritable before the title is opened.
    bool makeTitleWith(const QString &sql)
    {
        dir.reset(new vqtest::TempTitleDir);
        if (!vqtest::makeTitleFile(file(), QStringLiteral("Přepis"), 800, 600))
            return false;
        // Page 2 is inserted ahead of the caller's SQL in the same run, so rows and triggers given
        // by a test find both pages in place.
        const vqtest::CliResult made = vqtest::sqliteCli(
            file(), QStringLiteral("insert into pages(id, doc_id, ord, sync_id) values(2, 1, 2, 'p2');") + sql);
        if (!made.ok)
            qWarning("sqlite3: %s", qPrintable(made.err));
        return made.ok;
    }

    // Returns true only for a title that has a connection and no unsaved change, so a later
    // unsavedState of 1 can only come from the tested call. On failure the object stays in title
    // and is deleted by cleanup.
    bool openTitle()
    {
        title = new vq::VarnelFile(file());
        vq::openTitle = title;
        if (!title->hasConnection())
            return false;
        // Opening may leave any preview state behind. Setting all to 0 makes a later 1 the work of
        // the tested call. qAsConst keeps the loop from detaching a shared container.
        for (vq::FilePage *page : qAsConst(title->pagesCache()))
            page->previewState = 0;
        return title->unsavedState == 0;
    }

    // The tests expect 0 or 1, so -99 for a page missing from the cache fails them instead of
    // passing for an up-to-date preview.
    int previewState(int pageId) const
    {
        const vq::FilePage *page = title->pagesCache().value(pageId);
        return page ? page->previewState : -99;
    }

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
    }

    // Qt Test calls this before each test and each data row. It is needed because
    // switchOfOtherUsersRowIsRefused ends with another login, which would otherwise make the rows
    // of petr foreign to the next test.
    void init()
    {
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("petr"));
    }

    // Runs after failed tests too, since a failed QVERIFY or QCOMPARE only returns from the test
    // function. The global pointer is cleared before the title is deleted, so it never dangles,
    // and the title goes before the directory that holds its file.
    void cleanup()
    {
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        dir.reset();
        // Connections a test added under a name starting with "other" are removed here and not in
        // the test, because Qt wants no QSqlDatabase handle alive at removal and the test's local
        // handle is gone by now. connectionNames returns a separate list, so removing inside the
        // loop is fine.
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (name.startsWith(QLatin1String("other")))
                QSqlDatabase::removeDatabase(name);
        }
    }

    // ---- the whole row

    void rewriteWritesEveryColumnAndKeepsTheRest()
    {
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))));
        const QString keptBefore = cell(quotedSelect(keptColumns, 10));
        // Created after the title is open, so announcements made while opening are not counted.
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        const int refreshes = vq::PreviewDock::catListsRefreshCount;

        title->updateItem(newRecord(10));

        QCOMPARE(title->unsavedState, 1);
        // The record's page, not the row's, is the one whose preview is outdated.
        QCOMPARE(previewState(2), 1);
        QCOMPARE(previewState(1), 0);
        // The first value of itemInfoChanged and itemPrevImgChanged follows the record's home
        // flag, here true. The 7 of itemStateChanged is the album id.
        QCOMPARE(announcements(spy, 10), QStringList({
            QStringLiteral("itemTypeChanged:rect"),
            QStringLiteral("itemInfoChanged:true,images/new.png,images/new_big.png"),
            QStringLiteral("itemPrevImgChanged:true,Y"),
            QStringLiteral("itemNameChanged:nový"),
            QStringLiteral("itemVisibilityChanged:false"),
            QStringLiteral("itemStateChanged:7"),
            QStringLiteral("itemBrushColorChanged:#ff00ff00"),
            QStringLiteral("itemPenColorChanged:#ff0000ff"),
            QStringLiteral("itemLeftTopChanged:11,12"),
            QStringLiteral("itemRegionChanged:1,2;3,4"),
        }));
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes + 1);

        QVERIFY(title->commitChanges());
        // None of the values contains '|', so the split gives one entry per column, in the order
        // of rewrittenColumns. The four limits come out as -2147483647, NULL, NULL and 500.
        QCOMPARE(cell(quotedSelect(rewrittenColumns, 10)).split(QLatin1Char('|')), QStringList({
            "4", "7", "'rect'", "11", "12", "13", "14", "'1,2;3,4'", "'images/new.png'", "'<p>b</p>'",
            "'Y'", "'images/new_big.png'", "115", "'nový'", "'#ff00ff00'", "'#ff0000ff'", "3", "2",
            "'anonymous'", "'q.new();'", "1", "1", "1", "45", "'http://new/'", "'2:3'", "1", "5", "1",
            "1", "6", "2", "3", "4", "1", "-2147483647", "NULL", "NULL", "500", "'NoFill'", "'im9'"}));
        QCOMPARE(cell(quotedSelect(keptColumns, 10)), keptBefore);
        // Fixes the kept values themselves. The comparison above would also hold if both reads had
        // failed with the same text.
        QCOMPARE(keptBefore, QStringLiteral("10|1|'petr'|'2020-01-02 03:04:05'|'sync-old'"));
        // The change is stamped by the title, never taken from the record.
        const QString updatedOn = cell(QStringLiteral("select updated_on from items where id = 10;"));
        // The stamp depends on when the test runs, so it is only checked to be neither the old
        // row's time, nor the record's, nor empty.
        QVERIFY2(updatedOn != QLatin1String("2020-01-02 03:04:06")
                     && updatedOn != QLatin1String("1999-09-09 09:09:10") && !updatedOn.isEmpty(),
                 qPrintable(updatedOn));
        QCOMPARE(cell(QStringLiteral("select count(*) from items;")), QStringLiteral("1"));
    }

    // Each row names a record field, the value put into it, the column to read back and its
    // expected quote() form. Pairs of neighbouring values mark the borders: INT_MAX as right limit
    // gives NULL, while INT_MAX - 1 gives 2147483646.
    void rewriteValueForms_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("written");
        // For group_id and album_id both 0 and -1 mean none, and both must reach the file as NULL.
        QTest::newRow("no group") << "groupId" << QVariant(-1) << "group_id" << "NULL";
        QTest::newRow("group 0") << "groupId" << QVariant(0) << "group_id" << "NULL";
        QTest::newRow("no album") << "albumId" << QVariant(0) << "album_id" << "NULL";
        QTest::newRow("album -1") << "albumId" << QVariant(-1) << "album_id" << "NULL";
        QTest::newRow("locked") << "locked" << QVariant(true) << "locked_by" << "'anonymous'";
        QTest::newRow("unlocked") << "locked" << QVariant(false) << "locked_by" << "''";
        QTest::newRow("hidden") << "visible" << QVariant(false) << "hidden" << "1";
        QTest::newRow("visible") << "visible" << QVariant(true) << "hidden" << "0";
        QTest::newRow("no left limit") << "leftLimit" << QVariant(INT_MIN) << "left_limit" << "NULL";
        QTest::newRow("left limit above") << "leftLimit" << QVariant(INT_MIN + 1) << "left_limit"
                                          << "-2147483647";
        QTest::newRow("no right limit") << "rightLimit" << QVariant(INT_MAX) << "right_limit" << "NULL";
        QTest::newRow("right limit") << "rightLimit" << QVariant(INT_MAX - 1) << "right_limit"
                                     << "2147483646";
        QTest::newRow("no top limit") << "topLimit" << QVariant(INT_MIN) << "top_limit" << "NULL";
        QTest::newRow("no bottom limit") << "bottomLimit" << QVariant(INT_MAX) << "bottom_limit" << "NULL";
        // The doubled apostrophe comes from quote(): the stored name is ab'c, and the tool prints
        // it as 'ab''c'.
        QTest::newRow("quote in name") << "name" << QVariant(QStringLiteral("ab'c")) << "name" << "'ab''c'";
        // A name that contains SQL has to be stored as plain text. Were it to act as SQL, hidden
        // would become 0, and the last check of rewriteValueForms expects 1.
        QTest::newRow("injection in name") << "name" << QVariant(QStringLiteral("x', hidden = 0 --"))
                                           << "name" << "'x'', hidden = 0 --'";
        // A null QString is written as an empty text, not as NULL. The row starts with null in
        // region and prop, so a column that was skipped would read NULL here.
        QTest::newRow("no region") << "region" << QVariant(QString()) << "region" << "''";
        QTest::newRow("no prop") << "prop" << QVariant(QString()) << "prop" << "''";
        QTest::newRow("other page in record") << "pgId" << QVariant(2) << "pg_id" << "1";
    }

    void rewriteValueForms()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QString, written);
        // The row starts with a null prop and region, so that '' is seen.
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QString())
                              + QStringLiteral("update items set prop = null, region = null;")));
        // The record is complete and differs from the row everywhere; only the one field under
        // test is varied on top of it.
        vq::FileItem record = newRecord(10);
        setField(record, field, value);
        title->updateItem(record);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select quote(%1) from items where id = 10;").arg(column)), written);
        // The name held by the program must be the raw text, without the doubling of apostrophes
        // that the read through quote() shows.
        if (field == QLatin1String("name"))
            QCOMPARE(vq::VarnelFile::getItemName(10), value.toString());
        // Whatever the value, no other column was touched by it.
        QCOMPARE(cell(QStringLiteral("select hidden from items where id = 10;")),
                 QString(field == QLatin1String("visible") && value.toBool() ? "0" : "1"));
    }

    void undoBringsTheOldRowBack()
    {
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))));
        // Taken from the file before the change, as the state that one undo must bring back.
        // updated_on is not among these columns, since it need not return to its old value.
        const QString before = cell(quotedSelect(undoneColumns, 10));
        title->updateItem(newRecord(10));
        QCOMPARE(vq::VarnelFile::getItemName(10), QStringLiteral("nový"));
        // One undo call covers the whole rewrite. The same result, 2, is expected after undoing a
        // switch in switchUndoneInOneStep.
        QCOMPARE(title->undo(false), 2);
        // The name is checked before the commit, so the program's own view must follow the undo,
        // not just the file.
        QCOMPARE(vq::VarnelFile::getItemName(10), QStringLiteral("staré"));
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(quotedSelect(undoneColumns, 10)), before);
    }

    void otherUsersRowIsRefused()
    {
        // The row is created by cizi while init has logged in petr, so updateItem must turn it
        // down before anything is marked or written.
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("cizi"))));
        const QString before = cell(QStringLiteral("select * from items;"));
        // Has to exist before the call, so that the dialog raised by the refusal is answered and
        // recorded.
        vqtest::ModalAnswerer answerer;
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        const int refreshes = vq::PreviewDock::catListsRefreshCount;

        title->updateItem(newRecord(10));

        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().text, QString::fromUtf8(itemRefusal));
        QCOMPARE(title->unsavedState, 0);
        QCOMPARE(previewState(1), 0);
        QCOMPARE(previewState(2), 0);
        QVERIFY(spy.isEmpty());
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes);
        // A commit with nothing to save still has to succeed. The row is then compared over all
        // columns, updated_on included, so not even the time stamp may have changed.
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select * from items;")), before);
    }

    void failedStatementKeepsTheMarkAndTellsNobody()
    {
        // The file refuses one name: the statement fails inside SQLite.
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))
                              + QStringLiteral("create trigger refuse_name before update on items "
                                               "when new.name = 'boom' begin select raise(abort, 'no'); end;")));
        // SQLite's raise(abort) undoes the failed statement but leaves an open transaction alive.
        // The commit further down can therefore still succeed, and the row must match this text
        // afterwards.
        const QString before = cell(QStringLiteral("select * from items;"));
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        const int refreshes = vq::PreviewDock::catListsRefreshCount;
        vq::FileItem record = newRecord(10);
        record.name = QStringLiteral("boom");

        title->updateItem(record);

        QVERIFY(spy.isEmpty());
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes);
        // The title stays marked as changed although the statement failed. A refused row differs
        // here: otherUsersRowIsRefused expects 0.
        QCOMPARE(title->unsavedState, 1);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select * from items;")), before);
    }

    void rowThatIsNotThereIsStillAnnounced()
    {
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))));
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        // An SQL update that matches no row is not an error, so the rewrite of the missing id 77
        // goes through and makes the same ten announcements as a real one.
        title->updateItem(newRecord(77));
        QCOMPARE(spy.size(), 10);
        QVERIFY(title->commitChanges());
        // Only id 10 may be listed: the rewrite must not insert a row for the missing id.
        QCOMPARE(cell(QStringLiteral("select group_concat(id) from items;")), QStringLiteral("10"));
    }

    void otherConnectionIsWrittenAlone_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("written");
        QTest::newRow("own row") << "petr" << true;
        // An empty created_by counts as nobody's row, which any user may write. Only a different,
        // non-empty owner is refused, on a separate connection as well.
        QTest::newRow("row without owner") << "" << true;
        QTest::newRow("other user's row") << "cizi" << false;
    }

    void otherConnectionIsWrittenAlone()
    {
        QFETCH(QString, owner);
        QFETCH(bool, written);
        // Made before the open title: making a title takes the default connection.
        vqtest::TempTitleDir otherDir(QStringLiteral("other"));
        const QString otherPath = otherDir.titlePath();
        QVERIFY(vqtest::makeTitleFile(otherPath, QStringLiteral("Jiný"), 800, 600));
        QVERIFY(vqtest::sqliteCli(otherPath, oldRowInsert(10, 1, owner)).ok);
        // Both files hold a row 10, so a write that went to the open title instead of the given
        // connection would be noticed in ownBefore.
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))));
        const QString ownBefore = cell(QStringLiteral("select * from items;"));
        // The name must begin with "other", since cleanup recognises the connections it has to
        // remove by that prefix.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherRewrite"));
        other.setDatabaseName(otherPath);
        QVERIFY(other.open());
        vqtest::ModalAnswerer answerer;
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        const int refreshes = vq::PreviewDock::catListsRefreshCount;

        title->updateItem(newRecord(10), &other);
        // Closed before the tool reads the other file, so the check does not depend on a
        // connection that is still open.
        other.close();

        // Calls the tool directly because cell reads the open title's file.
        QCOMPARE(vqtest::sqliteCli(otherPath, QStringLiteral("select name from items where id = 10;")).out,
                 written ? QStringLiteral("nový") : QStringLiteral("staré"));
        // Holds for the written rows as well: a rewrite through a given connection leaves the open
        // title unmarked, its previews current and the main window uninformed.
        QCOMPARE(title->unsavedState, 0);
        QCOMPARE(previewState(2), 0);
        QVERIFY(spy.isEmpty());
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, refreshes);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select * from items;")), ownBefore);
    }

    // ---- switching the kind

    void switchKind_data()
    {
        // The last entry of values is home, but the last entry of after is keep_aspect_ratio,
        // which switchKind inserts as 1. Rows with switched = false leave after empty, because the
        // row is then compared with its own earlier state.
        QTest::addColumn<QString>("op");
        // type, src, src2, prev_img, highres_img, script, album_id, home as SQL values
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("after");     // the switched columns, quoted
        QTest::addColumn<QStringList>("told");

        // The preview picture moves into src, src2 is emptied and prev_img becomes 'N', while
        // highres_img, script and album_id stay.
        QTest::newRow("text to image")
            << "textToImage"
            << "'text', '<p>a</p>', '<div>a</div>', 'images/txt.png', 'images/txt_big.png', 's();', 4, 1"
            << true << "'image'|'images/txt.png'|NULL|'N'|'images/txt_big.png'|'s();'|4|1"
            << QStringList({"itemTypeChanged:image", "itemInfoChanged:true,images/txt.png,images/txt_big.png",
                            "itemPrevImgChanged:true,N"});
        // A home of '1x' is announced as false, yet the column itself must keep its text, since
        // home is among switchKeptColumns.
        QTest::newRow("text to image, home not a number")
            << "textToImage" << "'text', '<p>a</p>', NULL, 'images/txt.png', NULL, NULL, NULL, '1x'"
            << true << "'image'|'images/txt.png'|NULL|'N'|NULL|NULL|NULL|1"
            << QStringList({"itemTypeChanged:image", "itemInfoChanged:false,images/txt.png,",
                            "itemPrevImgChanged:false,N"});
        // Only prev_img can supply the picture. Without it the switch is not made, even though
        // highres_img names a file.
        QTest::newRow("text to image without picture")
            << "textToImage" << "'text', '<p>a</p>', 'x', NULL, 'images/txt_big.png', NULL, NULL, 0"
            << false << "" << QStringList();
        QTest::newRow("text to image with empty picture")
            << "textToImage" << "'text', '<p>a</p>', 'x', '', NULL, NULL, NULL, 0"
            << false << "" << QStringList();
        QTest::newRow("text to image of an image")
            << "textToImage" << "'image', 'images/a.png', NULL, 'images/p.png', NULL, NULL, NULL, 0"
            << false << "" << QStringList();

        // The opposite move: src goes to prev_img, and src and src2 become NULL. This is the one
        // switch that sets keep_aspect_ratio to 0.
        QTest::newRow("image to text")
            << "imageToText" << "'image', 'images/a.png', 'x', 'N', 'images/a_big.png', 's();', 4, 0"
            << true << "'text'|NULL|NULL|'images/a.png'|'images/a_big.png'|'s();'|4|0"
            << QStringList({"itemTypeChanged:text", "itemInfoChanged:false,,images/a_big.png",
                            "itemPrevImgChanged:false,images/a.png"});
        QTest::newRow("image to text without src")
            << "imageToText" << "'image', NULL, 'x', 'N', 'images/a_big.png', NULL, NULL, 0"
            << false << "" << QStringList();
        QTest::newRow("image to text of a text")
            << "imageToText" << "'text', 'images/a.png', 'x', 'N', NULL, NULL, NULL, 0"
            << false << "" << QStringList();

        // The script text becomes src and the old src becomes prev_img; highres_img, script and
        // album_id are emptied, but src2 stays. The cleared script and album are announced as
        // well, as the empty setSceneItemScript and the state 0.
        QTest::newRow("image to script")
            << "imageToScript" << "'image', 'images/a.png', 'x', 'N', 'images/a_big.png', 'q.hide(1);', 4, 1"
            << true << "'script'|'q.hide(1);'|'x'|'images/a.png'|NULL|NULL|NULL|1"
            << QStringList({"itemTypeChanged:script", "itemInfoChanged:true,q.hide(1);,",
                            "itemPrevImgChanged:true,images/a.png", "setSceneItemScript:",
                            "itemStateChanged:0"});
        // A null script gives an empty src, not NULL. With no script and no album to clear, the
        // last two announcements of the row above do not occur.
        QTest::newRow("image to script without script or album")
            << "imageToScript" << "'image', 'images/a.png', NULL, 'N', NULL, NULL, NULL, 0"
            << true << "'script'|''|NULL|'images/a.png'|NULL|NULL|NULL|1"
            << QStringList({"itemTypeChanged:script", "itemInfoChanged:false,,",
                            "itemPrevImgChanged:false,images/a.png"});
        QTest::newRow("image to script without src")
            << "imageToScript" << "'image', '', NULL, 'N', NULL, 'q.x();', 4, 0"
            << false << "" << QStringList();

        // With 'Y' in prev_img and a file in highres_img, that file becomes src, prev_img turns to
        // 'N' and highres_img to NULL. The type is announced last here, after the pictures.
        QTest::newRow("image to time line of the high-resolution picture")
            << "imageToTimeLine" << "'image', 'images/a.png', 'x', 'Y', 'images/a_big.png', 's();', 4, 1"
            << true << "'timeline'|'images/a_big.png'|'x'|'N'|NULL|'s();'|4|1"
            << QStringList({"itemInfoChanged:true,images/a_big.png,", "itemPrevImgChanged:true,N",
                            "itemTypeChanged:timeline"});
        // src and prev_img keep their values, so only the type is announced, although the empty
        // highres_img is still written as NULL.
        QTest::newRow("image to time line of the picture")
            << "imageToTimeLine" << "'image', 'images/a.png', NULL, 'N', '', NULL, NULL, 0"
            << true << "'timeline'|'images/a.png'|NULL|'N'|NULL|NULL|NULL|1"
            << QStringList({"itemTypeChanged:timeline"});
        QTest::newRow("image to time line without src")
            << "imageToTimeLine" << "'image', NULL, NULL, 'Y', 'images/a_big.png', NULL, NULL, 0"
            << false << "" << QStringList();
        QTest::newRow("image to time line of a text")
            << "imageToTimeLine" << "'text', 'images/a.png', NULL, 'Y', NULL, NULL, NULL, 0"
            << false << "" << QStringList();
    }

    void switchKind()
    {
        QFETCH(QString, op);
        QFETCH(QString, values);
        QFETCH(bool, switched);
        QFETCH(QString, after);
        QFETCH(QStringList, told);
        // The data row's values replace %1 as the last eight columns, so the order of the column
        // list must match the comment in switchKind_data.
        QVERIFY(openTitleWith(QStringLiteral(
            "insert into items(id, pg_id, group_id, left, top, width, height, layer, name, region, "
            "brush_color, pen_color, hidden, angle, href, zoom, prop, im_id, keep_aspect_ratio, created_by, "
            "created_on, updated_on, sync_id, type, src, src2, prev_img, highres_img, script, album_id, home) "
            "values(20, 1, 3, 5, 6, 70, 80, 111, 'obr', '0,0;1,1', '#ff010101', '#ff020202', 0, 30, "
            "'http://h/', '1:2', 'P', 'im2', 1, 'petr', '2021-05-06 07:08:09', '2021-05-06 07:08:10', "
            "'sy', %1);").arg(values)));
        const QString keptBefore = cell(quotedSelect(switchKeptColumns, 20));
        const QString switchedBefore = cell(quotedSelect(switchedColumns, 20));
        vqtest::ModalAnswerer answerer;
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);

        QCOMPARE(runSwitch(title, op, 20), switched);

        QCOMPARE(announcements(spy, 20), told);
        QCOMPARE(title->unsavedState, switched ? 1 : 0);
        QCOMPARE(previewState(1), switched ? 1 : 0);
        // A switch that does not fit the row just returns false. Dialogs are for foreign rows and
        // read-only titles.
        QVERIFY(answerer.shown().isEmpty());
        // The row has its new kind now: the same switch finds nothing to do.
        if (switched)
            QVERIFY(!runSwitch(title, op, 20));
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(quotedSelect(switchKeptColumns, 20)), keptBefore);
        QCOMPARE(cell(quotedSelect(switchedColumns, 20)), switched ? after : switchedBefore);
        // A switch that was not made must not stamp the row either.
        if (!switched)
            QCOMPARE(cell(QStringLiteral("select updated_on from items where id = 20;")),
                     QStringLiteral("2021-05-06 07:08:10"));
    }

    void switchUndoneInOneStep()
    {
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))));
        const QString before = cell(quotedSelect(undoneColumns, 10));
        // The switch changes type, src, prev_img, highres_img, script and album_id of this row
        // together, so a single undo has to restore them all.
        QVERIFY(title->switchImageToScript(10));
        QCOMPARE(vq::VarnelFile::getItemType(10), QStringLiteral("script"));
        QCOMPARE(title->undo(false), 2);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(quotedSelect(undoneColumns, 10)), before);
    }

    // A title that cannot be written says so and takes neither a rewrite
    // nor a switch.
    void readOnlyTitleIsLeftAlone_data()
    {
        // The type is the one each operation needs, and the test also sets prev_img. Every switch
        // would therefore apply to the row if the title could be written.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("type");
        QTest::newRow("rewrite") << "rewrite" << "image";
        QTest::newRow("text to image") << "textToImage" << "text";
        QTest::newRow("image to text") << "imageToText" << "image";
        QTest::newRow("image to script") << "imageToScript" << "image";
        QTest::newRow("image to time line") << "imageToTimeLine" << "image";
    }

    void readOnlyTitleIsLeftAlone()
    {
        QFETCH(QString, op);
        QFETCH(QString, type);
        QVERIFY(makeTitleWith(oldRowInsert(10, 1, QStringLiteral("petr"))
                              + QStringLiteral("update items set type = '%1', prev_img = 'images/p.png';").arg(type)));
        const QString before = cell(QStringLiteral("select * from items;"));
        // Must come before openTitle, because the title has to find the file unwritable when it
        // opens it, and must live until the end of the test.
        vqtest::UnwritableFile guard(file());
        if (!guard.isMade())
            QSKIP("cannot make the title file unwritable here");
        vqtest::ModalAnswerer answerer;
        QVERIFY(openTitle());
        QVERIFY(title->isReadOnly());
        // Drops whatever was shown while opening, so the single message counted below belongs to
        // the rewrite or the switch.
        answerer.clear();
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);

        if (op == QLatin1String("rewrite"))
            title->updateItem(newRecord(10));
        else
            QVERIFY(!runSwitch(title, op, 10));

        QCOMPARE(answerer.shown().size(), 1);
        // Only the beginning of the message is fixed; the text after it may vary.
        QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Titul je otevřen jen pro čtení.")),
                 qPrintable(answerer.last().text));
        QVERIFY(spy.isEmpty());
        QCOMPARE(title->unsavedState, 0);
        QCOMPARE(previewState(1), 0);
        QCOMPARE(previewState(2), 0);
        QCOMPARE(cell(QStringLiteral("select * from items;")), before);
    }

    void switchOfOtherUsersRowIsRefused_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("type");
        QTest::newRow("text to image") << "textToImage" << "text";
        QTest::newRow("image to text") << "imageToText" << "image";
        QTest::newRow("image to script") << "imageToScript" << "image";
        QTest::newRow("image to time line") << "imageToTimeLine" << "image";
    }

    void switchOfOtherUsersRowIsRefused()
    {
        QFETCH(QString, op);
        QFETCH(QString, type);
        // Type and prev_img are set so that the switch would fit the row. The owner is then the
        // only reason left for a refusal.
        QVERIFY(openTitleWith(oldRowInsert(10, 1, QStringLiteral("cizi"))
                              + QStringLiteral("update items set type = '%1', prev_img = 'images/p.png';").arg(type)));
        const QString before = cell(QStringLiteral("select * from items;"));
        vqtest::ModalAnswerer answerer;
        QSignalSpy spy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);

        QVERIFY(!runSwitch(title, op, 10));

        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().text, QString::fromUtf8(itemRefusal));
        QVERIFY(spy.isEmpty());
        QCOMPARE(title->unsavedState, 0);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select * from items;")), before);
        // The same row of the current user's own switches.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("cizi"));
        // Success here shows that the login alone made the difference. The changed login remains
        // set until the next init.
        QVERIFY(runSwitch(title, op, 10));
    }
};

// Supplies main with the application object that the main window needs. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstItemRewrite)
#include "tst_itemrewrite.moc"
