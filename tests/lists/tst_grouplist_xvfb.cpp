// The group manager on a title made here with 25 groups of two users (one
// without items): paging, the name and creator filters, the layer check,
// sorting, marking, visibility, locking and a refused change, read back from
// the page and with sqlite3 from the saved title.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "lists/ShowGroupList.h"
#include "lists/ShowListChaptersFilter.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetail.h"
#include "props/GroupProp.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Runs one statement on the default database connection, which is the open title's. Tests use it
// to change groups and items past the list and the title's own methods. Values bind to the
// question marks in order, and false covers a statement that fails to prepare as well as one that
// fails to run.
bool groupRunSql(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// A rectangle 60 wide and 40 high at y = 20 on layer 1. Callers vary the left edge alone; the id
// is -1 because insertItem() hands out the real one.
vq::FileItem groupItemRow(int left)
{
    return vq::FileItem(-1, -1, QStringLiteral("rect"), left, 20, 60, 40, QString(), 1, QString(),
                        QStringLiteral("prvek"), QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                        QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

// The shown rows: the group ids in table order.
QList<int> groupShownIds(const vq::ShowGroupList &list)
{
    QList<int> ids;
    // Paging and filters hide rows and do not remove them, so the table holds more groups than the
    // user sees, and the hidden flag decides.
    for (int row = 0; row < list.table()->rowCount(); ++row)
        if (!list.table()->isRowHidden(row))
            ids.append(list.rowGroupId(row));
    return ids;
}

// Searches hidden rows as well and so finds groups on other pages of the list; -1 if there is no
// such group. Sorting and refreshing move groups to other rows, so the result holds only until
// then.
int groupRowOf(const vq::ShowGroupList &list, int groupId)
{
    for (int row = 0; row < list.table()->rowCount(); ++row)
        if (list.rowGroupId(row) == groupId)
            return row;
    return -1;
}

// The pixels of the marking frame's yellow around the page items of the ids.
int groupFramePixels(vq::MainWindow *window, const QList<int> &ids)
{
    int count = 0;
    for (vq::GraphicsFileItem *item : window->pageFileItems()) {
        // Skips items that are not asked for and those without a graphics item in a scene, which
        // have nothing to grab.
        if (!ids.contains(item->id) || !item->graphicsItem() || !item->graphicsItem()->scene())
            continue;
        QGraphicsView *view = item->graphicsItem()->scene()->views().value(0);
        if (!view)
            continue;
        // The frame is drawn around the item, so the area grows by 8 pixels on each side. For two
        // items at 10 to 70 and 80 to 140 in an unscaled view the areas are 2 to 78 and 72 to 148.
        // They overlap and can count a pixel twice, which is why callers ask only whether the
        // result is 0.
        const QRect around =
            view->mapFromScene(item->graphicsItem()->sceneBoundingRect()).boundingRect().adjusted(-8, -8, 8, 8);
        const QImage image = view->viewport()->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Pure yellow (255, 255, 0) counts, while white fails on its blue. The limit is
                // stricter than a pale tint would need, so a light background does not pass for
                // the frame.
                if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                    ++count;
            }
    }
    return count;
}

} // namespace

// init() and cleanup() run around each test and each data row, so every one gets a fresh title of
// 25 groups. The main window is the program's single instance and lives on between them, so
// whatever a test leaves in it has to be cleared away.
class TestGroupList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paging();
    void filters_data();
    void filters();
    void pageAndChapterFilters_data();
    void pageAndChapterFilters();
    void filterMovesToFirstPage();
    void createdByEntries();
    void createdByFollowsTheTitle_data();
    void createdByFollowsTheTitle();
    void layerNotANumber_data();
    void layerNotANumber();
    void sortByCreator();
    void buttonHeaderDoesNothing();
    void markingMovesFromGroupToGroup();
    void hideAndLock();
    void refreshFillsKeptRows();
    void refusedRenameShowsStoredName();
    void detailButton_data();
    void detailButton();
    void propertiesButton_data();
    void propertiesButton();

private:
    QString stored(const QString &sql);
    // False also for an item that is not among the items of the page shown.
    bool itemMarked(int itemId) const;
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::MainWindow *window = nullptr;
    // The item ids of groups 1 and 2, two each, used by the marking test.
    QList<int> itemsOfA;
    QList<int> itemsOfB;
};

