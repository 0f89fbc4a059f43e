// Turning pages, resetting the active page and what the main window is told
// when an undo brings an item back or the files of an item arrive, on a title
// of a few pages made through the title's own code.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/RectItem.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "player/PreviewDock.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "scene/VarnelScene.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsView>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>

using vq::MainWindow;

namespace {

// A detail window as the main window knows one: it records what it is told
// about items and which page was shown when it was closed.
class DetailProbe : public QWidget
{
    Q_OBJECT

public:
    // The ids are kept in call order with repeats, so a comparison with a list checks how often
    // the probe was told as well as what it was told.
    QList<int> undeleted;
    QList<int> reloaded;
    QList<int> refreshed;
    bool closed = false;
    // Starts at -2, which is neither a page id nor the -1 stored when no title is open, so a probe
    // that was never closed can't pass for one closed without a title.
    int pageAtClose = -2;

public slots:
    void itemUndeleted(int id) { undeleted << id; }
    void reloadItem(int id) { reloaded << id; }
    void refreshItem(int id) { refreshed << id; }

protected:
    // Reads lastShownPageId at the moment of closing. That is how turns() can tell windows closed
    // after the new page was shown from windows closed too early, which would record the old page.
    void closeEvent(QCloseEvent *event) override
    {
        closed = true;
        pageAtClose = vq::openTitle ? vq::openTitle->lastShownPageId : -1;
        QWidget::closeEvent(event);
    }
};

// A rectangle that counts how often it was asked to reload itself.
class CountingRect : public vq::RectItem
{
public:
    using vq::RectItem::RectItem;
    int refreshes = 0;
    // Counts the call and then runs the real refresh, so the item behaves as a plain rectangle
    // would.
    void refresh() override
    {
        ++refreshes;
        vq::RectItem::refresh();
    }
};

// The "CHYBA" lines of Qt's debug output, collected while a test runs.
QStringList errorLines;
// Stays null until initTestCase() installs the collector; collectErrorLines() checks it because a
// message may arrive before the pointer is stored.
QtMessageHandler previousHandler = nullptr;

// Takes only debug messages that start with "CHYBA"; these are swallowed and end up in errorLines.
// Everything else, including a warning with the same beginning, goes on to the handler that was
// there before, so normal test output is not lost.
void collectErrorLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && text.startsWith(QLatin1String("CHYBA")))
        errorLines << text;
    else if (previousHandler)
        previousHandler(type, context, text);
}

// Returns the first column of the first row as a number, for a query with one placeholder. It
// serves plain columns such as "ord" as well as counts. A failed query or a missing row gives -1,
// which can't be mistaken for a count of 0.
int countOf(const QString &sql, int id)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Builds one record holding one picture version, filed under "0" plus the source: for
// "images/a.png" the key is "0images/a.png". The bytes are not a real picture; the tests here only
// look at how many records there are and at their deletedCount, which starts at 0.
vq::ItemPictureState pictureState(const QString &src)
{
    vq::ItemPictureState state;
    state.type = QStringLiteral("image");
    state.src = src;
    vq::ItemPictureVersion version;
    version.png = QByteArray("png");
    state.versions.insert(QStringLiteral("0") + src, {version});
    return state;
}

} // namespace

// The title is made anew by init() for every test row, but the main window is the one from
// MainWindow::instance() and outlives the rows. Whatever a test hangs on the window has to be
// taken off again, by cleanup() or by the test itself, or the next row starts with leftovers.
class TestPageCommands : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs a function with the one of the same name plus "_data" and runs it once per
    // row, with init() and cleanup() around each row.
    void turns_data();
    void turns();
    void insertMainPage_data();
    void insertMainPage();
    void resetShowsSavedPage_data();
    void resetShowsSavedPage();
    void resetDropsStrokesAndEditedPictures();
    void resetRefreshesMediaTab();
    void filesChangedReloadsListRows();
    void refreshAllFollowsAGonePage();
    void restoreAsksFirst_data();
    void restoreAsksFirst();
    void scriptResetAndLists_data();
    void scriptResetAndLists();
    void undeletedRecords_data();
    void undeletedRecords();
    void undoBringsItemBack();
    void undoneCreationLeavesTheLists();
    void exerciseListFollowsTheItem_data();
    void exerciseListFollowsTheItem();
    void filesChanged_data();
    void filesChanged();

private:
    // Returns the id of the new row; callers check that it is above 0 before using it.
    int addRect(int pageId, int left);
    DetailProbe *openProbe(bool group);
    // Borrowed from MainWindow::instance() in init() and not deleted here.
    MainWindow *window = nullptr;
    // Guarded pointers: a probe that has been destroyed in the meantime reads as null, and
    // deleting null in cleanup() does nothing.
    QList<QPointer<DetailProbe>> probes;
};

// Installed once for the whole run; init() empties the collected lines, so a row sees only its own
// errors.
void TestPageCommands::initTestCase()
{
    previousHandler = qInstallMessageHandler(collectErrorLines);
}

