// Switching the pages of a real title by id and by sheet number, at once and
// from the event loop; stepping back through the page history; the change
// announcements reaching the list windows, the navigation panel and the
// preview dock; the content-list windows, the group manager, the owner
// colours and the album icon.

#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "lists/ShowGroupList.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileChapter.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "player/DockedChapLabel.h"
#include "titledb/ProgressDialogItemSrc2.h"

#include <QAction>
#include <QToolBar>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QDesktopWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Page ids on purpose unlike their sheet numbers: sheet 1 is page 1, sheet
// 2 page 7, sheet 3 page 3, sheet 4 page 9.
const int sheetPage[] = {0, 1, 7, 3, 9};

// Works on Qt's default connection and past the title object. After changing pages or the document
// this way, a test has to call reloadPageCache() or reloadDocument() before the title knows of it.
bool runSql(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// First column of the first row. A failed statement and an empty result both give an invalid
// QVariant, which reads as 0 or as an empty string.
QVariant sqlValue(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

// A rectangle of 30 by 20; the callers vary just its position. The page is given to
// insertRectRow(), which returns the id of the stored item.
vq::FileItem rectRow(int left, int top)
{
    return vq::FileItem(-1, -1, QStringLiteral("rect"), left, top, 30, 20, QString(), 112, QString(),
                        QStringLiteral("obdélník"), QString(), QString(), 1, false, QString(), 0, false,
                        false, 0, 0, QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX,
                        INT_MIN, INT_MAX);
}

// Finds the row by its placeId, the item's id in the database, or gives null. Callers look a row
// up again after a change rather than keep the pointer.
const vq::ShowMediaListData *rowOf(const vq::ShowMediaList *list, int itemId)
{
    for (int i = 0; i < list->rowCount(); ++i) {
        if (list->rowAt(i)->placeId == itemId)
            return list->rowAt(i);
    }
    return nullptr;
}

// The caller stores the new list in one of the window's guarded pointers. These do not own it, so
// cleanup() deletes what is still there.
vq::ShowMediaList *loadedList(bool text, int mode)
{
    auto *list = new vq::ShowMediaList(text, mode, -1, -1);
    list->load(true, false, false);
    return list;
}

} // namespace

// Each test function gets a new title of four pages from init(), but the main window is one for
// the whole run. What a test changes in the window, its lists or the preferences has to be put
// back by cleanup() or by the test itself.
class TestPageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gotoPageById_data();
    void gotoPageById();
    void deferredBySheet_data();
    void deferredBySheet();
    void deferredRequestForVanishedPage();
    void historyStepsBack();
    void historyAtStartAndAfterBranch();
    void historyEntryOfDeletedPage();
    void historyOfAnotherTitle();
    void recordPageInHistory();
    void pageSwitchResetsTools_data();
    void pageSwitchResetsTools();
    void itemNotificationsReachLists();
    void refusedChangeIsNotAnnounced();
    void itemSrcReachesPageItem();
    void albumAndPageNotifications();
    void chapterLabelsFollowDesc();
    void chapterLabelsFollowPageSwitch_data();
    void chapterLabelsFollowPageSwitch();
    void oneContentListOpen();
    void closeTopLevelLater();
    void ownerColours_data();
    void ownerColours();
    void groupManager();
    void albumIcon_data();
    void albumIcon();
    void wordPositioningKeepsStoredLayout();
    void wordPositioningStopsWhenCancelled();
    void screenPictureSize_data();
    void screenPictureSize();
    void screenPagePixmapFillsScreen();
    void templatesTitle_data();
    void templatesTitle();

private:
    void showSheet(int sheet);
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned here; vq::openTitle points to the same object while a test runs.
    vq::VarnelFile *title = nullptr;
    vq::MainWindow *window = nullptr;
};

void TestPageSwitch::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("strany")));
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Stránkování");
    doc.width = 800;
    doc.height = 600;
    {
        // A first object creates the file and commits it, then ends with the block, so that the
        // test works on a title read from disk.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    QCOMPARE(title->pageCount(), 1);
    const int first = title->pageIdByOrd(1);
    // The page the new title came with gets the known id 1, the value sheetPage gives for sheet 1.
    QVERIFY(runSql(QStringLiteral("update pages set id = 1 where id = ?;"), {first}));
    for (int sheet = 2; sheet <= 4; ++sheet) {
        // With ids unlike the sheets, a mix-up of the two shows: sheet 2 is page 7, and no page
        // has the id 2 or 4.
        QVERIFY(runSql(QStringLiteral("insert into pages(id, doc_id, ord, name) values(?, ?, ?, ?);"),
                       {sheetPage[sheet], title->documentId, sheet, QStringLiteral("Strana %1").arg(sheet)}));
    }
    // The rows were written past the title, which still knows one page until this call.
    title->reloadPageCache();
    QVERIFY(title->commitChanges());
    QCOMPARE(title->pageCount(), 4);
    QVERIFY(title->setActivePage(1) > 0);

    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    // Cleared before the first page is shown, because the showing itself makes the first entry:
    // the tests start with the history {1} and index 0.
    window->clearPageHistory();
    title->showActPage();
    QCOMPARE(title->lastShownPageId, 1);
}

void TestPageSwitch::cleanup()
{
    // Guarded pointers become null when their list is deleted elsewhere, and deleting null does
    // nothing, so tests may leave these windows open or closed.
    delete window->objectManagerList.data();
    delete window->searchList.data();
    if (window->navigPanelObj)
        delete window->navigPanelObj->mediaList.data();
    delete window->groupListWindow.data();
    // The page's items are removed while their title is still open; then the global pointer is
    // cleared, and only after that is the title deleted.
    if (vq::FreeHandScene *scene = window->pageScene())
        scene->clear();
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    // The window outlives the title, and the next title uses the same page ids, so old entries
    // would look valid there.
    window->clearPageHistory();
    dir.reset();
}

// Takes a sheet number but switches by id through sheetPage. A failed check here leaves just this
// helper: the calling test goes on, although it is marked as failed.
void TestPageSwitch::showSheet(int sheet)
{
    QVERIFY(window->gotoPage(sheetPage[sheet]));
    QCOMPARE(title->activePageId(), sheetPage[sheet]);
}