// Groups 1 to 25: 1 "Tabulka" (alice), 2 "ABECEDA" (bob), 3 with an empty
// creator, 25 without items; the others "Skupina n" of alice (odd) or bob
// (even). Groups 1 and 2 have two items on pages 1 and 2; every other group
// with items one on page 1.
void TestGroupList::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("skupiny")));
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Skupiny");
    doc.width = 800;
    doc.height = 600;
    {
        // This first object just creates the file. It is committed and destroyed at the end of the
        // block, before the path is opened again as the title under test.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    // The program reaches the title through this global pointer, but the fixture owns it;
    // cleanup() resets the pointer before the delete.
    vq::openTitle = title;
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("alice"));
    const int first = title->pageIdByOrd(1);
    // The first page is renumbered to 1 whatever id it was given, so tests can write pages 1 and 2
    // as plain numbers.
    QVERIFY(groupRunSql(QStringLiteral("update pages set id = 1 where id = ?;"), {first}));
    QVERIFY(groupRunSql(QStringLiteral("insert into pages(id, doc_id, ord, name) values(?, ?, ?, ?);"),
                        {2, title->documentId, 2, QStringLiteral("Strana 2")}));
    // The page rows were changed by plain SQL behind the title's back, so its cache is read anew.
    // The chapters below need the same through readChapters().
    title->reloadPageCache();
    // Chapters: "První" on the left half of page 1, "Pravá" on its right
    // half and "Druhá" on page 2.
    const QString chapterSql = QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                              "page_id) values(?, ?, ?, 1, ?, ?);");
    // The book itself is the root: an empty QVariant binds NULL as its parent. The three chapters
    // below it have parent 1.
    QVERIFY(groupRunSql(chapterSql, {1, QVariant(), QStringLiteral("Kniha"), 0, 1}));
    QVERIFY(groupRunSql(chapterSql, {10, 1, QStringLiteral("První"), 0, 1}));
    QVERIFY(groupRunSql(chapterSql, {11, 1, QStringLiteral("Pravá"), 1, 1}));
    QVERIFY(groupRunSql(chapterSql, {12, 1, QStringLiteral("Druhá"), 0, 2}));
    title->readChapters();
    for (int id = 1; id <= 25; ++id) {
        QString name = QStringLiteral("Skupina %1").arg(id);
        QString owner = id % 2 ? QStringLiteral("alice") : QStringLiteral("bob");
        if (id == 1)
            name = QStringLiteral("Tabulka");
        if (id == 2)
            name = QStringLiteral("ABECEDA");
        // An empty creator, which the list shows as "Anonymous".
        if (id == 3)
            owner = QString();
        QVERIFY(groupRunSql(QStringLiteral("insert into item_groups(id, name, layer, created_by, hidden, locked, "
                                           "deactivated) values(?, ?, ?, ?, 0, 0, 0);"),
                            {id, name, 1, owner}));
    }
    itemsOfA.clear();
    itemsOfB.clear();
    // Stops at 24, so that group 25 stays without items.
    for (int id = 1; id <= 24; ++id) {
        const int count = id <= 2 ? 2 : 1;
        for (int n = 0; n < count; ++n) {
            // The left edges are 10 and 80, so the two 60 wide items of a group do not touch. Both
            // lie in the left half of the 800 wide page, which the chapter filters depend on.
            vq::FileItem row = groupItemRow(10 + 70 * n);
            const int itemId = title->insertItem(row, id == 2 ? 2 : 1);
            QVERIFY(itemId > 0);
            // The group is set afterwards by SQL, as the item was inserted without one.
            QVERIFY(groupRunSql(QStringLiteral("update items set group_id = ? where id = ?;"), {id, itemId}));
            (id == 1 ? itemsOfA : itemsOfB).append(itemId);
        }
    }
    // The loop collected the items of groups 2 to 24 here in the order of the groups. The first
    // two are those of group 2.
    itemsOfB = itemsOfB.mid(0, 2);
    // The creators of bob's groups made their items too; "BOB" differs in case.
    QVERIFY(groupRunSql(QStringLiteral("update items set created_by = 'bob' where group_id % 2 = 0;")));
    QVERIFY(groupRunSql(QStringLiteral("update item_groups set created_by = 'BOB' where id = 16;")));
    QVERIFY(title->commitChanges());
    // The active page is set after the commit, with the pages, groups and items in place, so the
    // page shown below has them.
    QVERIFY(title->setActivePage(1) > 0);
    window->show();
    title->showActPage();
}