// Builds the starting state in a fixed order: an open title, its pages, the commit, the page
// cache, the user, and only then the page on the screen. The tests rely on the page ids and ords
// set here.
void TestPageCommands::init()
{
    errorLines.clear();
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Listování"), 800, 600));
    // Saved: main pages 1 to 4 (3 hidden) and the sub-page "a" of page 2.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("delete from pages;")));
    // The arguments are id, ord, master page (0 for a main page), hidden flag and sub-page label.
    QVERIFY(vqtest::addPage(1, 1, 0, false, {}));
    QVERIFY(vqtest::addPage(2, 2, 0, false, {}));
    QVERIFY(vqtest::addPage(3, 3, 0, true, {}));
    QVERIFY(vqtest::addPage(4, 4, 0, false, {}));
    // The ords run through main pages and sub-pages together. Page 10 has ord 5, right behind main
    // page 4, although it belongs to page 2; the rows of turns() and insertMainPage() use this to
    // check that master and ord are not mixed up.
    QVERIFY(vqtest::addPage(10, 5, 2, false, QStringLiteral("a")));
    // Committed so that the reset and restore tests have a saved state to go back to, and so that
    // isModified() reports only what a test itself changes.
    QVERIFY(title->commitChanges());
    // The old pages were deleted by plain SQL, so the title's cache has to be read again before
    // setActivePage() can find the new ones.
    title->reloadPageCache();
    QVERIFY(title->setActivePage(1) > 0);

    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // Rows are written for a named local user, whose rows the page shows.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(400, 300));
    title->showActPage();
    QCOMPARE(scene->pageId(), 1);
}

// The window's lists are emptied before the probes are deleted, so that the window is not left
// with pointers to destroyed widgets. The title is closed last, after everything that refers to
// its items has been dropped.
void TestPageCommands::cleanup()
{
    window->openDetailWindows.clear();
    window->groupDetailWindows.clear();
    for (const QPointer<DetailProbe> &probe : qAsConst(probes))
        delete probe.data();
    probes.clear();
    // The records are keyed by item id, and ids may repeat in the next title; a leftover record
    // would be counted for another item there.
    window->itemTable.clear();
    window->itemRemovalCount.clear();
    closeTitle();
}

// Goes through the title's own insertRectRow() and not plain SQL, so the creation becomes an undo
// step; undoneCreationLeavesTheLists() depends on that. The tests pass different values of left to
// tell their rectangles apart.
int TestPageCommands::addRect(int pageId, int left)
{
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = left;
    record.width = 40;
    record.height = 30;
    record.visible = true;
    return title->insertRectRow(record, pageId);
}

// Opens a probe and registers it where the window keeps its detail windows, either in the list of
// item windows or in the map of group windows. The probe is also remembered in probes, which
// cleanup() deletes from.
DetailProbe *TestPageCommands::openProbe(bool group)
{
    auto *probe = new DetailProbe;
    probe->show();
    probes << probe;
    // The key is made after the probe was appended, so it grows with each probe: an item probe
    // followed by a group probe gives the group key 102. Keys can't collide within a row, because
    // probes is only emptied in cleanup().
    if (group)
        window->groupDetailWindows.insert(100 + probes.size(), probe);
    else
        window->openDetailWindows << probe;
    return probe;
}

// An expected value of -1 stands for a command that must not turn the page.
void TestPageCommands::turns_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("expected");

    QTest::newRow("next steps over a hidden page") << 2 << "actionNextPage" << 4;
    // Page 10 has the next ord after page 4 but is a sub-page of page 2, so a main page must not
    // step onto it.
    QTest::newRow("next on the last page") << 4 << "actionNextPage" << -1;
    QTest::newRow("previous steps over a hidden page") << 4 << "actionPrevPage" << 2;
    QTest::newRow("previous on the first page") << 1 << "actionPrevPage" << -1;
    // By ord, page 4 comes just before page 10. The expected page 2 shows that the way back from
    // the first sub-page leads to its master.
    QTest::newRow("previous from a sub-page to its master") << 10 << "actionPrevPage" << 2;
    // Page 10 is the only sub-page of page 2. Going on from it must not drop back into the row of
    // main pages.
    QTest::newRow("next on the last sub-page") << 10 << "actionNextPage" << -1;
    QTest::newRow("Page Down") << 1 << "PageDown" << 2;
    QTest::newRow("Page Up on the first page") << 1 << "PageUp" << -1;
    QTest::newRow("end of the forward turn animation") << 2 << "turnNext" << 4;
    QTest::newRow("end of the back turn animation on the first page") << 1 << "turnPrev" << -1;
}

