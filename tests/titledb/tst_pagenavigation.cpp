// Stepping through the pages of a title and hiding and showing pages, on
// title files made by the title's own creation code and laid out with sqlite3.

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
using vqtest::sqliteLines;

namespace {

// A page row: id, ord, master id (0: a main page), hidden, sub label.
QString pageRow(int id, int ord, int master, bool hidden, const QString &sub)
{
    return QStringLiteral("insert into pages(id, doc_id, ord, master_id, hidden, sub) "
                          "values(%1, 1, %2, %3, %4, %5);")
        .arg(id)
        .arg(ord)
        .arg(master > 0 ? QString::number(master) : QStringLiteral("NULL"))
        .arg(hidden ? 1 : 0)
        .arg(sub.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + sub + QLatin1Char('\''));
}

// Five main pages (3 hidden) and the sub-pages a, b, c of page 2 at the end.
QString fivePages()
{
    return pageRow(1, 1, 0, false, {}) + pageRow(2, 2, 0, false, {}) + pageRow(3, 3, 0, true, {})
        + pageRow(4, 4, 0, false, {}) + pageRow(5, 5, 0, false, {}) + pageRow(10, 6, 2, false, QStringLiteral("a"))
        + pageRow(11, 7, 2, false, QStringLiteral("b")) + pageRow(12, 8, 2, false, QStringLiteral("c"));
}

int undoRows()
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select count(*) from undolog;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// A step of the undo log, as the fill tool leaves one.
void addUndoRow(vq::VarnelFile *title)
{
    title->pushUndoStatement(QStringLiteral("FILL_UNDO"));
}

QString hiddenInFile(const QString &file, int id)
{
    return sqliteCli(file, QStringLiteral("select hidden from pages where id = %1;").arg(id)).out;
}

} // namespace

class TestPageNavigation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void steps_data();
    void steps();
    void movesChangeActiveAndClearUndo();
    void noPageChangesNothing();
    void hideAndUnhide();
    void hideRefusals();
    void failedHideTakesNothingBack();

private:
    bool openWith(const QString &pagesSql);
    vqtest::TempTitleDir *dir = nullptr;
    vq::VarnelFile *title = nullptr;
};

void TestPageNavigation::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir = new vqtest::TempTitleDir;
    vq::FileDocument doc;
    doc.name = QStringLiteral("Listování");
    doc.width = 800;
    doc.height = 600;
    vq::VarnelFile made(dir->titlePath(), doc);
    QVERIFY(made.commitChanges());
}

void TestPageNavigation::cleanup()
{
    delete title;
    title = nullptr;
    delete dir;
    dir = nullptr;
}

bool TestPageNavigation::openWith(const QString &pagesSql)
{
    if (!sqliteCli(dir->titlePath(), QStringLiteral("delete from pages;") + pagesSql).ok)
        return false;
    title = new vq::VarnelFile(dir->titlePath());
    return title->hasConnection() && !title->pagesCache().isEmpty();
}

void TestPageNavigation::steps_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("visibleOnly");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("prev");

    const QString five = fivePages();
    QTest::newRow("hidden page skipped forward") << five << 2 << true << 4 << 1;
    QTest::newRow("hidden page skipped back") << five << 4 << true << 5 << 2;
    QTest::newRow("last visible main page") << five << 5 << true << -1 << 4;
    QTest::newRow("first page") << five << 1 << true << 2 << -1;
    QTest::newRow("all pages forward") << five << 2 << false << 3 << 1;
    QTest::newRow("all pages: sub-page after last") << five << 5 << false << -1 << 4;
    QTest::newRow("sub-page b") << five << 11 << true << 12 << 10;
    QTest::newRow("sub-page a goes back to master") << five << 10 << true << 11 << 2;
    QTest::newRow("last sub-page") << five << 12 << true << -1 << 11;
    QTest::newRow("sub-page b, all pages") << five << 11 << false << 12 << 10;
    QTest::newRow("one page") << pageRow(7, 1, 0, false, {}) << 7 << true << -1 << -1;
    QTest::newRow("gap in sub labels")
        << pageRow(1, 1, 0, false, {}) + pageRow(2, 2, 1, false, QStringLiteral("a"))
               + pageRow(3, 3, 1, false, QStringLiteral("c"))
        << 2 << true << -1 << 1;
    QTest::newRow("previous lands on a sub-page")
        << pageRow(1, 1, 0, false, {}) + pageRow(20, 2, 1, false, QStringLiteral("a")) + pageRow(3, 3, 0, false, {})
        << 3 << true << -1 << 20;
    QTest::newRow("hidden active page, nothing visible after")
        << pageRow(1, 1, 0, false, {}) + pageRow(2, 2, 0, false, {}) + pageRow(3, 3, 0, true, {})
               + pageRow(4, 4, 0, true, {}) + pageRow(5, 5, 1, false, QStringLiteral("a"))
        << 3 << true << -1 << -1;
    QTest::newRow("hidden active page, visible page after")
        << pageRow(1, 1, 0, false, {}) + pageRow(2, 2, 0, false, {}) + pageRow(3, 3, 0, true, {})
               + pageRow(4, 4, 0, false, {})
        << 3 << true << 4 << 2;
    QTest::newRow("label after z is {")
        << pageRow(1, 1, 0, false, {}) + pageRow(2, 2, 1, false, QStringLiteral("z"))
               + pageRow(3, 3, 1, false, QStringLiteral("{")) + pageRow(4, 4, 1, false, QStringLiteral("y"))
        << 2 << true << 3 << 4;
}

