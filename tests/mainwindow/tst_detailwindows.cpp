// The main window's bookkeeping of detail windows on a title made by the
// test: one window per item set and per group, the page shade while any of
// them is open, their closing with the page, and the scene page scripts act
// in.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/detail/ShowItemDetail.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using vq::ImageMapAction;
using vq::MainWindow;

namespace {

// Fills in just the id and leaves the other fields of the action at their defaults. The order of
// the ids is kept, which matters because the detail key checked in itemSetWindows lists them in
// that order.
QList<ImageMapAction> actionSet(std::initializer_list<int> ids)
{
    QList<ImageMapAction> set;
    for (int id : ids) {
        ImageMapAction action;
        action.id = id;
        set << action;
    }
    return set;
}

// A QPointer turns null when its widget is destroyed, so this counts windows that still exist, not
// list entries. A list of three with one destroyed window gives 2.
int liveWindows(const QList<QPointer<QWidget>> &windows)
{
    int count = 0;
    for (const QPointer<QWidget> &window : windows)
        count += window ? 1 : 0;
    return count;
}

} // namespace

// The main window comes from MainWindow::instance(), so its lists, maps and counters can outlive a
// single test. What a test changes there has to be put back, either in cleanup or at the end of
// the test itself.
class TestDetailWindows : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each test function, and again for each data row, so
    // every row starts with a newly made title.
    void init();
    void cleanup();
    void oneWindowPerGroup();
    // QtTest pairs a test with its rows by name: the slot ending in _data runs first and fills the
    // table that QFETCH reads. A renamed test needs its partner renamed too.
    void pictureWindowRaisedAgain_data();
    void pictureWindowRaisedAgain();
    void itemSetWindows_data();
    void itemSetWindows();
    void shadeUntilLastWindowGoes_data();
    void shadeUntilLastWindowGoes();
    void pageTurnClosesWindows();
    void lastDetailScene();
    void closeButtonClosesDetailWindows_data();
    void closeButtonClosesDetailWindows();
    void removalForgetsItemState_data();
    void removalForgetsItemState();

private:
    int addRect(int left);
    vq::ItemGroup *shownGroupOfTwo();
    // Borrowed from MainWindow::instance() in init and not deleted here.
    MainWindow *window = nullptr;
};

