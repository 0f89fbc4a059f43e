// Filling a page scene from a title file: which rows the view lets through,
// event scripts, groups, old item tables, fetching the files of hidden rows,
// and the notes and blocks of the web service.

#include "AnnouncedIds.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "net/DownloadGroup.h"
#include "net/NetUtils.h"
#include "scene/SceneIndexPause.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/DatabaseStamp.h"
#include "titledb/FilePage.h"
#include "titledb/HandOverDriver.h"
#include "titledb/PreparedStatements.h"
#include "titledb/SyncId.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleOpenCheck.h"
#include "titledb/TitleUseLock.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMap>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

#include <climits>
#include <memory>

#include <sqlite3.h>

using vqtest::sqliteCli;

namespace {

// A visible rectangle row of page 1 with that owner (NULL: no value).
QString rectRow(int id, const QString &owner)
{
    // The owner goes into the statement as it is, so the caller passes an SQL value: 'owner' with
    // its quotes, or a bare NULL. The closing semicolon lets the results be joined into one
    // script.
    return QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                          "values(%1, 1, 'rect', 10, 20, 30, 40, 0, %2);")
        .arg(id)
        .arg(owner);
}

// The scene also holds groups and plain pixmaps, which the cast leaves out. The scene lists items
// by stacking, so the ids are sorted to compare with a fixed list.
QList<int> itemIds(const QGraphicsScene *scene)
{
    QList<int> ids;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item))
            ids << fileItem->id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The item found belongs to the scene and goes with the next load of a page, so a pointer must be
// fetched again after each load. An unknown id gives null.
const vq::GraphicsFileItem *itemWithId(const QGraphicsScene *scene, int id)
{
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item)) {
            if (fileItem->id == id)
                return fileItem;
        }
    }
    return nullptr;
}

QList<vq::ItemGroup *> groupsOf(const QGraphicsScene *scene)
{
    QList<vq::ItemGroup *> groups;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (auto *group = dynamic_cast<vq::ItemGroup *>(item))
            groups << group;
    }
    return groups;
}

} // namespace

// Each test follows the same path: init makes a title file and an empty scene, openWith adds rows
// and opens the title, a load fills the scene, and the helpers above read the scene back.
class TestPageLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownerFilters_data();
    void ownerFilters();
    void eventScriptsAndHiddenRows();
    void groups();
    void itemsFoundWhereTheyLie_data();
    void itemsFoundWhereTheyLie();
    void loadOrder_data();
    void loadOrder();
    void olderItemTable();
    void hiddenRowFiles();
    void notes();
    void blocks();
    void otherEntries();
    void reloadReadsChangedRows();
    void statementsHeldApart();
    void statementsOfAReplacedConnection();
    void statementsOfAHandedOverConnection();
    void columnsOfEveryStorageClass_data();
    void columnsOfEveryStorageClass();
    void columnsAddedAfterTheRow_data();
    void valuesOfNeighbourRows_data();
    void valuesOfNeighbourRows();
    void columnsAddedAfterTheRow();
    void noLockAfterTheLoad();
    void turnAfterReadAhead_data();
    void turnAfterReadAhead();
    void viewChangedAfterReadAhead();
    void readAheadWhileAnotherCopyWrites();

private:
    // The SQL of every statement of the title's connection that was stepped
    // and not reset.
    static QStringList runningStatements();

private:
    bool openWith(const QString &sql);
    // The title with a second page: row 1 on page 1; rows 10 (the owner's)
    // and 11 (jana's) on page 2.
    bool openTwoPages();
    // Shows page 1 on the main scene and lets the program read ahead.
    void showFirstPageAndWait();
    void setLayers(bool pageScreens, bool anonymous, const QStringList &checked, const QStringList &unchecked);

    // Holds the title file and its media on disk, so it has to outlive title.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by the test and deleted in cleanup; a test that deletes it itself must set it back to
    // null.
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

void TestPageLoader::init()
{
    // A setting shared by the whole process, given a fixed value so that the tests do not depend
    // on what was stored before.
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir.reset(new vqtest::TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Načítání");
    doc.width = 800;
    doc.height = 600;
    {
        // The inner scope closes the new title before the sqlite3 tool changes the file, and
        // committing first puts the new page into it.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // The page gets the fixed id 1, so the SQL in the tests can name it.
    QVERIFY(sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    // The signed-in user, the window's login and the layer switches outlive a test, so each test
    // begins from nobody signed in and the anonymous layer on.
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->setCurrentUserId(0);
    setLayers(false, true, {}, {});
    scene = new vq::VarnelScene;
    view = new QGraphicsView(scene);
    // showActPage takes no scene argument; the scene it fills is the one set here.
    window->setPageScene(scene);
}

// The view goes before the scene it shows. The global openTitle is cleared before the title is
// deleted, so nobody finds a deleted title through it, and the folder goes last because the title
// has its file open there. Deleting null does nothing, so a test that ended early is covered.
void TestPageLoader::cleanup()
{
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

bool TestPageLoader::openWith(const QString &sql)
{
    // The rows are written before the title is opened, so what the title reads while opening, such
    // as its page cache, already includes them.
    if (!sql.isEmpty() && !sqliteCli(dir->titlePath(), sql).ok)
        return false;
    // The title must not be open yet: the old pointer would be overwritten without being deleted.
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    // Page 1 has to be in the cache because the tests load it; a title that opened without it
    // counts as a failure here.
    return title->hasConnection() && title->pagesCache().contains(1);
}

// Describes the whole view: which switches are on, which users' layers are ticked and which are
// listed without a tick. It can be called again in the middle of a test to change the view.
void TestPageLoader::setLayers(bool pageScreens, bool anonymous, const QStringList &checked,
                               const QStringList &unchecked)
{
    vq::MainWindow *window = vq::MainWindow::instance();
    window->pageViewAction("actionPageScreens")->setChecked(pageScreens);
    window->pageViewAction("actionAnonymLayer")->setChecked(anonymous);
    // The old layer actions go first, so a second call replaces the list instead of adding to it.
    window->clearUserLayerActions();
    for (const QString &login : checked)
        window->addUserLayerAction(login, true);
    for (const QString &login : unchecked)
        window->addUserLayerAction(login, false);
}

void TestPageLoader::ownerFilters_data()
{
    QTest::addColumn<QString>("titleOwner");
    QTest::addColumn<bool>("pageScreens");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QStringList>("checkedLayers");
    QTest::addColumn<QString>("webUser");
    QTest::addColumn<QList<int>>("shown");

    // Rows: 1 owner, 2 NULL, 3 '', 4 page_screens, 5 jana, 6 petr, 7 ab'c.
    // A NULL owner is no owner, as '' is.
    QTest::newRow("no owner, anonymous layer") << "" << false << true << QStringList() << "" << QList<int>{1, 2, 3, 5, 6, 7};
    // Without a title owner the rows of all named users are shown; without the anonymous layer
    // rows 2 and 3 drop out. Row 4 belongs to the page screens and is left out too.
    QTest::newRow("no owner, no anonymous layer") << "" << false << false << QStringList() << "" << QList<int>{1, 5, 6, 7};
    // With page screens on, the other switches no longer matter: just the page_screens row is
    // shown, not even the owner's.
    QTest::newRow("page screens") << "owner" << true << true << QStringList() << "" << QList<int>{4};
    // A quote in the owner's name must reach the comparison as part of the name, not end an SQL
    // string.
    QTest::newRow("owner with a quote") << "ab'c" << false << false << QStringList() << "" << QList<int>{7};
    // The owner's row 1, the ownerless rows 2 and 3 and jana's row 5; petr's layer is listed but
    // not ticked, so row 6 is missing.
    QTest::newRow("owner, anonymous, layer of jana")
        << "owner" << false << true << QStringList{QStringLiteral("jana")} << "" << QList<int>{1, 2, 3, 5};
    // The web user's own rows are left out even when that user owns the title, which here leaves
    // nothing.
    QTest::newRow("web user is the owner") << "owner" << false << false << QStringList() << "owner" << QList<int>{};
    QTest::newRow("web user's rows left out") << "" << false << true << QStringList() << "jana" << QList<int>{1, 2, 3, 6, 7};
    QTest::newRow("web user's rows left out, no anonymous layer")
        << "" << false << false << QStringList() << "jana" << QList<int>{1, 6, 7};
    // The ticked layer of jana would add row 5, but leaving out the web user's rows comes on top
    // of that.
    QTest::newRow("web user's layer shown, her rows left out")
        << "owner" << false << true << QStringList{QStringLiteral("jana")} << "jana" << QList<int>{1, 2, 3};
    QTest::newRow("web user's layer shown, no anonymous layer")
        << "owner" << false << false << QStringList{QStringLiteral("jana")} << "jana" << QList<int>{1};
    // The web user jana changes nothing here, because row 4 is not hers.
    QTest::newRow("web user on page screens") << "owner" << true << true << QStringList() << "jana" << QList<int>{4};
    QTest::newRow("quote in a layer login")
        << "owner" << false << false << QStringList{QStringLiteral("ab'c")} << "" << QList<int>{1, 7};
}

void TestPageLoader::ownerFilters()
{
    QFETCH(QString, titleOwner);
    QFETCH(bool, pageScreens);
    QFETCH(bool, anonymous);
    QFETCH(QStringList, checkedLayers);
    QFETCH(QString, webUser);
    QFETCH(QList<int>, shown);
    QVERIFY(openWith(rectRow(1, QStringLiteral("'owner'")) + rectRow(2, QStringLiteral("NULL"))
                     + rectRow(3, QStringLiteral("''")) + rectRow(4, QStringLiteral("'page_screens'"))
                     + rectRow(5, QStringLiteral("'jana'")) + rectRow(6, QStringLiteral("'petr'"))
                     + rectRow(7, QStringLiteral("'ab''c'"))));
    // Set on the open title's document in memory; the loader reads the owner from there, so the
    // file needs no change and no new opening.
    title->document_.createdBy = titleOwner;
    // Petr's layer is listed unticked in all the data rows, so his row 6 appears just where the
    // title has no owner and no page screens.
    setLayers(pageScreens, anonymous, checkedLayers, {QStringLiteral("petr")});
    vq::UserCredentials credentials;
    credentials.login = webUser;
    vq::setCurrentUser(credentials);

    // The counter is static and runs on over the tests, so the difference is compared and not the
    // value.
    const int loads = vq::VarnelFile::pageLoadCount();
    title->loadPage(scene, 1, 0);
    QCOMPARE(vq::VarnelFile::pageLoadCount(), loads + 1);
    QCOMPARE(itemIds(scene), shown);
    // The size of the document made in init becomes the scene's rectangle.
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, 800, 600));
    // Loading again replaces the page's objects instead of adding to them.
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), shown);
}

