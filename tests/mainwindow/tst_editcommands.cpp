// The Edit menu's commands on whole page objects, on a title made by the
// test: state flags, clipboard, grouping, deletion, undo routing, position
// sync and the post-processing queue. Every value is read back from the
// title's tables.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/RectItem.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using vq::MainWindow;

namespace {

// Returns the first column of the first row, with one bound value. A failed query or a missing row
// gives the text "<no row>", which cannot be mistaken for a NULL or empty cell when read as text.
// Read with toInt() it gives 0.
QVariant cell(const QString &sql, const QVariant &value)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return QVariant(QStringLiteral("<no row>"));
    return query.value(0);
}

// For queries with a single number as result. A failed query or no row gives -1, while a NULL
// result, such as max(id) over an empty table, gives 0.
int scalar(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// A rectangle that counts its post-processing steps.
class CountingRect : public vq::RectItem
{
public:
    using vq::RectItem::RectItem;
    // Counts the calls of postprocess(), so a test can tell a step that never ran from one that
    // ran twice.
    int steps = 0;
    // The view the item had when its step ran (null once that view is gone).
    QGraphicsView *viewAtStep = nullptr;
    void postprocess() override
    {
        ++steps;
        viewAtStep = pageView();
    }
};

// A detail window as the undo routing sees one.
class UndoProbe : public QWidget
{
    Q_OBJECT
public:
    int undos = 0;
public slots:
    // The main window cannot know this class, so it can reach the slot only by name through the
    // meta-object. The name and the slots section must therefore stay as they are.
    void undoFreeHand() { ++undos; }
};

} // namespace

// init() and cleanup() run around every data row, so each row starts on a new title without
// objects. The usual course is to insert rows, call showActPage() to get graphics objects for
// them, select some, trigger a menu action and read the tables back. The title, scene and view
// come from the fixture.
class TestEditCommands : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stateCommands_data();
    void stateCommands();
    void unlockAsksFirst_data();
    void unlockAsksFirst();
    void hideRemovesItemKeepsGroup();
    void paste_data();
    void paste();
    void groupAndUngroup();
    void deleteQuestion_data();
    void deleteQuestion();
    void deleteWalkHandlesEachObjectOnce();
    void deleteStopsAsking();
    void undoRouting_data();
    void undoRouting();
    void positionSync();
    void postprocessingOneStepPerItem();
    void postprocessingAfterItsViewIsGone();
    void getDoubleThroughSeam();
    void removalCountThroughDeleteUndoDelete();
    void pagePictureNames_data();
    void pagePictureNames();
    void imageMapCommand_data();
    void imageMapCommand();
    void freeScreenAreaWithoutPanels();
    void tabletSwitch_data();
    void tabletSwitch();
    void selectedItemProperties_data();
    void selectedItemProperties();

private:
    int addRect(int left, int top = 0);
    int addGroupOfTwo();
    QGraphicsItem *shown(int id);
    vq::ItemGroup *shownGroup(int groupId);
    MainWindow *window = nullptr;
};

void TestEditCommands::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    // Preferences outlive a single test, and deleteStopsAsking() switches this one off, so it is
    // set again each time.
    vq::prefs.setFlag(vq::PrefFlag::confirmDelete, true);
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Úpravy"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // With nobody logged in, a lock is stored under "anonymous", the value the lock tests expect.
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(400, 300));
    title->showActPage();
}

void TestEditCommands::cleanup()
{
    // undoRouting() points this at a probe on its own stack, which no longer exists when cleanup()
    // runs.
    window->lastActiveDetailWindow = nullptr;
    // A test that stopped at a failed check may leave its own stack items waiting here, and the
    // event loop must not reach them later.
    window->postprocessingQueue.clear();
    closeTitle();
}

// Writes only the table row, a 40 by 30 rectangle, and returns its id. The object appears on the
// page after the next showActPage(), so shown() gives null before that.
int TestEditCommands::addRect(int left, int top)
{
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = left;
    record.top = top;
    record.width = 40;
    record.height = 30;
    record.visible = true;
    return title->insertRectRow(record, title->activePageId());
}

// Groups two rectangles at left 300 and 360, both at top 0, on layer 112 and neither locked nor
// hidden. Other tests count on these numbers. Returns the group's id, not an item's.
int TestEditCommands::addGroupOfTwo()
{
    const int a = addRect(300);
    const int b = addRect(360);
    return title->createGroup({a, b}, 112, false, false, QString(), QString());
}

// Null when the page has no object for the id, even though the row may still exist, as after
// hiding.
QGraphicsItem *TestEditCommands::shown(int id)
{
    vq::GraphicsFileItem *item = window->itemById(id);
    return item ? item->graphicsItem() : nullptr;
}

vq::ItemGroup *TestEditCommands::shownGroup(int groupId)
{
    return window->groupById(groupId);
}