// Starts each row from a shown page with one item window and one group window open, gives the
// command as a key, a signal or an action, and then checks one of two outcomes: nothing moved, or
// the page turned and both windows closed.
void TestPageCommands::turns()
{
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, expected);
    QVERIFY(title->setActivePage(start) > 0);
    // Makes lastShownPageId equal to start; the rows without a turn compare against it.
    title->showActPage();
    DetailProbe *item = openProbe(false);
    DetailProbe *group = openProbe(true);

    if (command == QLatin1String("PageDown") || command == QLatin1String("PageUp")) {
        QTest::keyClick(window, command == QLatin1String("PageDown") ? Qt::Key_PageDown : Qt::Key_PageUp);
        QCoreApplication::processEvents();
    } else if (command == QLatin1String("turnNext") || command == QLatin1String("turnPrev")) {
        // Emitting the signals by hand stands for the end of the animation, so none has to run.
        // They reach the window only once connectPageTurns() has connected them.
        window->connectPageTurns();
        if (command == QLatin1String("turnNext"))
            emit scene->turnNextPageFinished();
        else
            emit scene->turnPrevPageFinished();
    } else {
        window->formAction(command.toLatin1().constData())->trigger();
    }

    // The windows have to stay registered as well as open: a window that is visible but gone from
    // the lists would not be closed by the next real turn.
    if (expected < 0) {
        // Nothing to turn to: the page and the open windows stay.
        QCOMPARE(title->activePageId(), start);
        QCOMPARE(title->lastShownPageId, start);
        QVERIFY(!item->closed);
        QVERIFY(!group->closed);
        QCOMPARE(window->openDetailWindows.size(), 1);
        QCOMPARE(window->groupDetailWindows.size(), 1);
        return;
    }
    // The active page, the page last shown and the page in the scene are compared separately,
    // since they are held in different places and could drift apart.
    QCOMPARE(title->activePageId(), expected);
    QCOMPARE(title->previousPageId(), start);
    QCOMPARE(title->lastShownPageId, expected);
    QCOMPARE(scene->pageId(), expected);
    // The windows close once the new page is on the screen.
    QVERIFY(item->closed);
    QVERIFY(group->closed);
    QCOMPARE(item->pageAtClose, expected);
    QCOMPARE(group->pageAtClose, expected);
    QVERIFY(window->openDetailWindows.isEmpty());
    QVERIFY(window->groupDetailWindows.isEmpty());
}

// newOrd is the ord the new page has to get; pages that had this ord or a higher one move up by
// one.
void TestPageCommands::insertMainPage_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("newOrd");

    QTest::newRow("after the first page") << 1 << "actionInsPage" << 2;
    QTest::newRow("before the first page") << 1 << "actionInsPageBefore" << 1;
    // The new page takes ord 5 from sub-page 10, which moves to 6 though it is no main page.
    QTest::newRow("after the last main page") << 4 << "actionInsPage" << 5;
    QTest::newRow("before a middle page") << 2 << "actionInsPageBefore" << 2;
}

// The new page opens a gap in the ords, becomes the shown active page, and
// jump items keep leading to the pages they led to.
void TestPageCommands::insertMainPage()
{
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, newOrd);
    QVERIFY(title->setActivePage(start) > 0);
    title->showActPage();
    // A jump keeps the ord of its target page as text, so the numbers have to follow the shift.
    // "kapitola" is no number and must come through untouched.
    const QStringList targets{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("kapitola")};
    QList<int> jumps;
    for (const QString &target : targets) {
        QSqlQuery insert(QSqlDatabase::database());
        QVERIFY(insert.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                              "values(1, 'jump', 0, 0, 20, 20, 1, ?);")));
        insert.addBindValue(target);
        QVERIFY(insert.exec());
        jumps << insert.lastInsertId().toInt();
    }
    // Without this commit the inserted jumps alone would make the title modified, and the check of
    // isModified() after the command would prove nothing.
    QVERIFY(title->commitChanges());
    // Page id to ord, as init() set them up.
    const QHash<int, int> ordsBefore{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {10, 5}};

    // No answer is prepared because no box is expected; if one appears, its text is printed with
    // the failure.
    vqtest::ModalAnswerer answers;
    QAction *action = window->formAction(command.toLatin1().constData());
    QVERIFY(action);
    // The edition hides the page commands; the command itself is the same.
    action->setEnabled(true);
    action->trigger();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.shown().value(0).text));

    // The id is not known beforehand: the command makes the new page active, and it counts as new
    // because it is none of the five old ids.
    const int newId = title->activePageId();
    QVERIFY(!ordsBefore.contains(newId));
    QCOMPARE(title->lastShownPageId, newId);
    QCOMPARE(scene->pageId(), newId);
    QVERIFY(title->isModified() != 0);
    QSqlQuery row(QSqlDatabase::database());
    QVERIFY(row.prepare(QStringLiteral("select ord, master_id, sub, created_by from pages where id = ?;")));
    row.addBindValue(newId);
    QVERIFY(row.exec() && row.next());
    QCOMPARE(row.value(0).toInt(), newOrd);
    // A main page has real NULLs here, not 0 or an empty text.
    QVERIFY(row.value(1).isNull());
    QVERIFY(row.value(2).isNull());
    QCOMPARE(row.value(3).toString(), title->currentUser());
    QCOMPARE(title->pageOrd(newId), newOrd);
    for (auto it = ordsBefore.constBegin(); it != ordsBefore.constEnd(); ++it) {
        // With newOrd 2, page 1 keeps ord 1, page 2 goes from 2 to 3 and page 10 from 5 to 6. Both
        // the table and the title's cache have to show it.
        const int expected = it.value() >= newOrd ? it.value() + 1 : it.value();
        QCOMPARE(countOf(QStringLiteral("select ord from pages where id = ?;"), it.key()), expected);
        QCOMPARE(title->pageOrd(it.key()), expected);
    }
    for (int i = 0; i < targets.size(); ++i) {
        bool number = false;
        const int old = targets.at(i).toInt(&number);
        // With newOrd 2, "1" stays, "2" becomes "3", "4" becomes "5" and "5" becomes "6". For
        // "kapitola" toInt() sets number to false, so the text itself is expected.
        const QString expected = number && old >= newOrd ? QString::number(old + 1) : targets.at(i);
        QSqlQuery src(QSqlDatabase::database());
        QVERIFY(src.prepare(QStringLiteral("select src from items where id = ?;")));
        src.addBindValue(jumps.at(i));
        QVERIFY(src.exec() && src.next());
        QCOMPARE(src.value(0).toString(), expected);
    }
}

