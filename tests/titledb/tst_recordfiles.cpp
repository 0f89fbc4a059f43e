// The records read from real title files: made with the title's own creation
// code, filled with the sqlite3 tool, read back through the records and the
// title cache.

#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemGroup.h"
#include "titledb/VarnelFile.h"
#include "titledb/VarnelFileCache.h"

#include <QSqlDatabase>
#include <QtTest>

#include <climits>
#include <memory>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// The size 1000 by 700 is chosen to differ from the default document width of 800, so documentRows
// can tell a stored size from a default one. The accented name also shows that non-ASCII text
// survives the trip through the file.
vq::FileDocument recordsDocument(bool doublePages, int startPage)
{
    vq::FileDocument document;
    document.name = QStringLiteral("Záznamy");
    document.width = 1000;
    document.height = 700;
    document.dblPg = doublePages;
    document.startPage = startPage;
    return document;
}

// A cache page with the fields the numbering and range rules read.
vq::FilePage *recordsPage(int ord, int masterId, const QString &sub, int width = 0)
{
    // A masterId of 0 is used for a main page; any other value names the cache id of the page this
    // one is a sub-page of. The object is created on the heap because the caches hold pages by
    // pointer.
    return new vq::FilePage(ord, masterId, false, sub, QString(), 0, 0, 0, QString(), QString(),
                            QString(), width, 0, 0, QString(), QByteArray());
}

} // namespace

// The slots fall into two kinds. Those that call makeTitle write a real title, alter it with the
// sqlite3 tool and compare what the records and the cache read back. Numbering, labels and
// pageRanges make no title: they set the fields of a VarnelFileCache directly and test the
// arithmetic and text rules in memory.
class TstRecordFiles : public QObject
{
    Q_OBJECT

private:
    // Holds the title of the latest makeTitle call. It must outlive any title opened from it, and
    // a new makeTitle call replaces it, so titlePath() has to be asked again afterwards.
    std::unique_ptr<vqtest::TempTitleDir> dir;

    // A new title made by the program, closed, then changed with sqlite3.
    bool makeTitle(bool doublePages, int startPage, const QString &sql)
    {
        // The new directory is constructed before reset() destroys the previous one, so the two
        // exist side by side for a moment and cannot share a path.
        dir.reset(new vqtest::TempTitleDir);
        {
            // The inner block ends the life of this object before the sqlite3 tool runs, so the
            // script works on a file that the program has let go of.
            vq::VarnelFile made(dir->titlePath(), recordsDocument(doublePages, startPage));
            if (!made.hasConnection())
                return false;
        }
        // An empty script skips the tool and counts as success; otherwise the tool's own result
        // decides.
        return sql.isEmpty() || sqliteCli(dir->titlePath(), sql).ok;
    }

private slots:
    // Qt Test runs this once before the test slots. Preferences are loaded before the main window
    // is asked for, and the instance is requested just so that it is there when the records are
    // used.
    void initTestCase()
    {
        vq::loadPreferences();
        vq::MainWindow::instance();
    }