void TestEditCommands::stateCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("itemColumn");
    QTest::addColumn<QString>("groupColumn");
    QTest::addColumn<QVariant>("expected");

    // The expected text joins the item's cell and the group's cell with a bar. An invalid answer
    // means that nothing is queued for a prompt.
    QTest::newRow("lock") << "actionLock" << QVariant() << "locked_by" << "locked" << QVariant("anonymous|1");
    QTest::newRow("deactivate") << "actionDeactivate" << QVariant() << "deactivated" << "deactivated" << QVariant("1|1");
    QTest::newRow("ignore moves") << "actionIgnoreMove" << QVariant() << "ignore_move" << "ignore_move" << QVariant("1|1");
    QTest::newRow("layer 7") << "actionChangeLayer" << QVariant(7) << "layer" << "layer" << QVariant("7|7");
    // A refused layer question must leave both old values: 0 for the rectangle, and 112 from
    // addGroupOfTwo() for the group.
    QTest::newRow("layer cancelled") << "actionChangeLayer" << QVariant() << "layer" << "layer" << QVariant("0|112");
}

void TestEditCommands::stateCommands()
{
    QFETCH(QString, action);
    QFETCH(QVariant, answer);
    QFETCH(QString, itemColumn);
    QFETCH(QString, groupColumn);
    QFETCH(QVariant, expected);

    const int rect = addRect(10);
    const int other = addRect(100);
    const int group = addGroupOfTwo();
    title->showActPage();
    // Both objects are dereferenced next, so a page that failed to show them stops the test here.
    QVERIFY(shown(rect) && shownGroup(group));
    shown(rect)->setSelected(true);
    shownGroup(group)->setSelected(true);

    vqtest::ModalAnswerer answerer;
    if (answer.isValid())
        answerer.pushValue(answer);
    window->formAction(action.toLatin1().constData())->trigger();

    const QString got = cell(QStringLiteral("select %1 from items where id = ?;").arg(itemColumn), rect).toString()
                        + QLatin1Char('|')
                        + cell(QStringLiteral("select %1 from item_groups where id = ?;").arg(groupColumn), group).toString();
    QCOMPARE(got, expected.toString());
    // The object not selected keeps its stored state.
    const QVariant untouched = cell(QStringLiteral("select %1 from items where id = ?;").arg(itemColumn), other);
    // The text is compared first because "anonymous" also reads as 0 with toInt() and would slip
    // past the number check alone. The layer column is left out of the zero check and only has to
    // differ from 7.
    QVERIFY2(untouched.toString() != QLatin1String("anonymous") && untouched.toInt() != 7
                 && (itemColumn == QLatin1String("layer") || untouched.toInt() == 0),
             qPrintable(untouched.toString()));
    // The question is recorded even when it goes unanswered, so this holds for the cancelled row
    // too.
    if (action == QLatin1String("actionChangeLayer"))
        QCOMPARE(answerer.last().title, QStringLiteral("Změna vrstvy"));
}

void TestEditCommands::unlockAsksFirst_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("No keeps the locks") << int(QMessageBox::No) << "anonymous|anonymous|1";
    // Both locked_by cells read as empty text and the group's flag as 0, which gives "||0".
    QTest::newRow("Yes unlocks the whole page") << int(QMessageBox::Yes) << "||0";
}

void TestEditCommands::unlockAsksFirst()
{
    QFETCH(int, button);
    QFETCH(QString, expected);
    const int a = addRect(10);
    const int b = addRect(100);
    const int group = addGroupOfTwo();
    // The locks are set through the title before the page is shown, so the objects are already
    // locked when the command runs.
    title->lockItem(a);
    title->lockItem(b);
    title->setGroupLocked(group, true);
    title->showActPage();

    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(button));
    // Nothing is selected: unlocking works on the whole page.
    window->formAction("actionUnlock")->trigger();
    QCOMPARE(answerer.last().text, QStringLiteral("Odemknout všechny položky stránky?"));
    const QString got = cell(QStringLiteral("select locked_by from items where id = ?;"), a).toString() + QLatin1Char('|')
                        + cell(QStringLiteral("select locked_by from items where id = ?;"), b).toString() + QLatin1Char('|')
                        + cell(QStringLiteral("select locked from item_groups where id = ?;"), group).toString();
    QCOMPARE(got, expected);
}

void TestEditCommands::hideRemovesItemKeepsGroup()
{
    const int rect = addRect(10);
    const int group = addGroupOfTwo();
    title->showActPage();
    shown(rect)->setSelected(true);
    shownGroup(group)->setSelected(true);
    window->formAction("actionHide")->trigger();
    // A hidden item loses its object on the page and keeps only its row. A hidden group keeps its
    // object, which just becomes invisible, so the two need different checks.
    QVERIFY(!window->itemById(rect));
    QCOMPARE(cell(QStringLiteral("select hidden from items where id = ?;"), rect).toInt(), 1);
    QVERIFY(shownGroup(group));
    QVERIFY(!shownGroup(group)->isVisible());
    QCOMPARE(cell(QStringLiteral("select hidden from item_groups where id = ?;"), group).toInt(), 1);
}