// The order matters: the scene lets go of the page's items while the title still exists, the
// global pointer is reset before the title is deleted, and the folder goes last, after the file in
// it has been closed.
void TestGroupList::cleanup()
{
    if (vq::FreeHandScene *scene = window->pageScene())
        scene->clear();
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Saves the title and reads the value with sqlite3, which sees committed data only. The text for a
// failed save matches no expected value, so the comparison fails and says why.
QString TestGroupList::stored(const QString &sql)
{
    if (!title->commitChanges())
        return QStringLiteral("<not saved>");
    return vqtest::sqliteCli(dir->titlePath(), sql).out.trimmed();
}

bool TestGroupList::itemMarked(int itemId) const
{
    for (vq::GraphicsFileItem *item : window->pageFileItems())
        if (item->id == itemId)
            return item->hasOverstrike();
    return false;
}

// With 10 rows a page the 25 groups make three pages, the last with five. shownPage() counts from
// 0 while the label counts from 1, so index 2 goes with "3/3".
void TestGroupList::paging()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    QCOMPARE(list.windowTitle(), QStringLiteral("Správce skupin objektů"));
    QCOMPARE(list.table()->columnCount(), 10);
    QCOMPARE(list.pageLabelWidget()->text(), QStringLiteral("Stránka: 1/3"));
    QCOMPARE(groupShownIds(list).size(), 10);
    // Only the rows shown so far have their cells.
    QVERIFY(list.table()->cellWidget(groupRowOf(list, 25), 6) == nullptr);
    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("lastPage")), Qt::LeftButton);
    QCOMPARE(list.pageLabelWidget()->text(), QStringLiteral("Stránka: 3/3"));
    QCOMPARE(groupShownIds(list), (QList<int>{21, 22, 23, 24, 25}));
    // The list is on its last page already, so "next" has to leave it at index 2.
    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("nextPage")), Qt::LeftButton);
    QCOMPARE(list.shownPage(), 2);
    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("prevPage")), Qt::LeftButton);
    QCOMPARE(list.pageLabelWidget()->text(), QStringLiteral("Stránka: 2/3"));
    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("firstPage")), Qt::LeftButton);
    QCOMPARE(list.shownPage(), 0);
    QCOMPARE(qobject_cast<QPushButton *>(list.table()->cellWidget(0, 7))->text(), QStringLiteral("Uzamknout"));
    // Group 3 was stored with an empty creator.
    QCOMPARE(list.table()->item(groupRowOf(list, 3), 4)->text(), QStringLiteral("Anonymous"));
}

void TestGroupList::filters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("label");
    // "ab" stands inside "Tabulka" and, in capitals, at the start of "ABECEDA".
    QTest::newRow("name ab anywhere, any case") << "ab" << QString() << QList<int>{1, 2} << "Stránka: 1/1";
    QTest::newRow("anonymous") << QString() << "Anonymous" << QList<int>{3} << "Stránka: 1/1";
    // "skupina 1" fits groups 10 to 19, as group 1 has another name. The even ones among them are
    // bob's, and group 16, stored as "BOB", has to be found as well.
    QTest::newRow("creator in any case") << "skupina 1" << "bob" << QList<int>{10, 12, 14, 16, 18}
                                           << "Stránka: 1/1";
    // The text is looked for as it stands and is found in no name. Taken as part of a statement it
    // would let all groups through.
    QTest::newRow("quote in the name filter") << "' or 1=1 --" << QString() << QList<int>{} << "Stránka: 0/0";
    QTest::newRow("nothing passes") << "zzz" << QString() << QList<int>{} << "Stránka: 0/0";
}

void TestGroupList::filters()
{
    QFETCH(QString, name);
    QFETCH(QString, creator);
    QFETCH(QList<int>, expected);
    QFETCH(QString, label);
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    list.nameFilterEdit()->setText(name);
    if (!creator.isEmpty()) {
        const int index = list.createdByBox()->findData(creator);
        // Index 0 is the entry without a creator, so anything above it is a real choice; -1, for a
        // name not found, fails too.
        QVERIFY(index > 0);
        list.createdByBox()->setCurrentIndex(index);
    }
    QTest::mouseClick(list.searchButtonWidget(), Qt::LeftButton);
    QCOMPARE(groupShownIds(list), expected);
    QCOMPARE(list.pageLabelWidget()->text(), label);
    // The index of the last page is -1 for an empty result and 0 for a single page, which matches
    // the labels "0/0" and "1/1".
    QCOMPARE(list.lastPage(), expected.isEmpty() ? -1 : 0);
}

