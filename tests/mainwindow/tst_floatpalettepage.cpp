// The floating colour palette on a page of an open title: clicks give the
// pen and the brush colour, a disc dragged onto an item pours its colour
// into it (saved for the user's own items only, one undo step), the dropper
// copies colours between discs, and the close mark, a page script and a new
// page end the palette's pick.

#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"
#include "tools/FloatColorPaletteWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QtTest>

using vq::FloatColorPaletteWidget;

namespace {

// The ids rise from this one, so "id >= 9101" in the queries of pour() picks out the five test
// rows. None of them is 0, which leaves 0 free to mean "no row" in the pour table.
const int ownRectId = 9101;
const int otherRectId = 9102;
const int groupedLeftId = 9103;
const int groupedRightId = 9104;
const int audioId = 9105;
// Keep the ids in rising order: pour() builds its expected text in the order of this list and
// compares it with a query sorted by id.
const QList<int> &pageRows()
{
    static const QList<int> rows{ownRectId, otherRectId, groupedLeftId, groupedRightId, audioId};
    return rows;
}

// The key the palette widget uses for a disc: the column in the upper 16 bits, the row in the
// lower. Column 2, row 1 gives 2 * 65536 + 1 = 131073. No disc gives -1, the value for "nothing
// picked".
int discCell(int column, int row)
{
    return (column << 16) | row;
}

// The centre of a disc in the palette's own pixels, with 44 from one disc to the next. Column 2,
// row 0 gives 44 * 2 + 26 = 114 and 26.
QPoint discCentre(int column, int row)
{
    return QPoint(44 * column + 26, 44 * row + 26);
}

} // namespace

// One title window serves all the tests. initTestCase() fills its page once, init() brings tool,
// page, view and disc colours back to a known state before each test and each data row, and the
// tests then send events to the viewport and read the result from the tool bar, the palette or the
// title. A test that changes a row's colour has to put it back itself, as init() does not touch
// the rows.
class TestFloatPalettePage : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void clicksGivePenAndBrush();
    void pour_data();
    void pour();
    void pourIsOneUndoStep();
    void dropperCopiesBetweenDiscs();
    void closeMarkHidesIt();
    void pickEndsWhenThePaletteGoes_data();
    void pickEndsWhenThePaletteGoes();

private:
    bool insertRect(int id, const QString &owner);
    bool insertRow(int id, const QString &type, const QRect &box, int groupId);
    vq::FloatColorPalette *showPalette();
    QPoint viewPoint(const QPoint &local) const;
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton);
    QString brushOf(int id) const { return vq::VarnelFile::getItem(id).brushColor; }

    // Taken from the scene anew by each init(). Not owned here.
    vq::FloatColorPalette *palette = nullptr;
    // The fill tool's first use asks a question.
    vqtest::ModalAnswerer answers;
};

void TestFloatPalettePage::initTestCase()
{
    vq::loadPreferences();
    // Set after loadPreferences(), so that a loaded value cannot replace it.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    QVERIFY(openTitleWindow(QStringLiteral("paleta"), QStringLiteral("Paleta")));
    // Both inserts need the open window, for the active page and for the login. The only
    // differences between the two rectangles are id, owner and left edge, so a different outcome
    // of a pour comes down to the owner.
    QVERIFY(insertRect(ownRectId, window->currentUserLogin()));
    QVERIFY(insertRect(otherRectId, QStringLiteral("eva")));
    // Two rectangles of a group with its frame between them, and a sound.
    QSqlQuery group;
    // The group row carries the id 7 that the two rectangles name as their group_id and that
    // init() looks up.
    QVERIFY(group.exec(QStringLiteral("insert into item_groups(id, name, layer) values(7, 'g', 3)")));
    QVERIFY(insertRow(groupedLeftId, QStringLiteral("rect"), QRect(100, 460, 60, 40), 7));
    QVERIFY(insertRow(groupedRightId, QStringLiteral("rect"), QRect(260, 460, 60, 40), 7));
    QVERIFY(insertRow(audioId, QStringLiteral("audio"), QRect(600, 100, 64, 64), 0));
}