void TestEditCommands::paste_data()
{
    // The text may hold placeholders that paste() fills in, because the title's path and the new
    // ids are known only then: %path, %name, %1 and %2. The value %own stands for a real copy made
    // with the menu command.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("told");   // the message that says why nothing was pasted

    // The title named by its file name, its folder only beside an open title of the same file name.
    const QString told = QStringLiteral("Vložení objektů z jiného titulu není podporováno.\nObjekty ve schránce "
                                        "byly zkopírovány v titulu %1; vložit je lze jen do něj.");
    // The "told" texts get their file name here through arg(), while %1 in the clipboard texts
    // stays in place until paste() replaces it with an id.
    const QString otherTitle = told.arg(QStringLiteral("other.vq"));
    QTest::newRow("own copy") << "%own" << "actionPaste" << 2 << 5 << QString();
    QTest::newRow("own copy in place") << "%own" << "actionPasteExact" << 2 << 0 << QString();
    QTest::newRow("another title") << "/tmp/other.vq\n%1:rect\n%2:rect\n" << "actionPaste" << 0 << 0 << otherTitle;
    // The same refusal has to work with carriage returns at the line ends.
    QTest::newRow("another title in place") << "/tmp/other.vq\r\n%1:rect\r\n" << "actionPasteExact" << 0 << 0 << otherTitle;
    QTest::newRow("home copy of another title")
        << "/home/ucitel/.local/share/Quorvel/Folvex/documents/KAPITOLY/KAPITOLY.vq\n%1:rect\n" << "actionPaste" << 0
        << 0 << told.arg(QStringLiteral("KAPITOLY.vq"));
    // Both titles would show the same file name, so the message gives the full path to tell them
    // apart.
    QTest::newRow("another title of the same file name")
        << "/tmp/elsewhere/%name\n%1:rect\n" << "actionPaste" << 0 << 0
        << told.arg(QDir::toNativeSeparators(QStringLiteral("/tmp/elsewhere/%name")));
    // The path is the open title's own, so only the id is at fault: for id 5 the line reads
    // "05:rect". Such a line is ignored without a message, as are a signed id and a missing one.
    QTest::newRow("leading zero") << "%path\n0%1:rect\n" << "actionPaste" << 0 << 0 << QString();
    QTest::newRow("signed id") << "%path\n+%1:rect\n" << "actionPaste" << 0 << 0 << QString();
    QTest::newRow("no ids") << "%path\nrect\n:rect\n" << "actionPaste" << 0 << 0 << QString();
    QTest::newRow("path only") << "%path" << "actionPaste" << 0 << 0 << QString();
    // The first line is no title path, so ordinary text is passed over silently and not reported
    // as coming from another title.
    QTest::newRow("text of another program") << "Zítra píšeme test.\nStrana 12: cvičení 3" << "actionPaste" << 0 << 0
                                             << QString();
}

void TestEditCommands::paste()
{
    QFETCH(QString, text);
    QFETCH(QString, action);
    QFETCH(int, pasted);
    QFETCH(int, shift);
    QFETCH(QString, told);

    const int a = addRect(10, 20);
    const int b = addRect(100, 20);
    title->showActPage();
    if (text == QLatin1String("%own")) {
        shown(a)->setSelected(true);
        shown(b)->setSelected(true);
        // Goes through the real copy command, so this row checks that paste understands what copy
        // writes. The other rows put hand-made text on the clipboard.
        window->formAction("actionCopy")->trigger();
    } else {
        text.replace(QLatin1String("%path"), title->fileName());
        text.replace(QLatin1String("%name"), QFileInfo(title->fileName()).fileName());
        told.replace(QLatin1String("%name"), QFileInfo(title->fileName()).fileName());
        text.replace(QLatin1String("%1"), QString::number(a));
        text.replace(QLatin1String("%2"), QString::number(b));
        QApplication::clipboard()->setText(text);
    }
    const int before = scalar(QStringLiteral("select count(*) from items;"));
    // The new rows are expected to take the next ids, lastBefore + 1 for the first rectangle and
    // lastBefore + 2 for the second.
    const int lastBefore = scalar(QStringLiteral("select max(id) from items;"));
    vqtest::ModalAnswerer answers;
    window->formAction(action.toLatin1().constData())->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")) - before, pasted);
    // This local list hides the member function shown() for the rest of the test.
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
        shown << box.kind + QLatin1Char(' ') + box.title + QStringLiteral(": ") + box.text;
    // The whole list is compared, so a row without an expected message also fails when any box
    // appears.
    QCOMPARE(shown, told.isEmpty() ? QStringList() : QStringList(QStringLiteral("information Nepodporováno: ") + told));
    if (pasted == 0)
        return;
    // A plain paste moves the copy from 10,20 to 15,25 so that it does not cover its source. A
    // paste in place keeps 10,20.
    QCOMPARE(cell(QStringLiteral("select left from items where id = ?;"), lastBefore + 1).toInt(), 10 + shift);
    QCOMPARE(cell(QStringLiteral("select top from items where id = ?;"), lastBefore + 1).toInt(), 20 + shift);
    // Exactly the new items are selected.
    QList<int> selected;
    for (QGraphicsItem *item : scene->selectedItems())
        if (auto *fileItem = dynamic_cast<vq::GraphicsFileItem *>(item))
            selected << fileItem->id;
    // selectedItems() promises no order, so the ids are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (QList<int>{lastBefore + 1, lastBefore + 2}));
}