// Opens a new title and shows its active page, so a test can add rows at once. The title is made
// writable first, since the tests insert items, groups and pages.
void TestDetailWindows::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    // On failure the macro returns from init at once, and QtTest then does not run the test
    // function.
    QVERIFY(openNewTitle(QStringLiteral("Detaily"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(400, 300));
    title->showActPage();
}

// The detail windows go before the title does, as they show items of it. The preference is reset
// here because closeButtonClosesDetailWindows can leave early through a failed check.
void TestDetailWindows::cleanup()
{
    vq::prefs.setFlag(vq::PrefFlag::closeWinBut, false);
    window->closeDetailWindows();
    // Even with 0 this runs the event loop once and delivers posted deletions, so closings still
    // queued are carried out while the title is open.
    QTest::qWait(0);
    // Some tests raise these counts by hand. A count left behind would apply to an item of a later
    // title that happens to have the same id.
    window->itemRemovalCount.clear();
    closeTitle();
}

// Inserts a visible 40 by 30 rectangle on the active page and returns the id of its row. It does
// not show the page again; a test that needs the item on the page calls showActPage afterwards.
int TestDetailWindows::addRect(int left)
{
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = left;
    record.width = 40;
    record.height = 30;
    record.visible = true;
    return title->insertRectRow(record, title->activePageId());
}

// The rows must exist before the group can name them, and the page is shown before the group is
// looked up. The rectangles span 10 to 50 and 100 to 140, so they do not overlap. Callers check
// the result for null.
vq::ItemGroup *TestDetailWindows::shownGroupOfTwo()
{
    const int groupId = title->createGroup({addRect(10), addRect(100)}, 112, false, false, QString(), QString());
    title->showActPage();
    return window->groupById(groupId);
}

// A click on a group in presentation opens its window; the next click
// brings the same window forward.
void TestDetailWindows::oneWindowPerGroup()
{
    vq::ItemGroup *group = shownGroupOfTwo();
    QVERIFY(group);
    // The click is made by calling the action directly, without a mouse event.
    group->doAction(true);
    QPointer<QWidget> first = window->groupDetailWindows.value(group->groupId());
    QVERIFY(first);
    QVERIFY(scene->shadeWanted);
    group->doAction(true);
    QCOMPARE(window->groupDetailWindows.size(), 1);
    // The size alone would also be 1 if the second click had replaced the window, so the pointers
    // are compared too.
    QCOMPARE(window->groupDetailWindows.value(group->groupId()).data(), first.data());
    // Deleted outright instead of closed: the map entry and the shade have to follow the
    // destruction of the window itself.
    delete first.data();
    QVERIFY(window->groupDetailWindows.isEmpty());
    QVERIFY(!scene->shadeWanted);
    QVERIFY(!window->detailWindowsOpen());
}

// The column windows is the number of live windows after the second click. In the second row the
// old window stays open beside the new one, hence 2.
void TestDetailWindows::pictureWindowRaisedAgain_data()
{
    QTest::addColumn<bool>("removedMeanwhile");
    QTest::addColumn<int>("windows");
    QTest::newRow("second click") << false << 1;
    QTest::newRow("picture removed meanwhile") << true << 2;
}

// A click on a picture in presentation opens its window; the next click
// brings that window forward, unless the picture was removed meanwhile.
void TestDetailWindows::pictureWindowRaisedAgain()
{
    QFETCH(bool, removedMeanwhile);
    QFETCH(int, windows);
    // The picture is written before the row that names it is inserted and shown. Both use the same
    // relative path, so the two strings have to be changed together.
    dir->writePicture(QStringLiteral("images/obraz.png"), 40, 30);
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = QStringLiteral("images/obraz.png");
    record.width = 40;
    record.height = 30;
    record.visible = true;
    const int id = title->insertImageRow(record, title->activePageId());
    QVERIFY(id > 0);
    title->showActPage();
    vq::GraphicsFileItem *picture = window->itemById(id);
    QVERIFY(picture);
    window->showItemDetail(picture);
    QCOMPARE(liveWindows(window->openDetailWindows), 1);
    QCOMPARE(window->openDetailWindows.first()->windowTitle(), QStringLiteral("Detail položky"));
    QVERIFY(scene->shadeWanted);
    // Raising the count by hand imitates a removal while the item stays on the page, so the same
    // picture pointer can be passed again. The changed count alone must keep the old window from
    // being reused.
    if (removedMeanwhile)
        window->itemRemovalCount[id] = 1;
    window->showItemDetail(picture);
    QCOMPARE(liveWindows(window->openDetailWindows), windows);
}

// The column secondCurrent is the index of the set asked for in the second call; the first call
// always asks for index 0. One column differs from the first row in each of the others, so a
// failure points at one condition.
void TestDetailWindows::itemSetWindows_data()
{
    QTest::addColumn<int>("secondCurrent");
    QTest::addColumn<bool>("otherSets");
    QTest::addColumn<bool>("removeOne");
    QTest::addColumn<int>("windows");
    QTest::newRow("same sets, same set shown") << 0 << false << false << 1;
    QTest::newRow("same sets, another set asked") << 1 << false << false << 2;
    QTest::newRow("other sets") << 0 << true << false << 2;
    QTest::newRow("an item removed since") << 0 << false << true << 2;
}

// Opens a window for two item sets, then asks again with one thing changed and counts the live
// windows: 1 means the first was reused, 2 that another was opened.
void TestDetailWindows::itemSetWindows()
{
    QFETCH(int, secondCurrent);
    QFETCH(bool, otherSets);
    QFETCH(bool, removeOne);
    QFETCH(int, windows);
    const int a = addRect(10);
    const int b = addRect(100);
    const int c = addRect(150);
    // The item a is in both sets, c is only in the set shown first and b only in the other one.
    const QList<QList<ImageMapAction>> sets = {actionSet({a, c}), actionSet({a, b})};
    window->showItemSetDetail(sets, 0);
    QCOMPARE(liveWindows(window->openDetailWindows), 1);
    auto *opened = qobject_cast<vq::ShowItemDetail *>(window->openDetailWindows.last().data());
    QVERIFY(opened);
    // Sets are parted by # and items by commas, each item as its id and a number. With a, b and c
    // as 1, 2 and 3 the key reads 1:0,3:0#1:0,2:0. It holds no index of the shown set, so the row
    // that asks for another set needs more than this key to tell the windows apart.
    QCOMPARE(opened->property("detailKey").toString(), QStringLiteral("%1:0,%3:0#%1:0,%2:0").arg(a).arg(b).arg(c));
    QCOMPARE(opened->contentKey(), opened->property("detailKey").toString());
    // The item b belongs to the set that is not on show, so a removal anywhere in the sets must
    // rule out reuse.
    if (removeOne)
        window->itemRemovalCount[b] = 1;
    window->showItemSetDetail(otherSets ? QList<QList<ImageMapAction>>{actionSet({b, c})} : sets, secondCurrent);
    QCOMPARE(liveWindows(window->openDetailWindows), windows);
}

// Both orders of closing are tried because the two kinds of window are kept in separate
// containers, and the shade depends on both.
void TestDetailWindows::shadeUntilLastWindowGoes_data()
{
    QTest::addColumn<bool>("groupFirst");
    QTest::newRow("group window closed first") << true;
    QTest::newRow("item window closed first") << false;
}

void TestDetailWindows::shadeUntilLastWindowGoes()
{
    QFETCH(bool, groupFirst);
    vq::ItemGroup *group = shownGroupOfTwo();
    QVERIFY(group);
    window->showGroupDetail(group);
    // The two rectangles are inserted but the page is not shown again; their ids are enough to
    // open the window.
    window->showItemSetDetail({actionSet({addRect(200), addRect(300)})}, 0);
    QPointer<QWidget> groupWindow = window->groupDetailWindows.value(group->groupId());
    QPointer<QWidget> itemWindow = window->openDetailWindows.last();
    QVERIFY(groupWindow && itemWindow);
    QVERIFY(scene->shadeWanted);
    // Either branch yields one of the two guarded pointers. Deleting its window turns that pointer
    // null and leaves the other window open.
    delete (groupFirst ? groupWindow : itemWindow).data();
    QVERIFY2(scene->shadeWanted, "the shade goes with the last detail window only");
    delete (groupFirst ? itemWindow : groupWindow).data();
    QVERIFY(!scene->shadeWanted);
    // The plain sizes are checked, not liveWindows, so a null entry left in the list would fail
    // here.
    QCOMPARE(window->openDetailWindows.size(), 0);
    QCOMPARE(window->groupDetailWindows.size(), 0);
}

// Opens one window of each kind and leaves the page by the next page action. Both windows must go
// and both containers must end up empty.
void TestDetailWindows::pageTurnClosesWindows()
{
    vq::ItemGroup *group = shownGroupOfTwo();
    QVERIFY(group);
    window->showGroupDetail(group);
    window->showItemSetDetail({actionSet({addRect(200), addRect(300)})}, 0);
    QPointer<QWidget> groupWindow = window->groupDetailWindows.value(group->groupId());
    QPointer<QWidget> itemWindow = window->openDetailWindows.last();
    const int firstPage = title->activePageId();
    // A second page gives the next page action somewhere to go, and returning to the first page
    // makes that action a real change of page.
    QVERIFY(window->insertMainPage(false));
    QVERIFY(window->gotoPage(firstPage));
    window->on_actionNextPage_triggered();
    QVERIFY(title->activePageId() != firstPage);
    // Waited for, not checked at once, because the closing may finish in a later turn of the event
    // loop.
    VQ_WAIT_VERIFY(!groupWindow && !itemWindow, QStringLiteral("group window %1, item window %2")
                                                     .arg(groupWindow ? "open" : "gone", itemWindow ? "open" : "gone"));
    QVERIFY(window->openDetailWindows.isEmpty());
    QVERIFY(window->groupDetailWindows.isEmpty());
    QVERIFY(!window->detailWindowsOpen());
}

// Registers plain widgets as detail windows, so the lookup of the newest scene is tested without
// real detail content.
void TestDetailWindows::lastDetailScene()
{
    QCOMPARE(window->lastDetailScene(), static_cast<QGraphicsScene *>(nullptr));
    // A view does not own its scene. The scene is a local object and outlives the window, which is
    // deleted below.
    QGraphicsScene detailScene;
    auto *withScene = new QWidget;
    auto *layout = new QVBoxLayout(withScene);
    layout->addWidget(new QGraphicsView(&detailScene));
    window->registerItemDetailWindow(withScene);
    QCOMPARE(window->lastDetailScene(), &detailScene);
    // The newest window decides, also when it shows no scene.
    auto *plain = new QWidget;
    window->registerItemDetailWindow(plain);
    QCOMPARE(window->lastDetailScene(), static_cast<QGraphicsScene *>(nullptr));
    // With the newest window destroyed, the one registered before it decides again, so a destroyed
    // window must leave the list or be passed over.
    delete plain;
    QCOMPARE(window->lastDetailScene(), &detailScene);
    delete withScene;
    QCOMPARE(window->lastDetailScene(), static_cast<QGraphicsScene *>(nullptr));
    QVERIFY(window->openDetailWindows.isEmpty());
}

// The column tipWhileOpen is the tool tip expected while any detail window is open. QtTest reads
// the char literals as UTF-8 and stores them as QString, which fits the column type.
void TestDetailWindows::closeButtonClosesDetailWindows_data()
{
    QTest::addColumn<bool>("closeWinBut");
    QTest::addColumn<QString>("tipWhileOpen");
    QTest::newRow("close button closes windows") << true << "Zavřít okno detailu";
    QTest::newRow("plain desktop") << false << "Ukončit aplikaci";
}

// With the preference the panel's close button tells that it closes the
// detail windows and closes them one by one, the group window first, then
// the item windows newest first; only then does it ask to quit.
void TestDetailWindows::closeButtonClosesDetailWindows()
{
    QFETCH(bool, closeWinBut);
    QFETCH(QString, tipWhileOpen);
    vq::prefs.setFlag(vq::PrefFlag::closeWinBut, closeWinBut);
    // The panel reads the preference when it is made, as the main window
    // makes it anew when the interface changes.
    delete window->navigPanelObj;
    window->navigPanelObj = new vq::NavigPanel(window->formToolBar("navigPanel"),
                                               window->formToolBar("quickLaunchPanel"), window);
    // Looked up after the panel is made anew; a pointer taken earlier could belong to the deleted
    // panel.
    auto *button = window->findChild<QPushButton *>(QStringLiteral("quitApp"));
    QVERIFY(button);
    // The tip is refreshed by hand just this once. The later checks rely on the opening and
    // closing of windows to change it.
    window->navigPanelObj->updateQuitToolTip();
    QCOMPARE(button->toolTip(), QStringLiteral("Ukončit aplikaci"));

    vq::ItemGroup *group = shownGroupOfTwo();
    QVERIFY(group);
    window->showItemSetDetail({actionSet({addRect(200), addRect(300)})}, 0);
    window->showGroupDetail(group);
    QPointer<QWidget> groupWindow = window->groupDetailWindows.value(group->groupId());
    QPointer<QWidget> itemWindow = window->openDetailWindows.last();
    QVERIFY(groupWindow && itemWindow);
    QCOMPARE(button->toolTip(), tipWhileOpen);
    // Offered on a desktop only with the preference; without it a click
    // does nothing.
    QCOMPARE(!button->isHidden(), closeWinBut);
    // No window was activated by the user: the order of the windows decides.
    window->lastActiveDetailWindow = nullptr;
    // Without the preference one click must leave both windows open. The wait gives a queued
    // closing the chance to show itself before the check.
    if (!closeWinBut) {
        button->click();
        QTest::qWait(0);
        QVERIFY(groupWindow && itemWindow);
        return;
    }
    // A second item window, opened last.
    window->showItemSetDetail({actionSet({addRect(400), addRect(500)})}, 0);
    // This window is now the newest of all, so the group window going first cannot be explained by
    // age.
    QPointer<QWidget> newerWindow = window->openDetailWindows.last();
    QVERIFY(newerWindow && newerWindow != itemWindow);
    window->lastActiveDetailWindow = nullptr;
    // Stands ready before the first click, so a question about quitting that comes too early is
    // recorded and found by the check on shown() further down.
    vqtest::ModalAnswerer answers;
    button->click();
    VQ_WAIT_VERIFY(!groupWindow, QStringLiteral("the group window is still open; item window %1, last active %2")
                                     .arg(itemWindow ? "open" : "gone")
                                     .arg(window->lastActiveDetailWindow ? "set" : "none"));
    QVERIFY(itemWindow && newerWindow);
    // Two item windows are still open, so the tip must not have changed back yet.
    QCOMPARE(button->toolTip(), tipWhileOpen);
    // The item windows newest first.
    window->lastActiveDetailWindow = nullptr;
    button->click();
    VQ_WAIT_VERIFY(!newerWindow, QStringLiteral("the newer item window is still open"));
    QVERIFY(itemWindow);
    // Cleared again before the click, since the closing of one window may have activated another,
    // which would then take precedence over the order.
    window->lastActiveDetailWindow = nullptr;
    button->click();
    VQ_WAIT_VERIFY(!itemWindow, QStringLiteral("the item window is still open"));
    QCOMPARE(button->toolTip(), QStringLiteral("Ukončit aplikaci"));
    QVERIFY(answers.shown().isEmpty());
    // Only now does it ask to quit; the question is declined.
    button->click();
    VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("no question about quitting"));
    // No answer was pushed to the answerer, so the question counts as declined.
    QCOMPARE(answers.last().title, QStringLiteral("Ukončení aplikace"));
    // Declined: the title stays open.
    QVERIFY(vq::openTitle && vq::openTitle == title);
}