void TestPageLoader::eventScriptsAndHiddenRows()
{
    // A hidden row comes through if it is a script and has the name of an event. Row 3 is a hidden
    // script of another name, row 5 a hidden rectangle with an event's name: both must be missing.
    QVERIFY(openWith(QStringLiteral(
        "insert into items(id, pg_id, type, name, src, hidden, created_by, left, top, width, height, layer) values"
        "(1, 1, 'script', 'onPageLoad', 'a()', 1, 'x', 0, 0, 10, 10, 0),"
        "(2, 1, 'script', 'onPageLoad', 'b()', 0, 'x', 0, 0, 10, 10, 0),"
        "(3, 1, 'script', 'other', 'c()', 1, 'x', 0, 0, 10, 10, 0),"
        "(4, 1, 'script', 'onDrop', 'd()', 1, 'x', 0, 0, 10, 10, 0),"
        "(5, 1, 'rect', 'onPageLoad', '', 1, 'x', 0, 0, 10, 10, 0),"
        "(6, 1, 'rect', 'shown', '', 0, 'x', 0, 0, 10, 10, 0);")));
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), (QList<int>{1, 2, 4, 6}));
    // Hidden event scripts are there, hidden; the first in load order wins.
    QVERIFY(!itemWithId(scene, 1)->graphicsItem()->isVisible());
    QVERIFY(title->pageLoadScriptItem);
    // Rows 1 and 2 carry the same event name. Row 1 is loaded first and is taken, although it is
    // hidden and row 2 is not.
    QCOMPARE(title->pageLoadScriptItem->id, 1);
    QVERIFY(title->dropScriptItem);
    QCOMPARE(title->dropScriptItem->id, 4);
}

void TestPageLoader::groups()
{
    // Group 3 has rows 1 and 3 and group 7 has rows 2 and 6 on this page. Row 7 is in group 7 too
    // but on page 2, so loading page 1 must not bring it. Rows 4 and 5, with 0 and NULL, are in no
    // group.
    QVERIFY(openWith(QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, group_id, created_by, layer) values"
        "(1, 1, 'rect', 0, 0, 10, 10, 3, 'x', 0),"
        "(2, 1, 'rect', 50, 50, 10, 10, 7, 'x', 0),"
        "(3, 1, 'rect', 20, 20, 10, 10, 3, 'x', 0),"
        "(4, 1, 'rect', 0, 0, 10, 10, 0, 'x', 0),"
        "(5, 1, 'rect', 0, 0, 10, 10, NULL, 'x', 0),"
        "(6, 1, 'rect', 0, 0, 10, 10, 7, 'x', 0),"
        "(7, 2, 'rect', 0, 0, 10, 10, 7, 'x', 0);")));
    title->loadPage(scene, 1, 0);
    const QList<vq::ItemGroup *> groups = groupsOf(scene);
    QCOMPARE(groups.size(), 2);
    for (vq::ItemGroup *group : groups) {
        // The children are collected by item, since a group may also hold children that are no
        // file items.
        QList<int> members;
        for (QGraphicsItem *child : group->childItems()) {
            if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(child))
                members << fileItem->id;
        }
        std::sort(members.begin(), members.end());
        QCOMPARE(members, group->groupId() == 3 ? (QList<int>{1, 3}) : (QList<int>{2, 6}));
    }
    QVERIFY(!itemWithId(scene, 4)->graphicsItem()->parentItem());
    QVERIFY(!itemWithId(scene, 5)->graphicsItem()->parentItem());
    // A grouped object keeps its place on the page.
    QCOMPARE(itemWithId(scene, 3)->graphicsItem()->scenePos(), QPointF(20, 20));

    // The page scripts' group action: all rows of the group, hidden ones too.
    QSqlQuery query(QSqlDatabase::database());
    // The default connection is the title's own, so the loader sees the change without a commit.
    QVERIFY(query.exec(QStringLiteral("update items set hidden = 1 where id = 6;")));
    // A local scene, so its items go with it at the end of the test, before cleanup deletes the
    // title.
    vq::VarnelScene other;
    // Loads by group id alone: row 6 comes though it is hidden and row 7 though it is on page 2,
    // hence three children.
    vq::ItemGroup *group = title->loadGroupItems(&other, 7);
    QVERIFY(group);
    QCOMPARE(group->groupId(), 7);
    QCOMPARE(group->childItems().size(), 3);
    QCOMPARE(itemIds(&other), (QList<int>{2, 6, 7}));
}

void TestPageLoader::itemsFoundWhereTheyLie_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a few items") << 5;
    // A count above the limit, so the load takes the path that switches the scene's index off;
    // five items stay below it.
    QTest::newRow("more items than the scene's index is paused for") << vq::sceneIndexPauseMinItems + 50;
}

// The page's items are found at their places through the scene's index
// when the page is turned to, when it is shown again, and after one moved;
// the first two of them are in a group.
void TestPageLoader::itemsFoundWhereTheyLie()
{
    QFETCH(int, count);
    // The recursive query counts i from 0 to count - 1 and lays the items out in rows of 20. Item
    // 23 stands at left 3 * 40 = 120 and top 1 * 30 = 30, as SQL divides integers without a rest.
    // At 20 by 15 the items leave gaps of the same size, so they do not overlap.
    QVERIFY(openWith(QStringLiteral("insert into pages(id, doc_id, ord) values(2, 1, 2);"
                                    "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                                    "insert into items(id, pg_id, type, left, top, width, height, layer, created_by, "
                                    "group_id) select 100 + i, 2, 'rect', (i % 20) * 40, (i / 20) * 30, 20, 15, 0, "
                                    "'x', case when i < 2 then 7 else 0 end from n;")
                         .arg(count - 1)));
    // Asking the scene for the items at a point goes through its index; an item with a stale index
    // entry would not be found here although it is in the list of all items.
    const auto foundAt = [this](int id, const QPointF &place) {
        const QList<QGraphicsItem *> there = scene->items(place);
        return std::any_of(there.cbegin(), there.cend(), [id](QGraphicsItem *item) {
            const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item);
            return fileItem && fileItem->id == id;
        });
    };
    // Gives the number of the first item that is not at its place, or -1 when all are, so a failed
    // comparison names the item. The point tested is the middle of the 20 by 15 rectangle.
    const auto allFound = [&foundAt, count]() {
        for (int i = 0; i < count; ++i) {
            if (!foundAt(100 + i, QPointF((i % 20) * 40 + 10, (i / 20) * 30 + 7)))
                return i;
        }
        return -1;
    };
    // Page 1 is shown first, so that showing page 2 is a real turn of the page.
    title->showActPage();
    QCOMPARE(title->setActivePage(2), 2);
    title->showActPage();
    // A load may pause the index for many items; afterwards the scene must be back on the tree
    // index, or later lookups would walk through all the items.
    QCOMPARE(scene->itemIndexMethod(), QGraphicsScene::BspTreeIndex);
    QCOMPARE(itemIds(scene).size(), count);
    QCOMPARE(groupsOf(scene).size(), 1);
    QCOMPARE(allFound(), -1);
    // Showing the same page again removes and remakes its items, which must leave the index as
    // sound as the first load did.
    title->showActPage();
    QCOMPARE(scene->itemIndexMethod(), QGraphicsScene::BspTreeIndex);
    QCOMPARE(itemIds(scene).size(), count);
    QCOMPARE(allFound(), -1);
    auto *last = const_cast<vq::GraphicsFileItem *>(itemWithId(scene, 100 + count - 1));
    QVERIFY(last);
    // GraphicsFileItem is not itself a QGraphicsItem; the drawn item derives from both, and the
    // dynamic cast crosses from one base to the other.
    QGraphicsItem *moved = dynamic_cast<QGraphicsItem *>(last);
    QVERIFY(moved);
    // The last item has i of at least 4 and so is in no group, which makes its pos the same as its
    // place on the page.
    moved->setPos(moved->pos() + QPointF(5, 3));
    // A point 2 and 1 inside the old corner. With five items the last one lies at (160, 0) and
    // moves to (165, 3): the point (162, 1) is then outside it, while (182, 16) is inside now and
    // was outside before.
    const QPointF was((count - 1) % 20 * 40 + 2, (count - 1) / 20 * 30 + 1);
    QVERIFY(!foundAt(100 + count - 1, was));
    QVERIFY(foundAt(100 + count - 1, was + QPointF(20, 15)));
}