void TestEditCommands::groupAndUngroup()
{
    const int a = addRect(10);
    const int b = addRect(100);
    const int c = addRect(200);
    title->showActPage();
    // One item alone makes no group.
    shown(a)->setSelected(true);
    window->formAction("actionGroupItems")->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from item_groups;")), 0);

    // The first item is still selected from the refused attempt, so the command now sees three
    // objects, as the count of 3 below confirms.
    shown(b)->setSelected(true);
    shown(c)->setSelected(true);
    window->formAction("actionGroupItems")->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from item_groups;")), 1);
    const int group = scalar(QStringLiteral("select id from item_groups;"));
    QCOMPARE(scalar(QStringLiteral("select count(*) from items where group_id = %1;").arg(group)), 3);
    QCOMPARE(scalar(QStringLiteral("select layer from item_groups;")), 112);
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    // The new group replaces its members in the selection and is the only selected object left.
    QCOMPARE(selected.size(), 1);
    auto *made = dynamic_cast<vq::ItemGroup *>(selected.first());
    QVERIFY(made);
    // The stacking value on the scene is 115 although the row stores layer 112, so the two must
    // not be taken for the same number.
    QCOMPARE(made->zValue(), 115.0);
    QCOMPARE(made->groupId(), group);

    // Two objects selected: ungrouping does nothing.
    const int loose = addRect(400);
    Q_UNUSED(loose)
    QGraphicsRectItem extra(0, 0, 5, 5);
    // Only selectable items can be selected, and without this flag the scene would still hold a
    // single selected object.
    extra.setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(&extra);
    extra.setSelected(true);
    window->formAction("actionUngroupItems")->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from item_groups;")), 1);
    // With the extra item gone the group is the only selected object, so the same command now
    // takes effect. Its three members end up selected in its place.
    scene->removeItem(&extra);

    window->formAction("actionUngroupItems")->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from item_groups;")), 0);
    QCOMPARE(scalar(QStringLiteral("select count(*) from items where group_id > 0;")), 0);
    QCOMPARE(scene->selectedItems().size(), 3);
}

void TestEditCommands::deleteQuestion_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Czech has three forms here: the singular without a number, one plural for 2 to 4 and another
    // from 5 on. The rows stand at the edges of these ranges.
    QTest::newRow("one") << 1 << "Opravdu smazat položku?";
    QTest::newRow("two") << 2 << "Opravdu smazat 2 položky?";
    QTest::newRow("four") << 4 << "Opravdu smazat 4 položky?";
    QTest::newRow("five") << 5 << "Opravdu smazat 5 položek?";
}

void TestEditCommands::deleteQuestion()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    for (int i = 0; i < count; ++i)
        addRect(10 + 50 * i);
    title->showActPage();
    // Selects everything on the page, so the number in the question equals the count of rectangles
    // made above.
    window->formAction("actionSelAll")->trigger();
    const int before = scalar(QStringLiteral("select count(*) from items;"));

    vqtest::ModalAnswerer answerer;
    // Refusing must keep the selection as well as the rows, because the second run of the command
    // works on the same selected objects.
    answerer.push(QMessageBox::No);
    window->formAction("actionDelete")->trigger();
    QCOMPARE(answerer.last().title, QStringLiteral("Mazání"));
    QCOMPARE(answerer.last().text, text);
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")), before);

    answerer.push(QMessageBox::Yes);
    window->formAction("actionDelete")->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")), before - count);
    // The window's own list of items has to be emptied along with the table.
    QCOMPARE(window->fileItems().size(), 0);
}