void TestGroupList::pageAndChapterFilters_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("chapterId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("label");
    // Group 2 has its items on page 2 and is missing here, so the first ten reach up to group 11.
    const QList<int> firstOfPage1{1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("page 2") << 2 << -1 << QString() << QList<int>{2} << "Stránka: 1/1";
    // Groups 1 and 3 to 24 have items on page 1. These 23 groups make three pages; group 25 has no
    // item and so no page.
    QTest::newRow("page 1, no group without items") << 1 << -1 << QString() << firstOfPage1 << "Stránka: 1/3";
    QTest::newRow("page 1 and a name") << 1 << -1 << "ab" << QList<int>{1} << "Stránka: 1/1";
    QTest::newRow("chapter on page 2") << -1 << 12 << QString() << QList<int>{2} << "Stránka: 1/1";
    // The items of page 1 end at x = 140 at the furthest, well inside the left half of 400, so
    // this chapter finds what the whole page does and the one on the right half finds nothing.
    QTest::newRow("chapter on the left half of page 1") << -1 << 10 << QString() << firstOfPage1 << "Stránka: 1/3";
    QTest::newRow("chapter on the right half of page 1") << -1 << 11 << QString() << QList<int>{} << "Stránka: 0/0";
    QTest::newRow("chapter and a name") << -1 << 12 << "ab" << QList<int>{2} << "Stránka: 1/1";
}

void TestGroupList::pageAndChapterFilters()
{
    QFETCH(int, pageId);
    QFETCH(int, chapterId);
    QFETCH(QString, name);
    QFETCH(QList<int>, expected);
    QFETCH(QString, label);
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    vq::ShowListChaptersFilter *filter = list.chapterFilter();
    QVERIFY(filter);
    // Both boxes sit in the filter bar, between the creator box and "Hledat".
    QCOMPARE(filter->pageCombo->parentWidget(), &list);
    QCOMPARE(filter->chapterCombo->parentWidget(), &list);
    QVERIFY(filter->pageCombo->isVisible() && filter->chapterCombo->isVisible());
    // The two pages and one entry for no choice.
    QCOMPARE(filter->pageCombo->count(), 3);
    list.nameFilterEdit()->setText(name);
    // -1 in the data means that the box is left as it is.
    if (pageId >= 0)
        QVERIFY(filter->selectPage(pageId));
    if (chapterId >= 0)
        QVERIFY(filter->selectChapter(chapterId));
    // A choice alone changes nothing until "Hledat".
    QCOMPARE(list.pageLabelWidget()->text(), QStringLiteral("Stránka: 1/3"));
    QTest::mouseClick(list.searchButtonWidget(), Qt::LeftButton);
    QCOMPARE(groupShownIds(list), expected);
    QCOMPARE(list.pageLabelWidget()->text(), label);
    // A refresh keeps the chosen page.
    list.refreshData();
    // Without a choice the box reports -1, the value the data uses for it, so one comparison
    // serves both kinds of rows.
    QCOMPARE(filter->currentPageId(), pageId);
}

void TestGroupList::filterMovesToFirstPage()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    list.on_lastPage_clicked();
    QCOMPARE(list.shownPage(), 2);
    list.nameFilterEdit()->setText(QStringLiteral("Skupina 2"));
    list.createdByBox()->setCurrentIndex(list.createdByBox()->findData(QStringLiteral("bob")));
    list.filterData();
    // "Skupina 2" fits groups 20 to 25, as group 2 is called "ABECEDA", and bob has the even ones.
    QCOMPARE(groupShownIds(list), (QList<int>{20, 22, 24}));
    // The list stood on index 2, which the three remaining groups do not reach. Had it stayed
    // there, no row would show.
    QCOMPARE(list.shownPage(), 0);
    QCOMPARE(list.pageLabelWidget()->text(), QStringLiteral("Stránka: 1/1"));
    list.on_nextPage_clicked();
    QCOMPARE(list.shownPage(), 0);
}

void TestGroupList::createdByEntries()
{
    vqtest::ModalAnswerer answerer;
    // Free-hand drawings and "Anonymous" rows name no creator of their own.
    vq::FileItem drawing = groupItemRow(300);
    // A drawing by "carol" is her only item, so her name must not turn up in the box.
    drawing.type = QStringLiteral("freehand");
    const int drawingId = title->insertItem(drawing, 1);
    QVERIFY(drawingId > 0);
    QVERIFY(groupRunSql(QStringLiteral("update items set created_by = 'carol' where id = ?;"), {drawingId}));
    vq::FileItem anonymous = groupItemRow(400);
    const int anonymousId = title->insertItem(anonymous, 1);
    QVERIFY(groupRunSql(QStringLiteral("update items set created_by = 'Anonymous' where id = ?;"), {anonymousId}));
    vq::ShowGroupList list;
    QStringList logins;
    for (int i = 0; i < list.createdByBox()->count(); ++i)
        logins.append(list.createdByBox()->itemData(i).toString());
    // The order is the empty entry, the user logged in, "Anonymous" and then the other creators.
    // The item owned by "Anonymous" adds no second entry of that name. The list is not even shown:
    // its construction fills the box.
    QCOMPARE(logins, (QStringList{QString(), QStringLiteral("alice"), QStringLiteral("Anonymous"), QStringLiteral("bob")}));
}