// Adds a white row of the current user to the active page. A groupId of 0 stands for no group.
bool TestFloatPalettePage::insertRow(int id, const QString &type, const QRect &box, int groupId)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, created_by, group_id) values(?, ?, ?, ?, ?, ?, ?, 3, "
                                 "'#ffffffff', '#ff000000', 2, ?, ?)"));
    // The values are bound by position, so their order has to follow the column list above; the
    // layer, the colours and the pen width are fixed in the statement.
    for (const QVariant &value : QVariantList{id, window->varnelScene()->activePageId(), type, box.left(), box.top(),
                                              box.width(), box.height(), window->currentUserLogin(), groupId})
        query.addBindValue(value);
    return query.exec();
}

// Adds a white rectangle of 120 x 80 without naming a group. The owner is free, unlike in
// insertRow(), which uses the current login.
bool TestFloatPalettePage::insertRect(int id, const QString &owner)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, created_by) values(?, ?, 'rect', ?, 300, 120, 80, 3, "
                                 "'#ffffffff', '#ff000000', 2, ?)"));
    query.addBindValue(id);
    query.addBindValue(window->varnelScene()->activePageId());
    // The own rectangle spans 100 to 220 across, the other one 400 to 520, so they do not overlap.
    // Their centres, (160, 340) and (460, 340), are the points pour() aims at.
    query.addBindValue(id == ownRectId ? 100 : 400);
    query.addBindValue(owner);
    return query.exec();
}

void TestFloatPalettePage::init()
{
    // The tests switch tools, and one that stops at a failed check does not get to switch back.
    window->graphicsToolBarObj->selectTool(0);
    vq::openTitle->showActPage();
    // viewPoint() adds palette pixels to view pixels without scaling them, which fits an
    // untransformed view.
    window->view()->setTransform(QTransform());
    // Every row is on the page, the sound and the group too.
    for (int id : pageRows())
        QVERIFY2(window->pageScene()->getFileItemById(id), qPrintable(QString::number(id)));
    QVERIFY(window->varnelScene()->getGroupById(7));
    // Checked first, because the tests of the close mark and of the script expect this option to
    // go from checked to unchecked.
    window->setColPalChecked(true);
    window->showColPalAt(20, 20);
    palette = window->varnelScene()->colorPalette();
    QVERIFY(palette);
    QVERIFY(palette->scene());
    // The colours are set through static calls and belong to no single palette object, so what one
    // test copied into a disc would still be there in the next.
    for (int i = 0; i < 12; ++i) {
        static const QColor start[12] = {Qt::darkRed, Qt::darkMagenta, QColor(255, 128, 0), QColor(255, 192, 192),
                                         Qt::magenta, Qt::cyan,        Qt::blue,            Qt::yellow,
                                         Qt::red,     Qt::green,       QColor(0, 0, 0),     QColor(255, 255, 255)};
        // The list runs down each column before the next: entry 4 is column 2, row 0 (magenta),
        // entry 5 is column 2, row 1 (cyan), and entry 11 is column 5, row 1 (white).
        FloatColorPaletteWidget::setColorAt(discCell(i / 2, i % 2), start[i]);
    }
}

// Turns a point of the palette into one of the viewport. The palette's position is read at each
// call, so the result stays right if the palette has moved.
QPoint TestFloatPalettePage::viewPoint(const QPoint &local) const
{
    return window->view()->mapFromScene(palette->pos()) + local;
}

// Sends one mouse event straight to the viewport, where a QGraphicsView receives its mouse input.
// A click takes two calls, a drag a press, at least one move and a release.
void TestFloatPalettePage::mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button)
{
    QWidget *viewport = window->view()->viewport();
    // Qt's rule for the held buttons: the pressed one counts during a press and a move, and is
    // gone by the time of the release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move is caused by no button, so the event's own button is NoButton while the held ones
    // still show the drag.
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    // sendEvent() returns after the event has been handled, so the tests can check the outcome on
    // the next line without waiting.
    QApplication::sendEvent(viewport, &event);
}

