// Inserting, moving, reordering and deleting pages with the page references
// of items (jump targets, page numbers in scripts) following their pages, on
// title files read back with sqlite3; a failure in any of them leaves the file
// and the page cache as they were.

#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using vqtest::sqliteCli;

namespace {

// A script naming pages a to d: only the first argument of q.gotoPage and
// the second of q.pubTest are references; an expression stays as written.
QString pageScript(int a, int b, int c, int d)
{
    // Each arg() call fills the lowest marker left, so a to d land in %1 to %4 in order. The fixed
    // numbers are decoys: the 4 after %3, the 5 before %4 and the sum 3+1 have to survive every
    // operation. A rewrite that took any number for a page would turn that 5 into 2 when page 5
    // moves to 2, and the comparison would fail.
    return QStringLiteral("q.gotoPage( %1 ); q.pubTest('x', %2, 'a', 'b'); q.gotoPage(%3, 4); "
                          "q.gotoPage(3+1); q.pubTest(5, %4); q.gotoPage(n); var s = 'it''s';")
        .arg(a)
        .arg(b)
        .arg(c)
        .arg(d);
}

// Main pages 1 to 6 (id = ord); on page 1 jump items 101 to 107 to the ords
// 1 to 6 and to a text, a rectangle with a script and a script item.
QString sixPagesWithReferences()
{
    // Clearing the table first lets the ids 1 to 6 be given outright, whatever pages the new title
    // file came with.
    QString sql = QStringLiteral("delete from pages;");
    for (int p = 1; p <= 6; ++p)
        sql += QStringLiteral("insert into pages(id, doc_id, ord, created_on) values(%1, 1, %1, "
                              "'2020-01-01 10:00:00');")
                   .arg(p);
    // Item 100 + t points at ord t, so item 104 starts with src '4'. Read back in id order, the
    // targets show at once which old ord became which new one.
    for (int t = 1; t <= 6; ++t)
        sql += QStringLiteral("insert into items(id, pg_id, type, src, home, left, top, width, height, layer) values(%1, 1, 'jump', '%2', 0, 0, 0, 9, 9, 1);")
                   .arg(100 + t)
                   .arg(t);
    // A target that is no number has to pass through each operation unchanged, which is why the
    // expected jump lists all end in "dál".
    sql += QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) values(107, 1, 'jump', 'dál', 0, 0, 9, 9, 1);");
    QString script = pageScript(2, 3, 4, 6);
    // The script goes into an SQL literal, so its quotes are doubled; SQLite halves them again on
    // storing. The 'it''s' of the script is sent as ''it''''s'' and read back as written, so
    // results can be compared with pageScript() directly.
    script.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The two scripts sit on pages 2 and 3, which no delete in the tables removes. Deleting page 1
    // or 4 therefore still has both of them to rewrite.
    sql += QStringLiteral("insert into items(id, pg_id, type, script, left, top, width, height, layer) values(200, 2, 'rect', '%1', 0, 0, 9, 9, 1);").arg(script);
    sql += QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) values(201, 3, 'script', '%1', 0, 0, 9, 9, 1);").arg(script);
    return sql;
}

QString jumpTargets(const QString &file)
{
    // The inner select fixes the order by item id before group_concat joins the rows. Position n
    // in the result is thus the target of item 100 + n, whatever its value has become.
    return sqliteCli(file, QStringLiteral("select group_concat(src, ',') from (select src from items "
                                          "where type = 'jump' order by id);"))
        .out;
}

// "id:ord" of every page in id order.
QString pageOrds(const QString &file)
{
    return sqliteCli(file, QStringLiteral("select group_concat(id || ':' || ord, ',') from "
                                          "(select id, ord from pages order by id);"))
        .out;
}

// Gives the page cache in the same "id:ord" form as pageOrds() gives the file, so one expected
// string checks both. The keys are sorted here so that the result does not depend on the order the
// cache hands them out in.
QString cachedOrds(const vq::VarnelFile &title)
{
    QStringList ords;
    QList<int> ids = title.pagesCache().keys();
    std::sort(ids.begin(), ids.end());
    for (const int id : ids)
        ords << QStringLiteral("%1:%2").arg(id).arg(title.pagesCache().value(id)->ord);
    return ords.join(QLatin1Char(','));
}

} // namespace