// A 0 in dropSaved, newPage or newMaster means that the step is left out, or that the new page is
// a main page.
void TestPageCommands::resetShowsSavedPage_data()
{
    QTest::addColumn<int>("dropSaved");   // a saved page deleted and saved first
    QTest::addColumn<int>("newPage");     // a page made since the save
    QTest::addColumn<int>("newMaster");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    QTest::newRow("saved page") << 0 << 0 << 0 << 4 << 4;
    QTest::newRow("saved sub-page") << 0 << 0 << 0 << 10 << 10;
    // The reset removes page 20 itself, as it was never saved, so another page has to be shown:
    // page 1.
    QTest::newRow("page made since the save") << 0 << 20 << 0 << 20 << 1;
    // A vanished sub-page falls back to its master, here page 4, and not to page 1.
    QTest::newRow("sub-page made since the save") << 0 << 21 << 4 << 21 << 4;
    // Page 1 is deleted and the deletion saved, so the reset can't bring it back; the first page
    // still there is 2.
    QTest::newRow("new page, no page 1 left") << 1 << 20 << 0 << 20 << 2;
}

// Puts an unsaved rectangle on the start page, and in some rows the page itself is unsaved too.
// The reset must then take both away, without asking, and land on an existing page.
void TestPageCommands::resetShowsSavedPage()
{
    QFETCH(int, dropSaved);
    QFETCH(int, newPage);
    QFETCH(int, newMaster);
    QFETCH(int, start);
    QFETCH(int, expected);
    if (dropSaved) {
        // Checks that the page is there first, since deleting a missing row would succeed too and
        // the row would test nothing.
        QCOMPARE(countOf(QStringLiteral("select count(*) from pages where id = ?;"), dropSaved), 1);
        QSqlQuery drop(QSqlDatabase::database());
        drop.prepare(QStringLiteral("delete from pages where id = ?;"));
        drop.addBindValue(dropSaved);
        QVERIFY(drop.exec());
        QVERIFY(title->commitChanges());
        title->reloadPageCache();
    }
    if (newPage) {
        // Not committed, in contrast to the deletion above: the page exists only among the unsaved
        // changes. Ord 6 puts it behind the five saved pages.
        QVERIFY(vqtest::addPage(newPage, 6, newMaster, false, newMaster ? QStringLiteral("a") : QString()));
        title->reloadPageCache();
    }
    QVERIFY(title->setActivePage(start) > 0);
    const int rect = addRect(start, 5);
    QVERIFY(rect > 0);
    title->showActPage();
    // The rectangle has to be in the scene before the reset, otherwise its absence afterwards
    // would say nothing.
    QVERIFY(scene->getFileItemById(rect));
    QVERIFY(title->isModified() > 0);
    DetailProbe *probe = openProbe(false);

    // Without prepared answers; the check below fails if the command shows any box.
    vqtest::ModalAnswerer answerer;
    window->formAction("actionResetActPage")->trigger();

    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(title->activePageId(), expected);
    QCOMPARE(title->lastShownPageId, expected);
    QVERIFY(!scene->getFileItemById(rect));
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), rect), 0);
    // Nothing left to save (a page preview stored on showing aside).
    QVERIFY(title->isModified() <= 0);
    // The cache must forget the page too, or the title could still offer a page that has no row.
    if (newPage)
        QVERIFY(!title->pagesCache().contains(newPage));
    QVERIFY(probe->closed);
    QVERIFY(window->openDetailWindows.isEmpty());
}

void TestPageCommands::resetDropsStrokesAndEditedPictures()
{
    QVERIFY(title->setActivePage(2) > 0);
    title->showActPage();
    vq::FileItem stroke;
    // A drawing of another user on another page: showing page 2 alone
    // would leave it in its layer.
    stroke.id = 999;
    stroke.pgId = 4;
    stroke.createdBy = QStringLiteral("jan");
    stroke.type = QStringLiteral("freehand");
    stroke.width = 10;
    stroke.height = 10;
    scene->loadStoredDrawing(stroke);
    // Any value other than 0 would do: the check below needs something that the reset has to
    // clear.
    scene->freeHandUndoCount = 3;
    // pageDrawingInfo() fills these in; the test uses only its return value, which tells whether
    // the drawing exists.
    int drawingId = -1;
    bool drawingVisible = false;
    bool drawingDirty = false;
    QVERIFY(scene->pageDrawingInfo(QStringLiteral("jan"), 4, drawingId, drawingVisible, drawingDirty));
    // The index operator creates the list for item 5. No such item has to be in the title, since
    // the table is only bookkeeping in the window.
    window->itemTable[5] << pictureState(QStringLiteral("images/a.png"));

    window->slot_resetActPage(false);

    QVERIFY(!scene->pageDrawingInfo(QStringLiteral("jan"), 4, drawingId, drawingVisible, drawingDirty));
    QCOMPARE(scene->freeHandUndoCount, 0);
    QVERIFY(window->itemTable.isEmpty());
    QCOMPARE(title->activePageId(), 2);
}

