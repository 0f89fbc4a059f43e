// The menu commands that change how the page is shown: the drawing tools, the
// page grid, the view options kept in the "userpref" setting, hidden items,
// the shade and the exercise and hidden marks of the active page. Every
// command is reached by triggering its action, as the menu does.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QGraphicsRectItem>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

using vq::MainWindow;

namespace {

// Reads the row straight from the database on the default connection, so a test can compare what a
// command wrote with what the page cache holds. The column name goes into the text because a
// placeholder can bind only a value; callers pass literal names, never data.
int pageColumn(const QString &column, int pageId)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select %1 from pages where id = ?;").arg(column));
    query.addBindValue(pageId);
    // The value -100 stands for a failed query or a page id with no row. The tests expect values
    // from 0 to 6, so it cannot pass for a real result.
    if (!query.exec() || !query.next())
        return -100;
    return query.value(0).toInt();
}

} // namespace

// QObject has to stay the first base because moc requires it. Qt Test calls init() and cleanup()
// around each test function and each data row, so every row starts from a newly opened title with
// page 1 shown.
class TestViewOptions : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawingTools_data();
    void drawingTools();
    void grid_data();
    void grid();
    void storedOptions_data();
    void storedOptions();
    void statusBarFollowsOption();
    void hiddenItems();
    void shadeFollowsOption();
    void pageShownAgain_data();
    void pageShownAgain();
    void pageMarks_data();
    void pageMarks();
    void exerciseMarkLeavesPageHidden();

private:
    // Triggers the form's action as the menu does; the edition hides some
    // commands, which stay the same commands.
    void trigger(const char *name);
    // Shared main window, fetched again in init() and not deleted here. Its actions outlive a
    // single test and keep their check marks, so tests that depend on a toggle set the mark
    // themselves before triggering.
    MainWindow *window = nullptr;
};

void TestViewOptions::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Zobrazení"), 800, 600));
    // Main pages 1 and 2, and the sub-page "a" of page 1.
    QVERIFY(vqtest::addPage(2, 2, 0, false, {}));
    // The data rows for the sub-page refer to it by this id, 10.
    QVERIFY(vqtest::addPage(10, 3, 1, false, QStringLiteral("a")));
    // Committing here lets a test start with an unmodified title: grid() then expects a non-zero
    // isModified() after a command, and pageShownAgain() expects 0.
    QVERIFY(title->commitChanges());
    // The cache is read again after the pages are added, because the tests dereference its entries
    // for pages 2 and 10.
    title->reloadPageCache();
    QVERIFY(title->setActivePage(1) > 0);
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
    title->showActPage();
    QCOMPARE(scene->pageId(), 1);
}

void TestViewOptions::cleanup()
{
    closeTitle();
}

// Triggering a checkable action flips its mark before the command runs, so two calls in a row
// switch an option on and off again. If the action is missing, the test is marked as failed and
// only this helper returns.
void TestViewOptions::trigger(const char *name)
{
    QAction *action = window->formAction(name);
    QVERIFY2(action, name);
    // QAction::trigger() does nothing on a disabled action.
    action->setEnabled(true);
    action->trigger();
}

// Each number is the value tool() must return once the action has run; the same number is the
// index for toolAction().
void TestViewOptions::drawingTools_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tool");
    QTest::newRow("select") << "actionToolArrow" << 0;
    QTest::newRow("hand") << "actionToolHand" << 6;
    QTest::newRow("free hand") << "actionToolFreeHand" << 3;
    QTest::newRow("highlighter") << "actionToolHighLighter" << 10;
    QTest::newRow("eraser") << "actionToolEraser" << 9;
    QTest::newRow("dropper") << "actionToolDropper" << 8;
    QTest::newRow("fill") << "actionToolFill" << 7;
}