// Qt Test runs each slot once per row of its _data function, with init() and cleanup() around
// every row, so each row gets a new folder and title file. A test then calls openWith() to fill
// and open the title, acts on it, commits, and reads the file back.
class TestPageStructure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shiftRules_data();
    void shiftRules();
    void referencesFollowPages_data();
    void referencesFollowPages();
    void failureLeavesTitleAsItWas_data();
    void failureLeavesTitleAsItWas();
    void deleteOnAnotherTitle();
    void publishedMainPageGoesOnlyWithTheSwitch_data();
    void publishedMainPageGoesOnlyWithTheSwitch();
    void renumberingRefusesOrdsWithoutOnePage_data();
    void renumberingRefusesOrdsWithoutOnePage();
    void appendAndRead();

private:
    bool openWith(const QString &sql);
    // A null db means the connection of the open title. A move takes no connection, so db is
    // ignored there.
    void runOperation(const QString &op, int a, int b, QSqlDatabase *db = nullptr);
    vqtest::TempTitleDir *dir = nullptr;
    // Created by openWith() and deleted by cleanup(); it stays null in tests that open no title,
    // such as shiftRules().
    vq::VarnelFile *title = nullptr;
    // The outcome of the last runOperation(), kept in a member because QFAIL needs a function that
    // returns void.
    bool result = false;
};

void TestPageStructure::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir = new vqtest::TempTitleDir;
    vq::FileDocument doc;
    doc.name = QStringLiteral("Stránky");
    doc.width = 800;
    doc.height = 600;
    // This object lives only until init() returns; the tests reach the file through the one
    // openWith() makes.
    vq::VarnelFile made(dir->titlePath(), doc);
    QVERIFY(made.commitChanges());
}

void TestPageStructure::cleanup()
{
    // The title goes before the folder that holds its file. The pointers are set back to null
    // because the same test object serves the next row, where cleanup() may run without any
    // openWith().
    delete title;
    title = nullptr;
    delete dir;
    dir = nullptr;
}

bool TestPageStructure::openWith(const QString &sql)
{
    // The SQL runs before the title is opened, so the page cache is built from the changed rows.
    // Call this once per row: it assigns title without deleting an earlier one.
    const vqtest::CliResult made = sqliteCli(dir->titlePath(), sql);
    if (!made.ok) {
        qWarning("sqlite3: %s", qPrintable(made.err));
        return false;
    }
    title = new vq::VarnelFile(dir->titlePath());
    return title->hasConnection() && !title->pagesCache().isEmpty();
}

// Runs one page operation named in a table on pages given by id or ord.
void TestPageStructure::runOperation(const QString &op, int a, int b, QSqlDatabase *db)
{
    if (op == QLatin1String("insert")) {
        // For an insert a is the ord the new page follows, 0 putting it first, and b is unused.
        // The call gives the new page's id, so anything above 0 counts as success.
        result = title->insertPage(a, db) > 0;
    } else if (op == QLatin1String("move")) {
        result = title->movePage(a, b);
    } else if (op == QLatin1String("delete")) {
        result = title->deletePage(a, db);
    } else if (op == QLatin1String("swap")) {
        // The map goes from old ord to new ord, so both directions of the swap have to be named.
        const QMap<int, int> map{{a, b}, {b, a}};
        result = title->applyPageOrder(&map, db);
    } else if (op == QLatin1String("rotate")) {
        // The merge's form: three pages take each other's ords.
        result = title->renumberPages({{a, b}, {b, b + 1}, {b + 1, a}}, db);
    } else if (op == QLatin1String("identity")) {
        const QMap<int, int> map{{a, a}, {b, b}};
        result = title->applyPageOrder(&map, db);
    } else {
        QFAIL(qPrintable(op));
    }
}