void TestPageLoader::loadOrder_data()
{
    QTest::addColumn<QString>("groupIds");
    QTest::addColumn<bool>("idsNotRowIds");
    QTest::addColumn<QList<int>>("stacked");

    // The group ids of rows 1, 2, ... (none of them above 0: no row is
    // grouped), each an SQL value.
    const QString integers = QStringLiteral("0, NULL, -5, NULL, -1099511627776");
    // The real and the text follow as rows 7 and 6 in the order: -0.5 lies between -5 and 0, and
    // SQL sorts a text after all numbers.
    const QString mixed = integers + QStringLiteral(", 'x', -0.5");
    // NULL rows 2 and 4 come first, by id, then row 5 with -1099511627776, row 3 with -5 and row 1
    // with 0. The large number does not fit into 32 bits, and its low 32 bits are 0, so cutting it
    // to an int would put row 5 after row 1.
    QTest::newRow("integers and NULL") << integers << false << QList<int>{2, 4, 5, 3, 1};
    QTest::newRow("integers and NULL, ids not the row ids") << integers << true << QList<int>{2, 4, 5, 3, 1};
    QTest::newRow("a real and a text") << mixed << false << QList<int>{2, 4, 5, 3, 7, 1, 6};
    QTest::newRow("a real and a text, ids not the row ids") << mixed << true << QList<int>{2, 4, 5, 3, 7, 1, 6};
}

// The rows of a page are made in the order of their group ids, then of their
// ids, as SQL orders them (NULL first, numbers, then texts): objects of one
// layer are stacked so, the first made lowest.
void TestPageLoader::loadOrder()
{
    QFETCH(QString, groupIds);
    QFETCH(bool, idsNotRowIds);
    QFETCH(QList<int>, stacked);
    const QStringList groups = groupIds.split(QStringLiteral(", "));
    QString rows;
    // One update for each value; the place in the list gives the row id, counted from 1.
    for (int i = 0; i < groups.size(); ++i)
        rows += QStringLiteral("update items set group_id = %1 where id = %2;").arg(groups.at(i)).arg(i + 1);
    // Put in front from the highest id down, so the inserts end up in rising order and before the
    // updates that need them.
    for (int id = groups.size(); id >= 1; --id)
        rows.prepend(rectRow(id, QStringLiteral("'x'")));
    QVERIFY(openWith(rows));
    if (idsNotRowIds) {
        // A table of another program: the ids are a column of their own and
        // the rows stand in the table against their order.
        QSqlQuery query(QSqlDatabase::database());
        // SQLite looks in temp before main, so the loader now reads this copy. A table made from a
        // select has no primary key, so id is no longer the row id, and sorting by the row id
        // would give the wrong order.
        QVERIFY(query.exec(QStringLiteral("create temp table items as select * from main.items order by id desc;")));
    }
    title->loadPage(scene, 1, 0);
    QList<int> order;
    // Ascending order lists the lowest item first, which for items of one layer is the order they
    // were made in.
    const QList<QGraphicsItem *> all = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : all) {
        if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item))
            order << fileItem->id;
    }
    QCOMPARE(order, stacked);
    // NULL, zero, negative numbers, a text and a fraction below zero must none of them start a
    // group.
    QVERIFY(groupsOf(scene).isEmpty());
}

void TestPageLoader::olderItemTable()
{
    QVERIFY(openWith(QStringLiteral("insert into items(id, pg_id, type, src2, prop, im_id, created_by, left, top, width, height, layer) "
                                    "values(1, 1, 'rect', 'druhý', 'a:1', 'im', 'x', 0, 0, 10, 10, 0);")));
    // A title made before the column prop existed: the same rows without it.
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select * from items;")));
    QStringList columns;
    // The names are taken from the table itself, so a column added to the program later is copied
    // too. They are quoted so that a name which is also an SQL keyword cannot break the statement.
    for (int i = 0; i < query.record().count(); ++i) {
        if (query.record().fieldName(i) != QLatin1String("prop"))
            columns << QLatin1Char('"') + query.record().fieldName(i) + QLatin1Char('"');
    }
    QVERIFY(query.exec(QStringLiteral("create temp table items as select %1 from main.items;").arg(columns.join(QLatin1Char(',')))));
    title->loadPage(scene, 1, 0);
    const vq::GraphicsFileItem *item = itemWithId(scene, 1);
    QVERIFY(item);
    // The columns after and before the absent one must still go to their own fields: a loader that
    // counted on fixed places would shift them.
    QCOMPARE(item->src2, QStringLiteral("druhý"));
    QCOMPARE(item->imId, QStringLiteral("im"));
    QCOMPARE(item->prop, QString());
    // No items table at all: the page keeps its background only.
    QVERIFY(query.exec(QStringLiteral("drop table temp.items;")));
    // Dropping the first temp table would bring main's items back into view, so a table with
    // nothing but an id hides it again. The load cannot read its columns and must still set up the
    // page.
    QVERIFY(query.exec(QStringLiteral("create temp table items(id integer);")));
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), QList<int>());
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, 800, 600));
}