void TestPageSwitch::gotoPageById_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("loads");
    QTest::newRow("another page") << 7 << true << 7 << true;
    QTest::newRow("last page") << 9 << true << 9 << true;
    // Going to the page already shown succeeds without loading it again.
    QTest::newRow("the active page") << 1 << true << 1 << false;
    QTest::newRow("unknown id") << 42 << false << 1 << false;
    // Sheet 2 exists, but its id is 7. The refusal shows that gotoPage() takes an id and does not
    // fall back to sheet numbers.
    QTest::newRow("a sheet number that is no id") << 2 << false << 1 << false;
    QTest::newRow("negative id") << -1 << false << 1 << false;
}

void TestPageSwitch::gotoPageById()
{
    QFETCH(int, pageId);
    QFETCH(bool, result);
    QFETCH(int, active);
    QFETCH(bool, loads);
    // The counter is static and keeps growing from test to test, so it is compared with its
    // earlier value and not with a fixed number.
    const int loadsBefore = vq::VarnelFile::pageLoadCounter;
    const int previousBefore = title->previousPageId();
    // The switch is done when the call returns; no event loop is needed, unlike with
    // setCurrentPageId().
    QCOMPARE(window->gotoPage(pageId), result);
    QCOMPARE(title->activePageId(), active);
    // The page shown on the scene is the active one; nothing is reloaded
    // when nothing changed.
    QCOMPARE(title->lastShownPageId, active);
    QCOMPARE(vq::VarnelFile::pageLoadCounter != loadsBefore, loads);
    if (!loads)
        QCOMPARE(title->previousPageId(), previousBefore);
    else
        QCOMPARE(title->previousPageId(), 1);
}

// The first number is the sheet asked for, the second the id expected to be active: sheet 2 gives
// page 7. Sheets 5 and 0 do not exist and leave page 1.
void TestPageSwitch::deferredBySheet_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("active");
    QTest::newRow("sheet 2") << 2 << 7;
    QTest::newRow("sheet 4") << 4 << 9;
    QTest::newRow("the active sheet") << 1 << 1;
    QTest::newRow("no such sheet") << 5 << 1;
    QTest::newRow("sheet 0") << 0 << 1;
}

void TestPageSwitch::deferredBySheet()
{
    QFETCH(int, sheet);
    QFETCH(int, active);
    const int loadsBefore = vq::VarnelFile::pageLoadCounter;
    // Despite its name this takes a sheet number, and it merely leaves a request for the event
    // loop.
    window->setCurrentPageId(sheet);
    // Nothing happens before the event loop runs.
    QCOMPARE(title->activePageId(), 1);
    QCOMPARE(vq::VarnelFile::pageLoadCounter, loadsBefore);
    QCoreApplication::processEvents();
    QCOMPARE(title->activePageId(), active);
    QCOMPARE(title->lastShownPageId, active);
    // A request for the active sheet, or for one that does not exist, must not load a page.
    QCOMPARE(vq::VarnelFile::pageLoadCounter != loadsBefore, active != 1);
}

void TestPageSwitch::deferredRequestForVanishedPage()
{
    // The page is deleted while the request waits: the request changes nothing.
    window->setCurrentPageId(3);
    // In this title page 3 is also sheet 3, so after the deletion the number fits neither an id
    // nor a sheet, however the waiting request looks it up.
    QVERIFY(runSql(QStringLiteral("delete from pages where id = 3;")));
    title->reloadPageCache();
    const int loadsBefore = vq::VarnelFile::pageLoadCounter;
    QCoreApplication::processEvents();
    QCOMPARE(title->activePageId(), 1);
    QCOMPARE(vq::VarnelFile::pageLoadCounter, loadsBefore);

    // The title is closed while a request waits.
    window->setCurrentPageId(2);
    // The request is carried out with no open title at all and must cope with the null pointer.
    // The title is put back afterwards to check that its page has not changed.
    vq::openTitle = nullptr;
    QCoreApplication::processEvents();
    vq::openTitle = title;
    QCOMPARE(title->activePageId(), 1);
}

void TestPageSwitch::historyStepsBack()
{
    showSheet(2);
    showSheet(3);
    showSheet(4);
    // The history holds page ids, not sheets, and the index points at the entry of the page shown.
    QCOMPARE(window->pageHistory, (QList<int>{1, 7, 3, 9}));
    QCOMPARE(window->pageHistoryIndex, 3);

    // Each step back gives the sheet of the page before; showing it keeps
    // the history as it is.
    const int expectedSheets[] = {3, 2, 1};
    for (int i = 0; i < 3; ++i) {
        // The answer is a sheet number, ready for setCurrentPageId(). From index 3 the step leads
        // to index 2, which holds page 3 on sheet 3; the next ones give page 7 on sheet 2 and page
        // 1 on sheet 1.
        const int sheet = window->pageHistoryBack();
        QCOMPARE(sheet, expectedSheets[i]);
        // The index moves with the call itself, before the page is shown.
        QCOMPARE(window->pageHistoryIndex, 2 - i);
        window->setCurrentPageId(sheet);
        QCoreApplication::processEvents();
        QCOMPARE(title->activePageId(), sheetPage[sheet]);
        // The page now shown is already the entry at the index, so nothing is added and the
        // entries ahead stay.
        QCOMPARE(window->pageHistory, (QList<int>{1, 7, 3, 9}));
        QCOMPARE(window->pageHistoryIndex, 2 - i);
    }
    // At the start of the history.
    QCOMPARE(window->pageHistoryBack(), -1);
    // At the first entry the answer is -1 and the index stays 0, however often the step is asked
    // for.
    QCOMPARE(window->pageHistoryIndex, 0);
    QCOMPARE(window->pageHistoryBack(), -1);
    QCOMPARE(window->pageHistoryIndex, 0);
}

void TestPageSwitch::historyAtStartAndAfterBranch()
{
    // Only the first page shown: nothing to step back to.
    QCOMPARE(window->pageHistory, QList<int>{1});
    QCOMPARE(window->pageHistoryBack(), -1);
    QCOMPARE(window->pageHistoryIndex, 0);

    showSheet(2);
    showSheet(3);
    // Two steps without showing a page in between: the index goes from 2 to 0 while page 3 is
    // still on the scene.
    QCOMPARE(window->pageHistoryBack(), 2);
    QCOMPARE(window->pageHistoryBack(), 1);
    // Shows the page the index already points at, so the history stays {1, 7, 3} with index 0.
    showSheet(1);
    // A new page after going back drops the pages ahead.
    showSheet(4);
    // Entries 7 and 3 lay ahead of index 0 and were cut off before page 9 was added.
    QCOMPARE(window->pageHistory, (QList<int>{1, 9}));
    QCOMPARE(window->pageHistoryIndex, 1);
    QCOMPARE(window->pageHistoryBack(), 1);
}