void TestGroupList::createdByFollowsTheTitle_data()
{
    QTest::addColumn<QString>("change");   // what happens between two refreshes
    QTest::addColumn<QStringList>("logins");
    const QStringList fixed{QString(), QStringLiteral("alice"), QStringLiteral("Anonymous")};
    QTest::newRow("nothing") << "" << fixed + QStringList{QStringLiteral("bob")};
    QTest::newRow("an item of a new creator") << "new"
                                              << fixed + QStringList{QStringLiteral("bob"), QStringLiteral("carol")};
    // Bob's groups are still his after this change, but no item is. That his name goes shows that
    // the box follows the items.
    QTest::newRow("the last item of a creator given away") << "gone" << fixed;
    QTest::newRow("saved since") << "saved" << fixed + QStringList{QStringLiteral("bob")};
    // The user logged in moves to second place, and alice, who still owns items, goes to the end
    // with the other creators.
    QTest::newRow("another user logged in")
        << "user" << QStringList{QString(), QStringLiteral("bob"), QStringLiteral("Anonymous"), QStringLiteral("alice")};
}

// The creator box is filled on each refresh from what the title holds then,
// whatever was read at the refresh before.
void TestGroupList::createdByFollowsTheTitle()
{
    QFETCH(QString, change);
    QFETCH(QStringList, logins);
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    // The first refresh reads the creators as they are; the change comes after it, so an answer
    // kept from this reading would show up in the comparison.
    list.refreshData();
    if (change == QLatin1String("new")) {
        vq::FileItem row = groupItemRow(300);
        const int itemId = title->insertItem(row, 1);
        QVERIFY(itemId > 0);
        QVERIFY(groupRunSql(QStringLiteral("update items set created_by = 'carol' where id = ?;"), {itemId}));
    } else if (change == QLatin1String("gone")) {
        QVERIFY(groupRunSql(QStringLiteral("update items set created_by = 'alice' where created_by = 'bob';")));
    } else if (change == QLatin1String("saved")) {
        QVERIFY(title->commitChanges());
    } else if (change == QLatin1String("user")) {
        window->setCurrentUserLogin(QStringLiteral("bob"));
    }
    list.refreshData();
    QStringList shown;
    for (int i = 0; i < list.createdByBox()->count(); ++i)
        shown.append(list.createdByBox()->itemData(i).toString());
    // Done before the comparison, because a failing QCOMPARE leaves the method at once and the
    // window outlives this test.
    window->setCurrentUserLogin(QStringLiteral("alice"));
    QCOMPARE(shown, logins);
}

void TestGroupList::layerNotANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QString>("layer");
    QTest::newRow("x5") << "x5" << true << "52";
    // The text consists of digits only but exceeds 2147483647, the largest int, so it has to be
    // treated like any other invalid entry.
    QTest::newRow("beyond int") << "99999999999" << true << "52";
    QTest::newRow("empty") << "" << true << "52";
    QTest::newRow("a number") << "7" << false << "7";
    QTest::newRow("negative") << "-3" << false << "-3";
}

void TestGroupList::layerNotANumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, warned);
    QFETCH(QString, layer);
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    const int row = groupRowOf(list, 1);
    // setText() on the cell reports a change just as typing does, so the list checks the value
    // before the call returns.
    list.table()->item(row, 3)->setText(typed);
    // One warning and not two: writing 52 back into the cell changes it again, and that must not
    // start another round.
    QCOMPARE(answerer.shown().size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(answerer.last().title, QStringLiteral("Neplatný vstup"));
        QCOMPARE(answerer.last().text, QStringLiteral("Hodnota zadaná do pole pro vrstvu není číslo.\nNová hodnota je 52."));
    }
    QCOMPARE(list.table()->item(row, 3)->text(), layer);
    QCOMPARE(stored(QStringLiteral("select layer from item_groups where id = 1;")), layer);
    // The group on the page follows the stored layer through its z value, provided the scene holds
    // the group.
    if (vq::ItemGroup *group = window->pageScene()->getGroupById(1))
        QCOMPARE(int(group->zValue()), layer.toInt());
}