void TestEditCommands::deleteWalkHandlesEachObjectOnce()
{
    const int rect = addRect(10);
    const int group = addGroupOfTwo();
    title->showActPage();
    QGraphicsItem *item = shown(rect);
    vq::ItemGroup *groupItem = shownGroup(group);
    QVERIFY(item && groupItem);
    // Read before the deletion, since the group object does not survive it.
    const QList<QGraphicsItem *> members = groupItem->childItems();
    QCOMPARE(members.size(), 2);
    // As the eraser may hand it over: objects twice, the group before and
    // after its members; the group object is gone after the first visit.
    QList<QGraphicsItem *> list{groupItem, item, groupItem, item, members.first()};
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::Yes);
    // The list holds three different objects in five places: the group and the rectangle twice
    // each, and one member. One question covers them all, as only one Yes is queued.
    window->deleteItems(list);
    QCOMPARE(scalar(QStringLiteral("select count(*) from item_groups;")), 0);
    QCOMPARE(cell(QStringLiteral("select count(*) from items where id = ?;"), rect).toInt(), 0);
    // One member was in the list and went; the other stays on the page.
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")), 1);
    QCOMPARE(window->fileItems().size(), 1);
    QVERIFY(!shownGroup(group));
}

void TestEditCommands::deleteStopsAsking()
{
    const int a = addRect(10);
    title->showActPage();
    shown(a)->setSelected(true);
    vqtest::ModalAnswerer answerer;
    // With true as the second argument the box also switches off confirmDelete. The No still
    // counts for this deletion, so the row stays, and the next deletion goes ahead without asking.
    answerer.push(QMessageBox::No, true);
    window->formAction("actionDelete")->trigger();
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")), 1);
    QVERIFY(!vq::prefs.flag(vq::PrefFlag::confirmDelete));
    // Forgets the first question, so the check below speaks only for the second deletion.
    answerer.clear();
    window->formAction("actionDelete")->trigger();
    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")), 0);
}

void TestEditCommands::undoRouting_data()
{
    QTest::addColumn<bool>("detailWindow");
    QTest::addColumn<bool>("recentlyActivated");
    QTest::addColumn<bool>("freeHandOnly");
    QTest::addColumn<int>("detailUndos");
    QTest::addColumn<int>("itemsAfter");

    // The main window is never active under the offscreen platform, so a
    // detail window activated last keeps the keys.
    QTest::newRow("title undo") << false << false << false << 0 << 1;
    QTest::newRow("detail window left last") << true << true << false << 1 << 0;
    // The detail window is set but gets no call, and the title's deletion is not undone either.
    QTest::newRow("page script undo ignores the detail window") << true << false << true << 0 << 0;
}

void TestEditCommands::undoRouting()
{
    QFETCH(bool, detailWindow);
    QFETCH(bool, recentlyActivated);
    QFETCH(bool, freeHandOnly);
    QFETCH(int, detailUndos);
    QFETCH(int, itemsAfter);

    const int id = addRect(10);
    // Committing the insertion leaves the deletion as the change to take back, so an undo gives
    // one item again.
    QVERIFY(title->commitChanges());
    QVERIFY(title->deleteItem(id));
    title->showActPage();
    UndoProbe probe;
    if (detailWindow)
        window->lastActiveDetailWindow = &probe;
    window->windowRecentlyActivated = recentlyActivated;
    // The page view shows the page scene, as in the program.
    QGraphicsScene *viewScene = window->view() ? window->view()->scene() : nullptr;
    if (window->view())
        window->view()->setScene(scene);
    window->undo(freeHandOnly);
    // The old scene and the flag are put back before the comparisons, because a failed QCOMPARE
    // leaves the function at once and the main window is shared by the tests.
    if (window->view())
        window->view()->setScene(viewScene);
    window->windowRecentlyActivated = false;
    QCOMPARE(probe.undos, detailUndos);
    QCOMPARE(scalar(QStringLiteral("select count(*) from items;")), itemsAfter);
}

void TestEditCommands::positionSync()
{
    const int rect = addRect(0);
    const int still = addRect(200, 200);
    vq::FileItem lineRow;
    lineRow.type = QStringLiteral("line");
    lineRow.width = 30;
    lineRow.height = 10;
    lineRow.visible = true;
    const int line = title->insertLineRow(lineRow, title->activePageId());
    const int group = addGroupOfTwo();
    title->showActPage();
    // A group is written whole, moved flag or not.
    vq::ItemGroup *groupItem = shownGroup(group);
    QVERIFY(groupItem);
    groupItem->setPos(5, 7);
    // The flag is cleared on purpose: the members' new positions below show that a group does not
    // depend on it.
    groupItem->setPositionChanged(false);
    groupItem->setSelected(true);

    struct Move { int id; QPointF to; };
    // The two kinds of item turn fractions into whole numbers differently. The rectangle drops
    // them, so 10.7,20.9 is stored as 10,20. The line rounds halves away from zero, so 40.5,-2.5
    // is stored as 41,-3.
    for (const Move &move : {Move{rect, QPointF(10.7, 20.9)}, Move{line, QPointF(40.5, -2.5)}}) {
        QGraphicsItem *graphics = shown(move.id);
        QVERIFY(graphics);
        graphics->setPos(move.to);
        graphics->setSelected(true);
    }
    // Selected like the others but never moved, so its row must keep 200,200.
    shown(still)->setSelected(true);
    window->itemPosChanged();
    QCOMPARE(cell(QStringLiteral("select left || ',' || top from items where id = ?;"), rect).toString(),
             QStringLiteral("10,20"));
    QCOMPARE(cell(QStringLiteral("select left || ',' || top || ',' || width || ',' || height from items where id = ?;"),
                  line).toString(),
             QStringLiteral("41,-3,30,10"));
    QCOMPARE(cell(QStringLiteral("select left || ',' || top from items where id = ?;"), still).toString(),
             QStringLiteral("200,200"));
    // Writing the position clears the flag, so the same move is not taken for a new one later.
    QVERIFY(!window->itemById(rect)->isPositionChanged());
    QSqlQuery members(QSqlDatabase::database());
    QVERIFY(members.exec(QStringLiteral("select left, top from items where group_id = %1 order by id;").arg(group)));
    QStringList positions;
    while (members.next())
        positions << members.value(0).toString() + QLatin1Char(',') + members.value(1).toString();
    // The group moved by 5,7, so its members go from 300,0 and 360,0 to 305,7 and 365,7. Ordering
    // by id keeps the first rectangle first.
    QCOMPARE(positions, (QStringList{QStringLiteral("305,7"), QStringLiteral("365,7")}));
}