void TestPageLoader::hiddenRowFiles()
{
    // Row 4 names this file, which is already there, so nothing may be asked for it.
    dir->writePicture(QStringLiteral("images/present.png"), 4, 4);
    // Rows 1 to 3 share one absent file, row 5 is another user's, row 6 has home set and row 9 is
    // visible. From the hidden image and audio rows that leaves three files to fetch: the shared
    // picture and the sound and picture of row 8. Row 7 is a web item and goes another way.
    QVERIFY(openWith(QStringLiteral(
        "update documents set created_by = 'owner';"
        "insert into items(id, pg_id, type, src, prev_img, hidden, home, created_by, left, top, width, height, layer) values"
        "(1, 1, 'image', 'images/missing.png', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(2, 1, 'image', 'images/missing.png', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(3, 1, 'image', 'images/missing.png', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(4, 1, 'image', 'images/present.png', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(5, 1, 'image', 'images/other.png', '', 1, 0, 'jana', 0, 0, 10, 10, 0),"
        "(6, 1, 'image', 'images/home.png', '', 1, 1, 'owner', 0, 0, 10, 10, 0),"
        "(7, 1, 'web', 'swf/cvik/index.html', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(8, 1, 'audio', 'audio/zvuk.mp3', 'images/zvuk.png', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(9, 1, 'image', 'images/visible.png', '', 0, 0, 'owner', 0, 0, 10, 10, 0);")));
    // The owner was written before the title was opened, so it is in the document already; without
    // it the test of the owner's rows would mean nothing.
    QCOMPARE(title->document_.createdBy, QStringLiteral("owner"));
    // The documents server holds its answers: the files stay queued.
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // From here the downloads go to the test's own server on this machine, and the mirror is
    // emptied so that it names no other place.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    // The server path repeats the name of the title's folder, then the file's path inside it.
    const QByteArray folder = "/documents/" + QFileInfo(dir->path()).fileName().toUtf8() + '/';
    for (const char *file : {"images/missing.png", "audio/zvuk.mp3", "images/zvuk.png"}) {
        vqtest::LoopbackHttpServer::Reply held;
        held.body = "data";
        // The reply waits from its first byte until releaseHeld, so the requests can be counted
        // while no file has arrived.
        held.holdAfter = 0;
        server.setReply(folder + file, held);
    }
    // The web service lists the web item's folder; the listing is held.
    vq::settingsStore()->setValue(QStringLiteral("wsHost"), server.url(QString()).toString());
    // The listing is asked for by folder, so the path ends in swf/cvik, without the index.html of
    // the row.
    const QByteArray listing = "/vqws-0.1/folderContRecur?path=" + QFileInfo(dir->path()).fileName().toUtf8()
        + "/swf/cvik";
    vqtest::LoopbackHttpServer::Reply heldListing;
    heldListing.body = "x;index.html;";
    heldListing.holdAfter = 0;
    server.setReply(listing, heldListing);
    // Connected before the load, since a signal sent before the spy exists is not recorded.
    QSignalSpy announced(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
    title->loadPage(scene, 1, 0);
    // The web item's folder is asked for by the web download, once.
    QCOMPARE(vq::DownloadGroup::stateFor(QStringLiteral("swf/cvik/index.html"), 0), 1);
    // The request goes out from the event loop, hence the wait; the second argument prints what
    // was asked for if it never comes.
    VQ_WAIT_VERIFY(server.requestedPaths().contains(listing),
                   QString::fromUtf8(server.requestedPaths().join(' ')));
    QCOMPARE(server.requestedPaths().count(listing), 1);
    // Each missing file of the owner's hidden rows is asked for once.
    // (The shown picture's item asks for its own, the small variant first.)
    const QList<QByteArray> hidden{folder + "audio/zvuk.mp3", folder + "images/missing.png",
                                   folder + "images/zvuk.png"};
    // Repeated requests are kept in the list, so asking twice for the picture shared by rows 1 to
    // 3 would make it longer than the expected one. It is sorted because downloads may start in
    // any order; the expected list is written in sorted order.
    auto askedForHidden = [&] {
        QList<QByteArray> asked;
        for (const QByteArray &path : server.requestedPaths())
            if (hidden.contains(path))
                asked << path;
        std::sort(asked.begin(), asked.end());
        return asked;
    };
    VQ_WAIT_COMPARE(askedForHidden(), hidden);
    // When they arrive, the rows that wait for them are refreshed.
    server.releaseHeld();
    // Counts the announcements by item id. Row 9 is left out because the visible picture fetches
    // its own files and may announce itself too.
    auto refreshedRows = [&] {
        QMap<int, int> counts;
        for (int id : vqtest::announcedIds(announced, QStringLiteral("itemFilesChanged")))
            if (id != 9)
                ++counts[id];
        return counts;
    };
    // Rows 1 to 3 wait for one file and are each told once. Row 8 waits for two, its sound and its
    // picture, and is told twice.
    QMap<int, int> expected;
    expected.insert(1, 1);
    expected.insert(2, 1);
    expected.insert(3, 1);
    expected.insert(8, 2);
    VQ_WAIT_COMPARE(refreshedRows(), expected);
    // Four bytes are the body "data", so the file on disk is what the server sent.
    QCOMPARE(QFile(dir->filePath(QStringLiteral("images/missing.png"))).size(), qint64(4));
}

void TestPageLoader::notes()
{
    QVERIFY(openWith(QString()));
    title->document_.createdBy = QStringLiteral("owner");
    // Makes a note on page 1 whose place depends on its id: note 1 lies at (5, 7), note 2 at (10,
    // 14).
    auto note = [](int id, const QString &owner, const QString &type, const QString &styles) {
        vq::ServerNote n;
        n.id = id;
        n.owner = owner;
        n.pageId = 1;
        n.type = type;
        n.styles = styles;
        n.prevImg = QStringLiteral("images/n.png");
        n.posX = 5 * id;
        n.posY = 7 * id;
        n.name = QStringLiteral("poznámka %1").arg(id);
        return n;
    };
    QList<vq::ServerNote> list;
    // With the title owner set, notes 1 to 3 are shown. Note 4 has a type that is not shown, the
    // next has a negative id, and note 6 belongs to another user.
    list << note(1, QStringLiteral("owner"), QStringLiteral("text"), QStringLiteral("width: 300px"))
         << note(2, QStringLiteral("owner"), QStringLiteral("note"), QStringLiteral("WIDTH: 120PX; height: abc;"))
         << note(3, QStringLiteral("owner"), QStringLiteral("link"), QStringLiteral(" height:50 ;width:-4px"))
         << note(4, QStringLiteral("owner"), QStringLiteral("image"), QString())
         << note(-5, QStringLiteral("owner"), QStringLiteral("note"), QString())
         << note(6, QStringLiteral("jana"), QStringLiteral("note"), QString());
    vq::ServerNote elsewhere = note(8, QStringLiteral("owner"), QStringLiteral("note"), QString());
    // A note of another page in the same list must not appear on page 1.
    elsewhere.pageId = 2;
    list << elsewhere;
    title->serverNotes.byUser.insert(0, list);
    vq::ServerNote mine = note(9, QStringLiteral("owner"), QStringLiteral("note"), QString());
    // Kept under user 12, while the first list is under 0; which list is read depends on the login
    // and not on the id alone.
    title->serverNotes.byUser.insert(12, {mine});

    // "Anonymous" in any case of letters reads the notes of user 0.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("AnOnYmOuS"));
    // The id 12 is set on purpose: with an anonymous login it must be passed over in favour of 0.
    vq::MainWindow::instance()->setCurrentUserId(12);
    title->loadPage(scene, 1, 0);
    // An item made from a note carries the note's id with a minus sign, which keeps it apart from
    // the rows of the items table.
    QCOMPARE(itemIds(scene), (QList<int>{-3, -2, -1}));
    const vq::GraphicsFileItem *text = itemWithId(scene, -1);
    // A note is shown by the typed-text item, whose row copy is a text.
    QCOMPARE(text->type, QStringLiteral("text"));
    // A note of type text gets the picture name N in place of its own, whereas note 2 of type note
    // keeps images/n.png.
    QCOMPARE(text->prevImg, QStringLiteral("N"));
    QCOMPARE(text->penColor, QStringLiteral("width: 300px"));
    // The 300px in the styles does not size a text note, which stays at 32 by 32; its styles are
    // still carried in penColor.
    QCOMPARE(QSize(text->width, text->height), QSize(32, 32));
    QCOMPARE(QPoint(text->left, text->top), QPoint(5, 7));
    QCOMPARE(text->layer, 60);
    QVERIFY(text->locked);
    QCOMPARE(text->suspendCount, 1);
    const vq::GraphicsFileItem *sized = itemWithId(scene, -2);
    // Names and units are read without regard to case, so WIDTH: 120PX gives 120. The height abc
    // is no number and leaves the default of 32.
    QCOMPARE(QSize(sized->width, sized->height), QSize(120, 32));
    QCOMPARE(sized->prevImg, QStringLiteral("images/n.png"));
    QCOMPARE(sized->name, QStringLiteral("poznámka 2"));
    const vq::GraphicsFileItem *link = itemWithId(scene, -3);
    // Blanks around the parts and an absent unit do no harm: height:50 is read as 50. A negative
    // width is not taken and stays at 32.
    QCOMPARE(QSize(link->width, link->height), QSize(32, 50));

    // Without a title owner every note of the user is shown; a signed-in
    // user reads the notes of their own id.
    title->document_.createdBy.clear();
    // The window's user id is still 12 from above, so with a real login the second list is read.
    vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("jana"));
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), QList<int>{-9});
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    title->loadPage(scene, 1, 0);
    // An empty login reads the list of user 0 again. Note 6 of jana joins in because the title has
    // no owner now; the type, the negative id and the other page still keep their notes out.
    QCOMPARE(itemIds(scene), (QList<int>{-6, -3, -2, -1}));
    // Notes are never written to the title.
    QCOMPARE(title->unsavedState, 0);
}

void TestPageLoader::blocks()
{
    QVERIFY(openWith(QStringLiteral("update pages set sync_id = 'Sync1', created_on = '2024-03-05 08:09:10';")));
    vq::MainWindow *window = vq::MainWindow::instance();
    const QFileInfo file(dir->titlePath());
    // A block names its title by the folder and the file name, without the path above them.
    const QString resource = file.dir().dirName() + QLatin1Char('/') + file.fileName();
    const QByteArray pageLink = vq::encodeLinkText(QByteArrayLiteral("Sync1"));
    // Takes the four things that decide whether a block is drawn, so each call below can vary one
    // and keep the rest.
    auto block = [&](const QString &teacher, const QString &res, const QByteArray &sync, const QString &region) {
        vq::MainWindow::Block b;
        b.teacher = teacher;
        b.resource = res;
        b.syncId = sync;
        b.region = region;
        return b;
    };
    // The four corners of a rectangle from (10, 10) to (200, 80), that is 190 wide and 70 high.
    const QString corners = QStringLiteral("10,10;200,10;200,80;10,80");
    window->setSelectedTeacher(QStringLiteral("učitel"));
    // The first block fits. Each of the others differs from it in one thing: the teacher, the
    // title file, the page and a region that does not give an area. One picture is expected.
    window->setBlocks({block(QStringLiteral("učitel"), resource, pageLink, corners),
                       block(QStringLiteral("jiný"), resource, pageLink, corners),
                       block(QStringLiteral("učitel"), QStringLiteral("x/test.vq"), pageLink, corners),
                       block(QStringLiteral("učitel"), resource, vq::encodeLinkText("Other"), corners),
                       block(QStringLiteral("učitel"), resource, pageLink, QStringLiteral("1,1;;5,5"))});
    title->loadPage(scene, 1, 0);
    QList<QGraphicsPixmapItem *> pictures;
    for (QGraphicsItem *item : scene->items()) {
        if (auto *picture = dynamic_cast<QGraphicsPixmapItem *>(item))
            pictures << picture;
    }
    QCOMPARE(pictures.size(), 1);
    QGraphicsPixmapItem *picture = pictures.first();
    QCOMPARE(picture->zValue(), 111.0);
    // The picture is placed at the region's first corner and has its size, in page coordinates.
    QCOMPARE(picture->sceneBoundingRect(), QRectF(10, 10, 190, 70));
    const QImage image = picture->pixmap().toImage();
    // The middle of the 190 by 70 picture is black with an alpha of 0x77, 119 of 255, so the page
    // shows through the block.
    QCOMPARE(image.pixelColor(95, 35), QColor::fromRgba(0x77000000));

    // A page without a sync id is matched by the one derived from its id
    // and created_on.
    title->pagesCache().value(1)->syncId.clear();
    // Built from the page id and the same created_on that the SQL above wrote; another date would
    // give another id, and the block would not be found.
    const QByteArray derived = vq::derivedSyncId(1, QStringLiteral("2024-03-05 08:09:10"));
    QVERIFY(!derived.isEmpty());
    window->setBlocks({block(QStringLiteral("učitel"), resource, vq::encodeLinkText(derived), corners)});
    title->loadPage(scene, 1, 0);
    int count = 0;
    for (QGraphicsItem *item : scene->items())
        count += dynamic_cast<QGraphicsPixmapItem *>(item) ? 1 : 0;
    QCOMPARE(count, 1);
    // The window outlives the test and init does not touch blocks or teacher, so they are cleared
    // here for the tests that follow.
    window->setBlocks({});
    window->setSelectedTeacher(QString());
}