void TestPageSwitch::historyEntryOfDeletedPage()
{
    showSheet(2);
    showSheet(3);
    showSheet(4);
    // A page no longer in the title: the step is taken, the answer is -1,
    // and the next step goes on behind it.
    QVERIFY(runSql(QStringLiteral("delete from pages where id = 3;")));
    // Taken out of the cache by hand, because reloadPageCache() would also remove the page from
    // the history, which is checked further down. take() hands the object over, so it is deleted
    // here.
    delete title->pagesCache().take(3);
    QCOMPARE(window->pageHistoryBack(), -1);
    // The index went from 3 to 2 although page 3 gave no sheet. The next call therefore reaches
    // page 7 instead of stopping at the gap.
    QCOMPARE(window->pageHistoryIndex, 2);
    QCOMPARE(window->pageHistoryBack(), 2);

    // Reading the pages again drops the deleted page from the history.
    title->reloadPageCache();
    // The index stays on page 7, which was the current entry, and page 9 closes up behind it.
    QCOMPARE(window->pageHistory, (QList<int>{1, 7, 9}));
    QCOMPARE(window->pageHistoryIndex, 1);

    // An index left beyond the end is brought back before stepping.
    window->pageHistoryIndex = 17;
    // Index 17 is first brought back to the last entry, 2, and the step then leads to 1: page 7 on
    // sheet 2.
    QCOMPARE(window->pageHistoryBack(), 2);
    QCOMPARE(window->pageHistoryIndex, 1);
}

void TestPageSwitch::historyOfAnotherTitle()
{
    showSheet(2);
    showSheet(3);
    // While another title is open, the history of this one gives nothing
    // and is left as it is.
    vq::VarnelFile other;
    // This title lives on the stack, so the global pointer has to be set back before the function
    // ends.
    vq::openTitle = &other;
    QCOMPARE(window->pageHistoryBack(), -1);
    QCOMPARE(window->pageHistoryIndex, 2);
    vq::openTitle = title;
    // The refused call took no step: the history goes on from index 2 to index 1, which is sheet
    // 2.
    QCOMPARE(window->pageHistoryBack(), 2);

    // Recording for the other title starts its history afresh.
    vq::openTitle = &other;
    window->recordPageInHistory();
    // The other title has no page to record, so its new history is empty and the index is -1.
    QVERIFY(window->pageHistory.isEmpty());
    QCOMPARE(window->pageHistoryIndex, -1);
    vq::openTitle = title;
    // The entries of the first title were dropped when the other one began its history; they do
    // not come back with the title.
    QCOMPARE(window->pageHistoryBack(), -1);
}

void TestPageSwitch::recordPageInHistory()
{
    window->clearPageHistory();
    QCOMPARE(window->pageHistoryIndex, -1);
    window->recordPageInHistory();
    QCOMPARE(window->pageHistory, QList<int>{1});
    QCOMPARE(window->pageHistoryIndex, 0);
    // The active page is already the last entry, so a second recording adds nothing.
    window->recordPageInHistory();
    QCOMPARE(window->pageHistory, QList<int>{1});
    QCOMPARE(window->pageHistoryIndex, 0);

    // After going back, a script makes the active page the end again.
    showSheet(2);
    showSheet(3);
    QCOMPARE(window->pageHistoryBack(), 2);
    window->setCurrentPageId(2);
    QCoreApplication::processEvents();
    // Going back left the index at 1 in {1, 7, 3}. Recording on request appends page 7 and keeps
    // page 3, whereas showing a new page after a step back would cut off the entries ahead.
    window->recordPageInHistory();
    QCOMPARE(window->pageHistory, (QList<int>{1, 7, 3, 7}));
    QCOMPARE(window->pageHistoryIndex, 3);
}

void TestPageSwitch::itemNotificationsReachLists()
{
    const int first = title->insertRectRow(rectRow(10, 20), 1);
    const int second = title->insertRectRow(rectRow(60, 70), 1);
    QVERIFY(first > 0 && second > 0);
    // The three lists are held by three different members of the window, so each is a path of its
    // own for the notifications.
    window->objectManagerList = loadedList(false, 1);
    // The search list's object rows follow the same notifications.
    window->searchList = loadedList(false, 1);
    QVERIFY(window->navigPanelObj);
    window->navigPanelObj->mediaList = loadedList(false, 0);
    const QList<vq::ShowMediaList *> lists = {window->objectManagerList.data(), window->searchList.data(),
                                              window->navigPanelObj->mediaList.data()};
    for (vq::ShowMediaList *list : lists) {
        QVERIFY(rowOf(list, first));
        QVERIFY(rowOf(list, first)->visible);
    }

    // The second argument says whether the item is visible: false hides it, and the column hidden
    // becomes 1.
    title->setItemHidden(first, false);
    title->setItemPos(first, 140, 150);
    title->setItemRegion(first, QStringLiteral("1,2;3,4"));
    QCOMPARE(sqlValue(QStringLiteral("select hidden from items where id = ?;"), {first}).toInt(), 1);
    for (vq::ShowMediaList *list : lists) {
        // Looked up after the changes, so the test reads the list's present row.
        const vq::ShowMediaListData *row = rowOf(list, first);
        QVERIFY(!row->visible);
        QCOMPARE(row->left, 140);
        QCOMPARE(row->top, 150);
        QCOMPARE(row->region, QStringLiteral("1,2;3,4"));
        // The other item's row stays as it was.
        QVERIFY(rowOf(list, second)->visible);
        QCOMPARE(rowOf(list, second)->left, 60);
    }
    title->setItemHidden(first, true);
    for (vq::ShowMediaList *list : lists)
        QVERIFY(rowOf(list, first)->visible);

    // A row counted as removed does not follow.
    vq::ShowMediaList *objects = window->objectManagerList.data();
    // Told to this one list only. It stops following the item, while the search list, which knows
    // nothing of the removal, still does.
    objects->itemRemoved(second);
    // Notifications sent straight to the window; nothing is written to the title here.
    window->itemLeftTopChanged(second, 1, 2);
    window->itemRegionChanged(first, QStringLiteral("9,9"));
    QCOMPARE(rowOf(objects, second)->left, 60);
    QCOMPARE(rowOf(window->searchList.data(), second)->left, 1);
    QCOMPARE(rowOf(objects, first)->region, QStringLiteral("9,9"));
    // From here on the row follows again. Its left goes straight from 60 to 3, as the 1 sent in
    // between was not taken.
    objects->itemUndeleted(second);
    window->itemLeftTopChanged(second, 3, 4);
    QCOMPARE(rowOf(objects, second)->left, 3);

    // A closed list is simply not told.
    delete window->searchList.data();
    // Deleting the list clears the guarded pointer. The local list of plain pointers still holds
    // the old address and must not be used from here on.
    QVERIFY(!window->searchList);
    title->setItemPos(second, 5, 6);
    QCOMPARE(rowOf(objects, second)->left, 5);
}