void TestEditCommands::postprocessingOneStepPerItem()
{
    vq::FileItem row;
    row.type = QStringLiteral("rect");
    row.width = 10;
    row.height = 10;
    // No row in the table has these ids. The items exist only to be queued, and as they live on
    // the stack they have to be out of the queue before the test ends.
    row.id = 9001;
    CountingRect first(view, row);
    row.id = 9002;
    CountingRect second(view, row);
    row.id = 9003;
    CountingRect third(view, row);
    // The queue grows as first; first, second; second, first; second, first, third; second, third,
    // first. Removing the third leaves second, first.
    window->schedulePostprocessing(&first);
    window->schedulePostprocessing(&second);
    window->schedulePostprocessing(&first);
    window->schedulePostprocessing(&third);
    window->schedulePostprocessing(&first);
    // Deleting an item that waits takes it out of the queue.
    window->removePostprocessingItem(&third);
    QCOMPARE(window->postprocessingQueue.size(), 2);
    // Scheduling alone runs nothing; the steps wait for the event loop.
    QCOMPARE(first.steps + second.steps, 0);
    // A repeated request moved the first item behind the second, and one
    // pass of the event loop finishes one item.
    QCoreApplication::processEvents();
    QCOMPARE(second.steps, 1);
    QCOMPARE(first.steps, 0);
    QTRY_COMPARE_WITH_TIMEOUT(first.steps + second.steps, 2, 90000);
    // One more pass would show a step that wrongly runs twice, which the sum of 2 above cannot
    // rule out.
    QCoreApplication::processEvents();
    QCOMPARE(first.steps, 1);
    QCOMPARE(second.steps, 1);
    QCOMPARE(third.steps, 0);
}

void TestEditCommands::postprocessingAfterItsViewIsGone()
{
    // An item shown in a window of its own waits in the queue while that
    // window and its view go.
    auto *ownView = new QGraphicsView;
    // The scene takes ownership of the item added below and deletes it at the end of the test. The
    // view is made with new because it has to go earlier.
    QGraphicsScene ownScene;
    ownView->setScene(&ownScene);
    vq::FileItem row;
    row.type = QStringLiteral("rect");
    row.width = 10;
    row.height = 10;
    row.id = 9011;
    auto *item = new CountingRect(ownView, row);
    ownScene.addItem(item);
    QCOMPARE(item->pageView(), ownView);
    window->schedulePostprocessing(item);
    delete ownView;
    // The item must notice that its view was deleted and must not keep the old pointer. The cast
    // gives both sides of QCOMPARE the same type.
    QCOMPARE(item->pageView(), static_cast<QGraphicsView *>(nullptr));
    // Losing the view does not drop the item from the queue: its step still runs, with no view to
    // work on.
    QTRY_COMPARE_WITH_TIMEOUT(item->steps, 1, 90000);
    QCOMPARE(item->viewAtStep, static_cast<QGraphicsView *>(nullptr));
}

void TestEditCommands::getDoubleThroughSeam()
{
    vqtest::ModalAnswerer answerer;
    // Above the maximum of 5.0, so the first call returns 5.0 as accepted. The second call finds
    // no answer and returns the preset 1.0 with ok false.
    answerer.pushValue(7.5);
    bool ok = false;
    QCOMPARE(vq::prompts::getDouble(nullptr, QStringLiteral("Rychlost"), QStringLiteral("Krok:"), 1.0, 0.5, 5.0, 1, &ok), 5.0);
    QVERIFY(ok);
    QCOMPARE(answerer.last().kind, QStringLiteral("getDouble"));
    QCOMPARE(vq::prompts::getDouble(nullptr, QStringLiteral("Rychlost"), QStringLiteral("Krok:"), 1.0, 0.5, 5.0, 1, &ok), 1.0);
    QVERIFY(!ok);
}