void TestPageLoader::otherEntries()
{
    // The second page is in the file before the title opens, so both pages are cached; each has
    // one item with the page's own number.
    QVERIFY(openWith(QStringLiteral("insert into pages(id, doc_id, ord, grid_type) values(2, 1, 2, 4);"
                                    "insert into items(id, pg_id, type, created_by, left, top, width, height, layer) values(1, 1, 'rect', 'x', 0, 0, 9, 9, 0), (2, 2, 'rect', 'x', 0, 0, 9, 9, 0);")));
    // Four colours, each written as alpha, red, green and blue: red, green, blue and white. Page 2
    // with grid type 4 shows the second, page 1 the last.
    title->document_.bgcol1 = QStringLiteral("#ffff0000#ff00ff00#ff0000ff#ffffffff");
    // A page that is not cached leaves the scene as it is.
    title->loadPage(scene, 1, 0);
    const int loads = vq::VarnelFile::pageLoadCount();
    // loadPageToScene goes by page id and loadPageByOrd by the page's place in the title. Neither
    // 77 nor 9 exists, so no load may be counted and item 1 has to stay.
    title->loadPageToScene(scene, 77);
    title->loadPageByOrd(scene, 9);
    QCOMPARE(vq::VarnelFile::pageLoadCount(), loads);
    QCOMPARE(itemIds(scene), QList<int>{1});
    title->loadPageByOrd(scene, 2);
    QCOMPARE(itemIds(scene), QList<int>{2});
    QCOMPARE(scene->backgroundBrush().color(), QColor(Qt::green));
    // Going back also has to bring back the background, not just the items.
    title->loadPageToScene(scene, 1);
    QCOMPARE(itemIds(scene), QList<int>{1});
    QCOMPARE(scene->backgroundBrush().color(), QColor(Qt::white));
}

void TestPageLoader::reloadReadsChangedRows()
{
    QVERIFY(openWith(rectRow(1, QStringLiteral("'x'")) + rectRow(2, QStringLiteral("'x'"))));
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), (QList<int>{1, 2}));
    // The loader keeps its statement between loads: the next load still
    // sees every change made since, through the title's own connection.
    QSqlQuery query(QSqlDatabase::database());
    // The changes are made behind the title's back but on its connection. One is moved, one
    // deleted and one inserted, so rows kept from the first load would show in the ids or in the
    // place of item 2.
    QVERIFY(query.exec(QStringLiteral("update items set left = 300 where id = 2;")));
    QVERIFY(query.exec(QStringLiteral("delete from items where id = 1;")));
    QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                      "values(9, 1, 'ellipse', 5, 5, 10, 10, 0, 'x');")));
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), (QList<int>{2, 9}));
    QCOMPARE(itemWithId(scene, 2)->graphicsItem()->scenePos().x(), 300.0);
    // Another page through the same kept statement.
    QVERIFY(query.exec(QStringLiteral("insert into pages(id, ord, doc_id, width, height) select 2, 2, doc_id, 800, 600 from pages where id = 1;")));
    // The same statement text serves all the pages and gets the page id as a value; item 9 leaving
    // page 1 shows that the new value is used.
    QVERIFY(query.exec(QStringLiteral("update items set pg_id = 2 where id = 9;")));
    title->loadPage(scene, 2, 0);
    QCOMPARE(itemIds(scene), (QList<int>{9}));
}

void TestPageLoader::statementsHeldApart()
{
    QVERIFY(openWith(rectRow(1, QStringLiteral("'x'")) + rectRow(2, QStringLiteral("'x'"))
                     + rectRow(3, QStringLiteral("'x'"))));
    const QSqlDatabase db = QSqlDatabase::database();
    // Both takes must pass exactly this text, since the store finds a kept statement by its SQL.
    const QString sql = QStringLiteral("select id from items where pg_id = ? order by id;");
    vq::PreparedStatements store;
    QSqlQuery outer = store.take(db, sql);
    // A prepared query knows its SQL. Further down an empty lastQuery is the sign of one that did
    // not prepare.
    QCOMPARE(outer.lastQuery(), sql);
    outer.bindValue(0, 1);
    QVERIFY(outer.exec());
    QVERIFY(outer.next());
    QCOMPARE(outer.value(0).toInt(), 1);
    // A load inside another gets a statement of its own: running it leaves
    // the outer one where it was.
    QSqlQuery inner = store.take(db, sql);
    // The outer query stands on row 1 at this moment. If the two shared a statement, this exec
    // would start it anew, and the outer one would not go on to row 2.
    inner.bindValue(0, 1);
    QVERIFY(inner.exec());
    QVERIFY(inner.next());
    QVERIFY(inner.next());
    QCOMPARE(inner.value(0).toInt(), 2);
    store.giveBack(sql, inner);
    // The inner one is back, the outer one still out, so one statement is kept.
    QCOMPARE(store.size(), 1);
    QVERIFY(outer.next());
    QCOMPARE(outer.value(0).toInt(), 2);
    QVERIFY(outer.next());
    QCOMPARE(outer.value(0).toInt(), 3);
    QVERIFY(!outer.next());
    store.giveBack(sql, outer);
    // One statement for each SQL text is enough: the second one given back does not make the store
    // larger.
    QCOMPARE(store.size(), 1);
    // What is given back is finished and runs again with new values.
    QSqlQuery again = store.take(db, sql);
    // A take hands the kept statement out and removes it from the store, which is what keeps two
    // users apart.
    QCOMPARE(store.size(), 0);
    again.bindValue(0, 2);
    QVERIFY(again.exec());
    // No item has page 2. Getting no row shows that the new value is used and no old row is left
    // over.
    QVERIFY(!again.next());
    // A statement that does not prepare comes back inactive and is not kept.
    const QString wrong = QStringLiteral("select nothing from nowhere;");
    QSqlQuery broken = store.take(db, wrong);
    QVERIFY(broken.lastQuery().isEmpty());
    store.giveBack(wrong, broken);
    QCOMPARE(store.size(), 0);
}

void TestPageLoader::statementsOfAReplacedConnection()
{
    QVERIFY(openWith(rectRow(1, QStringLiteral("'x'"))));
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), (QList<int>{1}));
    // The title closed and another opened in its place on the same
    // connection name: its pages load from the new file, never through a
    // statement of the old connection.
    vq::openTitle = nullptr;
    // Closing the title ends its connection; the new title opens under the same connection name,
    // so a name alone cannot tell the two apart.
    delete title;
    title = nullptr;
    // The items of the first title go before the other one fills the scene.
    scene->clear();
    vqtest::TempTitleDir otherDir;
    vq::FileDocument doc;
    doc.name = QStringLiteral("Druhý");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(otherDir.titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // Ids 5 and 6 do not occur in the first title, so the ids in the scene tell which file was
    // read.
    QVERIFY(sqliteCli(otherDir.titlePath(), QStringLiteral("update pages set id = 1;") + rectRow(5, QStringLiteral("'x'"))
                                                 + rectRow(6, QStringLiteral("'x'"))).ok);
    title = new vq::VarnelFile(otherDir.titlePath());
    vq::openTitle = title;
    QVERIFY(title->hasConnection());
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene), (QList<int>{5, 6}));

    // The store itself starts again when the driver it prepared on is gone.
    vq::PreparedStatements store;
    const QString sql = QStringLiteral("select count(*) from items;");
    {
        // A connection of the test's own, which can be taken away without closing the title. The
        // scope ends the handles in it, as Qt wants no QSqlDatabase or query in use when a
        // connection is removed.
        QSqlDatabase extra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("store_check"));
        extra.setDatabaseName(dir->titlePath());
        QVERIFY(extra.open());
        QSqlQuery first = store.take(extra, sql);
        QVERIFY(first.exec());
        store.giveBack(sql, first);
        QCOMPARE(store.size(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("store_check"));
    QSqlQuery fresh = store.take(QSqlDatabase::database(), sql);
    // The statement kept for the removed connection has the same SQL but another driver. It has to
    // be dropped and not handed out, so the store is empty and the query was prepared anew.
    QCOMPARE(store.size(), 0);
    QVERIFY(fresh.exec());
    QVERIFY(fresh.next());
    // Two rows, 5 and 6, so the query ran on the title open now; the file of the removed
    // connection has one item.
    QCOMPARE(fresh.value(0).toInt(), 2);
}