void TestViewOptions::drawingTools()
{
    QFETCH(QString, action);
    QFETCH(int, tool);
    vq::GraphicsToolBar *tools = window->graphicsToolBarObj;
    QVERIFY(tools);
    // Start from another tool than the one asked for.
    tools->selectTool(tool == 4 ? 5 : 4);
    // The fill tool warns first; the answer does not keep it from being
    // selected.
    vqtest::ModalAnswerer answers;
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while the command runs.
    trigger(action.toLatin1().constData());
    QCOMPARE(tools->tool(), tool);
    // Exactly the tool's own action is checked.
    for (int n = 0; n < vq::GraphicsToolBar::toolCount; ++n)
        QCOMPARE(tools->toolAction(n)->isChecked(), n == tool);
}

// The "checked" column names the action that must carry the mark afterwards. It differs from the
// triggered one on the sub-page, where type 4 is stored but actionGridNone is marked.
void TestViewOptions::grid_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("gridType");
    QTest::addColumn<QString>("checked");
    QTest::newRow("lines") << "actionGridLines" << 1 << 1 << "actionGridLines";
    QTest::newRow("squares") << "actionGridSquares" << 1 << 2 << "actionGridSquares";
    QTest::newRow("colour 1") << "actionGridBgCol1" << 1 << 3 << "actionGridBgCol1";
    QTest::newRow("colour 2") << "actionGridBgCol2" << 2 << 4 << "actionGridBgCol2";
    QTest::newRow("colour 3") << "actionGridBgCol3" << 1 << 5 << "actionGridBgCol3";
    QTest::newRow("colour 4") << "actionGridBgCol4" << 1 << 6 << "actionGridBgCol4";
    // A sub-page shows no page colour, yet keeps the type asked for.
    QTest::newRow("colour 2 on a sub-page") << "actionGridBgCol2" << 10 << 4 << "actionGridNone";
}

void TestViewOptions::grid()
{
    QFETCH(QString, action);
    QFETCH(int, pageId);
    QFETCH(int, gridType);
    QFETCH(QString, checked);
    QVERIFY(title->setActivePage(pageId) > 0);
    title->showActPage();
    // Counted after showActPage(), so the load made by the set-up cannot be taken for the one the
    // command has to cause.
    const int loads = vq::VarnelFile::pageLoadCount();
    trigger(action.toLatin1().constData());
    QCOMPARE(pageColumn(QStringLiteral("grid_type"), pageId), gridType);
    QCOMPARE(title->pagesCache().value(pageId)->gridType, gridType);
    QVERIFY(window->formAction(checked.toLatin1().constData())->isChecked());
    QVERIFY(title->isModified() != 0);
    // The page is drawn again with its grid.
    QVERIFY(vq::VarnelFile::pageLoadCount() > loads);
    QCOMPARE(title->lastShownPageId, pageId);

    // Back to no grid.
    trigger("actionGridNone");
    QCOMPARE(pageColumn(QStringLiteral("grid_type"), pageId), 0);
    QVERIFY(window->formAction("actionGridNone")->isChecked());
    // In the sub-page row the expected action is actionGridNone itself, which is rightly marked
    // now, so the second half of the condition lets that row through.
    QVERIFY(!window->formAction(checked.toLatin1().constData())->isChecked()
            || checked == QLatin1String("actionGridNone"));
}

void TestViewOptions::storedOptions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("entry");
    QTest::newRow("guide lines") << "actionShowGuideLines" << "acShowGuideLines";
    QTest::newRow("status bar") << "actionShowStatusBar" << "acShowStatusBar";
    QTest::newRow("overstrike") << "actionShowOverstrike" << "acShowOverstrike";
    QTest::newRow("shade") << "actionUseShade" << "acUseShade";
}