void TestPageStructure::shiftRules_data()
{
    QTest::addColumn<int>("from");
    // With to at 0, every ord above from shifts by delta. Otherwise only the ords from + 1 to to
    // take part: delta -1 sends the first of them to the end, delta 1 sends the last to the start,
    // and the rest shift by one.
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QList<int>>("expected"); // new ords of the ords 1 to 7

    QTest::newRow("insert after 3") << 3 << 0 << 1 << QList<int>{1, 2, 3, 5, 6, 7, 8};
    // Ords 5 and 6 both become 5: a reference to the deleted page passes to the page that followed
    // it and moves up into its place.
    QTest::newRow("delete 5") << 5 << 0 << -1 << QList<int>{1, 2, 3, 4, 5, 5, 6};
    // Here from is 1 and to is 5: ord 2 jumps to 5, while 3, 4 and 5 drop to 2, 3 and 4. The row
    // below uses the same range the other way round.
    QTest::newRow("move 2 to 5 (forward)") << 1 << 5 << -1 << QList<int>{1, 5, 2, 3, 4, 6, 7};
    QTest::newRow("move 5 to 2 (back)") << 1 << 5 << 1 << QList<int>{1, 3, 4, 5, 2, 6, 7};
    QTest::newRow("move 1 to 7 (forward)") << 0 << 7 << -1 << QList<int>{7, 1, 2, 3, 4, 5, 6};
    QTest::newRow("move 7 to 1 (back)") << 0 << 7 << 1 << QList<int>{2, 3, 4, 5, 6, 7, 1};
}

void TestPageStructure::shiftRules()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, delta);
    QFETCH(QList<int>, expected);
    QList<int> got;
    for (int ord = 1; ord <= 7; ++ord)
        got << vq::VarnelFile::retargetedPageOrd(ord, from, to, delta, nullptr);
    QCOMPARE(got, expected);
    // An ord map wins over the rule; ords it does not name stay.
    const QMap<int, int> map{{1, 3}, {3, 1}};
    QCOMPARE(vq::VarnelFile::retargetedPageOrd(1, from, to, delta, &map), 3);
    QCOMPARE(vq::VarnelFile::retargetedPageOrd(2, from, to, delta, &map), 2);
}

void TestPageStructure::referencesFollowPages_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("ords");
    QTest::addColumn<QString>("jumps");
    QTest::addColumn<QString>("script");

    // Pages 1 to 6 at ords 1 to 6; jumps to 1..6 and one to a text.
    QTest::newRow("insert after ord 3") << "insert" << 3 << 0 << "1:1,2:2,3:3,4:5,5:6,6:7,7:4"
                                        << "1,2,3,5,6,7,dál" << pageScript(2, 3, 5, 7);
    // The new page gets id 7 and ord 1, so every existing page and every reference goes up by one;
    // the script's 2, 3, 4, 6 become 3, 4, 5, 7.
    QTest::newRow("insert before the first page") << "insert" << 0 << 0 << "1:2,2:3,3:4,4:5,5:6,6:7,7:1"
                                                  << "2,3,4,5,6,7,dál" << pageScript(3, 4, 5, 7);
    QTest::newRow("move page 2 forward to 5") << "move" << 2 << 5 << "1:1,2:5,3:2,4:3,5:4,6:6"
                                              << "1,5,2,3,4,6,dál" << pageScript(5, 2, 3, 6);
    QTest::newRow("move page 5 back to 2") << "move" << 5 << 2 << "1:1,2:3,3:4,4:5,5:2,6:6"
                                           << "1,3,4,5,2,6,dál" << pageScript(3, 4, 5, 6);
    // Items 104 and 105 both end at 4, the first because its page is gone, the second because its
    // page moved up. In the script 4 stays and 6 becomes 5.
    QTest::newRow("delete the page of ord 4") << "delete" << 4 << 0 << "1:1,2:2,3:3,5:4,6:5"
                                              << "1,2,3,4,4,5,dál" << pageScript(2, 3, 4, 5);
    QTest::newRow("ord map swapping 2 and 3") << "swap" << 2 << 3 << "1:1,2:3,3:2,4:4,5:5,6:6"
                                              << "1,3,2,4,5,6,dál" << pageScript(3, 2, 4, 6);
    // All ords have to be mapped in one step. Rewriting 2 to 4 and then 4 to 5 one after the other
    // would carry item 102 on to 5, where 4 is expected.
    QTest::newRow("merge renumbering 2 to 4, 4 to 5, 5 to 2")
        << "rotate" << 2 << 4 << "1:1,2:4,3:3,4:5,5:2,6:6" << "1,4,3,5,2,6,dál" << pageScript(4, 3, 5, 6);
    // A map that changes nothing still has to report success and leave every reference alone.
    QTest::newRow("ord map of unchanged ords") << "identity" << 2 << 3 << "1:1,2:2,3:3,4:4,5:5,6:6"
                                               << "1,2,3,4,5,6,dál" << pageScript(2, 3, 4, 6);
}

