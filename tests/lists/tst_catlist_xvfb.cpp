// The jump catalogues of categories 1 and 2 on a title made here: which pages
// are listed with which source pages, the filters, the sorting by the column
// titles, the yellow page filter, going to a page and the touch row heights.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "lists/ShowCatList.h"
#include "lists/ShowCatListData.h"
#include "lists/ShowCatListLabel.h"
#include "lists/ShowCatListModel.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Builds a small title with eight pages and a set of jumps for each test, then drives the
// catalogue dialog over it as a user would. The fixture writes pages by SQL and jumps through the
// title object, commits, and publishes the title through vq::openTitle before a dialog is made.
// The tests read the dialog back through its table model, its widgets and the active page of the
// title. The free helpers run SQL, make jump rows, turn the shown table into one string and count
// yellow pixels.
bool catRunSql(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// The target is passed as text, so rows with targets that are not page numbers, such as "abc" or
// "8x", can be stored too.
vq::FileItem catJumpRow(const QString &src)
{
    return vq::FileItem(-1, -1, QStringLiteral("jump"), 10, 20, 120, 60, src, 1, QString(), QStringLiteral("skok"),
                        QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                        QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

// The entries in shown order: "name|subject|pages" joined with ";".
QString catShownEntries(const vq::ShowCatList &list)
{
    QStringList rows;
    // Reading goes through the view's model, so the string has the order and the filtering the
    // user sees, for example "Alfa||3;Řeka|Zeměpis|3, 7".
    const QAbstractItemModel *model = list.view()->model();
    // Rows 0 and 1 hold the filters, so entries start at row 2. With no entries the result is an
    // empty string.
    for (int row = 2; row < model->rowCount(); ++row) {
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                             model->index(row, 2).data().toString()));
    }
    return rows.join(QLatin1Char(';'));
}

// The flag can only be toggled here, so it is tested first; toggling it while clear would turn the
// touch mode on.
void catTouchOff()
{
    if (vq::prefs.flags.test(vq::PrefFlag::tabletOpt))
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

int catYellowPixels(const QImage &shot)
{
    // One known pixel format for any grabbed image.
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blue must be low as well: (255, 255, 0) counts, while white (255, 255, 255) does
            // not.
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                ++count;
        }
    return count;
}

} // namespace

// QtTest runs init and cleanup around every test function and every data row, so each starts from
// a freshly made title.
class TestCatList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entries_data();
    void entries();
    void sortByTitles();
    void pageFilterColoursAndCounts();
    void clickGoesToPageAndCloses_data();
    void clickGoesToPageAndCloses();
    void touchRowHeights_data();
    void touchRowHeights();
    void hugeOrdsCompareWithoutWrapping();
    void draggedColumnKeepsItsWidth();

private:
    // Must outlive the title, whose file lies in this directory.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by the fixture and deleted in cleanup; vq::openTitle holds the same pointer in
    // between.
    vq::VarnelFile *title = nullptr;
    // The shared instance, not owned here; it lives on from one test to the next.
    vq::MainWindow *window = nullptr;
};

// Pages by ord: 1 "Úvod", 2 "Řeka#Zeměpis" (category 2), 3 "Cesta",
// 4 "Hrad#Dějiny" (category 1), 5 "Skryta" (hidden), 6 "Alfa" (category 2),
// 7 "Konec", 8 "Mlýn" (category 2, no jump leads to it).
void TestCatList::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("katalog")));
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Katalog");
    doc.width = 800;
    doc.height = 600;
    {
        // The inner scope destroys this object before the same file is opened again below, so the
        // tests work on a title read back from disk.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    const int first = title->pageIdByOrd(1);
    // The first page gets id 1 and the pages below get id equal to ord, so one number serves as
    // both in the jumps and in the checks.
    QVERIFY(catRunSql(QStringLiteral("update pages set id = 1, name = ? where id = ?;"), {QStringLiteral("Úvod"), first}));
    const struct {
        int ord;
        const char *name;
        int cat;
        int hidden;
    } pages[] = {{2, "Řeka#Zeměpis", 2, 0}, {3, "Cesta", 0, 0}, {4, "Hrad#Dějiny", 1, 0}, {5, "Skryta", 0, 1},
                 {6, "Alfa", 2, 0},        {7, "Konec", 0, 0}, {8, "Mlýn", 2, 0}};
    for (const auto &page : pages)
        QVERIFY(catRunSql(QStringLiteral("insert into pages(id, doc_id, ord, name, cat_id, hidden) "
                                         "values(?, ?, ?, ?, ?, ?);"),
                          {page.ord, title->documentId, page.ord, QString::fromUtf8(page.name), page.cat,
                           page.hidden}));
    // The SQL above went past the title object, so its page cache has to be read again before the
    // pages are used.
    title->reloadPageCache();
    // Each row is the page the jump stands on and its target. Page 7 jumps to 2 twice but is
    // expected once; the jumps from hidden page 5 and from page 6, itself of category 2, are
    // expected nowhere. "8x" must not be read as 8, or "Mlýn" would appear. "99999999999" does not
    // fit an int, and "2147483647" fits but names no page.
    const struct {
        int page;
        const char *src;
    } jumps[] = {{7, "2"},  {3, "2"}, {7, "2"},  {5, "2"},   {6, "2"},           {1, "-1"},
                 {1, "abc"}, {1, "4"}, {3, "6"}, {7, "8x"}, {1, "99999999999"}, {1, "2147483647"},
                 {3, "4"}};
    for (const auto &jump : jumps) {
        vq::FileItem row = catJumpRow(QString::fromLatin1(jump.src));
        QVERIFY(title->insertItem(row, jump.page) > 0);
    }
    QVERIFY(title->commitChanges());
    QVERIFY(title->setActivePage(1) > 0);
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->show();
    title->showActPage();
    catTouchOff();
}