void TestPageSwitch::refusedChangeIsNotAnnounced()
{
    const int id = title->insertRectRow(rectRow(10, 20), 1);
    QVERIFY(id > 0);
    // Makes the item someone else's, as the current login is empty; the changes below are then
    // refused.
    QVERIFY(runSql(QStringLiteral("update items set created_by = 'jiny' where id = ?;"), {id}));
    window->objectManagerList = loadedList(false, 1);
    // Stands ready for any message box the refusals bring up, which would otherwise wait for a
    // user.
    vqtest::ModalAnswerer answerer;
    title->setItemPos(id, 300, 300);
    title->setItemHidden(id, false);
    const vq::ShowMediaListData *row = rowOf(window->objectManagerList.data(), id);
    QVERIFY(row);
    QCOMPARE(row->left, 10);
    QVERIFY(row->visible);
    // Both sides are checked: the database keeps the old position, and the list was told of no new
    // one.
    QCOMPARE(sqlValue(QStringLiteral("select left from items where id = ?;"), {id}).toInt(), 10);
}

void TestPageSwitch::itemSrcReachesPageItem()
{
    const int id = title->insertRectRow(rectRow(10, 20), 1);
    QVERIFY(id > 0);
    // The row was added after the page had been shown; showing it again puts the item on the
    // scene, where itemById() can find it.
    title->showActPage();
    QVERIFY(window->itemById(id));
    QSignalSpy announced(window, &vq::MainWindow::itemAnnounced);
    // The arguments after the id arrive in the item as home, src and highresImg.
    window->itemInfoChanged(id, true, QStringLiteral("skript.js"), QStringLiteral("velky.png"));
    QCOMPARE(window->itemById(id)->src, QStringLiteral("skript.js"));
    QCOMPARE(window->itemById(id)->highresImg, QStringLiteral("velky.png"));
    QVERIFY(window->itemById(id)->home);
    window->setSceneItemScript(id, QStringLiteral("q.gotoPage(2);"));
    QCOMPARE(window->itemById(id)->script, QStringLiteral("q.gotoPage(2);"));
    window->itemNameChanged(id, QStringLiteral("Nadpis"));
    QCOMPARE(window->itemById(id)->name, QStringLiteral("Nadpis"));
    // No item of that id on the page: nothing to do, but it is announced.
    window->itemInfoChanged(id + 100, false, QStringLiteral("x"), QString());
    // One announcement for each of the four calls above, including the last one, whose item is not
    // on the page.
    QCOMPARE(announced.count(), 4);
    // The first argument of the signal is the name of the method, the second the item's id.
    QCOMPARE(announced.at(1).at(0).toString(), QStringLiteral("setSceneItemScript"));
    QCOMPARE(announced.at(3).at(1).toInt(), id + 100);
}

void TestPageSwitch::chapterLabelsFollowDesc()
{
    const int pageId = title->activePageId();
    // The root has to be inserted first and gets the id 1, which the chapters that follow pass as
    // their first argument.
    QVERIFY(title->insertChapter(vq::FileChapter(0, pageId, QStringLiteral("root"), true, false)) == 1);
    const int chapter = title->insertChapter(vq::FileChapter(1, pageId, QStringLiteral("Úvod"), true, false));
    QVERIFY(chapter > 1);
    window->createDockedChapterLabel();
    // The labels are set by the rename itself; no page is shown again in between.
    QVERIFY(title->setChapterDesc(chapter, QStringLiteral("Počátky")));
    QCOMPARE(window->navigPanelObj->chapterText(), QStringLiteral("Počátky"));
    // The docked label puts two fixed spaces before the name, the panel shows the bare name.
    QCOMPARE(window->dockedChapterLabel->fullText(), QStringLiteral("&nbsp;&nbsp;Počátky"));
    // A failed rename changes no label.
    QVERIFY(!title->setChapterDesc(chapter + 50, QStringLiteral("nic")));
    QCOMPARE(window->navigPanelObj->chapterText(), QStringLiteral("Počátky"));
    // cleanup() does not remove this label, so the test does it, or the next one would start with
    // a label.
    delete window->dockedChapterLabel.data();
}

void TestPageSwitch::chapterLabelsFollowPageSwitch_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("docked");
    QTest::addColumn<bool>("chapters");
    QTest::addColumn<bool>("videoPage");
    QTest::addColumn<bool>("labelBefore");
    QTest::addColumn<QString>("dockedAfter");
    QTest::addColumn<QString>("panelAfter");
    // Stands for a label that does not exist, so that one text column can also express that the
    // docked label is missing.
    const QString none = QStringLiteral("(none)");
    QTest::newRow("touch, a page of a chapter") << true << true << true << false << false
                                                << QStringLiteral("&nbsp;&nbsp;Druhá") << QStringLiteral("Druhá");
    QTest::newRow("touch, a label made before is kept") << true << true << true << false << true
                                                        << QStringLiteral("&nbsp;&nbsp;Druhá")
                                                        << QStringLiteral("Druhá");
    // The label made before has to go. The docked label needs the touch option, its own option, a
    // title with chapters and a page that is not a video page; the panel's text needs just the
    // chapters.
    QTest::newRow("touch, a video page") << true << true << true << true << true << none << QStringLiteral("Druhá");
    // Without chapters the panel does not keep its old text but shows a fixed one for an unknown
    // chapter.
    QTest::newRow("touch, a title without chapters") << true << true << false << false << true << none
                                                     << QStringLiteral("Neznámá kapitola");
    QTest::newRow("desktop") << false << true << true << false << false << none << QStringLiteral("Druhá");
    QTest::newRow("touch, the docked label not chosen") << true << false << true << false << false << none
                                                        << QStringLiteral("Druhá");
}