// Each switch is remembered for the next run, the other entries untouched.
void TestViewOptions::storedOptions()
{
    QFETCH(QString, action);
    QFETCH(QString, entry);
    vq::VarnelSettings *store = vq::settingsStore();
    QVERIFY(store);
    // A foreign entry stands first to show that it survives. For the shade the string goes from
    // "qpFloatKeyb" to "qpFloatKeyb#acUseShade=1" and then to "qpFloatKeyb#acUseShade=0": the
    // entry is rewritten in place, neither removed nor added twice.
    store->setValue(QStringLiteral("userpref"), QStringLiteral("qpFloatKeyb"));
    QAction *option = window->formAction(action.toLatin1().constData());
    option->setChecked(false);
    trigger(action.toLatin1().constData());
    QVERIFY(option->isChecked());
    QCOMPARE(store->value(QStringLiteral("userpref")).toString(), QStringLiteral("qpFloatKeyb#%1=1").arg(entry));
    trigger(action.toLatin1().constData());
    QVERIFY(!option->isChecked());
    QCOMPARE(store->value(QStringLiteral("userpref")).toString(), QStringLiteral("qpFloatKeyb#%1=0").arg(entry));
    // The next start reads the option back.
    option->setChecked(true);
    // The mark was just set against the stored "=0", so it can only be cleared by reading the
    // string.
    window->syncActionsFromPrefs();
    QVERIFY(!option->isChecked());
}

void TestViewOptions::statusBarFollowsOption()
{
    window->formAction("actionShowStatusBar")->setChecked(false);
    trigger("actionShowStatusBar");
    // isHidden() reports the bar's own hidden state; isVisible() would also depend on whether the
    // window is shown.
    QVERIFY(!window->statusBar()->isHidden());
    trigger("actionShowStatusBar");
    QVERIFY(window->statusBar()->isHidden());
}

void TestViewOptions::hiddenItems()
{
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = 10;
    record.width = 40;
    record.height = 30;
    record.visible = true;
    const int id = title->insertRectRow(record, 1);
    QVERIFY(id > 0);
    QSqlQuery hide(QSqlDatabase::database());
    // The mark is written directly to the row, so the page has to be shown again before the scene
    // leaves the item out.
    QVERIFY(hide.exec(QStringLiteral("update items set hidden = 1 where id = %1;").arg(id)));
    title->showActPage();
    QVERIFY(!scene->getFileItemById(id));

    window->formAction("actionShowHiddenItems")->setChecked(false);
    trigger("actionShowHiddenItems");
    QVERIFY(scene->getFileItemById(id));
    trigger("actionShowHiddenItems");
    // Objects released with deleteLater() remain until their deferred-delete events are delivered.
    // No event loop runs between these lines, so the events are sent by hand before the item is
    // looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!scene->getFileItemById(id));
    // The title is not changed by looking.
    QCOMPARE(pageColumn(QStringLiteral("hidden"), 1), 0);
}

void TestViewOptions::shadeFollowsOption()
{
    QAction *shade = window->formAction("actionUseShade");
    shade->setChecked(true);
    // No page script asked for the shade: nothing is covered.
    trigger("actionUseShade");
    // The second trigger brings the option back to on, so the missing rectangle is due to
    // shadeWanted and not to the option.
    trigger("actionUseShade");
    QVERIFY(!scene->shadeRect);

    // Set by hand in place of a page script. The three triggers that follow switch the option off,
    // on and off.
    scene->shadeWanted = true;
    scene->shadeOpacity = 100;
    trigger("actionUseShade");
    QVERIFY(!shade->isChecked());
    // The rectangle may not exist before the shade is first shown, so a null pointer is accepted
    // here.
    QVERIFY(!scene->shadeRect || !scene->shadeRect->isVisible());
    trigger("actionUseShade");
    QVERIFY(scene->shadeRect);
    QVERIFY(scene->shadeRect->isVisible());
    QCOMPARE(scene->shadeRect->zValue(), 999.0);
    trigger("actionUseShade");
    // Switching off hides the rectangle but keeps it in the scene, so the pointer is still valid
    // here.
    QVERIFY(!scene->shadeRect->isVisible());
}