// A page gone from the title behind the windows' back, as when a title is
// saved under a new name without the changes it could not keep: after the
// refresh of a title change neither the object manager nor the text search
// offers the page in its filter, and the preview dock no longer shows the
// page's picture.
void TestPageCommands::refreshAllFollowsAGonePage()
{
    QVERIFY(!dir->writePicture(QStringLiteral("images/p.png"), 40, 30).isEmpty());
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = QStringLiteral("images/p.png");
    record.width = 40;
    record.height = 30;
    record.visible = true;
    // The same picture is placed twice, on page 1, which stays, and on page 4, which will go. The
    // dock then has to lose exactly one of two entries.
    const int kept = title->insertImageRow(record, 1);
    const int gone = title->insertImageRow(record, 4);
    QVERIFY(kept > 0 && gone > 0);
    auto *objects = new vq::ShowMediaList(false, 1, -1, -1);
    auto *search = new vq::ShowMediaList(true, 1, -1, -1);
    objects->load(true, false, false);
    // The window only borrows both lists; the test deletes them.
    window->objectManagerList = objects;
    window->searchList = search;
    // A failing QCOMPARE returns from the function at once, so the clean-up is tied to the scope.
    // The window's pointers are reset before the lists are deleted.
    const auto closeAll = qScopeGuard([&]() {
        window->objectManagerList = nullptr;
        window->searchList = nullptr;
        delete objects;
        delete search;
        vq::PreviewDock::deleteDock();
    });
    vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(window);
    QVERIFY(dock && dock->mediaPreview());
    vq::MediaPreview *media = dock->mediaPreview();
    // The dock's filters are widened so that pictures of pages other than the active one are
    // listed too; the first comparison below confirms that both are there.
    media->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(0);
    media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(false);
    media->findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
    media->refresh(true);
    // Asks the dock for its media tab on each call instead of using media, and gives an empty list
    // if there is no tab. The ids are sorted, so the order of the entries in the dock doesn't
    // matter.
    const auto shownPictures = [dock]() {
        QList<int> ids;
        if (vq::MediaPreview *tab = dock->mediaPreview())
            for (const vq::MediaPreviewData *entry : tab->entries())
                ids << entry->id;
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // A list without a chapter filter counts as not offering the page.
    const auto offers = [](const vq::ShowMediaList *list, int pageId) {
        const vq::ShowListChaptersFilter *filter = list->chapterFilter();
        return filter && filter->pageIds.contains(pageId);
    };
    // What each window offers of the two pages that hold pictures.
    const auto seen = [&]() {
        // Everything goes into one string, so a failed comparison shows the state of all three
        // windows at once. The booleans are printed as 1 and 0.
        QStringList lines;
        // Page 2 is the control: it must still be offered after page 4 has gone, which rules out a
        // filter that was simply emptied.
        for (int page : {2, 4})
            lines << QStringLiteral("page %1: object manager %2, text search %3")
                         .arg(page)
                         .arg(offers(objects, page))
                         .arg(offers(search, page));
        QStringList ids;
        for (int id : shownPictures())
            ids << (id == kept ? QStringLiteral("kept") : id == gone ? QStringLiteral("gone") : QString::number(id));
        lines << QStringLiteral("dock: ") + ids.join(QLatin1Char(' '));
        return lines.join(QLatin1String("; "));
    };
    QCOMPARE(seen(), QStringLiteral("page 2: object manager 1, text search 1; "
                                    "page 4: object manager 1, text search 1; dock: kept gone"));

    // Plain SQL, so none of the windows hears of the change; only the refreshAll() below can bring
    // them up to date.
    QSqlQuery drop(QSqlDatabase::database());
    QVERIFY(drop.exec(QStringLiteral("delete from items where pg_id = 4;")));
    QVERIFY(drop.exec(QStringLiteral("delete from pages where id = 4;")));
    title->reloadPageCache();
    window->refreshAll();

    QCOMPARE(seen(), QStringLiteral("page 2: object manager 1, text search 1; "
                                    "page 4: object manager 0, text search 0; dock: kept"));
}

// NoButton in the last row means that no answer is prepared and the box is merely closed, which
// has to count as a refusal.
void TestPageCommands::restoreAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("discarded");

    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("closed") << int(QMessageBox::NoButton) << false;
}

void TestPageCommands::restoreAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, discarded);
    // The unsaved change whose fate shows whether the restoration ran.
    const int rect = addRect(1, 7);
    QVERIFY(rect > 0);
    vqtest::ModalAnswerer answerer;
    if (answer != QMessageBox::NoButton)
        answerer.push(QMessageBox::StandardButton(answer));

    window->formAction("actionRestore")->trigger();

    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
    QCOMPARE(answerer.last().title, QStringLiteral("Obnova ze souboru"));
    QCOMPARE(answerer.last().text, QStringLiteral("Opravdu zahodit neuložené změny?"));
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), rect), discarded ? 0 : 1);
    // After a refusal the title must still count as modified, so that the changes can be saved
    // later.
    QCOMPARE(title->isModified() <= 0, discarded);
}