void TestCatList::cleanup()
{
    catTouchOff();
    // The window outlives the title, so its scene is emptied while the title still exists.
    if (vq::FreeHandScene *scene = window->pageScene())
        scene->clear();
    // The global pointer is cleared before the delete so that it never points to a destroyed
    // title.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

void TestCatList::entries_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expected");
    QTest::newRow("category 2, all") << 2 << QString() << QString() << "Alfa||3;Řeka|Zeměpis|3, 7";
    QTest::newRow("name filter ignores case") << 2 << "ŘEK" << QString() << "Řeka|Zeměpis|3, 7";
    QTest::newRow("name filter inside the name") << 2 << "lf" << QString() << "Alfa||3";
    QTest::newRow("subject filter") << 2 << QString() << "zem" << "Řeka|Zeměpis|3, 7";
    // In category 2 the name "Řeka#Zeměpis" is split at "#", so the name filter sees only "Řeka"
    // and finds nothing.
    QTest::newRow("subject is not the name") << 2 << "Zeměpis" << QString() << QString();
    // In category 1 the name is not split: the "#" stays and the subject is empty.
    QTest::newRow("category 1 shows the whole name") << 1 << QString() << QString() << "Hrad#Dějiny||1, 3";
    QTest::newRow("nothing passes") << 1 << "zzz" << QString() << QString();
}

void TestCatList::entries()
{
    QFETCH(int, category);
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(QString, expected);
    vqtest::ModalAnswerer answerer;
    vq::ShowCatList list(category);
    list.show();
    list.nameFilterEdit()->setText(name);
    list.subjectFilterEdit()->setText(subject);
    // Applies both texts at once, by calling the slot directly.
    list.butApplyFilter_clicked();
    QCOMPARE(catShownEntries(list), expected);
    QCOMPARE(list.view()->isColumnHidden(1), category != 2);
    // The two extra rows are the filter rows.
    QCOMPARE(list.view()->model()->rowCount(), list.entryCount() + 2);
    QCOMPARE(list.windowTitle(), category == 2 ? QStringLiteral("MPV") : QStringLiteral("Zajímavosti"));
}

