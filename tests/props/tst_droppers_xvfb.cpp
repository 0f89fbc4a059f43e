// The screen droppers on a real display, driven by xdotool as a user drives
// them: the colour dropper of the item property dialog takes the colour of
// the page, Escape and closing the dialog end a pick without a grab left
// behind; the id dropper of the code editor takes the topmost page item's id,
// a group member's own id, and nothing over a scroll bar.

#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "editors/CodeEdit.h"
#include "items/ItemGroup.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ColorDropper.h"
#include "props/ItemProp.h"
#include "props/SceneIdDropper.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QtTest>

// Opens one title window for the whole run and lets the tests share it, emptying its scene before
// each test or data row so that every run builds its own rectangles. A test clicks a dropper
// button, waits until pickState() is 2, and only then clicks the point to pick from or ends the
// pick another way. Clicks travel through the display and arrive later, so their effects are
// polled with the VQ_WAIT macros. Keys sent through QTest are handled before the call returns, so
// their effects are compared at once.
class TestDroppersXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void colourFromThePage();
    void escapeCancelsPick();
    void closingWhilePickingLeavesNoGrab();
    void idOfTheItemUnderThePointer_data();
    void idOfTheItemUnderThePointer();
    void codeEditorInsertsPickedId();

private:
    // Null if the scene has no view; the callers dereference the result unchecked.
    QGraphicsView *pageView() const { return window->varnelScene()->views().value(0); }
    vq::RectItem *addRect(int left, int top, int width, int height, const QColor &colour);
    // xdotool moves the pointer to the global point and clicks there.
    bool clickAt(const QPoint &global);
    // mapFromScene() answers in viewport coordinates, so the viewport and not the view maps them
    // to the screen. The result holds for the scroll position and zoom of the moment, so it has to
    // be taken after the layout has settled.
    QPoint globalOf(const QPointF &scenePoint) const
    {
        return pageView()->viewport()->mapToGlobal(pageView()->mapFromScene(scenePoint));
    }
    QPoint centreOf(QWidget *widget) const { return widget->mapToGlobal(widget->rect().center()); }
    QString lastXdo;
};

void TestDroppersXvfb::initTestCase()
{
    vq::loadPreferences();
    // A failure here makes QtTest skip the test functions, which is why they use the window
    // without checking it.
    QVERIFY(openTitleWindow(QStringLiteral("kapatko"), QStringLiteral("Kapátko")));
}

void TestDroppersXvfb::init()
{
    // Deleting a parent deletes its children too, so only top-level items are deleted here.
    // items() lists the topmost first, and a child is by default stacked above its parent, so it
    // is looked at while it still exists.
    for (QGraphicsItem *item : window->varnelScene()->items()) {
        if (!item->parentItem())
            delete item;
    }
}

// Inserts a database row first, because the item is built from what VarnelFile::getItem() returns
// for the new row's id. The row stores 0, 0 as its place; left and top are applied only to the
// item in the scene. Returns null if the insert fails.
vq::RectItem *TestDroppersXvfb::addRect(int left, int top, int width, int height, const QColor &colour)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, "
                                 "zoom, created_by) values(?, 'rect', 0, 0, ?, ?, 1, '', '', '1:1', '')"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(width);
    query.addBindValue(height);
    if (!query.exec())
        return nullptr;
    auto *rect = new vq::RectItem(pageView(), vq::VarnelFile::getItem(query.lastInsertId().toInt()));
    rect->setBrush(colour);
    // The outline has the colour of the fill, so a pixel on the edge gives the same colour as one
    // inside.
    rect->setPen(QPen(colour));
    rect->setPos(left, top);
    window->varnelScene()->addItem(rect);
    return rect;
}

// Move and click go out in one xdotool run. True tells only that the run succeeded, not that the
// application has handled the click, so callers wait for the effect.
bool TestDroppersXvfb::clickAt(const QPoint &global)
{
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                           QStringLiteral("click"), QStringLiteral("1")},
                          &lastXdo);
}