// lists tells whether the navigation panel has to be refreshed along with the reset. Leaving the
// argument out must work like true.
void TestPageCommands::scriptResetAndLists_data()
{
    QTest::addColumn<int>("form");   // 0 no argument, 1 true, 2 false
    QTest::addColumn<bool>("lists");

    QTest::newRow("no argument") << 0 << true;
    QTest::newRow("true") << 1 << true;
    QTest::newRow("false") << 2 << false;
}

// Calls the slot by name, in the form with the argument and in the form without it. Qt looks these
// up as two signatures, so both have to be reachable through the meta-object.
void TestPageCommands::scriptResetAndLists()
{
    QFETCH(int, form);
    QFETCH(bool, lists);
    QVERIFY(window->navigPanelObj);
    const int rect = addRect(1, 9);
    QVERIFY(rect > 0);
    const int before = window->navigPanelObj->refreshCount();
    // A page script asks for the reset by name, queued.
    if (form == 0)
        QVERIFY(QMetaObject::invokeMethod(window, "slot_resetActPage", Qt::QueuedConnection));
    else
        QVERIFY(QMetaObject::invokeMethod(window, "slot_resetActPage", Qt::QueuedConnection,
                                          Q_ARG(bool, form == 1)));
    // The call is queued: until the events are processed, the rectangle must still be there.
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), rect), 1);
    QCoreApplication::processEvents();
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), rect), 0);
    // Compared with "greater than", as the number of refreshes doesn't matter, only whether there
    // was one.
    QCOMPARE(window->navigPanelObj->refreshCount() > before, lists);
}

// A removal raises deletedCount of the item's last record and a return lowers it. A return that
// has no removal to match drops all records of the item and logs an error, where exCnt is the
// number of records dropped.
void TestPageCommands::undeletedRecords_data()
{
    QTest::addColumn<int>("records");     // records of the item; 0: none
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("undeletes");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("error");

    // The counter goes to 2 and back to 0, so the record stays.
    QTest::newRow("removed twice, back twice") << 1 << 2 << 2 << true << QString();
    // The third return finds the counter already at 0: the one record is dropped, hence exCnt=1.
    QTest::newRow("removed twice, back three times")
        << 1 << 2 << 3 << false << QStringLiteral("CHYBA: MainWindow::itemUndeleted(7) exCnt=1");
    QTest::newRow("never removed, two records")
        << 2 << 0 << 1 << false << QStringLiteral("CHYBA: MainWindow::itemUndeleted(7) exCnt=2");
    // Only the last of the two records is counted up and down; the older one stays beside it.
    QTest::newRow("removed once, older record kept") << 2 << 1 << 1 << true << QString();
    // With no records there is nothing to drop, and this is not reported as an error.
    QTest::newRow("no records") << 0 << 0 << 1 << false << QString();
}

void TestPageCommands::undeletedRecords()
{
    QFETCH(int, records);
    QFETCH(int, removals);
    QFETCH(int, undeletes);
    QFETCH(bool, kept);
    QFETCH(QString, error);
    const int id = 7;
    for (int i = 0; i < records; ++i)
        window->itemTable[id] << pictureState(QStringLiteral("images/v%1.png").arg(i));
    // A bystander under another id, which has to survive also when the records of item 7 are
    // dropped.
    window->itemTable[8] << pictureState(QStringLiteral("images/other.png"));
    DetailProbe *probe = openProbe(false);
    QSignalSpy told(window, &MainWindow::itemBookkeeping);

    for (int i = 0; i < removals; ++i)
        window->itemRemoved(id);
    // Guarded because last() must not be called on an empty list, and without records value()
    // gives one.
    if (records > 0)
        QCOMPARE(window->itemTable.value(id).last().deletedCount, removals);
    for (int i = 0; i < undeletes; ++i)
        window->itemUndeleted(id);

    QCOMPARE(window->itemTable.contains(id), kept);
    if (kept) {
        QCOMPARE(window->itemTable.value(id).size(), records);
        QCOMPARE(window->itemTable.value(id).last().deletedCount, removals - undeletes);
    }
    QCOMPARE(errorLines, error.isEmpty() ? QStringList() : QStringList{error});
    // The other item's records are not touched.
    QCOMPARE(window->itemTable.value(8).size(), 1);
    // The views hear of every return.
    QList<int> returns;
    // One entry per return, also in the rows that end with an error or have no records.
    for (int i = 0; i < undeletes; ++i)
        returns << id;
    QCOMPARE(probe->undeleted, returns);
    // The signal comes once for each removal and once for each return.
    QCOMPARE(told.count(), removals + undeletes);
}