namespace {

// How many times the statements prepared on the connection whose text
// begins so have run, one count each.
QList<int> statementRuns(const QSqlDatabase &db, const QString &begin)
{
    QList<int> runs;
    const QVariant handle = db.driver()->handle();
    // The driver's handle is an SQLite connection just when its type name says so; for another
    // driver the list stays empty and the caller's comparison fails.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return runs;
    // The variant holds the connection pointer itself, so its data is the address of that pointer.
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(connection, nullptr); stmt; stmt = sqlite3_next_stmt(connection, stmt)) {
        // The last argument 0 reads SQLite's run counter without setting it back, so the counts go
        // on rising from call to call.
        if (QString::fromUtf8(sqlite3_sql(stmt)).startsWith(begin))
            runs << sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_RUN, 0);
    }
    return runs;
}

} // namespace

// A title opened as the window opens it, on the connection it was checked
// on: the page's statement is kept for the next load there too, and so is
// the statement of the stamp that tells whether rows read ahead still hold.
void TestPageLoader::statementsOfAHandedOverConnection()
{
    // Written before the checking connection opens, so the handed-over connection finds the rows
    // at once.
    QVERIFY(sqliteCli(dir->titlePath(), rectRow(1, QStringLiteral("'x'")) + rectRow(2, QStringLiteral("'x'"))).ok);
    const QString checkName = QStringLiteral("page_loader_check");
    vq::HandOverDriver::OpenDriver driver;
    {
        // The check opens the file through the program's own driver class, whose open connection
        // can then be passed on. The scope drops the handle before the connection name is removed.
        QSqlDatabase check = vq::HandOverDriver::addConnection(checkName);
        check.setDatabaseName(dir->titlePath());
        QVERIFY(check.open());
        driver = vq::HandOverDriver::takeOver(check);
    }
    QSqlDatabase::removeDatabase(checkName);
    QVERIFY(driver);
    // release gives the open driver to the title, which owns it from here on; the driver variable
    // is empty afterwards.
    title = new vq::VarnelFile(dir->titlePath(), driver.release(), vq::TitleOpenCheck());
    vq::openTitle = title;
    QVERIFY(title->hasConnection());
    const QSqlDatabase db = QSqlDatabase::database();
    // Makes sure that the title really runs on the handed-over driver and did not open a plain
    // connection, which would make the counts below say nothing about it.
    QVERIFY(qobject_cast<vq::HandOverDriver *>(db.driver()));

    for (int load = 1; load <= 3; ++load) {
        title->loadPage(scene, 1, 0);
        QCOMPARE(itemIds(scene), (QList<int>{1, 2}));
        // One entry whose count equals the number of loads: a statement prepared anew would start
        // at 1 again, and one left beside the old would give a second entry.
        QCOMPARE(statementRuns(db, QStringLiteral("select +id, +type,")), QList<int>{load});
    }
    QSqlQuery kept;
    // The query is passed in and kept by the caller between the stamps, so the second and third
    // run it without preparing it again.
    for (int stamp = 1; stamp <= 3; ++stamp) {
        QVERIFY(vq::DatabaseStamp::of(db, kept).isValid());
        QCOMPARE(statementRuns(db, QStringLiteral("PRAGMA schema_version")), QList<int>{stamp});
    }
    // A query still holding a statement would keep it alive on the connection, so it is let go
    // before the title closes.
    kept = QSqlQuery();

    // Closed keeping its connection (for the day's backup), the title leaves
    // the page's statement to that connection, prepared and holding no
    // lock; closing the connection finalises it and lets go of the file.
    const QVariant handle = db.driver()->handle();
    QVERIFY(qstrcmp(handle.typeName(), "sqlite3*") == 0);
    // Fetched while the title is open; after closeKeepingConnection the connection can no longer
    // be reached through the title, but the raw pointer stays good until the driver is closed.
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    QSqlDriver *keptDriver = title->closeKeepingConnection();
    QVERIFY(keptDriver);
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    QStringList left;
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(connection, nullptr); stmt; stmt = sqlite3_next_stmt(connection, stmt)) {
        // Busy means stepped and neither finished nor reset; such a statement would hold a read
        // lock on the file.
        QVERIFY(!sqlite3_stmt_busy(stmt));
        // Seventeen characters are exactly the length of the text looked for below.
        left << QString::fromUtf8(sqlite3_sql(stmt)).left(17);
    }
    QVERIFY2(left.contains(QStringLiteral("select +id, +type")), qPrintable(left.join(QLatin1Char('|'))));
    // The kept driver now belongs to the test, so the test closes it, and after that the raw
    // connection pointer must not be used.
    vq::HandOverDriver::DriverClose()(keptDriver);
    vq::TitleUseLock::release(dir->titlePath());
    // Begin immediate asks for the write lock, so the tool fails here if a lock of the closed
    // connection were still there.
    QVERIFY(sqliteCli(dir->titlePath(), QStringLiteral("begin immediate; update items set left = 1; commit;")).ok);
}

void TestPageLoader::columnsOfEveryStorageClass_data()
{
    // SQLite keeps any storage class in any column: the loader reads each
    // as the title's other readers (through Qt's driver) do.
    QTest::addColumn<QString>("value");
    QTest::newRow("integer") << "42";
    QTest::newRow("negative integer") << "-7";
    // One more than 2 to the power of 32, so its low 32 bits alone read as 1. No fixed number is
    // expected: the loader has to agree with what Qt's reading gives.
    QTest::newRow("integer beyond 32 bits") << "4294967297";
    QTest::newRow("negative integer beyond 32 bits") << "-4294967297";
    // The ends of the int range are also the limits' own default values, INT_MAX and INT_MIN, here
    // stored as real numbers.
    QTest::newRow("largest int") << "2147483647";
    QTest::newRow("smallest int") << "-2147483648";
    QTest::newRow("null") << "NULL";
    QTest::newRow("real") << "7.6";
    QTest::newRow("negative real") << "-2.5";
    QTest::newRow("large real") << "1.0e20";
    QTest::newRow("number as text") << "'15'";
    QTest::newRow("text") << "'Žlutý kůň'";
    QTest::newRow("empty text") << "''";
    // The bytes of the letters ABC stored as a blob, to be read as text like a string of the same
    // letters.
    QTest::newRow("blob") << "x'414243'";
}

void TestPageLoader::columnsOfEveryStorageClass()
{
    QFETCH(QString, value);
    // One value goes into text and number columns alike, so each kind of field meets each storage
    // class. For snap_mark a NULL is turned into 0.
    QVERIFY(openWith(rectRow(1, QStringLiteral("'x'"))
                     + QStringLiteral("update items set name = %1, href = %1, snap_mark = coalesce(%1, 0), expose_layer = %1, "
                                      "created_on = %1, pen_width = %1, left_limit = %1, right_limit = %1, "
                                      "top_limit = %1, bottom_limit = %1 where id = 1;")
                           .arg(value)));
    title->loadPage(scene, 1, 0);
    const vq::GraphicsFileItem *item = itemWithId(scene, 1);
    QVERIFY(item);
    QSqlQuery query(QSqlDatabase::database());
    // The expected values come from the same row through Qt's driver, in the order of this list;
    // the numbers passed to value() below follow it.
    QVERIFY(query.exec(QStringLiteral("select name, href, snap_mark, expose_layer, created_on, pen_width, left_limit, "
                                      "right_limit, top_limit, bottom_limit from items where id = 1;")));
    QVERIFY(query.next());
    QCOMPARE(item->name, query.value(0).toString());
    // QString compares a null string equal to an empty one, so the difference between NULL and ''
    // needs a check of its own.
    QCOMPARE(item->name.isNull(), query.value(0).toString().isNull());
    QCOMPARE(item->href, query.value(1).toString());
    QCOMPARE(item->snapMark, query.value(2).toInt());
    QCOMPARE(item->exposeLayer, query.value(3).toInt());
    QCOMPARE(item->createdOn, query.value(4).toString());
    // Pen width and limits have rules of their own for odd values, so the program's own
    // conversions are applied to Qt's value instead of a plain toInt.
    QCOMPARE(item->penWidth, vq::VarnelFile::penWidthValue(query.value(5), QStringLiteral("rect")));
    // Without a value a lower limit is INT_MIN and an upper one INT_MAX, which means no limit;
    // mixing the two up would pin the item.
    QCOMPARE(item->leftLimit, vq::VarnelFile::intOrDefault(query.value(6), INT_MIN));
    QCOMPARE(item->rightLimit, vq::VarnelFile::intOrDefault(query.value(7), INT_MAX));
    QCOMPARE(item->topLimit, vq::VarnelFile::intOrDefault(query.value(8), INT_MIN));
    QCOMPARE(item->bottomLimit, vq::VarnelFile::intOrDefault(query.value(9), INT_MAX));
}

