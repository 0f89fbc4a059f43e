// The chapter tree of a real title file laid out with the sqlite3 tool: which
// chapter a page, an item or a side of a page belongs to, where spans end, the
// reading order, and the writers that keep table and cache together.

#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QtTest>

namespace {

// Pages 1 to 10 have ord = id, page 2 is hidden; page 12 is a sub-page of
// page 5. Chapter 1 is the root.
//   10  top, starts on 3, not shown in the panel
//     11  starts on 5, shown
//   20  top, starts on 7 (left part)
//   21  top, starts on 7 (right part)
//     22  starts on 8
//     23  starts on 9 (right part)
//       25, 28  both start on 10, not shown
const char *const chapterRows =
    "insert into pages(id, doc_id, ord, hidden) values(2, 1, 2, 1);"
    "insert into pages(id, doc_id, ord) values(3, 1, 3);"
    "insert into pages(id, doc_id, ord) values(4, 1, 4);"
    "insert into pages(id, doc_id, ord) values(5, 1, 5);"
    "insert into pages(id, doc_id, ord) values(6, 1, 6);"
    "insert into pages(id, doc_id, ord, width) values(7, 1, 7, 1000);"
    "insert into pages(id, doc_id, ord) values(8, 1, 8);"
    "insert into pages(id, doc_id, ord) values(9, 1, 9);"
    "insert into pages(id, doc_id, ord) values(10, 1, 10);"
    "insert into pages(id, doc_id, ord, master_id, sub) values(12, 1, 5, 5, 'a');"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(1, null, 'root', 1, 0, 1);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(10, 1, 'Skrytá', 0, 0, 3);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(11, 10, 'Vnořená', 1, 0, 5);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(20, 1, 'Levá', 1, 0, 7);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(21, 1, 'Pravá', 1, 1, 7);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(22, 21, 'Osmá', 1, 0, 8);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(23, 21, 'Devátá', 1, 1, 9);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(25, 23, 'a', 0, 0, 10);"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(28, 23, 'b', 0, 0, 10);";

} // namespace