void TestPageStructure::referencesFollowPages()
{
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, ords);
    QFETCH(QString, jumps);
    QFETCH(QString, script);
    QVERIFY(openWith(sixPagesWithReferences()));
    runOperation(op, a, b);
    QVERIFY(result);
    // The file is read from outside the title's connection, so the changes have to be committed
    // first.
    QVERIFY(title->commitChanges());

    const QString file = dir->titlePath();
    QCOMPARE(pageOrds(file), ords);
    QCOMPARE(cachedOrds(*title), ords);
    QCOMPARE(jumpTargets(file), jumps);
    // The script column of an item and the code of a script item alike.
    QCOMPARE(sqliteCli(file, QStringLiteral("select script from items where id = 200;")).out, script);
    QCOMPARE(sqliteCli(file, QStringLiteral("select src from items where id = 201;")).out, script);
    // The pages stay one sequence without gaps.
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(distinct ord) = count(*) and min(ord) = 1 and "
                                            "max(ord) = count(*) from pages;"))
                 .out,
             QStringLiteral("1"));
}

void TestPageStructure::failureLeavesTitleAsItWas_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("trigger");

    // The last step of each operation refused: the script naming pages, after
    // the jump targets were rewritten.
    const QString lastReference = QStringLiteral("before update of script on items when old.id = 200");
    QTest::newRow("insert: retargeting") << "insert" << 2 << 0 << lastReference;
    QTest::newRow("insert: the new row") << "insert" << 2 << 0 << "before insert on pages";
    QTest::newRow("move forward: retargeting") << "move" << 2 << 6 << lastReference;
    QTest::newRow("move back: the page's ord") << "move" << 6 << 2 << "before update of ord on pages when old.id = 6";
    // Ords 5 and 6 are chosen because the script names 6: the swap has to rewrite item 200, and
    // that fires the trigger.
    QTest::newRow("ord map: retargeting") << "swap" << 5 << 6 << lastReference;
    // Page 5 may still take its new ord here; only the update of page 6 is refused, so a half-done
    // swap has to be undone.
    QTest::newRow("ord map: second page") << "swap" << 5 << 6 << "before update of ord on pages when old.id = 6";
    QTest::newRow("delete: the page row") << "delete" << 1 << 0 << "before delete on pages";
    QTest::newRow("delete: the later ords") << "delete" << 1 << 0 << "before update of ord on pages";
    QTest::newRow("delete: retargeting") << "delete" << 1 << 0 << lastReference;
    // Item 101 lies on page 1 itself, so the refusal comes while the items of the deleted page are
    // being removed.
    QTest::newRow("delete: a later item") << "delete" << 1 << 0 << "before delete on items when old.id = 101";
}

void TestPageStructure::failureLeavesTitleAsItWas()
{
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, trigger);
    // In SQLite raise(abort) undoes only the statement that fired the trigger and keeps the
    // transaction with its earlier changes. The operation has to take back its own earlier steps,
    // and that is what each row tests.
    QVERIFY(openWith(sixPagesWithReferences() + QStringLiteral("create trigger test_refusal %1 begin "
                                                               "select raise(abort, 'refused by the test'); end;")
                                                    .arg(trigger)));
    // Letter coordinates and a preview on the page to delete.
    {
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.exec(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(1, 'ab', '1,1;2,2');")));
        QVERIFY(query.exec(QStringLiteral("insert into page_previews(page_id, pixmap) values(1, 'x');")));
    }
    // Committed now, so that the two extra rows belong to the state the dump records.
    QVERIFY(title->commitChanges());
    const QString file = dir->titlePath();
    // The dump holds the schema and the rows of every table, so a change left anywhere in the file
    // shows up, not just one in pages or items.
    const QString before = sqliteCli(file, QStringLiteral(".dump")).out;
    const QString cacheBefore = cachedOrds(*title);
    const int active = title->activePageId();
    // Guards the comparison at the end: two failed dumps would both be empty and pass as equal,
    // and without the trigger nothing would be refused.
    QVERIFY(before.contains(QLatin1String("test_refusal")));

    runOperation(op, a, b);
    QVERIFY(!result);
    QCOMPARE(cachedOrds(*title), cacheBefore);
    QCOMPARE(title->activePageId(), active);
    // Anything the failed operation had left pending on the connection would reach the file with
    // this commit and show in the second dump.
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteCli(file, QStringLiteral(".dump")).out, before);
}