    // Qt Test pairs this table with the slot of the same name without _data. The "set" column is
    // pasted into an UPDATE statement, so it must be a valid list of SQL assignments; the other
    // columns hold what the record should then contain.
    void valueConstructorReadsStoredRow_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("deactivated");
        QTest::addColumn<bool>("ignoreMove");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("angle");
        QTest::newRow("plain") << "hidden = 0" << "" << false << false << false << true << "" << 0;
        QTest::newRow("hidden") << "hidden = 1" << "" << false << false << false << false << "" << 0;
        // Hiding is tested against the value 1, not against "non-zero": 0 and 2 both read as
        // visible.
        QTest::newRow("hidden 2 is shown") << "hidden = 2" << "" << false << false << false << true << "" << 0;
        // The lock is not a flag in the items table: a name in locked_by makes the item locked,
        // and the rows that leave the column alone expect it unlocked.
        QTest::newRow("locked") << "locked_by = 'anonymous'" << "" << true << false << false << true << "" << 0;
        QTest::newRow("flags") << "deactivated = 1, ignore_move = 1" << "" << false << true << true << true << "" << 0;
        QTest::newRow("owner") << "created_by = 'eva', angle = 30" << "" << false << false << false << true << "eva" << 30;
        // The owner name Anonymous is read as no owner at all, so the expected text is empty.
        QTest::newRow("Anonymous owner") << "created_by = 'Anonymous'" << "" << false << false << false << true << "" << 0;
        // The doubled quotes are SQL escaping inside a quoted text; one quote of each pair is
        // stored, which gives q.go('a');.
        QTest::newRow("script") << "script = 'q.go(''a'');'" << "q.go('a');" << false << false << false << true << "" << 0;
        // SQLite can keep a text that is not a number in a numeric column. The record must turn it
        // into 0 instead of failing.
        QTest::newRow("angle text") << "angle = 'x'" << "" << false << false << false << true << "" << 0;
    }

    void valueConstructorReadsStoredRow()
    {
        QFETCH(QString, set);
        QFETCH(QString, script);
        QFETCH(bool, locked);
        QFETCH(bool, deactivated);
        QFETCH(bool, ignoreMove);
        QFETCH(bool, visible);
        QFETCH(QString, owner);
        QFETCH(int, angle);
        // The stored position, size and layer (0, 0, 5, 5 and 0) differ on purpose from those
        // passed to the constructor below (10, 20, 30, 40 and 55). This lets the checks tell which
        // fields come from the row and which from the arguments.
        QVERIFY(makeTitle(false, 1, QStringLiteral(
            "insert into items(id, pg_id, type, left, top, width, height, layer, href, zoom) "
            "values(70, 1, 'rect', 0, 0, 5, 5, 0, 'http://h', '2:3');"
            "update items set %1 where id = 70;").arg(set)));
        // FileItem takes no database argument, so the title has to be open before the record is
        // built.
        vq::VarnelFile title(dir->titlePath());
        QVERIFY(title.hasConnection());
        const vq::FileItem row(70, 1, QStringLiteral("rect"), 10, 20, 30, 40, QString(), 55,
                               QString(), QStringLiteral("n"), QString(), QString(), 1, false,
                               QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                               QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        QCOMPARE(row.script, script);
        QCOMPARE(row.locked, locked);
        QCOMPARE(row.deactivated, deactivated);
        QCOMPARE(row.ignoreMove, ignoreMove);
        QCOMPARE(row.visible, visible);
        QCOMPARE(row.createdBy, owner);
        QCOMPARE(row.angle, angle);
        QCOMPARE(row.href, QStringLiteral("http://h"));
        QCOMPARE(row.zoom, QStringLiteral("2:3"));
        // The text "2:3" is read as a division, 2 / 3. QCOMPARE compares doubles with a small
        // tolerance, so the last bits need not match.
        QCOMPARE(row.zoomRatio(), 2.0 / 3.0);
        // The given values stay as given, not as stored.
        QCOMPARE(row.left, 10);
        QCOMPARE(row.layer, 55);

        // An id without a row: a new, visible, unlocked item.
        const vq::FileItem fresh(12345, 1, QStringLiteral("rect"), 0, 0, 1, 1, QString(), 0,
                                 QString(), QString(), QString(), QString(), 0, false, QString(),
                                 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"),
                                 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
        QVERIFY(fresh.visible);
        QVERIFY(!fresh.locked);
        QVERIFY(fresh.script.isEmpty());
        QVERIFY(fresh.createdBy.isEmpty());
    }

    void groupRecord()
    {
        // Group 9 leaves out locked and the other flags, so it also shows what a group reads from
        // column defaults.
        QVERIFY(makeTitle(false, 1, QStringLiteral(
            "insert into item_groups(id, name, layer, hidden, locked, deactivated, ignore_move, script, "
            "created_by, created_on, updated_on, sync_id) values(8, 'Skupina ''A''', 65, 0, 1, 1, 1, "
            "'q.x();', 'eva', '2015-01-02 03:04:05', '2016-01-02 03:04:05', 'abc');"
            "insert into item_groups(id, name, layer, hidden) values(9, 'h', 7, 1);")));
        vq::VarnelFile title(dir->titlePath());
        QVERIFY(title.hasConnection());
        // The id is the sole argument; name, layer, flags and audit fields are looked up through
        // the title opened above.
        const vq::FileItemGroup group(8);
        QCOMPARE(group.id, 8);
        QCOMPARE(group.getName(), QStringLiteral("Skupina 'A'"));
        QCOMPARE(group.getLayer(), 65);
        QVERIFY(group.isVisible());
        QVERIFY(group.isLocked());
        QVERIFY(group.isDeactivated());
        QVERIFY(group.isIgnoreMove());
        QCOMPARE(group.getScript(), QStringLiteral("q.x();"));
        QCOMPARE(group.getCreatedBy(), QStringLiteral("eva"));
        // The audit fields are those of the stored row (the title's
        // triggers stamp the times of a new row).
        const QStringList stored = sqliteLines(dir->titlePath(), QStringLiteral(
            "select created_on || '|' || ifnull(updated_on, '') || '|' || sync_id from item_groups where id = 8;"));
        // A failed check leaves the slot at once, so this also protects stored.at(0) below. In the
        // query, ifnull is needed because joining a null with || would make the whole line null.
        QCOMPARE(stored.size(), 1);
        QVERIFY(!group.createdOn.isEmpty());
        // The expected text comes from the file and not from the insert above, since the times
        // written there may have been replaced when the row was stored.
        QCOMPARE(group.createdOn + QLatin1Char('|') + group.updatedOn + QLatin1Char('|')
                     + QString::fromLatin1(group.syncId),
                 stored.at(0));

        const vq::FileItemGroup hidden(9);
        QVERIFY(!hidden.isVisible());
        QCOMPARE(hidden.getLayer(), 7);
        QVERIFY(!hidden.isLocked());

        // No row: the id is kept, the audit texts stay null and the group
        // reads as visible.
        const vq::FileItemGroup missing(77);
        QCOMPARE(missing.id, 77);
        QVERIFY(missing.createdOn.isNull());
        QVERIFY(missing.createdBy.isNull());
        QVERIFY(missing.isVisible());
        QCOMPARE(missing.getLayer(), 0);
    }

    void documentRows()
    {
        // The update sets updated_on earlier than created_on, and txt2img to 2, to see how the
        // record treats such values.
        QVERIFY(makeTitle(true, 3, QStringLiteral(
            "update documents set created_on = '2014-05-01 10:00:00', updated_on = '2014-04-30 09:00:00', "
            "bgcol1 = '#ff00ff00', assoc_vq_file = 'documents/wb.vq', txt2img = 2 where id = 1;")));
        // A connection with its own name leaves the program's default connection untouched; load()
        // is handed the database explicitly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("records-doc"));
        db.setDatabaseName(dir->titlePath());
        QVERIFY(db.open());
        {
            const vq::FileDocument full = vq::FileDocument::load(db, 1);
            QCOMPARE(full.id, 1);
            QCOMPARE(full.name, QStringLiteral("Záznamy"));
            QCOMPARE(full.width, 1000);
            QCOMPARE(full.height, 700);
            QVERIFY(full.dblPg);
            QVERIFY(!full.txt2img);     // only the integer 1 is true
            QCOMPARE(full.startPage, 3);
            // The stored update time, 2014-04-30, lies before the creation time, 2014-05-01, and
            // the record is expected to show no update time.
            QVERIFY(full.updatedOn.isNull());
            QCOMPARE(full.bgcol1, QStringLiteral("#ff00ff00"));
            QCOMPARE(full.assocVqFile, QStringLiteral("documents/wb.vq"));
            // This variant leaves bgcol1 null although the row holds #ff00ff00, while the other
            // columns are still read, as startPage shows.
            const vq::FileDocument partial = vq::FileDocument::loadWithoutBgcol1(db, 1);
            QVERIFY(partial.bgcol1.isNull());
            QCOMPARE(partial.startPage, 3);
            // There is no row 2, so the record keeps its defaults: id -1 marks it as not found,
            // and the width is 800 and not the stored 1000.
            const vq::FileDocument none = vq::FileDocument::load(db, 2);
            QCOMPARE(none.id, -1);
            QCOMPARE(none.width, 800);
        }
        db.close();
        // Qt requires that no QSqlDatabase object still refers to a connection when it is removed.
        // Assigning an empty one drops the last handle here; without it removeDatabase() would
        // warn that the connection is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("records-doc"));
    }

    void cacheOfTitleFile()
    {
        // Sheets 1 to 3 (sheet 2 hidden), sub-pages b and a of sheet 1.
        QVERIFY(makeTitle(true, 1, QStringLiteral(
            "insert into pages(id, doc_id, ord, hidden, created_by) values(20, 1, 2, 1, 'Anonymous');"
            "insert into pages(id, doc_id, ord, created_by) values(30, 1, 3, 'anonymous');"
            "insert into pages(id, doc_id, ord, master_id, sub) values(41, 1, 9, 1, 'b');"
            "insert into pages(id, doc_id, ord, master_id, sub) values(40, 1, 8, 1, 'a');")));
        // The page with id 1 and ord 1 comes from the title's creation code, not from the script
        // above. The expectations below build on it, so it is checked first.
        QCOMPARE(sqliteLines(dir->titlePath(), QStringLiteral("select id from pages where ord = 1;")),
                 QStringList{QStringLiteral("1")});
        vq::VarnelFileCache cache;
        QVERIFY(cache.initVarnelFileCache(dir->titlePath()));
        QCOMPARE(cache.fileName(), dir->titlePath());
        QCOMPARE(cache.activePageId(), -1);
        QVERIFY(cache.isDoublePage());
        // One page made with the title plus the four inserted: hidden pages and sub-pages count
        // too.
        QCOMPARE(cache.pageCount(), 5);
        QCOMPARE(cache.pageOrd(30), 3);
        QVERIFY(cache.pagesCache().value(20)->hidden);
        // The match on Anonymous is case-sensitive for pages: the capitalised name reads as null,
        // while the lower-case one on page 30 is kept.
        QVERIFY(cache.pageCreatedBy(20).isNull());
        QCOMPARE(cache.pageCreatedBy(30), QStringLiteral("anonymous"));
        // On double pages a sheet carries two numbers, the left one being startPage + 2 * (ord -
        // 1). With startPage 1, sheet 1 is "1, 2" and sheet 3 is 1 + 2 * 2 = 5, so "5, 6". A
        // sub-page takes the label of its main page and adds its sub text; its own ord, 8 for page
        // 40, does not show.
        QCOMPARE(cache.pageLabelById(1), QStringLiteral("1, 2"));
        QCOMPARE(cache.pageLabelById(40), QStringLiteral("1, 2 -a"));
        QCOMPARE(cache.pageLabelById(30), QStringLiteral("5, 6"));
        QVERIFY(cache.pageLabelById(999).isNull());
        // Page 41 has ord 9 itself, but the answer is the ord of its main page.
        QCOMPARE(cache.mainPageOrd(41), 1);
        QVERIFY(cache.hasSubPages(1));
        QVERIFY(!cache.hasSubPages(30));
        // The keys are the sub texts in sorted order, although b was inserted before a.
        QCOMPARE(cache.subPages(1).keys(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(cache.mainPageIds(), QList<int>({1, 20, 30}));
        // Each main page is followed by its sub-pages in the order of their sub texts, then comes
        // the next main page. The hidden page 20 keeps its place, and comparePages must agree with
        // this order.
        QCOMPARE(cache.pageIdsInOrder(), QList<int>({1, 40, 41, 20, 30}));
        QVERIFY(cache.comparePages(1, 40) < 0);
        QVERIFY(cache.comparePages(40, 1) > 0);
        QVERIFY(cache.comparePages(40, 41) < 0);
        QVERIFY(cache.comparePages(41, 20) < 0);
        QVERIFY(cache.comparePages(30, 40) > 0);
        // Ids not in the cache are equal to each other and sort after known pages, which keeps the
        // comparison consistent in both directions.
        QCOMPARE(cache.comparePages(999, 998), 0);
        QCOMPARE(cache.comparePages(999, 1), 1);
        QCOMPARE(cache.comparePages(1, 999), -1);

        // The page list handed to a second copy, and read back there.
        cache.activePageId_ = 30;
        const QString list = cache.pageListText();
        // The text holds Y or N for double pages joined to startPage, then the ord of the active
        // page, then the ords of the visible main pages. Hidden sheet 2 and the sub-pages a and b
        // are left out.
        QCOMPARE(list, QStringLiteral("Y1 3 1 3"));
        vq::VarnelFileCache second;
        QVERIFY(second.setFromPageListText(list));
        QVERIFY(second.isDoublePage());
        // The text carries ords and no ids, so the receiving cache uses the ord as the id: the
        // active page, id 30 in the first cache, is id 3 here.
        QCOMPARE(second.activePageId(), 3);
        QCOMPARE(second.activePageOrd(), 3);
        QCOMPARE(second.pageCount(), 2);
        QCOMPARE(second.pageListText(), list);

        QVERIFY(!cache.initVarnelFileCache(dir->filePath(QStringLiteral("missing.vq"))));
        QCOMPARE(cache.pageCount(), 5);     // a failed open leaves the pages
    }

    void cacheOfOlderTitles()
    {
        // No pages at all: the documents row is there, so the result is true.
        QVERIFY(makeTitle(false, 1, QStringLiteral("delete from pages;")));
        vq::VarnelFileCache empty;
        QVERIFY(empty.initVarnelFileCache(dir->titlePath()));
        QCOMPARE(empty.pageCount(), 0);
        QCOMPARE(empty.activePageOrd(), -1);
        // Without an active page the ord is written as -1, and no page ords follow.
        QCOMPARE(empty.pageListText(), QStringLiteral("N1 -1"));

        // A title without pages.sync_id still lists its pages.
        QVERIFY(makeTitle(false, 1, QStringLiteral("alter table pages drop column sync_id;")));
        // Makes sure the column is really gone; otherwise the checks below would pass without
        // trying this case.
        QVERIFY(!sqliteLines(dir->titlePath(), QStringLiteral("pragma table_info(pages);"))
                     .join(QLatin1Char('\n')).contains(QStringLiteral("sync_id")));
        vq::VarnelFileCache old;
        QVERIFY(old.initVarnelFileCache(dir->titlePath()));
        QCOMPARE(old.pageCount(), 1);
        QVERIFY(old.pagesCache().value(1)->syncId.isEmpty());

        // No documents row: false, but the pages are read.
        QVERIFY(makeTitle(false, 1, QStringLiteral("delete from documents;")));
        vq::VarnelFileCache noDocument;
        // The result tells whether the documents row was read, not whether pages were found, so
        // false does not mean an empty cache.
        QVERIFY(!noDocument.initVarnelFileCache(dir->titlePath()));
        QCOMPARE(noDocument.pageCount(), 1);
    }

    void reloadWithLetters()
    {
        // The second letters row belongs to page 999, which does not exist; reloading has to cope
        // with it.
        QVERIFY(makeTitle(false, 1, QStringLiteral(
            "update pages set scale = '1:50#2', unit = 'm', name = 'Úvod' where id = 1;"
            "insert into letter_coords(pg_id, letters, coords) values(1, 'Ž l u ť', '0,0;5,0;10,0;15,0');"
            "insert into letter_coords(pg_id, letters, coords) values(999, 'x', '0,0');")));
        vq::VarnelFile title(dir->titlePath());
        QVERIFY(title.hasConnection());
        // Called without a name, this returns Qt's default connection, so the title must have been
        // opened first.
        QSqlDatabase db = QSqlDatabase::database();
        title.reloadPages(db);
        const vq::FilePage *page = title.pagesCache().value(1);
        // Looking up an absent id in the page map gives a null pointer, so this guards the
        // accesses below.
        QVERIFY(page);
        QCOMPARE(page->name, QStringLiteral("Úvod"));
        QCOMPARE(page->letters, QStringLiteral("Ž l u ť"));
        // The search form is lower case, without accents and with blanks turned into underscores.
        // It stays as long as the letters text, seven characters here.
        QCOMPARE(page->searchLetters, QStringLiteral("z_l_u_t"));
        QCOMPARE(page->letterCoords, QStringLiteral("0,0;5,0;10,0;15,0"));
        QCOMPARE(page->previewState, 0);
        // The scale and preview calls below take no page id and work on the active page, so it has
        // to be set first.
        title.activePageId_ = 1;
        // The scale 1:50 gives 1 / 50 = 0.02; the part from # on does not disturb the number.
        QCOMPARE(title.activePageScaleFactor(), 0.02);
        QCOMPARE(page->formatLength(100), QStringLiteral("500.00 m"));
        title.markActivePagePreviewOutdated();
        // The change shows through the pointer fetched earlier, so the cached page itself was
        // altered and not a copy.
        QCOMPARE(page->previewState, 1);
    }

    // For double pages let d = number - start. The sheet is d / 2 rounded down, plus 1, and an odd
    // d means the right half. Number 4 with start 1 gives d = 3, so sheet 2, right. Single pages
    // never report a right half.
    void numbering_data()
    {
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<bool>("right");
        QTest::newRow("single 1") << false << 1 << 1 << 1 << false;
        QTest::newRow("single 5") << false << 1 << 5 << 5 << false;
        QTest::newRow("double 4") << true << 1 << 4 << 2 << true;
        QTest::newRow("double 3") << true << 1 << 3 << 2 << false;
        // Here d is -1. Rounding down gives -1 and so sheet 0; plain C++ integer division would
        // round towards zero and wrongly give sheet 1.
        QTest::newRow("double 0 below start") << true << 1 << 0 << 0 << true;
        QTest::newRow("double -1") << true << 1 << -1 << 0 << false;
        QTest::newRow("double -2") << true << 1 << -2 << -1 << true;
        QTest::newRow("double start 0") << true << 0 << 1 << 1 << true;
    }

    void numbering()
    {
        QFETCH(bool, doublePages);
        QFETCH(int, start);
        QFETCH(int, number);
        QFETCH(int, sheet);
        QFETCH(bool, right);
        vq::VarnelFileCache cache;
        cache.document_.dblPg = doublePages;
        cache.document_.startPage = start;
        // Starts as the opposite of the expected value, so a call that left the flag unset would
        // fail the next check.
        bool isRight = !right;
        QCOMPARE(cache.ordFromPageNumber(number, &isRight), sheet);
        QCOMPARE(isRight, right);
        // The half is optional: a null pointer is accepted and the sheet stays the same.
        QCOMPARE(cache.ordFromPageNumber(number, nullptr), sheet);
        // The way back must return the number it started from, for example sheet 2, right half,
        // gives 4 again.
        QCOMPARE(cache.halfPageNumber(sheet, right), number);
    }

    void labels()
    {
        vq::VarnelFileCache cache;
        cache.document_.startPage = 0;
        QCOMPARE(cache.pageNumber(1), 0);
        cache.pagesCache().insert(3, recordsPage(3, 0, QString()));
        cache.pagesCache().insert(7, recordsPage(7, 3, QStringLiteral("a")));
        cache.document_.startPage = 1;
        // The separator depends on the mode: "3-a" for single pages, but a blank before the dash,
        // "5, 6 -a", for double pages.
        QCOMPARE(cache.pageLabelById(7), QStringLiteral("3-a"));
        cache.document_.dblPg = true;
        QCOMPARE(cache.pageLabelById(7), QStringLiteral("5, 6 -a"));
        // This call takes an ord and not an id, and works although no cached page has ord 1.
        QCOMPARE(cache.pageLabel(1), QStringLiteral("1, 2"));

        // A lone Y is rejected. The document settings stay as they were, but the two cached pages
        // are dropped, so a failed call still empties the page list.
        QVERIFY(!cache.setFromPageListText(QStringLiteral("Y")));
        QVERIFY(cache.isDoublePage());
        QCOMPARE(cache.document().startPage, 1);
        QCOMPARE(cache.pageCount(), 0);
        QVERIFY(cache.setFromPageListText(QStringLiteral("N1 2 1 2 3")));
        QVERIFY(!cache.isDoublePage());
        QCOMPARE(cache.activePageId(), 2);
        QCOMPARE(cache.mainPageIds(), QList<int>({1, 2, 3}));
        // A doubled blank is not the form the other side writes: nothing.
        QVERIFY(!cache.setFromPageListText(QStringLiteral("N1 2 1 2  3")));
        QCOMPARE(cache.pageCount(), 0);
        // A first letter other than Y or N is refused, and the double page setting keeps its
        // earlier value.
        QVERIFY(!cache.setFromPageListText(QStringLiteral("X1 2 1")));
        QVERIFY(!cache.isDoublePage());
        QCOMPARE(cache.pageCount(), 0);

        cache.document_.styles = QStringLiteral("p{a:\u00a0b}");
        // The no-break space (U+00A0) in the stored styles is handed out as a plain blank.
        QCOMPARE(cache.styles(), QStringLiteral("p{a: b}"));
        // Entries are separated by colons. The empty entry, the one outside documents and the one
        // that is not a .vq file are skipped. For the rest, backslashes become slashes, the
        // extension matches in either case and the leading documents/ is cut off.
        cache.document_.assocVqFile = QStringLiteral(
            "documents/none-such-workbook.vq::other/x.vq:documents\\sub\\w.VQ:documents/a.txt");
        QCOMPARE(cache.missingAssociatedTitles(),
                 QStringList({QStringLiteral("none-such-workbook.vq"), QStringLiteral("sub/w.VQ")}));
    }

    // The range tested starts at the right half of sheet 4. A toOrd of -1 means no end. With
    // endsLeft the left half of the end sheet still belongs to the range; without it the end sheet
    // is left out entirely. An item lies in the half that holds its leftmost x, so on a width of
    // 1000 x 100 is left and 700 is right.
    void pageRanges_data()
    {
        QTest::addColumn<int>("pageOrd");
        QTest::addColumn<QString>("region");   // leftmost x 100 or 700 on a page 1000 wide
        QTest::addColumn<int>("toOrd");
        QTest::addColumn<bool>("endsLeft");
        QTest::addColumn<bool>("inside");
        QTest::newRow("start page, left half") << 4 << "100,0;900,0" << -1 << false << false;
        QTest::newRow("start page, right half") << 4 << "700,0;900,0" << -1 << false << true;
        QTest::newRow("before start") << 3 << "700,0" << -1 << false << false;
        QTest::newRow("middle") << 5 << "100,0" << 6 << true << true;
        QTest::newRow("end page, left half") << 6 << "100,0" << 6 << true << true;
        QTest::newRow("end page, right half") << 6 << "700,0" << 6 << true << false;
        QTest::newRow("end page, whole excluded") << 6 << "100,0" << 6 << false << false;
        QTest::newRow("past end") << 7 << "100,0" << 6 << true << false;
    }

    void pageRanges()
    {
        QFETCH(int, pageOrd);
        QFETCH(QString, region);
        QFETCH(int, toOrd);
        QFETCH(bool, endsLeft);
        QFETCH(bool, inside);
        vq::VarnelFileCache cache;
        cache.document_.dblPg = true;
        // The id is the ord plus 10, so a mix-up of the two would show.
        cache.pagesCache().insert(10 + pageOrd, recordsPage(pageOrd, 0, QString(), 1000));
        vq::FileItem row;
        row.pgId = 10 + pageOrd;
        row.region = region;
        QCOMPARE(row.isInPageRange(4, true, toOrd, endsLeft, &cache), inside);
        // A start of -1 means no range at all: the item is inside, and the cache is not needed, so
        // null is accepted.
        QVERIFY(row.isInPageRange(-1, true, toOrd, endsLeft, nullptr));
        // A page width of 0 takes the document's (800): 700 then lies right.
        cache.pagesCache().value(10 + pageOrd)->width = 0;
        // With a document width of 2000 the middle lies at 1000, so x 700 now falls in the left
        // half, and the start sheet that accepted it at width 1000 turns it away.
        cache.document_.width = 2000;
        if (pageOrd == 4 && region.startsWith(QLatin1String("700")))
            QVERIFY(!row.isInPageRange(4, true, toOrd, endsLeft, &cache));
        // A sub-page of a page in the range is always inside.
        cache.pagesCache().insert(99, recordsPage(1, 10 + pageOrd, QStringLiteral("a")));
        row.pgId = 99;
        // Halves play no part for sub-pages, so this expectation compares whole sheets. In the row
        // "start page, left half" the item itself is outside, yet on a sub-page of sheet 4 it is
        // inside. The sub-page's own ord, 1, would put it before the range, so the main page's ord
        // must be the one used.
        const bool inRange = pageOrd >= 4 && (toOrd == -1 || (endsLeft ? pageOrd <= toOrd : pageOrd < toOrd));
        QCOMPARE(row.isInPageRange(4, true, toOrd, endsLeft, &cache), inRange);
        // No page with id 555 is cached, so its position is unknown and the item counts as
        // outside.
        row.pgId = 555;
        QVERIFY(!row.isInPageRange(4, true, toOrd, endsLeft, &cache));
    }
};

// Supplies main() with the application object, which must exist before initTestCase asks for the
// main window. The moc output is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TstRecordFiles)
#include "tst_recordfiles.moc"