void TestFloatPalettePage::clicksGivePenAndBrush()
{
    vq::ColPalToolBar *bar = window->colPalToolBarObj;
    // Two colours that none of the clicked discs has, so that each later comparison shows a real
    // change, or that the other colour was left alone.
    bar->setPenColor(Qt::black);
    bar->setBrushColor(Qt::gray);
    // A click on the third disc (magenta): the pen colour.
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(2, 0)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(2, 0)));
    QCOMPARE(bar->penColor(), QColor(Qt::magenta));
    QCOMPARE(bar->brushColor(), QColor(Qt::gray));
    QVERIFY(!QApplication::overrideCursor());
    // A right click on the cyan disc: the brush colour.
    const QPoint cyan = viewPoint(discCentre(2, 1));
    // The context menu event is sent by itself, with no right button press before it; this event
    // is what sets the brush.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, cyan, window->view()->viewport()->mapToGlobal(cyan));
    QApplication::sendEvent(window->view()->viewport(), &menu);
    QCOMPARE(bar->brushColor(), QColor(Qt::cyan));
    QCOMPARE(bar->penColor(), QColor(Qt::magenta));
    // A right click between the discs changes nothing.
    const QPoint between = viewPoint(QPoint(48, 26));
    // 48 lies midway between the centres of the first two discs, 26 and 70.
    QContextMenuEvent none(QContextMenuEvent::Mouse, between, window->view()->viewport()->mapToGlobal(between));
    QApplication::sendEvent(window->view()->viewport(), &none);
    QCOMPARE(bar->brushColor(), QColor(Qt::cyan));
    // The fill tool: a press alone makes the pen colour.
    window->graphicsToolBarObj->selectTool(7);
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(4, 1)));
    // Checked before the release, which is the point here: with tool 0 above, the colour was
    // checked only after it.
    QCOMPARE(bar->penColor(), QColor(Qt::green));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(4, 1)));
    // The hand tool passes the press on: no colour, no drag cursor.
    window->graphicsToolBarObj->selectTool(6);
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(0, 0)));
    QVERIFY(!QApplication::overrideCursor());
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(0, 0)));
    // Still the green of the step before, not the dark red of the disc just pressed.
    QCOMPARE(bar->penColor(), QColor(Qt::green));
    window->graphicsToolBarObj->selectTool(0);
}

void TestFloatPalettePage::pour_data()
{
    // Where the magenta disc is released, the row that takes the colour
    // (0: none) and the pen colour afterwards.
    QTest::addColumn<QString>("onto");
    // The id of the one row expected to turn magenta. With 0 no id matches, and all five must stay
    // white.
    QTest::addColumn<int>("changed");
    QTest::addColumn<QColor>("pen");
    QTest::newRow("own rectangle") << "own" << ownRectId << QColor(Qt::black);
    QTest::newRow("another user's rectangle") << "other" << 0 << QColor(Qt::black);
    QTest::newRow("empty place") << "empty" << 0 << QColor(Qt::black);
    QTest::newRow("group frame") << "group frame" << 0 << QColor(Qt::black);
    QTest::newRow("grouped rectangle") << "grouped" << groupedLeftId << QColor(Qt::black);
    QTest::newRow("audio item") << "audio" << 0 << QColor(Qt::black);
    QTest::newRow("its own disc") << "disc" << 0 << QColor(Qt::magenta);
    QTest::newRow("another disc") << "next disc" << 0 << QColor(Qt::black);
}

