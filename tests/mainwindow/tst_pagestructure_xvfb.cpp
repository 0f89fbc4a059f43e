// The program's main window on a real X display: pages are deleted through
// "Odstranit stránku" and sub-pages inserted through "Doplňkovou"; the title
// is saved and read back with the sqlite3 tool.

#include "ModalAnswerer.h"
#include "StripMark.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Binds the values to the question marks in their order. A statement that fails to run is logged
// with the database's own message; one that cannot be prepared just gives false.
bool pageXvfbExec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning("%s", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

} // namespace

// The test functions share the title opened in initTestCase() and run in the order of declaration,
// each on the pages the one before it left: three pages at first, two after deleteFirstPage().
// Moving or skipping one changes the sheet numbers the later ones rely on.
class TestPageStructureXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deleteFirstPage();
    void publishedPageIsRefused();
    void subPagesInsertedAndDeleted();

private:
    // Waits until the window's scene shows the title's active page.
    bool activePageShown();
};

void TestPageStructureXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("stranky"), QStringLiteral("Tři stránky")));
    // Pages 1 to 3; page 2 holds a jump to page 3 and scripts that name it.
    QVERIFY(vq::openTitle->insertPage(1) > 0);
    QVERIFY(vq::openTitle->insertPage(2) > 0);
    const int second = vq::openTitle->pageIdByOrd(2);
    // The jump's target in src is a sheet number, not a page id, so it has to become '2' once the
    // first page is gone.
    QVERIFY(pageXvfbExec(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                                        "values(501, ?, 'jump', '3', 10, 10, 40, 40, 1);"),
                         {second}));
    // Three ways of naming a page: a number with spaces around it, a number as second argument,
    // and a sum. The first two are renumbered by the deletion; the sum 3+1 is expected to stay as
    // written.
    QVERIFY(pageXvfbExec(QStringLiteral("insert into items(id, pg_id, type, src, name, left, top, width, height, layer) "
                                        "values(502, ?, 'script', ?, 'tlacitko', 60, 10, 40, 40, 2);"),
                         {second, QStringLiteral("q.gotoPage( 3 );\nq.pubTest('a', 3);\nq.gotoPage(3+1);")}));
    QCOMPARE(readBack(QStringLiteral("select count(*) from pages;")), QStringLiteral("3"));
}

bool TestPageStructureXvfb::activePageShown()
{
    // The scene names main pages only; a sub-page shows as page 0.
    const int active = vq::openTitle->activePageId();
    // Both of two sub-pages give 0 here, so a caller that has to tell them apart also compares
    // activePageId().
    const int expected = vq::openTitle->pageSub(active).isEmpty() ? active : 0;
    // The expected page is fixed before the wait, while the scene is asked for again on each try
    // and may be null.
    const auto shown = [this, expected]() {
        return window->varnelScene() && window->varnelScene()->pageId() == expected;
    };
    if (vqtest::waitUntil(shown))
        return true;
    qWarning("%s", qPrintable(vqtest::waitFailure(
                       "the active page on the scene",
                       QStringLiteral("page %1 shown, expected %2 for the active page %3")
                           .arg(window->varnelScene() ? window->varnelScene()->pageId() : -1)
                           .arg(expected)
                           .arg(active))));
    return false;
}

void TestPageStructureXvfb::deleteFirstPage()
{
    const int first = vq::openTitle->pageIdByOrd(1);
    const int second = vq::openTitle->pageIdByOrd(2);
    const int third = vq::openTitle->pageIdByOrd(3);
    QVERIFY(vq::openTitle->setActivePage(first) >= 0);
    vq::openTitle->showActPage();
    QVERIFY(activePageShown());

    // The answer is queued before the command, because the question is modal and is answered while
    // trigger() is still running.
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Yes);
    trigger("actionDeletePage");
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().text, QStringLiteral("Opravdu odstranit aktuální stránku?\nAkce je nevratná!"));
    // The page after it takes its place.
    QCOMPARE(vq::openTitle->activePageId(), second);
    QVERIFY(activePageShown());

    // The remaining pages keep their ids and move up by one sheet: 2 becomes 1 and 3 becomes 2.
    QCOMPARE(readBack(QStringLiteral("select group_concat(id || ':' || ord, ',') from "
                                     "(select id, ord from pages order by ord);")),
             QStringLiteral("%1:1,%2:2").arg(second).arg(third));
    QCOMPARE(readBack(QStringLiteral("select src from items where id = 501;")), QStringLiteral("2"));
    QCOMPARE(readBack(QStringLiteral("select src from items where id = 502;")),
             QStringLiteral("q.gotoPage( 2 );\nq.pubTest('a', 2);\nq.gotoPage(3+1);"));
}