void TestPageLoader::columnsAddedAfterTheRow_data()
{
    // A column added to a title after its rows were written is not in those
    // rows: SQLite gives its declared default (with the column's affinity),
    // and the loader reads that as the title's other readers do.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pen style") << "pen_style" << "INTEGER NOT NULL default 3" << "3";
    QTest::newRow("snap accept") << "snap_accept" << "INTEGER NOT NULL default 2" << "2";
    QTest::newRow("angle") << "angle" << "INTEGER NOT NULL default 45" << "45";
    QTest::newRow("deactivated") << "deactivated" << "INTEGER NOT NULL default 1" << "true";
    // The REAL affinity turns the default 12 into 12.0, which has to arrive in the int field as
    // 12.
    QTest::newRow("limit declared real") << "left_limit" << "REAL default 12" << "12";
    // No default means NULL for the old row, which an upper limit reads as INT_MAX.
    QTest::newRow("limit without default") << "right_limit" << "INTEGER" << QString::number(INT_MAX);
    QTest::newRow("name") << "name" << "TEXT default 'Nový'" << "Nový";
    // NUMERIC affinity turns the text '2.50' into the number 2.5, so the last zero is gone when it
    // is read as text.
    QTest::newRow("zoom declared numeric") << "zoom" << "NUMERIC default '2.50'" << "2.5";
    QTest::newRow("properties") << "prop" << "TEXT default 'a:1'" << "a:1";
    QTest::newRow("properties without default") << "prop" << "TEXT" << "";
}

void TestPageLoader::columnsAddedAfterTheRow()
{
    QFETCH(QString, column);
    QFETCH(QString, declaration);
    QFETCH(QString, expected);
    QVERIFY(openWith(rectRow(1, QStringLiteral("'x'"))));
    // The title's items table without the column, its row written, and the
    // column added after it (a table of the same name in temp hides main's).
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("select * from items;")));
    QStringList columns;
    for (int i = 0; i < query.record().count(); ++i) {
        if (query.record().fieldName(i) != column)
            columns << QLatin1Char('"') + query.record().fieldName(i) + QLatin1Char('"');
    }
    // A copy without the column under test. The row is written here, before the column exists,
    // which is the state the test needs.
    QVERIFY(query.exec(QStringLiteral("create temp table items as select %1 from main.items;")
                           .arg(columns.join(QLatin1Char(',')))));
    // SQLite adds the column without rewriting the rows, so the value exists in the table's
    // declaration alone. A NOT NULL column can be added this way just with a default that is not
    // NULL, which the data rows respect.
    QVERIFY2(query.exec(QStringLiteral("alter table temp.items add column %1 %2;").arg(column, declaration)),
             qPrintable(query.lastError().text()));
    title->loadPage(scene, 1, 0);
    const vq::GraphicsFileItem *item = itemWithId(scene, 1);
    QVERIFY(item);
    const QMap<QString, QString> read{
        {QStringLiteral("pen_style"), QString::number(item->penStyle)},
        {QStringLiteral("snap_accept"), item->snapAccept},
        {QStringLiteral("angle"), QString::number(item->angle)},
        {QStringLiteral("deactivated"), item->isDeactivated() ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("left_limit"), QString::number(item->leftLimit)},
        {QStringLiteral("right_limit"), QString::number(item->rightLimit)},
        {QStringLiteral("name"), item->name},
        {QStringLiteral("zoom"), item->zoom},
        {QStringLiteral("prop"), item->prop},
    };
    // QMap gives an empty string for an unknown key, which would pass as the expected value of
    // "properties without default"; a new data row therefore needs an entry in the map.
    QVERIFY(read.contains(column));
    QCOMPARE(read.value(column), expected);
    QVERIFY(query.exec(QStringLiteral("drop table temp.items;")));
}

void TestPageLoader::valuesOfNeighbourRows_data()
{
    // Rows one after the other in the load, text columns of the first with
    // the first value and of the last with the second (of those between with
    // other values): each item reads its own row's, as Qt's driver reads it.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("between");
    QTest::newRow("same text") << "'#ff0000ff'" << "'#ff0000ff'" << 0;
    // Same length and a difference in the last byte: comparing lengths or beginnings alone would
    // take the second value for the first.
    QTest::newRow("last letter differs") << "'#ff0000ff'" << "'#ff0000fe'" << 0;
    QTest::newRow("longer") << "'autor'" << "'autor2'" << 0;
    QTest::newRow("shorter") << "'autor2'" << "'autor'" << 0;
    QTest::newRow("same non-ASCII text") << "'Žlutý kůň'" << "'Žlutý kůň'" << 0;
    QTest::newRow("non-ASCII, then ASCII of one letter") << "'é'" << "'e'" << 0;
    QTest::newRow("ASCII, then non-ASCII") << "'e'" << "'é'" << 0;
    // Both have no bytes, so just the storage class tells them apart; the order the other way
    // round follows.
    QTest::newRow("empty, then null") << "''" << "NULL" << 0;
    QTest::newRow("null, then empty") << "NULL" << "''" << 0;
    QTest::newRow("null twice") << "NULL" << "NULL" << 0;
    QTest::newRow("empty twice") << "''" << "''" << 0;
    QTest::newRow("same integer") << "2" << "2" << 0;
    QTest::newRow("other integer of a digit more") << "2" << "21" << 0;
    QTest::newRow("negative integer") << "-2" << "2" << 0;
    // The same characters from two storage classes, so the bytes of a text and the digits of a
    // number must both lead to the string 12.
    QTest::newRow("integer, then its digits as text") << "12" << "'12'" << 0;
    QTest::newRow("text, then the integer it reads as") << "'12'" << "12" << 0;
    QTest::newRow("integer, then real") << "2" << "2.0" << 0;
    // The ends of the 64-bit range, where turning a number into digits most easily goes wrong,
    // above all for the smallest, which has no positive counterpart.
    QTest::newRow("largest integer") << "9223372036854775807" << "9223372036854775807" << 0;
    QTest::newRow("smallest integer") << "-9223372036854775808" << "-9223372036854775808" << 0;
    QTest::newRow("blob of the same bytes") << "'abc'" << "x'616263'" << 0;
    QTest::newRow("same text two rows apart") << "'#ff0000ff'" << "'#ff0000ff'" << 1;
    // Three rows between put the equal values into rows 1 and 5, four into rows 1 and 6, so values
    // are compared both near and farther apart.
    QTest::newRow("same text four rows apart") << "'rect'" << "'rect'" << 3;
    QTest::newRow("same text five rows apart") << "'rect'" << "'rect'" << 4;
    QTest::newRow("other text four rows apart") << "'rect'" << "'rectx'" << 3;
    QTest::newRow("empty, then null two rows apart") << "''" << "NULL" << 1;
    QTest::newRow("same integer four rows apart") << "2" << "2" << 3;
    QTest::newRow("integer, then its text four rows apart") << "12" << "'12'" << 3;
}

void TestPageLoader::valuesOfNeighbourRows()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, between);
    // The names stand in the order of the fields in the list read below; the two are matched by
    // place and must be changed together.
    const QString columns = QStringLiteral("name, brush_color, pen_color, created_on, zoom, snap_accept, prop");
    const int last = 2 + between;
    QString rows;
    for (int id = 1; id <= last; ++id) {
        // Row 1 gets the first value and the last row the second. With between = 3 there are five
        // rows, and rows 2 to 4 hold 'row2' to 'row4', values that occur nowhere else.
        const QString value = id == 1 ? first : id == last ? second : QStringLiteral("'row%1'").arg(id);
        // Written one after the other with the same group, so the load takes the rows by rising id
        // and the neighbours in the test are neighbours in the load. The coalesce puts 0 in place
        // of NULL for snap_accept.
        rows += rectRow(id, QStringLiteral("'x'"))
            + QStringLiteral("update items set name = %1, brush_color = %1, pen_color = %1, created_on = %1, "
                             "zoom = %1, snap_accept = coalesce(%1, 0), prop = %1 where id = %2;")
                  .arg(value)
                  .arg(id);
    }
    QVERIFY(openWith(rows));
    title->loadPage(scene, 1, 0);
    for (int id = 1; id <= last; ++id) {
        const vq::GraphicsFileItem *item = itemWithId(scene, id);
        QVERIFY(item);
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.exec(QStringLiteral("select %1 from items where id = %2;").arg(columns).arg(id)));
        QVERIFY(query.next());
        const QStringList read{item->name, item->brushColor, item->penColor, item->createdOn,
                               item->zoom, item->snapAccept, item->prop};
        for (int c = 0; c < read.size(); ++c) {
            const QString expected = query.value(c).toString();
            QCOMPARE(read.at(c), expected);
            // Needed beside the comparison above, which cannot tell a null string from an empty
            // one; a value taken over from the row before would show up here for the pairs of ''
            // and NULL.
            QCOMPARE(read.at(c).isNull(), expected.isNull());
        }
    }
}