void TestEditCommands::removalCountThroughDeleteUndoDelete()
{
    const int id = addRect(10);
    QVERIFY(title->commitChanges());
    title->showActPage();
    vq::ItemPictureState state;
    state.type = QStringLiteral("rect");
    // The record is added by hand so that the window has a current state whose deletedCount can be
    // followed.
    window->itemTable[id] << state;
    // Delete (answered through the question), undo, delete again: the
    // current record counts the deletions not taken back.
    const QList<int> expected{1, 0, 1};
    QList<int> counts;
    vqtest::ModalAnswerer answerer;
    // Step 0 deletes and the count is 1, step 1 undoes that and it is 0, step 2 deletes again and
    // it is 1.
    for (int step = 0; step < 3; ++step) {
        if (step == 1) {
            QGraphicsScene *viewScene = window->view()->scene();
            window->view()->setScene(scene);
            window->undo(false);
            window->view()->setScene(viewScene);
        } else {
            answerer.push(QMessageBox::Yes);
            // The object is looked up each time, because the one from before the first deletion is
            // gone and the undo brings back a new one.
            window->deleteItems({shown(id)});
        }
        counts << window->itemTable.value(id).last().deletedCount;
    }
    // The window outlives the test, so its tables are emptied before the comparison, which may
    // leave the function early.
    window->itemTable.clear();
    window->itemRemovalCount.clear();
    QCOMPARE(counts, expected);
}

void TestEditCommands::pagePictureNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("page");
    QTest::newRow("page picture") << "images/dejepis_page_12.png" << true;
    // A page picture's name ends in "_page_" and digits, optionally followed by a hyphen and a
    // part of four or five digits, before the extension. Three digits after the hyphen are too
    // few.
    QTest::newRow("with four-digit part") << "images/dejepis_page_12-0001.png" << true;
    QTest::newRow("with five-digit part") << "dejepis_page_3-12345.jpg" << true;
    QTest::newRow("three-digit part") << "images/dejepis_page_12-001.png" << false;
    // Backslashes separate folders just as slashes do, and only the last part of the path counts.
    QTest::newRow("backslashes") << "images\\kniha\\dejepis_page_7.png" << true;
    QTest::newRow("no number") << "images/dejepis_page_.png" << false;
    QTest::newRow("letters after the number") << "images/dejepis_page_12b.png" << false;
    QTest::newRow("no underscore before page") << "page_12.png" << false;
    QTest::newRow("page word in the folder only") << "x_page_1/obrazek.png" << false;
}

void TestEditCommands::pagePictureNames()
{
    QFETCH(QString, path);
    QFETCH(bool, page);
    QCOMPARE(MainWindow::isPagePictureName(path), page);
}

void TestEditCommands::imageMapCommand_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("asks");

    const QStringList book{QStringLiteral("images/dejepis_page_12.png"), QStringLiteral("images/dejepis_page_12-0001.png"),
                           QStringLiteral("images/dejepis_page_12-001.png")};
    // The list has three pictures, but "-001" does not make a page picture, so two are left to
    // choose from. The command asks only when there is such a choice and nothing is selected.
    QTest::newRow("two page pictures, none selected") << book << -1 << true;
    // Index 2 is the picture that is not a page picture; a selected picture is taken as it is,
    // without a question.
    QTest::newRow("one picture selected") << book << 2 << false;
    QTest::newRow("one page picture only") << QStringList{QStringLiteral("images/a_page_1.png"), QStringLiteral("images/b.png")}
                                           << -1 << false;
    QTest::newRow("no page picture") << QStringList{QStringLiteral("images/b.png")} << -1 << false;
}

void TestEditCommands::imageMapCommand()
{
    QFETCH(QStringList, pictures);
    QFETCH(int, selected);
    QFETCH(bool, asks);

    QList<int> ids;
    for (const QString &src : pictures) {
        vq::FileItem row;
        row.type = QStringLiteral("image");
        row.src = src;
        row.width = 20;
        row.height = 10;
        row.visible = true;
        // The ids keep the order of the pictures, so "selected" works as an index into both lists,
        // and -1 selects nothing.
        ids << title->insertImageRow(row, title->activePageId());
    }
    title->showActPage();
    if (selected >= 0)
        shown(ids.at(selected))->setSelected(true);
    vqtest::ModalAnswerer answerer;
    window->formAction("actionEditImageMaps")->trigger();
    bool asked = false;
    // All the recorded boxes are searched, since the question need not be the last one shown. No
    // answer is queued, so it counts as cancelled.
    for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
        if (box.kind == QLatin1String("getItem")) {
            asked = true;
            QCOMPARE(box.title, QStringLiteral("Obrázková mapa"));
            QCOMPARE(box.text, QStringLiteral("Zvolte obrázek:"));
        }
    QCOMPARE(asked, asks);
}