// Each test function, and each row of a data-driven one, runs between its own init() and
// cleanup(), so it starts from a newly built title file with the tree of chapterRows and no edit
// carries over. Questions go to the open title, which answers from the chapters that
// readChapters() loaded; the writer tests also check the stored rows through cli().
class TestChapters : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir dir;
    // Null outside a test: init() opens it and cleanup() deletes it.
    vq::VarnelFile *title = nullptr;

    // Asks the file itself rather than the title's cache. The tool is a separate process and sees
    // only committed rows, so the writer tests call save() before it. A failure comes back as
    // text, so the comparison that uses it fails and shows the reason.
    QString cli(const QString &sql)
    {
        const vqtest::CliResult result = vqtest::sqliteCli(dir.titlePath(), sql);
        return result.ok ? result.out.trimmed() : QStringLiteral("<error %1>").arg(result.err);
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // The folder lives as long as the test object, so the file of the previous test or row is
        // still there and has to go before a new one is made.
        QFile::remove(dir.titlePath());
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Kapitoly"), 800, 600));
        // Runs before the title is opened, so the rows are committed by the time readChapters()
        // loads them. The tool stops at the first failing statement, so a half-laid tree ends the
        // test here.
        const vqtest::CliResult rows = vqtest::sqliteCli(dir.titlePath(), QString::fromUtf8(chapterRows));
        QVERIFY2(rows.ok, qPrintable(rows.err));
        title = new vq::VarnelFile(dir.titlePath());
        QVERIFY(title->isOpen());
        title->readChapters();
        // Nine rows, the root and the unshown chapters included: being hidden from the panel does
        // not keep a chapter out of the cache.
        QCOMPARE(title->chapterCount(), 9);
    }

    void cleanup()
    {
        delete title;
        // An init() that stops before opening the file then leaves a null pointer, not a dangling
        // one.
        title = nullptr;
    }

    // The answer is the deepest shown chapter whose span covers the page, or -1. Page 6 has no
    // start of its own: 11 began on 5 and the next start is 20 on page 7, so it still belongs to
    // 11. The root starts on page 1 but is not given as the answer for page 2.
    void chapterOfPage_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<int>("expected");
        QTest::newRow("before every chapter") << 2 << -1;
        QTest::newRow("hidden top chapter, start page") << 3 << -1;
        QTest::newRow("hidden top chapter, before its shown child") << 4 << -1;
        QTest::newRow("shown child from its start") << 5 << 11;
        QTest::newRow("shown child goes on") << 6 << 11;
        QTest::newRow("left part wins on the shared start page") << 7 << 20;
        QTest::newRow("right part wins after it") << 8 << 22;
        QTest::newRow("child starting in the right part of its page") << 9 << 23;
        QTest::newRow("unshown grandchildren leave their parent") << 10 << 23;
        QTest::newRow("sub-page counts as its master") << 12 << 11;
        QTest::newRow("page not cached") << 99 << -1;
    }

    void chapterOfPage()
    {
        QFETCH(int, pageId);
        QFETCH(int, expected);
        QCOMPARE(title->chapterOfPage(pageId), expected);
    }

    // The side decides only where a chapter starts in the right part of the item's page. A region,
    // when given, replaces left, and its smallest x counts: "650,10;450,40" reaches 450, below the
    // middle at 500, so the item is on the left although left is 700.
    void chapterOfItem_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("expected");
        // Page 7 is 1000 wide: its right half starts at 500.
        QTest::newRow("left half") << 7 << 499 << QString() << 20;
        QTest::newRow("right half, at the middle") << 7 << 500 << QString() << 21;
        QTest::newRow("region reaching into the left half") << 7 << 700 << QStringLiteral("650,10;450,40") << 20;
        QTest::newRow("region in the right half") << 7 << 0 << QStringLiteral("650,10;520,40") << 21;
        // Page 8 has no width of its own: half the document's 800.
        QTest::newRow("page after the right start") << 8 << 10 << QString() << 22;
        // Page 9 takes the document's width of 800, so its middle is 400. An item at 10 lies
        // before the start of 23 and stays with 22; one at exactly 400 is already on the right.
        QTest::newRow("right child of page 9, item on the left") << 9 << 10 << QString() << 22;
        QTest::newRow("right child of page 9, item on the right") << 9 << 400 << QString() << 23;
        QTest::newRow("sub-page") << 12 << 700 << QString() << 11;
    }

    void chapterOfItem()
    {
        QFETCH(int, pageId);
        QFETCH(int, left);
        QFETCH(QString, region);
        QFETCH(int, expected);
        QCOMPARE(title->chapterOfItem(pageId, left, region), expected);
    }

    // The same rule with the side given directly. Page 12 shows that a sub-page takes its master's
    // chapter on the right side too, and page 2 that -1 comes back where no chapter has begun.
    void chapterOfPageSide()
    {
        QCOMPARE(title->chapterOfPageSide(7, false), 20);
        QCOMPARE(title->chapterOfPageSide(7, true), 21);
        QCOMPARE(title->chapterOfPageSide(9, false), 22);
        QCOMPARE(title->chapterOfPageSide(9, true), 23);
        QCOMPARE(title->chapterOfPageSide(12, true), 11);
        QCOMPARE(title->chapterOfPageSide(2, true), -1);
    }

    // The next start is that of the following sibling or, without one, of the nearest enclosing
    // chapter that has one. Chapter 11 has no sibling, so its parent 10 is asked, whose next
    // sibling 20 starts on the left of page 7. With nothing further, ord is -1 and right is false.
    void nextChapterStart_data()
    {
        QTest::addColumn<int>("chapterId");
        QTest::addColumn<int>("ord");
        QTest::addColumn<bool>("right");
        QTest::newRow("last top-level chapter") << 21 << -1 << false;
        QTest::newRow("followed by a right-part sibling") << 22 << 9 << true;
        QTest::newRow("left start followed by the right part of its page") << 20 << 7 << true;
        QTest::newRow("no sibling: the enclosing level") << 11 << 7 << false;
        QTest::newRow("not cached") << 77 << -1 << false;
    }

    void nextChapterStart()
    {
        QFETCH(int, chapterId);
        QFETCH(int, ord);
        QFETCH(bool, right);
        // No row expects 42, so a call that left ord untouched would fail; likewise true shows up
        // in the rows that expect false.
        int gotOrd = 42;
        bool gotRight = true;
        title->nextChapterStart(gotOrd, gotRight, chapterId);
        QCOMPARE(gotOrd, ord);
        QCOMPARE(gotRight, right);
    }

    // Reading order: an ancestor comes before its descendants, and chapters of different branches
    // compare by the branches they hang from. So 11 precedes 20 because its parent 10 starts on
    // page 3 and 20 on page 7. Zero means the same chapter, but also that one of the two is not
    // cached.
    void compareChapters_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("chapter before its own child") << 10 << 11 << -1;
        QTest::newRow("child after its parent") << 11 << 10 << 1;
        QTest::newRow("deeper chapter of an earlier branch") << 11 << 20 << -1;
        QTest::newRow("left before right on one page") << 21 << 20 << 1;
        QTest::newRow("same chapter") << 22 << 22 << 0;
        QTest::newRow("not cached") << 22 << 99 << 0;
    }

    void compareChapters()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sign);
        const int result = title->compareChapters(a, b);
        // Reduces the result to -1, 0 or 1, since its size is not part of what these rows check.
        QCOMPARE((result > 0) - (result < 0), sign);
    }

    // Both start on the left of page 10 under parent 23, so only the ids can order them. The
    // result is their difference, 25 - 28 = -3, which keeps the order stable and never gives 0 for
    // two different chapters.
    void siblingsWithOneStartDifferByTheirIds()
    {
        QCOMPARE(title->compareChapters(25, 28), -3);
        QCOMPARE(title->compareChapters(28, 25), 3);
    }

    // Counts the chapters between this one and the root, without the root: 28 lies under 23 and
    // 21, which gives 2.
    void depth()
    {
        QCOMPARE(title->chapterDepth(*title->cachedChapter(20)), 0);
        QCOMPARE(title->chapterDepth(*title->cachedChapter(11)), 1);
        QCOMPARE(title->chapterDepth(*title->cachedChapter(28)), 2);
    }

    // Page 1 gets a placeholder name and still returns true, while the hidden page 2 returns false
    // and must leave the caller's string alone. That is why name is set again before the last
    // call.
    void activeChapterName()
    {
        QString name = QStringLiteral("unchanged");
        QVERIFY(title->setActivePage(5) > 0);
        QVERIFY(title->activeChapterName(name));
        QCOMPARE(name, QStringLiteral("Vnořená"));
        QVERIFY(title->setActivePage(1) > 0);
        QVERIFY(title->activeChapterName(name));
        QCOMPARE(name, QStringLiteral("Neznámá kapitola"));
        QVERIFY(title->setActivePage(2) > 0);
        name = QStringLiteral("unchanged");
        QVERIFY(!title->activeChapterName(name));
        QCOMPARE(name, QStringLiteral("unchanged"));
    }

    // Parent 0 in a record stands for no parent and is stored as NULL, not as a reference to a
    // chapter 0. The apostrophe checks that the description reaches the table intact.
    void insertWithoutParentWritesNull()
    {
        vq::FileChapter chapter(0, 4, QStringLiteral("O'Brien"), true, true);
        const int id = title->insertChapter(chapter);
        // 28 is the highest id laid out, so the new chapter must not have taken an existing one.
        QVERIFY(id > 28);
        title->save();
        QCOMPARE(cli(QStringLiteral("select parent_id is null, desc, show_in_panel, right_part, page_id "
                                    "from chapters where id = %1;").arg(id)),
                 QStringLiteral("1|O'Brien|1|1|4"));
        // Loads the stored row again, so that the checks below cover the way back too: NULL read
        // as parent 0.
        title->readChapters();
        QCOMPARE(title->cachedChapter(id)->parentId, 0);
        QCOMPARE(title->getChapterDesc(id), QStringLiteral("O'Brien"));
        QCOMPARE(title->getChapterPage(id), 4);
    }

    void writers()
    {
        // Deleting a parent leaves its child's row and record.
        QVERIFY(title->deleteChapter(10));
        // A chapter that is gone makes the writers return false, and the getters give an empty
        // description and page -1.
        QVERIFY(!title->deleteChapter(10));
        QVERIFY(title->cachedChapter(11));
        QVERIFY(title->setChapterDesc(11, QStringLiteral("Nová")));
        QVERIFY(!title->setChapterDesc(10, QStringLiteral("pryč")));
        QCOMPARE(title->getChapterDesc(10), QString());
        QCOMPARE(title->getChapterPage(10), -1);
        title->save();
        QCOMPARE(cli(QStringLiteral("select count(*) from chapters where id = 10;")), QStringLiteral("0"));
        // The child keeps parent_id 10 although that row no longer exists; deletion neither
        // cascades nor moves children up.
        QCOMPARE(cli(QStringLiteral("select parent_id, desc from chapters where id = 11;")),
                 QStringLiteral("10|Nová"));
        QVERIFY(title->deleteAllChapters());
        QCOMPARE(title->chapterCount(), 0);
        title->save();
        QCOMPARE(cli(QStringLiteral("select count(*) from chapters;")), QStringLiteral("0"));
    }

    void damagedTreeDoesNotLoop()
    {
        // The root among its own children, and two chapters that are each
        // other's parent: every question still comes back.
        title->chapterCache.value(1)->parentId = 1;
        // Undamaged, page 2 gives -1. As its own child the root becomes a candidate like any other
        // chapter, and its start on page 1 covers page 2.
        QCOMPARE(title->chapterOfPage(2), 1);
        title->chapterCache.value(25)->parentId = 28;
        title->chapterCache.value(28)->parentId = 25;
        int ord = 0;
        bool right = true;
        // Looking for a following sibling climbs from 25 to 28 and back to 25, so the climb has to
        // end by itself and report that nothing follows.
        title->nextChapterStart(ord, right, 25);
        QCOMPARE(ord, -1);
        QVERIFY(!right);
        // The depth of a looped chapter has no right value; only a bound tied to the number of
        // chapters is required.
        QVERIFY(title->chapterDepth(*title->cachedChapter(25)) <= title->chapterCount() + 1);
        // The result is not checked, because no order is defined here: the call only has to
        // return.
        title->compareChapters(25, 22);
    }
};

// The Q_OBJECT class is declared in this .cpp, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestChapters)
#include "tst_chapters.moc"