void TestDroppersXvfb::colourFromThePage()
{
    addRect(100, 100, 200, 150, QColor(255, 0, 0));
    vq::ItemProp dialog(1, QString(), nullptr, QString());
    dialog.setColorsVisible(true);
    // Starts from a colour other than the red to be picked, so the style sheet check below can't
    // pass on the old value.
    dialog.setBgColor(QColor(Qt::white));
    // Lines the dialog up with the window's right edge, away from the point sampled near the
    // page's left side.
    dialog.move(window->geometry().right() - dialog.width(), window->geometry().top());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *dropper = dialog.findChild<vq::ColorDropper *>(QStringLiteral("butBgColorDropper"));
    QVERIFY(dropper && dropper->isVisible());
    // Both overloads of the signal write into one list, so the comparison checks their order as
    // well as their values. The mask drops alpha: 0xffff0000 is noted as "rgb ff0000", while
    // HexArgb keeps it as "#ffff0000".
    QStringList order;
    connect(dropper, QOverload<QRgb>::of(&vq::ColorDropper::colorDropped), &dialog,
            [&order](QRgb rgb) { order << QStringLiteral("rgb %1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0')); });
    connect(dropper, QOverload<const QColor &>::of(&vq::ColorDropper::colorDropped), &dialog,
            [&order](const QColor &colour) { order << QStringLiteral("colour ") + colour.name(QColor::HexArgb); });

    QVERIFY2(clickAt(centreOf(dropper)), qPrintable(lastXdo));
    // The second click must not be sent before the pick has begun, or it would be an ordinary
    // click on the page.
    VQ_WAIT_COMPARE(dropper->pickState(), 2);
    QVERIFY(dropper->isDown());
    // The rectangle covers x 100 to 300 and y 100 to 250, so 200, 175 is its centre.
    QVERIFY2(clickAt(globalOf(QPointF(200, 175))), qPrintable(lastXdo));
    VQ_WAIT_VERIFY(order.size() == 2, order.join(QLatin1String(", ")));
    QCOMPARE(order, (QStringList{QStringLiteral("rgb ff0000"), QStringLiteral("colour #ffff0000")}));
    // Shows that the dialog took the colour over, beyond the dropper having emitted it.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butBgColor"))->styleSheet(),
             QStringLiteral("background: #ff0000"));
    QCOMPARE(dropper->pickState(), 0);
    QVERIFY(!dropper->isDown());
    QVERIFY(!QWidget::mouseGrabber());
}

void TestDroppersXvfb::escapeCancelsPick()
{
    vq::ItemProp dialog(1, QString(), nullptr, QString());
    dialog.setColorsVisible(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *dropper = dialog.findChild<vq::ColorDropper *>(QStringLiteral("butPenColorDropper"));
    QSignalSpy picked(dropper, QOverload<const QColor &>::of(&vq::ColorDropper::colorDropped));
    QVERIFY2(clickAt(centreOf(dropper)), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(dropper->pickState(), 2);
    // Another key neither picks nor cancels.
    QTest::keyClick(dropper, Qt::Key_A);
    QCOMPARE(dropper->pickState(), 2);
    QTest::keyClick(dropper, Qt::Key_Escape);
    QCOMPARE(dropper->pickState(), 0);
    QVERIFY(!dropper->isDown());
    QVERIFY(!QWidget::mouseGrabber());
    QCOMPARE(picked.count(), 0);
}

void TestDroppersXvfb::closingWhilePickingLeavesNoGrab()
{
    vq::RectItem *rect = addRect(120, 120, 100, 100, QColor(0, 0, 255));
    QVERIFY(rect);
    // On the heap, so that it can be destroyed in the middle of a pick.
    auto *dialog = new vq::ItemProp(1, QString(), nullptr, QString());
    dialog->setColorsVisible(true);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *dropper = dialog->findChild<vq::ColorDropper *>(QStringLiteral("butBgColorDropper"));
    QVERIFY2(clickAt(centreOf(dropper)), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(dropper->pickState(), 2);
    // Proves that there is a grab to lose; without this the check after the delete could pass for
    // nothing.
    QCOMPARE(QWidget::mouseGrabber(), static_cast<QWidget *>(dropper));
    delete dialog;
    QVERIFY(!QWidget::mouseGrabber());
    // With nothing selected beforehand, only the click below can select the rectangle.
    window->varnelScene()->clearSelection();
    // The page takes the next click: the rectangle is selected.
    QVERIFY2(clickAt(globalOf(QPointF(170, 170))), qPrintable(lastXdo));
    VQ_WAIT_VERIFY(rect->isSelected(), QString::number(window->varnelScene()->selectedItems().size()));
}

void TestDroppersXvfb::idOfTheItemUnderThePointer_data()
{
    QTest::addColumn<QString>("where");   // "top", "member", "scrollbar", "empty"
    QTest::newRow("the topmost of two overlapping items") << "top";
    QTest::newRow("a group member, not its group") << "member";
    QTest::newRow("a scroll bar gives nothing") << "scrollbar";
    QTest::newRow("an empty place gives nothing") << "empty";
}

void TestDroppersXvfb::idOfTheItemUnderThePointer()
{
    QFETCH(QString, where);
    vq::RectItem *under = addRect(50, 50, 200, 200, Qt::green);
    vq::RectItem *over = addRect(100, 100, 200, 200, Qt::yellow);
    // The two share x and y from 100 to 250, so 150, 150 lies in both and the z value decides
    // which is on top.
    over->setZValue(under->zValue() + 1);
    auto *group = new vq::ItemGroup(pageView(), 0);
    window->varnelScene()->addItem(group);
    vq::RectItem *member = addRect(400, 50, 100, 100, Qt::cyan);
    group->addToGroup(member);
    QVERIFY(under && over && member);

    // The page view gets its scroll bars for the scroll-bar row.
    pageView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Declared before the dropper so that it is destroyed after it; the other way round the parent
    // would delete a child that lives on the stack.
    QWidget holder;
    vq::SceneIdDropper dropper(pageView(), &holder);
    dropper.setText(QStringLiteral("Vložit ID"));
    holder.move(window->geometry().right() - 200, window->geometry().bottom() - 100);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QSignalSpy ids(&dropper, &vq::SceneIdDropper::idDropped);

    QVERIFY2(clickAt(centreOf(&dropper)), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(dropper.pickState(), 2);
    QPoint target;
    // Stays empty for the scroll bar and the empty place, which below means that no signal may
    // come.
    QString expected;
    if (where == QLatin1String("top")) {
        target = globalOf(QPointF(150, 150));
        expected = QString::number(over->id);
    } else if (where == QLatin1String("member")) {
        // Centre of the member as placed at 400, 50 with a size of 100, so joining the group must
        // not shift it in the scene.
        target = globalOf(QPointF(450, 100));
        expected = QString::number(member->id);
    } else if (where == QLatin1String("scrollbar")) {
        QScrollBar *bar = pageView()->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        target = centreOf(bar);
    } else {
        // Below and right of both overlapping rectangles, which end at 300, and left of and below
        // the member, which starts at x 400 and ends at y 150.
        target = globalOf(QPointF(350, 400));
    }
    QVERIFY2(clickAt(target), qPrintable(lastXdo));
    // The pick ends with the click whether or not it hit an item.
    VQ_WAIT_COMPARE(dropper.pickState(), 0);
    // Anything emitted would be queued behind the press already handled.
    QCoreApplication::processEvents();
    if (expected.isEmpty()) {
        QCOMPARE(ids.count(), 0);
    } else {
        QCOMPARE(ids.count(), 1);
        QCOMPARE(ids.first().first().toString(), expected);
    }
    QVERIFY(!QWidget::mouseGrabber());
    // The view is shared with the other tests, so the policy is put back.
    pageView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Deleting the group would delete the member with it; taken out first, the member stays in the
    // scene until the next init().
    group->removeFromGroup(member);
    delete group;
}

// The code editor's "Vložit ID" picks from the page view and types the id
// into the script at the cursor.
void TestDroppersXvfb::codeEditorInsertsPickedId()
{
    vq::RectItem *rect = addRect(60, 60, 120, 80, Qt::magenta);
    QVERIFY(rect);
    vq::CodeEdit editor(nullptr, QStringLiteral("q.show();"), 0, -1, false, 0, false);
    // Away from the rectangle near the page's top left corner.
    editor.resize(420, 260);
    // With a size of 420 by 260 this leaves about 20 pixels to the window's right and bottom
    // edges.
    editor.move(window->geometry().right() - 440, window->geometry().bottom() - 280);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *dropper = editor.findChild<vq::SceneIdDropper *>();
    QVERIFY(dropper && dropper->parentWidget() == editor.toolBar);
    QCOMPARE(dropper->text(), QStringLiteral("Vložit ID"));
    QCOMPARE(dropper->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    auto *text = editor.findChild<QPlainTextEdit *>(QStringLiteral("codeWidget"));
    // The id goes in at the cursor, so from the end an id of 7 would give "q.show();7", which the
    // endsWith() check relies on.
    text->moveCursor(QTextCursor::End);
    QVERIFY2(clickAt(centreOf(dropper)), qPrintable(lastXdo));
    VQ_WAIT_COMPARE(dropper->pickState(), 2);
    // Centre of the rectangle, which spans x 60 to 180 and y 60 to 140.
    QVERIFY2(clickAt(globalOf(QPointF(120, 100))), qPrintable(lastXdo));
    VQ_WAIT_VERIFY(editor.code().endsWith(QString::number(rect->id)), editor.code());
    // The inserted id stays selected.
    QCOMPARE(text->textCursor().selectedText(), QString::number(rect->id));
}

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestDroppersXvfb)
#include "tst_droppers_xvfb.moc"