void TestPageSwitch::chapterLabelsFollowPageSwitch()
{
    QFETCH(bool, touch);
    QFETCH(bool, docked);
    QFETCH(bool, chapters);
    QFETCH(bool, videoPage);
    QFETCH(bool, labelBefore);
    QFETCH(QString, dockedAfter);
    QFETCH(QString, panelAfter);
    const bool touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const bool dockedBefore = vq::prefs.flag(vq::PrefFlag::showDockedChapLabel);
    // A failing check returns from the function at once, so the preferences and the label are put
    // back by this guard and not by lines at the end. The values it refers to are declared before
    // it and therefore outlive it.
    const vqtest::ScopeExit restore([&]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
        vq::prefs.setFlag(vq::PrefFlag::showDockedChapLabel, dockedBefore);
        delete window->dockedChapterLabel.data();
    });
    if (chapters) {
        QCOMPARE(title->insertChapter(vq::FileChapter(0, 1, QStringLiteral("root"), true, false)), 1);
        QVERIFY(title->insertChapter(vq::FileChapter(1, 1, QStringLiteral("První"), true, false)) > 1);
        // This chapter belongs to page 7, the page the switch below goes to, while the one before
        // it belongs to page 1.
        QVERIFY(title->insertChapter(vq::FileChapter(1, sheetPage[2], QStringLiteral("Druhá"), true, false)) > 1);
    }
    if (videoPage) {
        QVERIFY(runSql(QStringLiteral("update pages set cat_id = 3 where id = ?;"), {sheetPage[2]}));
        title->reloadPageCache();
    }
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    vq::prefs.setFlag(vq::PrefFlag::showDockedChapLabel, docked);
    if (labelBefore)
        window->createDockedChapterLabel();
    // A text that no row expects, so a panel left untouched by the switch would be noticed.
    window->navigPanelObj->setChapterText(QStringLiteral("Stará"));
    showSheet(2);
    const vq::DockedChapLabel *label = window->dockedChapterLabel.data();
    // The label is read after the switch, which may have made it, kept it or removed it.
    QCOMPARE(label ? label->fullText() : QStringLiteral("(none)"), dockedAfter);
    // A label made by the switch is shown.
    if (label && !labelBefore)
        QVERIFY(!label->isHidden());
    QCOMPARE(window->navigPanelObj->chapterText(), panelAfter);
}

void TestPageSwitch::albumAndPageNotifications()
{
    QVERIFY(runSql(QStringLiteral("insert into photo_albums(id, name) values(5, ?);"), {QStringLiteral("Výlet")}));
    // An earlier dock would take the album and hide the case without a dock.
    delete vq::PreviewDock::existingDock();
    // Without a dock nothing takes the album.
    QVERIFY(!window->albumCreated(5, QStringLiteral("Výlet")));

    vq::PreviewDock *dock = vq::PreviewDock::showPagePreview(window);
    QVERIFY(dock);
    QVERIFY(window->albumCreated(5, QStringLiteral("Výlet")));
    QCOMPARE(dock->albumNames.value(5), QStringLiteral("Výlet"));
    // Album 5 becomes the one on display, so its rename has to reach the shown title as well as
    // the table of names.
    dock->shownAlbumId = 5;
    window->albumNameChanged(5, QStringLiteral("Hory"));
    QCOMPARE(dock->albumNames.value(5), QStringLiteral("Hory"));
    QCOMPARE(dock->shownAlbumTitle, QStringLiteral("Hory"));
    // A rename for an album the dock does not know adds no entry.
    window->albumNameChanged(6, QStringLiteral("Cizí"));
    QVERIFY(!dock->albumNames.contains(6));
    // An album without a name shows as such.
    window->albumNameChanged(5, QString());
    QCOMPARE(dock->shownAlbumTitle, QStringLiteral("Beze jména"));
    QVERIFY(!dock->albumNames.contains(6));
    window->albumDeleted(5);
    QVERIFY(!dock->albumNames.contains(5));
    // The deleted album was the one shown, so the dock is left with no album, written as -1.
    QCOMPARE(dock->shownAlbumId, -1);

    // Page name: the panel's media list reads its rows again, the category
    // lists and the dock's page preview refresh.
    window->navigPanelObj->mediaList = loadedList(false, 0);
    // Inserted after the list was loaded, on page 7. The row is missing until pageNameChanged()
    // makes the list read its rows again.
    const int id = title->insertRectRow(rectRow(10, 20), 7);
    QVERIFY(!rowOf(window->navigPanelObj->mediaList.data(), id));
    // A static counter, so the differences from this value count and not the value itself.
    const int catRefreshes = vq::PreviewDock::catListsRefreshCount;
    const int pageNotes = dock->pageNotifications;
    window->pageNameChanged(7);
    QVERIFY(rowOf(window->navigPanelObj->mediaList.data(), id));
    QCOMPARE(vq::PreviewDock::catListsRefreshCount, catRefreshes + 1);
    QCOMPARE(dock->pageNotifications, pageNotes + 1);
    window->pageCategoryChanged(7);
    // A new category refreshes the category lists; the grid type and the flag changed next do not.
    QCOMPARE(vq::PreviewDock::catListsRefreshCount, catRefreshes + 2);
    window->pageGridTypeChanged(7);
    window->pageExcChanged(7);
    QCOMPARE(vq::PreviewDock::catListsRefreshCount, catRefreshes + 2);
    window->pageSizeChanged(7);
    // Two notes in all, from the name and from the size. The category, the grid type and
    // pageExcChanged() sent the dock none.
    QCOMPARE(dock->pageNotifications, pageNotes + 2);
    // The page tab is current: it is fitted again, not dropped.
    QVERIFY(dock->pagePreview());
    delete dock;
}