void TestCatList::sortByTitles()
{
    vqtest::ModalAnswerer answerer;
    // Makes the smallest source of "Řeka" (3) smaller than that of "Alfa".
    vq::FileItem row = catJumpRow(QStringLiteral("2"));
    QVERIFY(title->insertItem(row, 1) > 0);
    vq::ShowCatList list(2);
    list.show();
    QCOMPARE(catShownEntries(list), QStringLiteral("Alfa||3;Řeka|Zeměpis|1, 3, 7"));
    QTest::mouseClick(list.titleLabel(0), Qt::LeftButton);
    // Each hex digit is a column and the lowest digit sorts first: 0x210 means name, then subject,
    // then pages. A clicked column moves to the lowest digit and the others keep their order.
    QCOMPARE(list.currentSortKey(), 0x210);
    QCOMPARE(catShownEntries(list), QStringLiteral("Alfa||3;Řeka|Zeměpis|1, 3, 7"));
    QTest::mouseClick(list.titleLabel(2), Qt::LeftButton);
    // Pages came to the front of 0x210, leaving name and then subject behind it. "Řeka" now leads
    // because its smallest source 1 is below 3.
    QCOMPARE(list.currentSortKey(), 0x102);
    QCOMPARE(catShownEntries(list), QStringLiteral("Řeka|Zeměpis|1, 3, 7;Alfa||3"));
    QCOMPARE(list.titleLabel(0)->cursor().shape(), Qt::PointingHandCursor);
    // The title of the column sorted by has the plain cursor of the dialog, since the hand marks
    // the other titles.
    QCOMPARE(list.titleLabel(2)->cursor().shape(), list.cursor().shape());
    // A renamed page shows its new name without a new filter run.
    QVERIFY(catRunSql(QStringLiteral("update pages set name = ? where id = 6;"), {QStringLiteral("Beta")}));
    // The list takes names from this cache when they are shown, so the text changes at once while
    // the order stays.
    title->reloadPageCache();
    QCOMPARE(catShownEntries(list), QStringLiteral("Řeka|Zeměpis|1, 3, 7;Beta||3"));
    // Back to the name first: a renamed page moves when the list is sorted again.
    QTest::mouseClick(list.titleLabel(0), Qt::LeftButton);
    QCOMPARE(list.currentSortKey(), 0x120);
    QCOMPARE(catShownEntries(list), QStringLiteral("Beta||3;Řeka|Zeměpis|1, 3, 7"));
    QVERIFY(catRunSql(QStringLiteral("update pages set name = ? where id = 6;"), {QStringLiteral("Delta")}));
    QVERIFY(catRunSql(QStringLiteral("update pages set name = ? where id = 2;"), {QStringLiteral("Cesta#Zeměpis")}));
    title->reloadPageCache();
    // Still in the old order, although "Cesta" now belongs before "Delta"; only the sort below
    // moves it.
    QCOMPARE(catShownEntries(list), QStringLiteral("Delta||3;Cesta|Zeměpis|1, 3, 7"));
    list.resort(6);
    QCOMPARE(catShownEntries(list), QStringLiteral("Cesta|Zeměpis|1, 3, 7;Delta||3"));
}

void TestCatList::pageFilterColoursAndCounts()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowCatList list(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QComboBox *combo = list.pageFilterBox();
    QCOMPARE(combo->itemText(0), QStringLiteral("Vše"));
    // The hidden page is not offered.
    QCOMPARE(combo->findText(QStringLiteral("5")), -1);
    const int seven = combo->findText(QStringLiteral("7"));
    // Index 0 is "Vše" and -1 means not found, so a real page entry must be above 0.
    QVERIFY(seven > 0);
    QCOMPARE(catYellowPixels(combo->grab().toImage()), 0);
    // The choice filters at once, without the apply button. "Alfa" has only source 3 and drops
    // out, and "Řeka" shows just 7 instead of "3, 7".
    combo->setCurrentIndex(seven);
    QCOMPARE(catShownEntries(list), QStringLiteral("Řeka|Zeměpis|7"));
    // The new colour may be painted only later, so the check is repeated until it shows.
    VQ_WAIT_VERIFY(catYellowPixels(combo->grab().toImage()) > 100, combo->styleSheet());
    combo->setCurrentIndex(0);
    QCOMPARE(catShownEntries(list), QStringLiteral("Alfa||3;Řeka|Zeměpis|3, 7"));
    QCOMPARE(catYellowPixels(combo->grab().toImage()), 0);
}

void TestCatList::clickGoesToPageAndCloses_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("name cell") << 0;
    QTest::newRow("Zobrazit button") << 3;
}

void TestCatList::clickGoesToPageAndCloses()
{
    QFETCH(int, column);
    vqtest::ModalAnswerer answerer;
    vq::ShowCatList list(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTableView *view = list.view();
    // The pages column and the filter rows do nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(3, 2)).center());
    QVERIFY(list.isVisible());
    // Still the page made active in init.
    QCOMPARE(title->activePageId(), 1);
    if (column == 3) {
        // The button is a widget of its own laid over the cell, so the click must go to it and not
        // to the viewport.
        auto *button = qobject_cast<QPushButton *>(view->indexWidget(view->model()->index(3, 3)));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Zobrazit"));
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(3, 0)).center());
    }
    VQ_WAIT_VERIFY(!list.isVisible(), QString::number(title->activePageId()));
    QCOMPARE(list.result(), int(QDialog::Accepted));
    // Row 3 is the second entry after the two filter rows. By name that is "Řeka", page 2.
    QCOMPARE(title->activePageId(), 2);
}