void TestPageStructure::deleteOnAnotherTitle()
{
    // The open title and another one of the same pages, on its own connection.
    const QString otherPath = dir->filePath(QStringLiteral("other.vq"));
    QVERIFY(QFile::copy(dir->titlePath(), otherPath));
    // Only the other title gets the sub-pages 7 to 9 of page 2. The open title keeps six pages, so
    // work done on the wrong file or cache would be noticed.
    QVERIFY(sqliteCli(otherPath, sixPagesWithReferences()
                                     + QStringLiteral("insert into pages(id, doc_id, ord, master_id, sub) values"
                                                      "(7, 1, 7, 2, 'a'), (8, 1, 8, 2, 'b'), (9, 1, 9, 2, 'c');"))
                .ok);
    QVERIFY(openWith(sixPagesWithReferences()));
    const QString cacheBefore = cachedOrds(*title);
    {
        // The inner block ends the life of this handle before removeDatabase(), which needs every
        // copy of the connection to be gone.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(otherPath);
        QVERIFY(other.open());
        // A master with sub-pages stays; its sub-page "b" goes and "c" follows.
        QVERIFY(!title->deletePage(2, &other));
        // Page 9 moves from ord 8 + 1 to 8 and its letter from "c" to "b", closing the gap in both
        // sequences.
        QVERIFY(title->deletePage(8, &other));
        QVERIFY(title->deletePage(4, &other));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Deleting page 8 and then page 4 leaves seven pages: 5, 6 and 7 each go up one place, and 9
    // goes up two, from ord 9 to 7.
    QCOMPARE(pageOrds(otherPath), QStringLiteral("1:1,2:2,3:3,5:4,6:5,7:6,9:7"));
    QCOMPARE(sqliteCli(otherPath, QStringLiteral("select sub from pages where id = 9;")).out, QStringLiteral("b"));
    QCOMPARE(jumpTargets(otherPath), QStringLiteral("1,2,3,4,4,5,dál"));
    QCOMPARE(cachedOrds(*title), cacheBefore);
    QCOMPARE(jumpTargets(dir->titlePath()), QStringLiteral("1,2,3,4,5,6,dál"));
}

void TestPageStructure::publishedMainPageGoesOnlyWithTheSwitch_data()
{
    QTest::addColumn<bool>("otherConnection");
    QTest::addColumn<bool>("switchOn");
    QTest::newRow("open title, switch off") << false << false;
    QTest::newRow("open title, switch on") << false << true;
    QTest::newRow("other connection, switch off") << true << false;
    QTest::newRow("other connection, switch on") << true << true;
}

void TestPageStructure::publishedMainPageGoesOnlyWithTheSwitch()
{
    QFETCH(bool, otherConnection);
    QFETCH(bool, switchOn);
    // The pages were made before the title was published.
    const QString published = QStringLiteral("update documents set created_on = '2021-01-01 10:00:00';"
                                             "update pages set created_on = '2020-01-01 10:00:00';");
    const QString otherPath = dir->filePath(QStringLiteral("other.vq"));
    QVERIFY(QFile::copy(dir->titlePath(), otherPath));
    // Both files get the same pages and dates, so the rows differ only in the connection and the
    // switch.
    QVERIFY(sqliteCli(otherPath, sixPagesWithReferences() + published).ok);
    QVERIFY(openWith(sixPagesWithReferences() + published));
    title->quiet = true;
    title->deletePublishedPages = switchOn;
    const QString path = otherConnection ? otherPath : dir->titlePath();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(otherPath);
        QVERIFY(other.open());
        // The return value has to equal the switch: refused when it is off, done when it is on, on
        // either connection.
        QCOMPARE(title->deletePage(5, otherConnection ? &other : nullptr), switchOn);
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QVERIFY(title->commitChanges());
    // With the switch on, page 5 is gone and page 6 takes ord 5; with it off, all six pages keep
    // their ords.
    QCOMPARE(pageOrds(path), switchOn ? QStringLiteral("1:1,2:2,3:3,4:4,6:5") : QStringLiteral("1:1,2:2,3:3,4:4,5:5,6:6"));
}

void TestPageStructure::renumberingRefusesOrdsWithoutOnePage_data()
{
    QTest::addColumn<QString>("more");   // SQL run on the six pages first
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("an ord no page has") << QString() << 9 << 2;
    // Page 3 now shares ord 2 with page 2, so a renumbering of 2 could not tell which page is
    // meant.
    QTest::newRow("an ord two pages have") << QStringLiteral("update pages set ord = 2 where id = 3;") << 2 << 5;
}

void TestPageStructure::renumberingRefusesOrdsWithoutOnePage()
{
    QFETCH(QString, more);
    QFETCH(int, from);
    QFETCH(int, to);
    QVERIFY(openWith(sixPagesWithReferences() + more));
    QVERIFY(title->commitChanges());
    const QString before = sqliteCli(dir->titlePath(), QStringLiteral(".dump")).out;
    // The map is a proper swap, and its other ord (2 in the first row, 5 in the second) has
    // exactly one page. The refusal can come only from the faulty ord.
    QVERIFY(!title->renumberPages({{from, to}, {to, from}}));
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral(".dump")).out, before);
}