void TestDetailWindows::removalForgetsItemState_data()
{
    QTest::addColumn<bool>("creationUndone");
    QTest::newRow("row deleted") << false;
    QTest::newRow("creation undone") << true;
}

// What the window keeps of an item beside the title goes with it: the time
// line's drawing, the typed answer and the saved detail views that show it.
void TestDetailWindows::removalForgetsItemState()
{
    QFETCH(bool, creationUndone);
    // The ids need no rows in the title: the state kept beside it is looked up by number alone.
    const int id = 41;
    const int other = 42;
    QImage drawing(20, 10, QImage::Format_ARGB32);
    drawing.fill(Qt::red);
    window->timeLineDrawings.insert(id, drawing);
    window->timeLineDrawings.insert(other, drawing);
    window->textFieldValues.insert(id, QStringLiteral("odpověď"));
    window->textFieldValues.insert(other, QStringLiteral("jiná"));
    // Three saved views: one shows both items, one the other item and one just this item. Removing
    // 41 has to drop "a" and "c", as both name it, and leave "b".
    title->itemDetailStates = {{{id, other}, "a"}, {{other}, "b"}, {{id}, "c"}};
    // QImage shares its pixels between copies, so this copy keeps them alive after the map entry
    // is gone.
    const QImage held = window->timeLineDrawings.value(id);

    if (creationUndone)
        window->itemCreationUndone(id);
    else
        window->itemRemoved(id);

    QVERIFY(!window->timeLineDrawings.contains(id));
    QVERIFY(window->timeLineDrawings.contains(other));
    QVERIFY(!window->textFieldValues.contains(id));
    QCOMPARE(window->textFieldValues.value(other), QStringLiteral("jiná"));
    QCOMPARE(title->itemDetailStates.size(), 1);
    QCOMPARE(title->itemDetailStates.first().second, QByteArray("b"));
    // A time line that still holds the drawing keeps it.
    QCOMPARE(held.pixelColor(3, 3), QColor(Qt::red));
    // A deleted row raises the count from 0 to 1, which keeps old detail windows from being
    // reused. An undone creation leaves it at 0, which value() also gives for an id without an
    // entry.
    QCOMPARE(window->itemRemovalCount.value(id), creationUndone ? 0 : 1);
    // The entries of item 42 are still there, and cleanup does not clear these maps.
    window->timeLineDrawings.clear();
    window->textFieldValues.clear();
}

// Makes the file a program of its own. The moc output is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDetailWindows)
#include "tst_detailwindows.moc"