void TestGroupList::sortByCreator()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    QHeaderView *header = list.table()->horizontalHeader();
    // A point five pixels inside the section is clear of its border, where a press would start a
    // resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    QCOMPARE(list.table()->item(0, 4)->text(), QStringLiteral("Anonymous"));
    // The last row can hold "bob" or "BOB", as upper and lower case sort alike, so it is compared
    // in lower case.
    QCOMPARE(list.table()->item(24, 4)->text().toLower(), QStringLiteral("bob"));
    // A double click sorts downwards, so both ends change places.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    QCOMPARE(list.table()->item(0, 4)->text().toLower(), QStringLiteral("bob"));
    QCOMPARE(list.table()->item(24, 4)->text(), QStringLiteral("Anonymous"));
    // The cell widgets follow their rows.
    for (int row = 0; row < 25; ++row) {
        auto *button = list.table()->cellWidget(row, 7);
        // Sorting moves groups between pages, so the rows of pages not shown need their buttons
        // too.
        QVERIFY(button);
        QCOMPARE(list.rowGroupId(row), list.table()->item(row, 1)->data(Qt::DisplayRole).toInt());
    }
    list.sortDataAscending(1);
    // The id column sorts as numbers. As text, 10 would come before 2.
    QCOMPARE(list.rowGroupId(0), 1);
    QCOMPARE(list.rowGroupId(24), 25);
    QCOMPARE(groupShownIds(list), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

void TestGroupList::buttonHeaderDoesNothing()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    // Downwards by id puts 25 on top, the opposite of what the calls below would give if one of
    // them sorted.
    list.sortDataDescending(1);
    const int top = list.rowGroupId(0);
    // These columns hold the widgets: the check box and the five buttons. A click on their titles
    // must leave the rows alone.
    for (const int column : {0, 5, 6, 7, 8, 9})
        list.sortDataAscending(column);
    QCOMPARE(list.rowGroupId(0), top);
    QCOMPARE(top, 25);
}

void TestGroupList::markingMovesFromGroupToGroup()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    QTest::mouseClick(qobject_cast<QPushButton *>(list.table()->cellWidget(groupRowOf(list, 1), 6)), Qt::LeftButton);
    QCOMPARE(list.markedGroupId(), 1);
    QCOMPARE(title->activePageId(), 1);
    for (const int id : itemsOfA)
        QVERIFY(itemMarked(id));
    QTest::mouseClick(qobject_cast<QPushButton *>(list.table()->cellWidget(groupRowOf(list, 2), 6)), Qt::LeftButton);
    QCOMPARE(list.markedGroupId(), 2);
    // Group 2 lies on page 2, so marking it changes the page as well.
    QCOMPARE(title->activePageId(), 2);
    for (const int id : itemsOfB)
        QVERIFY(itemMarked(id));
    for (const int id : itemsOfA)
        QVERIFY(!itemMarked(id));
    // hasOverstrike() tells the state of the item, the pixels what is really drawn. The frame
    // appears with the next repaint, so this has to be waited for.
    VQ_WAIT_VERIFY(groupFramePixels(window, itemsOfB) > 0,
                   QString::number(groupFramePixels(window, itemsOfB)));
    // Closing the list takes the marking away; left behind, it would frame items with no list open
    // to clear it.
    list.done(QDialog::Rejected);
    QCOMPARE(list.markedGroupId(), -1);
    for (const int id : itemsOfB)
        QVERIFY(!itemMarked(id));
    QCoreApplication::processEvents();
    QCOMPARE(groupFramePixels(window, itemsOfB), 0);
}

void TestGroupList::hideAndLock()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    // Group 5 belongs to alice, who is logged in, and has its item on page 1, so changes are
    // allowed and can be seen in the scene.
    const int row = groupRowOf(list, 5);
    vq::ItemGroup *group = window->pageScene()->getGroupById(5);
    QVERIFY(group);
    QVERIFY(group->isVisible());
    auto *box = qobject_cast<QCheckBox *>(list.table()->cellWidget(row, 0));
    QVERIFY(box && box->isChecked());
    // The check box may be wider than its indicator, which sits at the left. The click goes there,
    // as the middle of the widget could miss it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(!box->isChecked());
    QVERIFY(!group->isVisible());
    QCOMPARE(stored(QStringLiteral("select hidden from item_groups where id = 5;")), QStringLiteral("1"));
    auto *lock = qobject_cast<QPushButton *>(list.table()->cellWidget(row, 7));
    QTest::mouseClick(lock, Qt::LeftButton);
    QCOMPARE(lock->text(), QStringLiteral("Odemknout"));
    // A locked group can no longer be selected on the page, which shows that the lock reached the
    // scene and not just the button.
    QVERIFY(!(group->flags() & QGraphicsItem::ItemIsSelectable));
    QCOMPARE(stored(QStringLiteral("select locked from item_groups where id = 5;")), QStringLiteral("1"));
    auto *activation = qobject_cast<QPushButton *>(list.table()->cellWidget(row, 8));
    QTest::mouseClick(activation, Qt::LeftButton);
    QCOMPARE(activation->text(), QStringLiteral("Aktivovat"));
    QCOMPARE(stored(QStringLiteral("select deactivated from item_groups where id = 5;")), QStringLiteral("1"));
}