void TestPageStructure::appendAndRead()
{
    // Main pages 1 to 4 and a sub-page of page 2 at ord 5; page 3 is too wide.
    QVERIFY(openWith(QStringLiteral("delete from pages;"
                                    "insert into pages(id, doc_id, ord, width) values(1, 1, 1, 640), "
                                    "(2, 1, 2, null), (3, 1, 3, 12000), (4, 1, 4, null);"
                                    "insert into pages(id, doc_id, ord, master_id, sub, created_by) "
                                    "values(5, 1, 5, 2, 'a', 'ab''c');")));
    const int appended = title->appendPage();
    QVERIFY(appended > 5);
    // A new page goes after the last main page, not after the last page of all: it takes ord 5,
    // and the sub-page that held it moves to 6.
    QCOMPARE(title->pageOrd(appended), 5);
    QCOMPARE(title->pageOrd(5), 6);
    QCOMPARE(title->activePageId(), 1);
    QVERIFY(title->commitChanges());
    QCOMPARE(pageOrds(dir->titlePath()), QStringLiteral("1:1,2:2,3:3,4:4,5:6,%1:5").arg(appended));

    const vq::FilePageRow sub = vq::VarnelFile::readPage(5);
    QCOMPARE(sub.id, 5);
    QCOMPARE(sub.masterId, 2);
    QCOMPARE(sub.sub, QStringLiteral("a"));
    // The doubled quote of the SQL literal is a single one in the stored value.
    QCOMPARE(sub.createdBy, QStringLiteral("ab'c"));
    QCOMPARE(sub.docId, 1);
    QCOMPARE(vq::VarnelFile::readPage(1).width, 640);
    // A stored width of 12000 reads as -1, while the 640 of page 1 comes back as it is.
    QCOMPARE(vq::VarnelFile::readPage(3).width, -1);
    // No page has this id, and the row returned says so with an id of -1.
    QCOMPARE(vq::VarnelFile::readPage(987).id, -1);
    QCOMPARE(vq::VarnelFile::readSubPages(2).size(), 1);
    QCOMPARE(vq::VarnelFile::readPageSub(5), QStringLiteral("a"));
    // Page 2 already has sub-page "a", so the next letter is "b"; page 3 has none and starts at
    // "a".
    QCOMPARE(vq::VarnelFile::nextSubLetter(2, nullptr, 1), QStringLiteral("b"));
    QCOMPARE(vq::VarnelFile::nextSubLetter(3, nullptr, 1), QStringLiteral("a"));
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestPageStructure)
#include "tst_pagestructure.moc"