void TestPageSwitch::oneContentListOpen()
{
    auto *objects = new vq::ShowMediaList(false, 1, -1, -1);
    auto *search = new vq::ShowMediaList(true, 1, -1, -1);
    // A list enters itself here when it is created, not when it is first shown.
    QVERIFY(vq::MainWindow::listDialogs.contains(objects));
    objects->show();
    QVERIFY(objects->isVisible());
    search->show();
    QVERIFY(search->isVisible());
    // Showing one list closes the other; the closed list still exists and can be shown again.
    QVERIFY(!objects->isVisible());
    objects->show();
    QVERIFY(!search->isVisible());

    // A list inside the window of the kept list is not closed with it.
    QWidget frame;
    auto *inner = new vq::ShowMediaList(false, 1, -1, -1);
    inner->setParent(&frame);
    // Made a plain child widget, so the window it belongs to is the frame. Closing windows without
    // regard to the kept list would close the frame around it.
    inner->setWindowFlags(Qt::Widget);
    frame.show();
    vq::MainWindow::closeOtherContentLists(inner);
    QVERIFY(frame.isVisible());
    // The other list was visible until this call, so the call did close something.
    QVERIFY(!objects->isVisible());

    delete search;
    // A deleted list takes itself out of the register; otherwise a dead pointer would stay there.
    QVERIFY(!vq::MainWindow::listDialogs.contains(search));
    delete objects;
    // Deleted by hand although the frame is its parent, because the register has to be empty
    // before the frame ends with the function.
    delete inner;
    QVERIFY(vq::MainWindow::listDialogs.isEmpty());
}

void TestPageSwitch::closeTopLevelLater()
{
    QWidget top;
    auto *child = new QWidget(&top);
    // A plain object two levels below the window: the search has to go up through its parents to a
    // widget and from there to the top-level window.
    auto *owned = new QObject(child);
    top.show();
    // The window stays open until the event loop runs, so code still working inside it can finish
    // first.
    vq::MainWindow::closeTopLevelLater(owned);
    QVERIFY(top.isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!top.isVisible());
    // No widget among the ancestors: nothing to close.
    QObject loose;
    vq::MainWindow::closeTopLevelLater(&loose);
    // Null is accepted, just like an object with no widget above it.
    vq::MainWindow::closeTopLevelLater(nullptr);
}

void TestPageSwitch::ownerColours_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("no owner") << "autor" << "uzivatel" << "" << QColor(171, 171, 255);
    QTest::newRow("the author") << "autor" << "uzivatel" << "autor" << QColor(255, 255, 255);
    QTest::newRow("the current user") << "autor" << "uzivatel" << "uzivatel" << QColor(171, 255, 171);
    QTest::newRow("someone else") << "autor" << "uzivatel" << "jiny" << QColor(255, 171, 171);
    // The author's colour wins when the author is also the current user: white, not green.
    QTest::newRow("author and current user") << "autor" << "autor" << "autor" << QColor(255, 255, 255);
    // The login "anonymous" does not count as a user of its own, so an item marked with it belongs
    // to someone else.
    QTest::newRow("anonymous user, other owner") << "" << "anonymous" << "anonymous" << QColor(255, 171, 171);
    // Logins are compared with their case: "Uzivatel" is not "uzivatel".
    QTest::newRow("login case differs") << "autor" << "uzivatel" << "Uzivatel" << QColor(255, 171, 171);
}

void TestPageSwitch::ownerColours()
{
    QFETCH(QString, author);
    QFETCH(QString, user);
    QFETCH(QString, owner);
    QFETCH(QColor, colour);
    QVERIFY(runSql(QStringLiteral("update documents set created_by = ?;"), {author}));
    // ownerRowColour() takes the author from the open title, so the document is read again after
    // the direct update.
    title->reloadDocument();
    QCOMPARE(title->document().createdBy, author);
    window->setCurrentUserLogin(user);
    const QColor result = vq::MainWindow::ownerRowColour(owner);
    QCOMPARE(result, colour);
    QCOMPARE(result.alpha(), 255);
    // The login belongs to the window, which goes on into the next test.
    window->setCurrentUserLogin(QString());
}

void TestPageSwitch::groupManager()
{
    QAction *action = window->findChild<QAction *>(QStringLiteral("actionManageGroups"));
    QVERIFY(action);
    QVERIFY(!window->groupListWindow);
    window->on_actionManageGroups_triggered();
    // A guarded pointer, so a window deleted instead of hidden by the second call would show as
    // null.
    QPointer<vq::ShowGroupList> groups = window->groupListWindow;
    QVERIFY(groups);
    QVERIFY(groups->isVisible());
    QCOMPARE(groups->parent(), static_cast<QObject *>(window));
    QVERIFY(groups->groups().isEmpty());

    // Visible: the command closes it.
    window->on_actionManageGroups_triggered();
    QVERIFY(!groups->isVisible());
    // Closing keeps the object: the window still points to the same group list.
    QCOMPARE(window->groupListWindow.data(), groups.data());

    // Hidden: the same window shows again with the groups read afresh.
    QVERIFY(runSql(QStringLiteral("insert into item_groups(id, name, layer) values(4, ?, 112);"),
                   {QStringLiteral("Skupina")}));
    const int refreshes = groups->refreshCount();
    window->on_actionManageGroups_triggered();
    QCOMPARE(window->groupListWindow.data(), groups.data());
    QVERIFY(groups->isVisible());
    // Exactly one reading for the reopening, which is how the group inserted in the meantime gets
    // in.
    QCOMPARE(groups->refreshCount(), refreshes + 1);
    QCOMPARE(groups->groups().size(), 1);
    QCOMPARE(groups->groups().first().first, 4);
    QCOMPARE(groups->groups().first().second, QStringLiteral("Skupina"));
}

void TestPageSwitch::albumIcon_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // The icon is 32 by 32 and centred on the point: 100 - 16 = 84.
    QTest::newRow("whole point") << 100.0 << 100.0 << 84 << 84;
    // The point is rounded before the half size is taken off: both 100.4 and 99.6 become 100,
    // which gives 84.
    QTest::newRow("rounded") << 100.4 << 99.6 << 84 << 84;
    // 3 - 16 = -13 and 10 - 16 = -6: the icon may reach over the page's edge and is not pushed
    // back.
    QTest::newRow("near the corner") << 3.0 << 10.0 << -13 << -6;
}