// A refresh after groups changed elsewhere: each row of the shown page
// holds another group than before and shows that group's own name, state
// and buttons, which act on it.
void TestGroupList::refreshFillsKeptRows()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    QCOMPARE(groupShownIds(list), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The items are released first, so that none is left pointing to a group that is gone.
    QVERIFY(groupRunSql(QStringLiteral("update items set group_id = null where group_id = 1;")));
    QVERIFY(groupRunSql(QStringLiteral("delete from item_groups where id = 1;")));
    QVERIFY(groupRunSql(QStringLiteral("update item_groups set locked = 1, hidden = 1, deactivated = 1 where id = 5;")));
    list.refreshData();
    // With group 1 gone each group moves up one row: row 3, which held group 4, now holds group 5.
    // Widgets kept from before would show the state of the previous group.
    QCOMPARE(groupShownIds(list), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(list.table()->rowCount(), 24);
    for (int row = 0; row < list.table()->rowCount(); ++row) {
        if (list.table()->isRowHidden(row))
            continue;
        const int id = list.rowGroupId(row);
        const QString what = QStringLiteral("row %1, group %2").arg(row).arg(id);
        QCOMPARE(list.table()->item(row, 1)->text(), QString::number(id));
        // Group 2 is the one group left with a name of its own.
        QCOMPARE(list.table()->item(row, 2)->text(),
                 id == 2 ? QStringLiteral("ABECEDA") : QStringLiteral("Skupina %1").arg(id));
        auto *box = qobject_cast<QCheckBox *>(list.table()->cellWidget(row, 0));
        auto *lock = qobject_cast<QPushButton *>(list.table()->cellWidget(row, 7));
        auto *activation = qobject_cast<QPushButton *>(list.table()->cellWidget(row, 8));
        QVERIFY2(box && lock && activation, qPrintable(what));
        // Just group 5 was hidden, locked and deactivated, so its row alone differs in all three
        // widgets.
        QVERIFY2(box->isChecked() == (id != 5), qPrintable(what));
        QCOMPARE(lock->text(), id == 5 ? QStringLiteral("Odemknout") : QStringLiteral("Uzamknout"));
        QCOMPARE(activation->text(), id == 5 ? QStringLiteral("Aktivovat") : QStringLiteral("Deaktivovat"));
    }
    const int row = groupRowOf(list, 5);
    QTest::mouseClick(qobject_cast<QPushButton *>(list.table()->cellWidget(row, 7)), Qt::LeftButton);
    auto *box = qobject_cast<QCheckBox *>(list.table()->cellWidget(row, 0));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    // Each entry is the id followed by locked and hidden. The clicks cleared both for group 5,
    // while 4 and 6 stayed as they were, so the widgets act on the group shown and not on the one
    // the row held before.
    QCOMPARE(stored(QStringLiteral("select group_concat(id || ':' || locked || hidden, ' ') from item_groups "
                                   "where id between 4 and 6;")),
             QStringLiteral("4:00 5:00 6:00"));
}

void TestGroupList::refusedRenameShowsStoredName()
{
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    // Group 4 belongs to bob; alice is logged in.
    const int row = groupRowOf(list, 4);
    list.table()->item(row, 2)->setText(QStringLiteral("Cizí"));
    QVERIFY(answerer.sawText(QStringLiteral("Skupinu vlastní jiný uživatel, změny nebudou uloženy.")));
    // The refused text must not stay in the cell, or the list would show a name the title does not
    // have.
    QCOMPARE(list.table()->item(row, 2)->text(), QStringLiteral("Skupina 4"));
    QCOMPARE(stored(QStringLiteral("select name from item_groups where id = 4;")), QStringLiteral("Skupina 4"));
    auto *lock = qobject_cast<QPushButton *>(list.table()->cellWidget(row, 7));
    QTest::mouseClick(lock, Qt::LeftButton);
    // The lock button is refused in the same way and keeps its caption, as its text follows the
    // stored state.
    QCOMPARE(lock->text(), QStringLiteral("Uzamknout"));
    QCOMPARE(stored(QStringLiteral("select locked from item_groups where id = 4;")), QStringLiteral("0"));
    // Alice's own group takes the new name.
    const int own = groupRowOf(list, 5);
    list.table()->item(own, 2)->setText(QStringLiteral("Vlastní"));
    QCOMPARE(stored(QStringLiteral("select name from item_groups where id = 5;")), QStringLiteral("Vlastní"));
}

void TestGroupList::detailButton_data()
{
    QTest::addColumn<int>("groupId");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<bool>("opens");
    QTest::newRow("group on the shown page") << 5 << 1 << true;
    QTest::newRow("group on another page") << 2 << 2 << true;
    // Without an item the group has no page to go to, so no window opens and page 1 stays active.
    QTest::newRow("group without items") << 25 << 1 << false;
}

void TestGroupList::detailButton()
{
    QFETCH(int, groupId);
    QFETCH(int, pageId);
    QFETCH(bool, opens);
    vqtest::ModalAnswerer answerer;
    vq::ShowGroupList list;
    list.show();
    list.on_lastPage_clicked();
    // A row has its buttons once its page has been shown. The last page is opened for group 25,
    // and if a button is still missing, the first page is shown again.
    auto *button = qobject_cast<QPushButton *>(list.table()->cellWidget(groupRowOf(list, groupId), 5));
    if (!button) {
        list.on_firstPage_clicked();
        button = qobject_cast<QPushButton *>(list.table()->cellWidget(groupRowOf(list, groupId), 5));
    }
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Zobrazit"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(title->activePageId(), pageId);
    // value() gives a null pointer for a group without an entry, so this covers a window that was
    // not opened as well as one already destroyed.
    QCOMPARE(window->groupDetailWindows.value(groupId).isNull(), !opens);
    QList<QPointer<QWidget>> opened = window->groupDetailWindows.values();
    if (opens) {
        QPointer<QWidget> detail = window->groupDetailWindows.value(groupId);
        auto *groupDetail = qobject_cast<vq::ShowGroupDetail *>(detail.data());
        QVERIFY(groupDetail);
        QCOMPARE(groupDetail->groupId(), groupId);
        VQ_WAIT_VERIFY(detail->isVisible(), QStringLiteral("detail window hidden"));
        // A second click raises the same window instead of opening another.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window->groupDetailWindows.value(groupId).data(), detail.data());
        // The map could hold a single entry while a second window was open, so the visible windows
        // of the program are counted as well.
        int shownWindows = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<vq::ShowGroupDetail *>(top) && top->isVisible())
                ++shownWindows;
        QCOMPARE(shownWindows, 1);
    } else {
        QVERIFY(opened.isEmpty() || std::all_of(opened.cbegin(), opened.cend(),
                                                 [](const QPointer<QWidget> &w) { return w.isNull(); }));
    }
    // The detail windows belong to the shared main window and would still be open in the next data
    // row. values() is a copy, so the loop is not disturbed if a destroyed window changes the map.
    for (const QPointer<QWidget> &detail : window->groupDetailWindows.values())
        delete detail.data();
    window->groupDetailWindows.clear();
}