// Takes an item through deletion, undo, redo and undo again, and checks after each step that the
// window's record and both lists count alike: 1 while the item is gone, 0 while it is there.
void TestPageCommands::undoBringsItemBack()
{
    const int id = addRect(1, 3);
    QVERIFY(id > 0);
    window->itemTable[id] << pictureState(QStringLiteral("images/r.png"));
    // The object manager and the navigation panel's media list show the
    // item; the main window tells them when it goes and when it comes back.
    auto *objects = new vq::ShowMediaList(false, 1, -1, -1);
    auto *panelList = new vq::ShowMediaList(false, 1, -1, -1);
    // Loaded while the item exists, so that both lists have a row for it whose counter can change.
    objects->load(true, false, false);
    panelList->load(true, false, false);
    window->objectManagerList = objects;
    window->navigPanelObj->mediaList = panelList;
    // Gives the row's placeHideCount, or -1 if the list has no row for the item.
    const auto removedCount = [id](const vq::ShowMediaList *list) {
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->rowAt(i)->placeId == id)
                return list->rowAt(i)->placeHideCount;
        }
        return -1;
    };
    // Drops the step of addRect(), so the undo below can only take back the deletion.
    title->clearUndo();
    QSqlQuery drop(QSqlDatabase::database());
    drop.prepare(QStringLiteral("delete from items where id = ?;"));
    drop.addBindValue(id);
    QVERIFY(drop.exec());
    // A deletion by plain SQL doesn't reach the window, so it is told by hand. The undo and redo
    // below tell it themselves.
    window->itemRemoved(id);
    QCOMPARE(window->itemTable.value(id).last().deletedCount, 1);
    QCOMPARE(removedCount(objects), 1);
    QCOMPARE(removedCount(panelList), 1);

    QCOMPARE(title->undo(false), 2);
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), id), 1);
    QCOMPARE(window->itemTable.value(id).last().deletedCount, 0);
    QCOMPARE(removedCount(objects), 0);
    QCOMPARE(removedCount(panelList), 0);
    QCOMPARE(title->redo(), 2);
    QCOMPARE(window->itemTable.value(id).last().deletedCount, 1);
    QCOMPARE(removedCount(objects), 1);
    QCOMPARE(removedCount(panelList), 1);
    QCOMPARE(title->undo(false), 2);
    QCOMPARE(window->itemTable.value(id).last().deletedCount, 0);
    // Going back and forth must not add further records for the same item.
    QCOMPARE(window->itemTable.value(id).size(), 1);
    QVERIFY(errorLines.isEmpty());
    window->navigPanelObj->mediaList = nullptr;
    delete objects;
    delete panelList;
}

// An item whose creation is undone leaves the object manager and the
// navigation panel's media list; its redo shows it there again.
void TestPageCommands::undoneCreationLeavesTheLists()
{
    // Cleared before the rectangle is made, unlike in undoBringsItemBack(): here the creation is
    // the step to be undone.
    title->clearUndo();
    const int id = addRect(1, 3);
    QVERIFY(id > 0);
    auto *objects = new vq::ShowMediaList(false, 1, -1, -1);
    auto *panelList = new vq::ShowMediaList(false, 1, -1, -1);
    objects->load(true, false, false);
    panelList->load(true, false, false);
    window->objectManagerList = objects;
    window->navigPanelObj->mediaList = panelList;
    // One number per matching row, the object manager's first. Comparing with a list of two also
    // shows that neither list lost the row or got it twice.
    const auto counters = [id, objects, panelList]() {
        QList<int> found;
        for (const vq::ShowMediaList *list : {objects, panelList})
            for (int i = 0; i < list->rowCount(); ++i)
                if (list->rowAt(i)->placeId == id)
                    found << list->rowAt(i)->placeHideCount;
        return found;
    };
    QCOMPARE(counters(), (QList<int>{0, 0}));

    QCOMPARE(title->undo(false), 2);
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), id), 0);
    // An undone creation counts down to -1, where a deletion counts up to 1. The redo brings the
    // counter back to 0, so a row belongs to a present item exactly when its counter is 0 in these
    // tests.
    QCOMPARE(counters(), (QList<int>{-1, -1}));
    QCOMPARE(title->redo(), 2);
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), id), 1);
    QCOMPARE(counters(), (QList<int>{0, 0}));
    QVERIFY(errorLines.isEmpty());
    window->objectManagerList = nullptr;
    window->navigPanelObj->mediaList = nullptr;
    delete objects;
    delete panelList;
}

void TestPageCommands::exerciseListFollowsTheItem_data()
{
    QTest::addColumn<bool>("deleted");   // false: its creation is undone
    QTest::newRow("deleted, the deletion undone") << true;
    QTest::newRow("creation undone and redone") << false;
}