void TestCatList::touchRowHeights_data()
{
    QTest::addColumn<int>("toolsSize");
    QTest::addColumn<int>("filterRows");
    QTest::addColumn<int>("entryRows");
    QTest::newRow("64") << 64 << 44 << 38;
    QTest::newRow("128") << 128 << 89 << 89;
}

void TestCatList::touchRowHeights()
{
    QFETCH(int, toolsSize);
    QFETCH(int, filterRows);
    QFETCH(int, entryRows);
    vqtest::ModalAnswerer answerer;
    vq::prefs.flags.set(vq::PrefFlag::tabletOpt);
    const int oldSize = vq::prefs.tabletToolsSize;
    vq::prefs.tabletToolsSize = toolsSize;
    vq::ShowCatList list(2);
    list.show();
    // Put back before the first check, because a failed QCOMPARE leaves the function at once. The
    // heights must come from the size in force while the list was made and shown. The touch flag
    // is cleared in cleanup.
    vq::prefs.tabletToolsSize = oldSize;
    QCOMPARE(list.view()->rowHeight(0), filterRows);
    QCOMPARE(list.view()->rowHeight(1), filterRows);
    QCOMPARE(list.entryCount(), 2);
    QCOMPARE(list.view()->rowHeight(2), entryRows);
    QCOMPARE(list.view()->rowHeight(3), entryRows);
}

void TestCatList::hugeOrdsCompareWithoutWrapping()
{
    // Subtracting would go wrong here: -5 - 2147483647 is below INT_MIN and would wrap to a
    // positive number, putting -5 after INT_MAX. Key 0x2 compares the pages column first.
    const vq::ShowCatListData low({-5}, 1, false);
    const vq::ShowCatListData high({INT_MAX}, 1, false);
    const vq::ShowCatListData lowest({INT_MIN}, 1, false);
    QCOMPARE(low.compare(&high, 0x2), -1);
    QCOMPARE(high.compare(&low, 0x2), 1);
    QCOMPARE(lowest.compare(&high, 0x2), -1);
    QCOMPARE(high.compare(&lowest, 0x2), 1);
    QCOMPARE(high.compare(&high, 0x2), 0);
    vq::FileDocument doc;
    doc.startPage = 2;
    // With start page 2 the label is ord + 1, here 2147483647 + 1, which no longer fits an int.
    QCOMPARE(doc.pageLabel(INT_MAX), QStringLiteral("2147483648"));
    doc.dblPg = true;
    doc.startPage = 1;
    // With double pages starting at 1, ord n is labelled 2n - 1 and 2n, so the sum must be done in
    // a type wider than int.
    QCOMPARE(doc.pageLabel(INT_MAX), QStringLiteral("4294967293, 4294967294"));
}

void TestCatList::draggedColumnKeepsItsWidth()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowCatList list(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto *view = qobject_cast<vq::ShowMediaListTV *>(list.view());
    QVERIFY(view);
    QVERIFY(!view->columnsExplicitlyResized);
    QCOMPARE(view->columnWidth(2), 100);
    // Drag the right border of the name column in an entry row to the left.
    const QRect cell = view->visualRect(view->model()->index(2, 0));
    // The last pixel inside the name column, at the middle height of the first entry row.
    const QPoint border(view->columnViewportPosition(0) + view->columnWidth(0) - 1, cell.center().y());
    const int before = view->columnWidth(0);
    // Leaves more than 20 pixels after the drag by 40, so the column does not shrink to nothing.
    QVERIFY(before > 60);
    QMouseEvent press(QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    // A move has no button of its own; the held left button is given in the buttons state, which
    // marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, border - QPoint(40, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, border - QPoint(40, 0), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    QVERIFY(view->columnsExplicitlyResized);
    QCOMPARE(view->columnWidth(0), before - 40);
    // A wider window no longer refits the columns the user has set.
    const int wanted = list.width() + 120;
    list.resize(wanted, list.height());
    // The window system may apply the new size later, so the width is awaited.
    VQ_WAIT_VERIFY(list.width() == wanted, QString::number(list.width()));
    // Lets pending layout work run first; otherwise a refit still in the queue would go unnoticed
    // by the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(view->columnWidth(0), before - 40);
    QCOMPARE(view->columnWidth(2), 100);
    // A new filter run keeps them as well.
    list.butApplyFilter_clicked();
    QCOMPARE(view->columnWidth(0), before - 40);
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestCatList)
#include "tst_catlist_xvfb.moc"