void TestGroupList::propertiesButton_data()
{
    QTest::addColumn<int>("groupId");
    QTest::addColumn<bool>("runs");
    QTest::newRow("group on the shown page") << 5 << true;
    // Unlike the detail button, this one does not change the page, so a group on page 2 opens
    // nothing while page 1 is shown.
    QTest::newRow("group on another page") << 2 << false;
    QTest::newRow("group without items") << 25 << false;
}

void TestGroupList::propertiesButton()
{
    QFETCH(int, groupId);
    QFETCH(bool, runs);
    vqtest::ModalAnswerer answerer;
    int seenGid = -1;
    // Reads the group id from the open dialog and rejects it, so the click returns and nothing is
    // changed. If no dialog comes up, or one of another class, seenGid stays -1.
    answerer.pushDialog([&seenGid](QWidget *dialog) {
        if (auto *prop = qobject_cast<vq::GroupProp *>(dialog))
            seenGid = prop->gid();
        return int(QDialog::Rejected);
    });
    vq::ShowGroupList list;
    list.show();
    list.on_lastPage_clicked();
    auto *button = qobject_cast<QPushButton *>(list.table()->cellWidget(groupRowOf(list, groupId), 9));
    if (!button) {
        list.on_firstPage_clicked();
        button = qobject_cast<QPushButton *>(list.table()->cellWidget(groupRowOf(list, groupId), 9));
    }
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Vlastnosti"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Counts the dialogs that came up, so an unexpected message for a group on another page would
    // fail here too.
    QCOMPARE(answerer.shown().size(), runs ? 1 : 0);
    QCOMPARE(seenGid, runs ? groupId : -1);
    // The page stays where it was.
    QCOMPARE(title->activePageId(), 1);
}

QTEST_MAIN(TestGroupList)
#include "tst_grouplist_xvfb.moc"