void TestViewOptions::pageShownAgain_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("second text source") << "actionSrc2";
    QTest::newRow("anonymous layer") << "actionAnonymLayer";
}

// Uses page 2 because init() leaves page 1 shown; a command that fell back to the first page would
// fail the page check.
void TestViewOptions::pageShownAgain()
{
    QFETCH(QString, action);
    QVERIFY(title->setActivePage(2) > 0);
    title->showActPage();
    const int loads = vq::VarnelFile::pageLoadCount();
    trigger(action.toLatin1().constData());
    QVERIFY(vq::VarnelFile::pageLoadCount() > loads);
    QCOMPARE(scene->pageId(), 2);
    QCOMPARE(title->isModified(), 0);
}

// The columns "exc" and "hidden" hold the values expected in the page row afterwards. Marking a
// main page as an exercise also hides it, hence 1 and 1. An empty refusal means the command must
// succeed without a message.
void TestViewOptions::pageMarks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("exc");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("exercise page") << "actionSetPageAsExc" << 2 << 1 << 1 << "";
    QTest::newRow("hidden page") << "actionHidePage" << 2 << 0 << 1 << "";
    QTest::newRow("exercise sub-page refused") << "actionSetPageAsExc" << 10 << 0 << 0
                                               << "Podstránku nelze označit jako cvičení.";
    QTest::newRow("hidden sub-page refused") << "actionHidePage" << 10 << 0 << 0
                                             << "Skrytá podstránka není povolena.";
}

void TestViewOptions::pageMarks()
{
    QFETCH(QString, action);
    QFETCH(int, pageId);
    QFETCH(int, exc);
    QFETCH(int, hidden);
    QFETCH(QString, refusal);
    QVERIFY(title->setActivePage(pageId) > 0);
    title->showActPage();
    QAction *mark = window->formAction(action.toLatin1().constData());
    mark->setChecked(false);
    // This mark is cleared too, since the exercise command is expected to set it and a mark left
    // from an earlier row would hide a failure.
    window->formAction("actionHidePage")->setChecked(false);
    // Must exist before the trigger, because a modal message holds up the call until it is
    // answered.
    vqtest::ModalAnswerer answers;
    trigger(action.toLatin1().constData());
    QCOMPARE(pageColumn(QStringLiteral("exc"), pageId), exc);
    QCOMPARE(pageColumn(QStringLiteral("hidden"), pageId), hidden);
    QCOMPARE(title->pagesCache().value(pageId)->hidden, hidden == 1);
    if (refusal.isEmpty()) {
        QVERIFY(answers.shown().isEmpty());
        QVERIFY(mark->isChecked());
        QVERIFY(window->formAction("actionHidePage")->isChecked());
        return;
    }
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, refusal);
    // The trigger itself had already set the mark, so a refused command has to take it back.
    QVERIFY(!mark->isChecked());
}

// Follows page 2 through exc/hidden values of 1/1 after marking, 0/1 after unmarking and 0/0 after
// the hide command. The last step works as a switch-off because marking the exercise left
// actionHidePage checked.
void TestViewOptions::exerciseMarkLeavesPageHidden()
{
    QVERIFY(title->setActivePage(2) > 0);
    title->showActPage();
    QAction *exc = window->formAction("actionSetPageAsExc");
    exc->setChecked(false);
    trigger("actionSetPageAsExc");
    QCOMPARE(pageColumn(QStringLiteral("exc"), 2), 1);
    trigger("actionSetPageAsExc");
    QCOMPARE(pageColumn(QStringLiteral("exc"), 2), 0);
    QCOMPARE(pageColumn(QStringLiteral("hidden"), 2), 1);
    // Showing the page again takes the hidden mark away.
    trigger("actionHidePage");
    QCOMPARE(pageColumn(QStringLiteral("hidden"), 2), 0);
    QVERIFY(!title->pagesCache().value(2)->hidden);
}

QTEST_MAIN(TestViewOptions)
#include "tst_viewoptions.moc"