void TestEditCommands::freeScreenAreaWithoutPanels()
{
    const QRect screen = QApplication::desktop()->availableGeometry(window->view());
    // With no panels in the way the result is the whole available screen area, and the rectangle
    // passed in does not reduce it.
    QCOMPARE(window->freeScreenArea(QRect(10, 10, 50, 50), 0, 0, 1.0), screen);
}

void TestEditCommands::tabletSwitch_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("boxTitle");
    QTest::newRow("to the touch interface") << false << "Optimalizace pro tablet";
    QTest::newRow("back to the desktop") << true << "Optimalizace pro desktop";
}

void TestEditCommands::tabletSwitch()
{
    QFETCH(bool, before);
    QFETCH(QString, boxTitle);
    // The user's choice is put back before the comparisons, since a failed one would otherwise
    // leave the switched value for later tests.
    const bool saved = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, before);
    vqtest::ModalAnswerer answerer;
    window->formAction("actionTabletOpt")->trigger();
    const bool after = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, saved);
    QCOMPARE(after, !before);
    QCOMPARE(answerer.last().title, boxTitle);
}

void TestEditCommands::selectedItemProperties_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList() << "Je nutné vybrat právě jednu položku.";
    QTest::newRow("two web excerpts") << QStringList{"web", "web"} << "Je nutné vybrat právě jednu položku.";
    QTest::newRow("a rectangle") << QStringList{"rect"} << "Podporováno pouze pro webové výřezy.";
    // An old video page is stored as a web excerpt like the others and is recognised by its
    // source, web/flvplay.html.
    QTest::newRow("an old video page") << QStringList{"flv"} << "Editace vlastností starého typu flv videa\nnení povolena.";
    // An empty message means that the dialog is expected to open.
    QTest::newRow("one web excerpt") << QStringList{"web"} << QString();
}

// The properties command opens the dialog of exactly one selected web
// excerpt; its place, size and layer go to the row and to the page.
void TestEditCommands::selectedItemProperties()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, message);
    QList<int> ids;
    for (const QString &kind : qAsConst(selected)) {
        vq::FileItem record;
        // The first object lies at left 20 and the second at 220. With a width of 160 they do not
        // overlap.
        record.left = 20 + 200 * ids.size();
        record.top = 30;
        record.width = 160;
        record.height = 90;
        record.layer = 3;
        record.visible = true;
        if (kind == QLatin1String("rect")) {
            record.type = QStringLiteral("rect");
            ids << title->insertRectRow(record, title->activePageId());
        } else {
            record.type = QStringLiteral("web");
            record.src = kind == QLatin1String("flv") ? QStringLiteral("web/flvplay.html") : QStringLiteral("web/a.html");
            ids << title->insertWebRow(record, title->activePageId());
        }
        QVERIFY(ids.last() > 0);
    }
    title->showActPage();
    for (int id : qAsConst(ids)) {
        QVERIFY(shown(id));
        shown(id)->setSelected(true);
    }

    vqtest::ModalAnswerer answerer;
    bool dialogShown = false;
    // The handler runs only if a dialog really opens, so dialogShown stays false when the command
    // answers with a message. Returning 1 accepts the dialog, and 0 rejects one of another type.
    answerer.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        dialogShown = prop != nullptr;
        if (!prop)
            return 0;
        prop->setLeft(55);
        prop->setTop(66);
        prop->setWidth(300);
        prop->setHeight(150);
        prop->setLayer(9);
        return 1;
    });
    window->formAction("actionSelItemProp")->trigger();
    if (!message.isEmpty()) {
        QCOMPARE(answerer.last().text, message);
        QVERIFY(!dialogShown);
        // After a refusal every row must still hold the values it was inserted with, for example
        // 220,30,160,90,3 for the second object.
        for (int id : qAsConst(ids))
            QCOMPARE(cell(QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ',' || layer "
                                         "from items where id = ?;"),
                          id)
                         .toString(),
                     QStringLiteral("%1,30,160,90,3").arg(20 + 200 * ids.indexOf(id)));
        return;
    }
    QVERIFY(dialogShown);
    QCOMPARE(cell(QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ',' || layer "
                                 "from items where id = ?;"),
                  ids.first())
                 .toString(),
             QStringLiteral("55,66,300,150,9"));
    // The object is fetched again after the command, so the checks hold whether the page kept it
    // or made a new one.
    QGraphicsItem *item = shown(ids.first());
    QCOMPARE(item->pos(), QPointF(55, 66));
    QCOMPARE(item->boundingRect().size(), QSizeF(300, 150));
    // For a single item the stacking value equals the stored layer, unlike the group in
    // groupAndUngroup().
    QCOMPARE(item->zValue(), 9.0);
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