QStringList TestPageLoader::runningStatements()
{
    QStringList running;
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    // Without an SQLite handle a text is returned and not an empty list, so the caller's test for
    // emptiness fails instead of passing unchecked.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return {QStringLiteral("no sqlite3 handle")};
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt)) {
        // Kept statements that are prepared but reset are not counted; just those still in the
        // middle of their rows are.
        if (sqlite3_stmt_busy(stmt))
            running << QString::fromUtf8(sqlite3_sql(stmt));
    }
    return running;
}

void TestPageLoader::noLockAfterTheLoad()
{
    QString rows;
    for (int id = 1; id <= 40; ++id)
        rows += rectRow(id, QStringLiteral("'x'"));
    QVERIFY(openWith(rows));
    // Forty rows, so that the statement has many steps to go through before it is done.
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene).size(), 40);
    // The statement the rows came from is reset once the page is there:
    // no statement of the title's connection is left running (holding the
    // file's read lock).
    QVERIFY(runningStatements().isEmpty());
    QVERIFY(sqliteCli(dir->titlePath(), QStringLiteral("select 1;")).ok);
    QSqlQuery move(QSqlDatabase::database());
    // Goes through the title's own connection after the statement was reset; the new place shows
    // in the second load.
    QVERIFY(move.exec(QStringLiteral("update items set left = 1 where id = 1;")));
    // And the kept statement runs again for the next load.
    title->loadPage(scene, 1, 0);
    QCOMPARE(itemIds(scene).size(), 40);
    // The second load read the row again: rectRow put the item at 10, the update at 1.
    QCOMPARE(itemWithId(scene, 1)->graphicsItem()->scenePos().x(), 1.0);
}

bool TestPageLoader::openTwoPages()
{
    // Page 2 copies doc_id from page 1 and is written before the title opens, so it is in the
    // cache when the pages are turned.
    return openWith(QStringLiteral(
        "insert into pages(id, ord, doc_id, width, height) select 2, 2, doc_id, 800, 600 from pages where id = 1;"
        "insert into items(id, pg_id, type, left, top, width, height, layer, created_by) values"
        "(1, 1, 'rect', 10, 20, 30, 40, 0, 'x'),"
        "(10, 2, 'rect', 10, 20, 30, 40, 0, 'x'),"
        "(11, 2, 'ellipse', 50, 60, 30, 40, 0, 'jana');"));
}

void TestPageLoader::showFirstPageAndWait()
{
    title->setActivePage(1);
    title->showActPage();
    // A failed comparison in a helper returns from the helper only; the test goes on, but QtTest
    // still counts it as failed.
    QCOMPARE(itemIds(scene), (QList<int>{1}));
    // The rows of the next page are read once the waiting events are done.
    QCoreApplication::sendPostedEvents(title);
}

void TestPageLoader::turnAfterReadAhead_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("servedAhead");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<double>("left10");

    // The one case in which the rows read ahead may be used: nothing was written since.
    QTest::newRow("nothing changed") << QString() << true << QList<int>{10, 11} << 10.0;
    // Changes on the title's own connection, inside its open transaction.
    QTest::newRow("row moved") << "update items set left = 70 where id = 10;" << false << QList<int>{10, 11} << 70.0;
    // An added row must appear although it was not there when page 2 was read ahead.
    QTest::newRow("row added") << "insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                  "values(12, 2, 'rect', 1, 1, 5, 5, 0, 'x');"
                               << false << QList<int>{10, 11, 12} << 10.0;
    QTest::newRow("row removed") << "delete from items where id = 11;" << false << QList<int>{10} << 10.0;
    // Takes row 1 from page 1, so page 2 gains an item and page 1 is empty on the way back.
    QTest::newRow("row moved to the page") << "update items set pg_id = 2 where id = 1;" << false
                                           << QList<int>{1, 10, 11} << 10.0;
    // The rows are the same, but the table has another shape, so the rows read ahead are not used
    // although the picture would be equal.
    QTest::newRow("column added") << "alter table items add column extra text;" << false << QList<int>{10, 11}
                                  << 10.0;
}

void TestPageLoader::turnAfterReadAhead()
{
    QFETCH(QString, change);
    QFETCH(bool, servedAhead);
    QFETCH(QList<int>, shown);
    QFETCH(double, left10);
    QVERIFY(openTwoPages());
    showFirstPageAndWait();
    // Runs after the read-ahead and before the turn, which is the moment when the kept rows go out
    // of date.
    if (!change.isEmpty()) {
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY2(query.exec(change), qPrintable(query.lastError().text()));
    }
    // Static and shared by the tests, so it is remembered here and the difference is compared.
    const int ahead = vq::VarnelFile::pageLoadsReadAhead;
    QCOMPARE(title->goToNextPage(false), 2);
    title->showActPage();
    // A load served from rows read ahead adds one. After a change the count stays and the page is
    // read from the file anew.
    QCOMPARE(vq::VarnelFile::pageLoadsReadAhead, ahead + (servedAhead ? 1 : 0));
    QCOMPARE(itemIds(scene), shown);
    QCOMPARE(itemWithId(scene, 10)->graphicsItem()->scenePos().x(), left10);
    // And back: page 1 was read ahead from page 2 in turn.
    QCoreApplication::sendPostedEvents(title);
    QCOMPARE(title->goToPrevPage(false), 1);
    title->showActPage();
    // On the way back nothing has been written since page 1 was read ahead, so that load is served
    // in all the cases: 2 in total if the first was served too, otherwise 1.
    QCOMPARE(vq::VarnelFile::pageLoadsReadAhead, ahead + (servedAhead ? 2 : 1));
    QCOMPARE(itemIds(scene), change.contains(QLatin1String("pg_id = 2")) ? QList<int>{} : QList<int>{1});
}

void TestPageLoader::viewChangedAfterReadAhead()
{
    QVERIFY(openTwoPages());
    // With a title owner, other users' rows depend on their layers; without one, jana's row 11
    // would be shown from the start and the switch would change nothing.
    title->document_.createdBy = QStringLiteral("x");
    setLayers(false, true, {}, {QStringLiteral("jana")});
    // Page 2 is read ahead for a view in which jana's layer is off, so the rows kept for it lack
    // row 11.
    showFirstPageAndWait();
    // Jana's layer switched on after page 2 was read: her row is shown.
    setLayers(false, true, {QStringLiteral("jana")}, {});
    const int ahead = vq::VarnelFile::pageLoadsReadAhead;
    QCOMPARE(title->goToNextPage(false), 2);
    title->showActPage();
    // The file has not changed, but the view has: rows chosen for another view must not be used,
    // so nothing is counted as served.
    QCOMPARE(vq::VarnelFile::pageLoadsReadAhead, ahead);
    QCOMPARE(itemIds(scene), (QList<int>{10, 11}));
}

void TestPageLoader::readAheadWhileAnotherCopyWrites()
{
    QVERIFY(sqliteCli(dir->titlePath(),
                      QStringLiteral("insert into pages(id, ord, doc_id, width, height) select 2, 2, doc_id, 800, 600 "
                                     "from pages where id = 1;"
                                     "insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                     "values(1, 1, 'rect', 10, 20, 30, 40, 0, 'x'), (10, 2, 'rect', 10, 20, 30, 40, 0, 'x');"))
                .ok);
    // Another copy of the program holds the title: this one reads it only.
    {
        // A second connection to the same file plays the other copy. All its handles live in this
        // scope, so the connection can be removed after it.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-copy"));
        other.setDatabaseName(dir->titlePath());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // Takes the write lock before the title is opened, which is why the title comes up for
        // reading only.
        QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE;")));
        {
            // Answers a message box that opening a locked title may show, so that the test does
            // not wait for a user.
            vqtest::ModalAnswerer answerer;
            QVERIFY(openWith(QString()));
        }
        QVERIFY(title->readOnly);
        // Page 2 is read ahead while the other connection still has its transaction open, so the
        // kept row 10 has its left at 10.
        showFirstPageAndWait();
        // The other copy moves the row of page 2 and saves.
        QVERIFY(lock.exec(QStringLiteral("update items set left = 90 where id = 10;")));
        // A read lock still held by the title could block this commit, so it also shows that
        // showing a page and reading ahead leave none behind.
        QVERIFY2(lock.exec(QStringLiteral("COMMIT;")), qPrintable(lock.lastError().text()));
        lock.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-copy"));
    const int ahead = vq::VarnelFile::pageLoadsReadAhead;
    QCOMPARE(title->goToNextPage(false), 2);
    title->showActPage();
    // The change came from another connection, so the title's own writes cannot give it away; the
    // rows read ahead must still be found out of date and read again.
    QCOMPARE(vq::VarnelFile::pageLoadsReadAhead, ahead);
    QCOMPARE(itemIds(scene), (QList<int>{10}));
    // The place saved by the other copy, not the 10 that was read ahead.
    QCOMPARE(itemWithId(scene, 10)->graphicsItem()->scenePos().x(), 90.0);
}

// The tests need widgets, so main has to make a QApplication, which QTEST_MAIN does when the
// widgets module is in use. The moc output follows because the class is declared in this source
// file.
QTEST_MAIN(TestPageLoader)
#include "tst_pageloader.moc"