// Drags the magenta disc to the place the data row names, then checks the cursor, the palette's
// position, the pen colour, each row in the title and the same rows in the saved file.
void TestFloatPalettePage::pour()
{
    QFETCH(QString, onto);
    QFETCH(int, changed);
    QFETCH(QColor, pen);
    window->colPalToolBarObj->setPenColor(Qt::black);
    QGraphicsView *view = window->view();
    QPoint target;
    // The points follow from the inserted boxes. (130, 480) is the middle of the left grouped
    // rectangle; (210, 480) lies in the gap from 160 to 260 between the two, inside the group's
    // frame but on neither; (632, 132) is the middle of the sound. (700, 550) is in no box. The
    // offset of 5, 5 moves the pointer yet stays on the disc it came from.
    if (onto == QLatin1String("own"))
        target = view->mapFromScene(QPointF(160, 340));
    else if (onto == QLatin1String("other"))
        target = view->mapFromScene(QPointF(460, 340));
    else if (onto == QLatin1String("empty"))
        target = view->mapFromScene(QPointF(700, 550));
    else if (onto == QLatin1String("group frame"))
        target = view->mapFromScene(QPointF(210, 480));
    else if (onto == QLatin1String("grouped"))
        target = view->mapFromScene(QPointF(130, 480));
    else if (onto == QLatin1String("audio"))
        target = view->mapFromScene(QPointF(632, 132));
    else if (onto == QLatin1String("disc"))
        target = viewPoint(discCentre(2, 0) + QPoint(5, 5));
    else
        target = viewPoint(discCentre(3, 0));
    const QPoint from = viewPoint(discCentre(2, 0));
    const QPointF before = palette->pos();
    mouse(QEvent::MouseButtonPress, from);
    // The press alone puts up the drag cursor, before any move; the release has to take it away
    // again, wherever it lands.
    QVERIFY(QApplication::overrideCursor());
    mouse(QEvent::MouseMove, (from + target) / 2);
    mouse(QEvent::MouseMove, target);
    mouse(QEvent::MouseButtonRelease, target);
    QVERIFY(!QApplication::overrideCursor());
    // A disc drags a colour, not the panel.
    QCOMPARE(palette->pos(), before);
    // The pen was black before the drag. Only a release on the disc it started from counts as a
    // click and makes it magenta; a release on the neighbour does not.
    QCOMPARE(window->colPalToolBarObj->penColor(), pen);
    QStringList expected;
    for (int id : pageRows()) {
        // Alpha comes first in the text, so opaque magenta is #ffff00ff and opaque white
        // #ffffffff.
        const QString brush = id == changed ? QStringLiteral("#ffff00ff") : QStringLiteral("#ffffffff");
        QCOMPARE(brushOf(id), brush);
        expected << QStringLiteral("%1 %2").arg(id).arg(brush);
    }
    // The saved file as sqlite3 reads it: the colour text with alpha first.
    const QString saved = readBack(QStringLiteral("select id || ' ' || brush_color from items where id >= %1 "
                                                  "order by id;")
                                       .arg(ownRectId));
    QCOMPARE(saved.trimmed(), expected.join(QLatin1Char('\n')));
    // Back to white for the next row.
    QSqlQuery reset;
    // Written straight to the table, past the program's own editing. init() then shows the page
    // again before the next row.
    QVERIFY(reset.exec(QStringLiteral("update items set brush_color = '#ffffffff' where id >= %1").arg(ownRectId)));
}

void TestFloatPalettePage::pourIsOneUndoStep()
{
    // Starts with an empty undo list, so that the steps counted below come from this pour alone.
    vq::openTitle->clearUndo();
    const QPoint from = viewPoint(discCentre(3, 0));
    const QPoint target = window->view()->mapFromScene(QPointF(160, 340));
    mouse(QEvent::MouseButtonPress, from);
    mouse(QEvent::MouseMove, target);
    mouse(QEvent::MouseButtonRelease, target);
    QCOMPARE(brushOf(ownRectId), QStringLiteral("#ff0000ff"));
    QCOMPARE(vq::openTitle->undo(false), 2);
    QCOMPARE(brushOf(ownRectId), QStringLiteral("#ffffffff"));
    // A second undo finds nothing more of the pour: had it been stored as two steps, the colour
    // could change again here.
    vq::openTitle->undo(false);
    QCOMPARE(brushOf(ownRectId), QStringLiteral("#ffffffff"));
    vq::openTitle->clearUndo();
}