// The navigation panel's exercise list hides the row of an exercise link
// that leaves the page and shows it again when it comes back.
void TestPageCommands::exerciseListFollowsTheItem()
{
    QFETCH(bool, deleted);
    title->clearUndo();
    vq::FileItem record;
    record.type = QStringLiteral("link");
    record.src = QStringLiteral("swf/excPexeso/tmpl7.html");
    record.name = QStringLiteral("Pexeso");
    record.width = 200;
    record.height = 100;
    record.visible = true;
    const int id = title->insertLinkRow(record, 1);
    QVERIFY(id > 0);
    // In the deletion case the creation must not stay among the undo steps; in the other case it
    // is the very step that is undone.
    if (deleted)
        title->clearUndo();
    auto *exercises = new vq::ShowExcList;
    window->navigPanelObj->excList = exercises;
    exercises->loadRows(false);
    // A row that is still in rows but hidden counts as not listed.
    const auto listed = [exercises, id]() {
        for (const vq::ShowExcListData *row : qAsConst(exercises->rows))
            if (row->itemId == id && row->isShown())
                return true;
        return false;
    };
    QVERIFY(listed());

    if (deleted) {
        QSqlQuery drop(QSqlDatabase::database());
        drop.prepare(QStringLiteral("delete from items where id = ?;"));
        drop.addBindValue(id);
        QVERIFY(drop.exec());
        // Told by hand after the plain SQL deletion; in the other branch the undo itself has to
        // hide the row.
        window->itemRemoved(id);
        QVERIFY(!listed());
        QCOMPARE(title->undo(false), 2);
    } else {
        QCOMPARE(title->undo(false), 2);
        QVERIFY(!listed());
        QCOMPARE(title->redo(), 2);
    }
    QCOMPARE(countOf(QStringLiteral("select count(*) from items where id = ?;"), id), 1);
    QVERIFY(listed());
    // The panel's pointer is reset before the list is deleted, so the panel is not left pointing
    // at it.
    window->navigPanelObj->excList = nullptr;
    delete exercises;
}

// An id of 0 is replaced in the test by the rectangle's own id, 31. Item 4242 is not in the scene,
// yet the detail windows must hear of it; a negative id must reach nobody.
void TestPageCommands::filesChanged_data()
{
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<int>("id");   // 0: the rectangle on the page

    QTest::newRow("item on the page") << true << 0;
    QTest::newRow("item on another page") << false << 4242;
    QTest::newRow("sound of the audio player") << false << -5;
}

void TestPageCommands::filesChanged()
{
    QFETCH(bool, onPage);
    QFETCH(int, id);
    vq::FileItem row;
    row.id = 31;
    row.pgId = 1;
    row.type = QStringLiteral("rect");
    row.width = 20;
    row.height = 20;
    // Lives only in the scene and has no row in the title, so its refresh counter depends on
    // itemFilesChanged() alone.
    auto *rect = new CountingRect(view, row);
    scene->addItem(rect->graphicsItem());
    if (id == 0)
        id = row.id;
    DetailProbe *item = openProbe(false);
    DetailProbe *group = openProbe(true);

    window->itemFilesChanged(id);

    QCOMPARE(rect->refreshes, onPage ? 1 : 0);
    const QList<int> told = id < 0 ? QList<int>() : QList<int>{id};
    // Item windows are told through reloadItem and group windows through refreshItem. The two
    // checks at the end make sure that neither kind gets the other's call.
    QCOMPARE(item->reloaded, told);
    QCOMPARE(group->refreshed, told);
    QVERIFY(item->refreshed.isEmpty());
    QVERIFY(group->reloaded.isEmpty());
}

void TestPageCommands::resetRefreshesMediaTab()
{
    // The counter is static and runs on through all tests, so only the difference counts.
    const int before = vq::PreviewDock::mediaTabRefreshCount;
    window->resetActivePage(false);
    QCOMPARE(vq::PreviewDock::mediaTabRefreshCount, before + 1);
}

// Changes two rows in the database, reports only one of them, and expects both lists to show the
// new values for that one and the old values for the other.
void TestPageCommands::filesChangedReloadsListRows()
{
    const int id = addRect(1, 3);
    const int other = addRect(1, 4);
    QVERIFY(id > 0 && other > 0);
    auto *objects = new vq::ShowMediaList(false, 1, -1, -1);
    auto *panelList = new vq::ShowMediaList(false, 1, -1, -1);
    objects->load(true, false, false);
    panelList->load(true, false, false);
    window->objectManagerList = objects;
    window->navigPanelObj->mediaList = panelList;
    // The rows change behind the lists' back, as a download does.
    QSqlQuery move(QSqlDatabase::database());
    move.prepare(QStringLiteral("update items set left = 77, name = 'nový' where id in (?, ?);"));
    move.addBindValue(id);
    move.addBindValue(other);
    QVERIFY(move.exec());
    // Returns a copy of the row, or an empty row if the list has none for the item; an empty row
    // fails the comparison of the name.
    const auto rowOf = [](const vq::ShowMediaList *list, int itemId) {
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->rowAt(i)->placeId == itemId)
                return *list->rowAt(i);
        }
        return vq::ShowMediaListData(vq::FileItem(), vq::FileItem(), QString(), {});
    };

    window->itemFilesChanged(id);

    for (const vq::ShowMediaList *list : {objects, panelList}) {
        QCOMPARE(rowOf(list, id).left, 77);
        QCOMPARE(rowOf(list, id).name, QStringLiteral("nový"));
        // Only the item whose files changed is read again.
        QVERIFY(rowOf(list, other).left != 77);
    }
    window->objectManagerList = nullptr;
    window->navigPanelObj->mediaList = nullptr;
    delete objects;
    delete panelList;
}

// The moc output is included below because classes with Q_OBJECT, DetailProbe among them, are
// defined in this source file and not in a header.
QTEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