void TestPageNavigation::steps()
{
    QFETCH(QString, pages);
    QFETCH(int, start);
    QFETCH(bool, visibleOnly);
    QFETCH(int, next);
    QFETCH(int, prev);
    QVERIFY(openWith(pages));
    QVERIFY(title->setActivePage(start) > 0);
    const int before = title->previousPageId();
    QCOMPARE(title->nextPageId(visibleOnly), next);
    QCOMPARE(title->prevPageId(visibleOnly), prev);
    // Asking changes nothing.
    QCOMPARE(title->activePageId(), start);
    QCOMPARE(title->previousPageId(), before);
}

void TestPageNavigation::movesChangeActiveAndClearUndo()
{
    QVERIFY(openWith(fivePages()));
    QCOMPARE(title->activePageId(), 1);
    addUndoRow(title);
    QCOMPARE(undoRows(), 1);

    // Forward over the hidden page 3 to the end, then back again.
    QCOMPARE(title->goToNextPage(true), 2);
    QCOMPARE(title->previousPageId(), 1);
    QCOMPARE(undoRows(), 0);
    QCOMPARE(title->goToNextPage(true), 4);
    QCOMPARE(title->previousPageId(), 2);
    QCOMPARE(title->goToNextPage(true), 5);
    addUndoRow(title);
    QCOMPARE(title->goToNextPage(true), -1);
    QCOMPARE(title->activePageId(), 5);
    QCOMPARE(title->previousPageId(), 4);
    QCOMPARE(undoRows(), 1);
    QCOMPARE(title->goToPrevPage(true), 4);
    QCOMPARE(title->previousPageId(), 5);
    QCOMPARE(undoRows(), 0);
    QCOMPARE(title->goToPrevPage(true), 2);
    QCOMPARE(title->goToPrevPage(false), 1);
    QCOMPARE(title->goToPrevPage(true), -1);
    QCOMPARE(title->activePageId(), 1);

    // Through the sub-pages of page 2 and back to their master.
    QVERIFY(title->setActivePage(10) > 0);
    QCOMPARE(title->goToNextPage(true), 11);
    QCOMPARE(title->goToNextPage(true), 12);
    QCOMPARE(title->goToNextPage(true), -1);
    QCOMPARE(title->goToPrevPage(true), 11);
    QCOMPARE(title->goToPrevPage(true), 10);
    QCOMPARE(title->goToPrevPage(true), 2);
    QCOMPARE(title->previousPageId(), 10);
    // Navigation writes nothing.
    QCOMPARE(title->unsavedState, 0);
}

void TestPageNavigation::noPageChangesNothing()
{
    QVERIFY(openWith(fivePages()));
    // An active page that is not cached.
    title->activePageId_ = 999;
    QCOMPARE(title->nextPageId(true), -1);
    QCOMPARE(title->prevPageId(false), -1);
    QCOMPARE(title->goToNextPage(true), -1);
    QCOMPARE(title->activePageId(), 999);
    title->clearPages();
    title->activePageId_ = 1;
    QCOMPARE(title->goToPrevPage(true), -1);
    QCOMPARE(title->goToNextPage(false), -1);
}