void TestPageStructureXvfb::publishedPageIsRefused()
{
    // Published after page 2 was made: it is a published page.
    const int second = vq::openTitle->pageIdByOrd(1);
    // The page and the document get the same time, so the test covers the case of equal times,
    // which counts as published.
    QVERIFY(pageXvfbExec(QStringLiteral("update pages set created_on = '2020-05-01 08:00:00' where id = ?;"),
                         {second}));
    QVERIFY(pageXvfbExec(QStringLiteral("update documents set created_on = '2020-05-01 08:00:00';")));
    // The dates were written past the title object; it has to read its document again before the
    // command asks for them.
    vq::openTitle->reloadDocument();
    QVERIFY(vq::openTitle->setActivePage(second) >= 0);
    vq::openTitle->showActPage();
    QVERIFY(activePageShown());

    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Yes);
    trigger("actionDeletePage");
    // The confirmation is answered with Yes and the refusal comes after it, so the last box shown
    // is the error message.
    QVERIFY(answers.sawText(QStringLiteral("Vypublikovanou řádnou stránku nelze smazat.")));
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Při mazání strany se vyskytla chyba.<br/>")));
    QCOMPARE(vq::openTitle->activePageId(), second);
    QCOMPARE(readBack(QStringLiteral("select count(*) from pages where id = %1;").arg(second)), QStringLiteral("1"));

    // Unpublished again for what follows.
    QVERIFY(pageXvfbExec(QStringLiteral("update documents set created_on = null;")));
    // Only the document's date is taken back; the page keeps its own.
    vq::openTitle->reloadDocument();
}

void TestPageStructureXvfb::subPagesInsertedAndDeleted()
{
    QVERIFY(window->navigPanelObj);
    const int master = vq::openTitle->pageIdByOrd(1);
    // Two pages are left at this point, so the sub-pages made below get sheets 3 and 4.
    const int pages = vq::openTitle->pageCount();
    vqtest::ModalAnswerer answers;
    QList<int> subs;
    for (int n = 0; n < 2; ++n) {
        QString seen;
        // Inserting makes the new sub-page active, so the master is marked again in each round to
        // get both sub-pages under the same page.
        QVERIFY2(vqtest::markStripPage(window, master, &seen), qPrintable(seen));
        trigger("actionInsSubPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        subs << vq::openTitle->activePageId();
        QVERIFY(subs.last() != master);
        QVERIFY(activePageShown());
    }
    // Letters count within the master, sheet numbers go on behind the existing pages: with two
    // pages the result is "a3,b4".
    QCOMPARE(readBack(QStringLiteral("select group_concat(sub || ord, ',') from "
                                     "(select sub, ord from pages where master_id = %1 order by ord);")
                          .arg(master)),
             QStringLiteral("a%1,b%2").arg(pages + 1).arg(pages + 2));

    // Deleting the active "a": "b" becomes "a" and the active page.
    QVERIFY(vq::openTitle->setActivePage(subs.first()) >= 0);
    vq::openTitle->showActPage();
    QVERIFY(activePageShown());
    answers.push(QMessageBox::Yes);
    trigger("actionDeletePage");
    // The insertions showed no box, so the single one counted here is the question about this
    // deletion.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(vq::openTitle->activePageId(), subs.last());
    QVERIFY(activePageShown());
    // The surviving sub-page keeps its id, while its letter goes from b to a and its sheet from 4
    // to 3.
    QCOMPARE(readBack(QStringLiteral("select group_concat(id || sub || ord, ',') from "
                                     "(select id, sub, ord from pages where master_id = %1);")
                          .arg(master)),
             QStringLiteral("%1a%2").arg(subs.last()).arg(pages + 1));

    // The only sub-page left: deleting it makes its master active.
    answers.push(QMessageBox::Yes);
    trigger("actionDeletePage");
    QCOMPARE(vq::openTitle->activePageId(), master);
    QVERIFY(activePageShown());
    // Back to the count from before the insertions: both sub-pages are gone and the master is
    // still there.
    QCOMPARE(readBack(QStringLiteral("select count(*) from pages;")), QString::number(pages));
}

QTEST_MAIN(TestPageStructureXvfb)
#include "tst_pagestructure_xvfb.moc"