void TestPageSwitch::albumIcon()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, left);
    QFETCH(int, top);
    // Sheet 2 is page 7, so the pg_id read below shows that the icon goes to the active page and
    // not to page 1 or to the sheet's number.
    showSheet(2);
    window->setCurrentUserLogin(QStringLiteral("anonymous"));
    const int id = window->insertAlbumItem(8, x, y);
    // Taken back before the first check, so a failure cannot leave the login behind.
    window->setCurrentUserLogin(QString());
    QVERIFY(id > 0);
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select pg_id, type, left, top, width, height, layer, album_id, created_by "
                                 "from items where id = ?;"));
    query.addBindValue(id);
    QVERIFY(query.exec() && query.next());
    QCOMPARE(query.value(0).toInt(), 7);
    QCOMPARE(query.value(1).toString(), QStringLiteral("album"));
    QCOMPARE(query.value(2).toInt(), left);
    QCOMPARE(query.value(3).toInt(), top);
    QCOMPARE(query.value(4).toInt(), 32);
    QCOMPARE(query.value(5).toInt(), 32);
    QCOMPARE(query.value(6).toInt(), 112);
    QCOMPARE(query.value(7).toInt(), 8);
    // An anonymous user is stored as no owner at all.
    QVERIFY(query.value(8).toString().isEmpty());
    // The icon is on the page at once.
    QVERIFY(window->itemById(id));
}

void TestPageSwitch::wordPositioningKeepsStoredLayout()
{
    // One row for each case: 30 is laid out already, 31 is not, 32 and 35 lie on page 7, 33 has
    // its type in another case and 34 is an image.
    QVERIFY(runSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, src2, layer) "
                                  "values(30, 1, 'text', 0, 0, 200, 100, '<p>slovo</p>', 'uložené', 112), "
                                  "(31, 1, 'text', 0, 0, 200, 100, '<p>druhé</p>', '', 112), "
                                  "(32, 7, 'text', 0, 0, 200, 100, '<p>jinde</p>', '', 112), "
                                  "(33, 1, 'Text', 0, 0, 200, 100, '<p>velké</p>', '', 112), "
                                  "(34, 1, 'image', 0, 0, 200, 100, 'a.png', '', 112), "
                                  "(35, 7, 'note', 0, 0, 200, 100, '<p>poznámka</p>', '', 112);")));
    vqtest::ModalAnswerer answerer;
    // Only the items not yet positioned: the stored layout stays.
    vq::ProgressDialogItemSrc2 missing(1, false, nullptr);
    QCOMPARE(missing.windowTitle(), QStringLiteral("Pozicuji slova - jen zatím nenapozicovaná"));
    vq::prompts::runProgressDialog(&missing);
    // Page 1 without the stored layouts leaves item 31 alone.
    QCOMPARE(missing.itemCount(), 1);
    QCOMPARE(sqlValue(QStringLiteral("select src2 from items where id = 30;")).toString(), QStringLiteral("uložené"));
    const QString second = sqlValue(QStringLiteral("select src2 from items where id = 31;")).toString();
    QVERIFY2(second.contains(QStringLiteral(">druhé<")), qPrintable(second));

    vq::ProgressDialogItemSrc2 all(1, true, nullptr);
    QCOMPARE(all.windowTitle(), QStringLiteral("Pozicuji slova - vše"));
    vq::prompts::runProgressDialog(&all);
    // Items 30 and 31; with the second argument true, a stored layout no longer keeps a text out.
    QCOMPARE(all.itemCount(), 2);
    // Both texts of the page are laid out again; the other page's text, a
    // type that differs in case and an image stay.
    const QString laid = sqlValue(QStringLiteral("select src2 from items where id = 30;")).toString();
    QVERIFY2(laid.contains(QRegularExpression(QStringLiteral("id=\"id1_copy\"[^>]*>slovo<"))), qPrintable(laid));
    // The second run gives the same text as the first, so the layout depends on the item and not
    // on earlier runs.
    QCOMPARE(sqlValue(QStringLiteral("select src2 from items where id = 31;")).toString(), second);
    for (int id : {32, 33, 34, 35})
        QCOMPARE(sqlValue(QStringLiteral("select src2 from items where id = ?;"), {id}).toString(), QString());

    // Every page: the note and the other page's text too.
    vq::ProgressDialogItemSrc2 everyPage(-1, false, nullptr);
    vq::prompts::runProgressDialog(&everyPage);
    // Page -1 stands for the whole title. Items 32 and 35 are left, because 30 and 31 have their
    // layouts by now.
    QCOMPARE(everyPage.itemCount(), 2);
    QVERIFY(sqlValue(QStringLiteral("select src2 from items where id = 32;")).toString().contains(
        QStringLiteral(">jinde<")));
    QVERIFY(sqlValue(QStringLiteral("select src2 from items where id = 35;")).toString().contains(
        QStringLiteral(">poznámka<")));
    QCOMPARE(sqlValue(QStringLiteral("select src2 from items where id = 33;")).toString(), QString());

    // The command runs the dialog for the active page through the dialog
    // protocol; the same width gives the same layout.
    QVERIFY(runSql(QStringLiteral("update items set src2 = '' where id = 30;")));
    // The layout of item 30 was emptied first, so the command has one item to do even if it leaves
    // stored layouts alone.
    window->slot_posWordsActPg();
    QCOMPARE(sqlValue(QStringLiteral("select src2 from items where id = 30;")).toString(), laid);
}

void TestPageSwitch::wordPositioningStopsWhenCancelled()
{
    // Ten items, 40 to 49, all without a layout, so the number of filled src2 fields tells how far
    // the dialog got.
    for (int id = 40; id < 50; ++id)
        QVERIFY(runSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, src2, layer) "
                                      "values(?, 1, 'text', 0, 0, 200, 100, '<p>slovo</p>', '', 112);"),
                       {id}));
    vqtest::ModalAnswerer answerer;
    vq::ProgressDialogItemSrc2 dialog(1, false, nullptr);
    // The label names the item in work; the user stops after the third.
    QStringList labels;
    // The progress bar is the hook into the running dialog: its value changes as the items go by,
    // and the label is read at the same moment.
    connect(dialog.findChild<QProgressBar *>(), &QProgressBar::valueChanged, this, [&](int value) {
        labels.append(dialog.labelText());
        // The cancel comes while the third item is in work. That item is still finished and
        // stored, and the fourth is not begun, hence the count of 3 below.
        if (value == 3)
            dialog.cancel();
    });
    vq::prompts::runProgressDialog(&dialog);
    QCOMPARE(dialog.itemCount(), 10);
    QCOMPARE(labels.first(), QStringLiteral("Pozicuje se 1. položka z 10."));
    QCOMPARE(sqlValue(QStringLiteral("select count(*) from items where id >= 40 and src2 <> '';")).toInt(), 3);
}