void TestPageNavigation::hideAndUnhide()
{
    QVERIFY(openWith(fivePages()));
    const QString file = dir->titlePath();
    QVERIFY(title->setActivePage(4) > 0);
    addUndoRow(title);

    QVERIFY(title->hidePage(4));
    QVERIFY(title->pagesCache().value(4)->hidden);
    QCOMPARE(title->unsavedState, 1);
    // The active page, the previous one and the undo log stay as they were.
    QCOMPARE(title->activePageId(), 4);
    QCOMPARE(title->previousPageId(), 1);
    QCOMPARE(undoRows(), 1);
    // Hiding it again runs again and leaves it hidden.
    QVERIFY(title->hidePage(4));
    QVERIFY(title->pagesCache().value(4)->hidden);
    // Navigation follows the cache at once.
    QVERIFY(title->setActivePage(2) > 0);
    QCOMPARE(title->nextPageId(true), 5);

    // A sub-page is never hidden.
    QVERIFY(!title->hidePage(11));
    QVERIFY(!title->pagesCache().value(11)->hidden);
    QVERIFY(!title->unhidePage(999));

    QVERIFY(title->unhidePage(3));
    QVERIFY(!title->pagesCache().value(3)->hidden);
    QCOMPARE(title->nextPageId(true), 3);

    QVERIFY(title->commitChanges());
    QCOMPARE(hiddenInFile(file, 4), QStringLiteral("1"));
    QCOMPARE(hiddenInFile(file, 3), QStringLiteral("0"));
    QCOMPARE(hiddenInFile(file, 11), QStringLiteral("0"));

    // Reopened, the file says the same.
    delete title;
    title = new vq::VarnelFile(file);
    QVERIFY(title->pagesCache().value(4)->hidden);
    QVERIFY(!title->pagesCache().value(3)->hidden);
}

void TestPageNavigation::hideRefusals()
{
    QVERIFY(openWith(fivePages() + QStringLiteral("update pages set created_by = 'jana' where id = 4;")));
    title->quiet = true;
    // Another user's page: nothing is written.
    QVERIFY(!title->hidePage(4));
    QVERIFY(!title->pagesCache().value(4)->hidden);
    QVERIFY(!title->unhidePage(4));
    QCOMPARE(title->unsavedState, 0);
    // A row that is a sub-page in the file is not hidden, whatever the cache says.
    title->pagesCache().value(11)->sub.clear();
    QVERIFY(!title->hidePage(11));
    QVERIFY(!title->pagesCache().value(11)->hidden);
    QCOMPARE(title->unsavedState, 0);
    QVERIFY(title->commitChanges());
    QCOMPARE(hiddenInFile(dir->titlePath(), 4), QStringLiteral("0"));
    QCOMPARE(hiddenInFile(dir->titlePath(), 11), QStringLiteral("0"));
}

void TestPageNavigation::failedHideTakesNothingBack()
{
    QVERIFY(openWith(fivePages()));
    QSqlQuery query(QSqlDatabase::database());
    // An unsaved edit made before the failing hide.
    QVERIFY(query.exec(QStringLiteral("update pages set name = 'Úvod' where id = 1;")));
    // The file refuses the flag after the row changed: the savepoint takes
    // back the row and what its triggers did, and only that.
    QVERIFY(query.exec(QStringLiteral("create temp trigger vq_test_refuse after update of hidden on pages "
                                      "begin select raise(abort, 'refused'); end;")));
    QVERIFY(!title->hidePage(2));
    QVERIFY(!title->pagesCache().value(2)->hidden);
    QVERIFY(!title->unhidePage(3));
    QVERIFY(title->pagesCache().value(3)->hidden);
    QCOMPARE(title->unsavedState, 0);
    QVERIFY(query.exec(QStringLiteral("drop trigger vq_test_refuse;")));

    // The title's transaction is still the one open, with the earlier edit.
    QVERIFY(title->hidePage(2));
    QVERIFY(title->commitChanges());
    const QStringList rows = sqliteLines(dir->titlePath(),
                                         QStringLiteral("select id, name, hidden from pages where id in (1, 2, 3) order by id;"));
    QCOMPARE(rows, QStringList({QStringLiteral("1|Úvod|0"), QStringLiteral("2||1"), QStringLiteral("3||1")}));
}

QTEST_MAIN(TestPageNavigation)
#include "tst_pagenavigation.moc"