// The dropper works in the order target, then source: the first click picks the disc that will
// receive a colour, the second names the disc that gives it.
void TestFloatPalettePage::dropperCopiesBetweenDiscs()
{
    window->graphicsToolBarObj->selectTool(8);
    FloatColorPaletteWidget *panel = palette->paletteWidget();
    // Pick A (dark red), press B (blue): A takes B's colour.
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(0, 0)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(0, 0)));
    // The pick outlives the release and blinks until a second click, a colour from the page or the
    // end of the palette settles it.
    QCOMPARE(panel->pickedCell(), discCell(0, 0));
    QVERIFY(panel->isBlinking());
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(3, 0)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(3, 0)));
    QCOMPARE(FloatColorPaletteWidget::colorAt(discCell(0, 0)), QColor(Qt::blue));
    QCOMPARE(panel->pickedCell(), -1);
    QVERIFY(!panel->isBlinking());
    // A, then A again: the pick ends, the colour stays.
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(0, 0)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(0, 0)));
    QCOMPARE(panel->pickedCell(), discCell(0, 0));
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(0, 0)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(0, 0)));
    QCOMPARE(panel->pickedCell(), -1);
    QVERIFY(!panel->isBlinking());
    QCOMPARE(FloatColorPaletteWidget::colorAt(discCell(0, 0)), QColor(Qt::blue));
    // A picked disc takes the dropper's colour from the page.
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(1, 1)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(1, 1)));
    // True means that a picked disc took the colour. pickEndsWhenThePaletteGoes() checks the
    // opposite answer, when no disc is picked.
    QVERIFY(vq::FloatColorPalette::dropperPicked(QColor(1, 2, 3)));
    QCOMPARE(FloatColorPaletteWidget::colorAt(discCell(1, 1)), QColor(1, 2, 3));
    window->graphicsToolBarObj->selectTool(0);
}

void TestFloatPalettePage::closeMarkHidesIt()
{
    QAction *option = window->formAction("actionShowColPal");
    QVERIFY(option->isChecked());
    // The mark sits in the top right corner, right of the last column's centre at 246 and above
    // the first row's at 26.
    mouse(QEvent::MouseButtonPress, viewPoint(QPoint(265, 7)));
    mouse(QEvent::MouseButtonRelease, viewPoint(QPoint(265, 7)));
    QVERIFY(!option->isChecked());
    // A palette without a scene is off the page. The object itself is still there to be asked.
    QVERIFY(!palette->scene());
}

void TestFloatPalettePage::pickEndsWhenThePaletteGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another tool") << "tool";
    QTest::newRow("page script") << "script";
    QTest::newRow("close mark") << "close";
    QTest::newRow("page shown again") << "page";
}

// Picks the last disc with the dropper, ends the pick in the way the data row names, and checks
// that neither the panel nor the next dropper colour still knows of it.
void TestFloatPalettePage::pickEndsWhenThePaletteGoes()
{
    QFETCH(QString, how);
    window->graphicsToolBarObj->selectTool(8);
    FloatColorPaletteWidget *panel = palette->paletteWidget();
    mouse(QEvent::MouseButtonPress, viewPoint(discCentre(5, 1)));
    mouse(QEvent::MouseButtonRelease, viewPoint(discCentre(5, 1)));
    QVERIFY(panel->isBlinking());
    // The panel may be deleted along with the palette when the page is shown again. The QPointer
    // then turns null, where the plain pointer would dangle.
    QPointer<FloatColorPaletteWidget> watched(panel);
    if (how == QLatin1String("tool")) {
        window->graphicsToolBarObj->selectTool(3);
    } else if (how == QLatin1String("script")) {
        vq::ScriptFunc q(1);
        q.hideColPal();
        QVERIFY(!window->formAction("actionShowColPal")->isChecked());
        QVERIFY(!palette->scene());
    } else if (how == QLatin1String("close")) {
        // No release follows: the press by itself takes the palette off the page.
        mouse(QEvent::MouseButtonPress, viewPoint(QPoint(266, 4)));
        QVERIFY(!palette->scene());
    } else {
        vq::openTitle->showActPage();
    }
    // A deleted panel has no pick left to check, so only a living one is asked.
    if (watched) {
        QCOMPARE(watched->pickedCell(), -1);
        QVERIFY(!watched->isBlinking());
    }
    // The dropper's next colour goes to the tool bar, not to a disc.
    QVERIFY(!vq::FloatColorPalette::dropperPicked(QColor(9, 9, 9)));
    // White is the colour init() gave this disc, so the (9, 9, 9) just offered has not reached it.
    QCOMPARE(FloatColorPaletteWidget::colorAt(discCell(5, 1)), QColor(255, 255, 255));
    window->graphicsToolBarObj->selectTool(0);
}

QTEST_MAIN(TestFloatPalettePage)
#include "tst_floatpalettepage.moc"