void TestPageSwitch::pageSwitchResetsTools_data()
{
    QTest::addColumn<bool>("handTurn");
    QTest::addColumn<int>("toolAfter");
    QTest::newRow("ordinary switch") << false << 0;
    // The hand tool has to survive the page it turns itself, or the user would lose it with each
    // page.
    QTest::newRow("turned with the hand tool") << true << 3;
}

void TestPageSwitch::pageSwitchResetsTools()
{
    QFETCH(bool, handTurn);
    QFETCH(int, toolAfter);
    QVERIFY(window->graphicsToolBarObj);
    // Tool 3 differs from tool 0, the one an ordinary switch goes back to, so the reset can be
    // seen.
    window->graphicsToolBarObj->selectTool(3);
    QCOMPARE(window->graphicsToolBarObj->tool(), 3);
    // Options a page script switched are taken back from the preferences.
    QAction *measure = vq::MainWindow::measureAction();
    QVERIFY(measure);
    // Set against the preference on purpose, so the action matches it again only if the switch
    // resets it.
    measure->setChecked(!vq::prefs.flag(vq::PrefFlag::measure));
    auto *scene = qobject_cast<vq::VarnelScene *>(window->pageScene());
    QVERIFY(scene);
    // Set by hand to stand for a turn made with the hand tool, so no mouse movement has to be
    // played.
    scene->handTurnInProgress = handTurn;
    showSheet(2);
    // Cleared again, because the next test would otherwise take its page switches for hand turns.
    scene->handTurnInProgress = false;
    QCOMPARE(window->graphicsToolBarObj->tool(), toolAfter);
    QCOMPARE(measure->isChecked(), vq::prefs.flag(vq::PrefFlag::measure));
}

void TestPageSwitch::screenPictureSize_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("picture");
    // The largest size that fits with the page's proportions: the factors are 1920 / 800 = 2.4 and
    // 1080 / 600 = 1.8, and the smaller one gives 1440 by 1080.
    QTest::newRow("wide screen, 4:3 page") << QSize(800, 600) << QRect(0, 0, 1920, 1080) << QSize(1440, 1080);
    QTest::newRow("wide screen, tall page") << QSize(600, 800) << QRect(0, 0, 1920, 1080) << QSize(810, 1080);
    // The width decides here: 1000 / 1920 of a height of 100 is 52.08, rounded to 52.
    QTest::newRow("square screen, strip page") << QSize(1920, 100) << QRect(0, 0, 1000, 1000) << QSize(1000, 52);
    // Without a usable area the page is simply enlarged four times.
    QTest::newRow("no valid screen area") << QSize(1000, 500) << QRect() << QSize(4000, 2000);
    // The height gives the factor 100 / 10000, which would leave a width of 0.01; it is raised to
    // 1.
    QTest::newRow("never below one pixel") << QSize(1, 10000) << QRect(0, 0, 100, 100) << QSize(1, 100);
}

void TestPageSwitch::screenPictureSize()
{
    QFETCH(QSize, page);
    QFETCH(QRect, area);
    QFETCH(QSize, picture);
    QCOMPARE(vq::MainWindow::screenPictureSize(page, area), picture);
}

void TestPageSwitch::screenPagePixmapFillsScreen()
{
    // The area is that of the screen the view stands on, so the expected size follows the machine
    // the test runs on.
    const QRect area = QApplication::desktop()->availableGeometry(window->view());
    const QPixmap picture = window->screenPagePixmap(1, true);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), vq::MainWindow::screenPictureSize(QSize(800, 600), area));
    // At least one side has to meet the screen exactly; matching the size function alone would not
    // show that the picture fills the area.
    QVERIFY(picture.width() == area.width() || picture.height() == area.height());
    QCOMPARE(picture.toImage().pixelColor(0, 0), QColor(Qt::white));
    // A page of no width gives no picture.
    QVERIFY(runSql(QStringLiteral("update documents set width = 0;")));
    // Both widths are set to 0, the document's and the pages' own, so neither can stand in for the
    // other.
    QVERIFY(runSql(QStringLiteral("update pages set width = 0;")));
    title->reloadPageCache();
    title->reloadDocument();
    QVERIFY(window->screenPagePixmap(1, true).isNull());
}

void TestPageSwitch::templatesTitle_data()
{
    QTest::addColumn<bool>("folderThere");
    QTest::newRow("first start") << false;
    QTest::newRow("a folder without the title stays as it is") << true;
}

void TestPageSwitch::templatesTitle()
{
    QFETCH(bool, folderThere);
    QTemporaryDir app;
    const QString folder = app.filePath(QStringLiteral("templates"));
    if (folderThere)
        QVERIFY(QDir().mkpath(folder));
    const QString keptAppFolder = vq::titlecontext::appFolder;
    vq::titlecontext::appFolder = app.path();
    vq::MainWindow::ensureTemplatesTitle();
    // The application folder is global. It is put back right after the call, before any check that
    // could end the function early.
    vq::titlecontext::appFolder = keptAppFolder;
    const QString file = folder + QStringLiteral("/templates.vq");
    if (folderThere) {
        // A folder that is already there is taken as it is: neither the media folders nor the
        // title are added to it.
        QVERIFY(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        return;
    }
    for (const char *media : {"images", "swf", "video", "ext", "audio"})
        QVERIFY2(QFileInfo(folder + QLatin1Char('/') + QLatin1String(media)).isDir(), media);
    QVERIFY(QFileInfo(file).isWritable());
    // The copy is a title the template list can read.
    {
        // A connection with its own name, because adding a second one under the default name would
        // replace the connection the other queries use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("templatesCheck"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select count(*) from pages;")) && query.next());
        QVERIFY(query.value(0).toInt() >= 1);
    }
    // Qt wants a connection removed only when no database object or query still uses it; the block
    // above ends both first.
    QSqlDatabase::removeDatabase(QStringLiteral("templatesCheck"));
}

// Makes a main() with a QApplication, which the widgets need. The include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPageSwitch)
#include "tst_pageswitch.moc"
