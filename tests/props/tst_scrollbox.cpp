// The scrollable tool panel driven by mouse events on its buttons: taps, the
// long press, the swipe that scrolls, the drag across that lifts a ghost and
// moves the button or leaves a floating copy, the copies themselves, the
// collapsed column with its arrow, the turn of the tool bar and the tool
// numbers it does not know.
#include "props/ScrollBox.h"
#include "props/ScrollBoxBut.h"
#include "props/ScrollBoxFloat.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// The point is local to the widget, and the global one is worked out from where the widget is at
// that moment. As in real Qt events, a move names no changing button but lists the held ones, and
// a release lists none as held. sendEvent() delivers at once, so the handler has finished when
// this returns.
void sendMouse(QWidget *to, QEvent::Type type, const QPoint &at, Qt::MouseButtons held = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, to->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// The pixmap is fully opaque for the colours used here, which gives gestureDecision() a known
// alpha to halve.
QIcon filledIcon(const QColor &colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A tool bar with a panel of 40-pixel buttons, one per entry: "t" for a
// drawing tool, "h" for an extra tool; each notes its triggers.
struct Panel {
    // Owns the box and the actions as its children, so they go when the Panel goes.
    QToolBar bar;
    vq::ScrollBox *box = nullptr;
    // In the order they were added. This list does not change when buttons are moved; order()
    // tells what the cells hold.
    QList<QAction *> actions;
    // Names in the order their actions fired, so a double trigger shows up as a second entry.
    QStringList triggered;

    Panel(Qt::Orientation orientation, const QStringList &names)
    {
        bar.setOrientation(orientation);
        box = new vq::ScrollBox(&bar, QSize(32, 32), QSize(40, 40), false);
        for (const QString &name : names) {
            // The hue comes from the name, and the remainder keeps it within 0 to 359.
            auto *action = new QAction(filledIcon(QColor::fromHsv(qHash(name) % 360, 255, 255)), name, &bar);
            if (name.startsWith(QLatin1Char('h')))
                action->setProperty("h", true);
            // "t5" sets the property t to 5.
            if (name.startsWith(QLatin1Char('t')))
                action->setProperty("t", name.mid(1).toInt());
            // The lambda keeps a pointer to this Panel, so the Panel must stay at its address.
            // With the bar as context the connection ends when the bar does.
            QObject::connect(action, &QAction::triggered, &bar, [this, name]() { triggered << name; });
            box->addAction(action);
            actions << action;
        }
        // Lays out the buttons, so it follows the last addAction(). The fixed 200 pixels set next
        // have room for at most five cells of 40, and a longer panel has to scroll.
        box->init();
        if (orientation == Qt::Vertical)
            box->setFixedHeight(200);
        else
            box->setFixedWidth(200);
        bar.show();
    }

    // Position is a row of column 0 in a vertical panel and a column of row 0 in a horizontal one.
    // Null when the cell has no widget or one of another class.
    vq::ScrollBoxBut *button(int position) const
    {
        QWidget *cell = box->toolBarOrientation() == Qt::Vertical ? box->cellWidget(position, 0)
                                                                   : box->cellWidget(0, position);
        return qobject_cast<vq::ScrollBoxBut *>(cell);
    }

    // Reads the actions from the cells as they are now; a cell without an action gives an empty
    // string. The count comes from the actions, so the arrow's row behind them is left out.
    QStringList order() const
    {
        QStringList names;
        for (int i = 0; i < actions.size(); ++i)
            names << (box->actionAt(i) ? box->actionAt(i)->text() : QString());
        return names;
    }

    // The global centre of a cell of the panel.
    QPoint cellCentre(int position) const
    {
        // visualRect() is in viewport coordinates, so the viewport does the mapping below and not
        // the box with its frame.
        const QRect rect = box->toolBarOrientation() == Qt::Vertical
                               ? box->visualRect(box->model()->index(position, 0))
                               : box->visualRect(box->model()->index(0, position));
        return box->viewport()->mapToGlobal(rect.center());
    }

    // A press in the middle of a button, a sideways move that lifts the
    // ghost, then the release at a global point.
    void dragOut(int position, const QPoint &globalDrop)
    {
        // The first move goes 15 pixels across the panel, more than the 10 that decide a gesture,
        // so the ghost is lifted before the long way to the drop point. The button moves or the
        // copy appears in queued work, so callers run flushDeletions() before looking at the
        // result.
        vq::ScrollBoxBut *from = button(position);
        const QPoint press(20, 20);
        sendMouse(from, QEvent::MouseButtonPress, press);
        const QPoint across = box->toolBarOrientation() == Qt::Vertical ? QPoint(15, 0) : QPoint(0, 15);
        sendMouse(from, QEvent::MouseMove, press + across);
        // Events take local points, so the global target is converted back for the button.
        sendMouse(from, QEvent::MouseMove, from->mapFromGlobal(globalDrop));
        sendMouse(from, QEvent::MouseButtonRelease, from->mapFromGlobal(globalDrop));
    }
};

// Runs queued calls first and then carries out pending deleteLater() requests. Those normally wait
// for a return to the event loop, which does not happen inside a test function, so they are sent
// by hand.
void flushDeletions()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test builds its own bar and panel, so nothing carries over from one to the next. Effects
// come in two stages: some are there when the mouse event returns, others are queued. A check
// placed before flushDeletions() or processEvents() is about the first stage, one placed after it
// about both.
class TestScrollBox : public QObject
{
    Q_OBJECT

private slots:
    // A tap triggers once, after the release; a still press at 500 ms.
    void tapAndLongPress_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::newRow("tap") << false;
        QTest::newRow("long press") << true;
    }

    void tapAndLongPress()
    {
        QFETCH(bool, hold);
        Panel panel(Qt::Vertical, {"a", "b", "c"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        vq::ScrollBoxBut *button = panel.button(1);
        sendMouse(button, QEvent::MouseButtonPress, QPoint(20, 20));
        // The button does not take on the usual pressed state while it waits to see what the press
        // becomes.
        QVERIFY(!button->isDown());
        if (hold) {
            QElapsedTimer clock;
            clock.start();
            // The long limit is for slow machines; the lower bound comes next. The clock starts
            // after the press, so it may read a little less than the real time, hence the 20 ms of
            // slack.
            QTRY_COMPARE_WITH_TIMEOUT(panel.triggered, QStringList{"b"}, 30000);
            QVERIFY(clock.elapsed() >= vq::ScrollBoxBut::longPressMs - 20);
        }
        sendMouse(button, QEvent::MouseButtonRelease, QPoint(20, 20));
        // A held press has fired by now and its release adds nothing. A tap has not fired yet, as
        // its trigger is still queued.
        QCOMPARE(panel.triggered, hold ? QStringList{"b"} : QStringList());
        // The second round would bring out a further trigger queued during the first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(panel.triggered, QStringList{"b"});
    }

    // The first move of 10 pixels or more decides: along the panel it
    // scrolls, across it lifts the ghost; a tie counts as along.
    void gestureDecision_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QPoint>("move");
        // -1 is undecided, 0 the lifted ghost, 1 scrolling.
        QTest::addColumn<int>("gesture");
        QTest::newRow("vertical: 9 px sideways is nothing yet") << int(Qt::Vertical) << QPoint(9, 0) << -1;
        QTest::newRow("vertical: 10 px sideways lifts") << int(Qt::Vertical) << QPoint(10, 0) << 0;
        QTest::newRow("vertical: 10 px down scrolls") << int(Qt::Vertical) << QPoint(0, 10) << 1;
        // Neither part reaches 10, yet the move decides: the distance is taken over both axes,
        // about 11.3 in a straight line. Equal parts count as along the panel.
        QTest::newRow("vertical: 45 degrees scrolls") << int(Qt::Vertical) << QPoint(-8, 8) << 1;
        QTest::newRow("horizontal: 10 px down lifts") << int(Qt::Horizontal) << QPoint(0, 10) << 0;
        QTest::newRow("horizontal: 45 degrees scrolls") << int(Qt::Horizontal) << QPoint(8, -8) << 1;
    }

    void gestureDecision()
    {
        QFETCH(int, orientation);
        QFETCH(QPoint, move);
        QFETCH(int, gesture);
        // Nine cells of 40 need 360 pixels, more than the 200 given, so there is something to
        // scroll.
        Panel panel(Qt::Orientation(orientation), {"a", "b", "c", "d", "e", "f", "g", "h1", "h2"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        vq::ScrollBoxBut *button = panel.button(0);
        sendMouse(button, QEvent::MouseButtonPress, QPoint(20, 20));
        // A press holds the scroller still. Just the scrolling gesture lets it go during the move;
        // otherwise it is freed by the release.
        QVERIFY(panel.box->kineticScroller().holdScroll);
        sendMouse(button, QEvent::MouseMove, QPoint(20, 20) + move);
        QCOMPARE(button->currentGesture(), gesture);
        QCOMPARE(panel.box->kineticScroller().holdScroll, gesture != 1);
        QCOMPARE(bool(button->ghost() && button->ghost()->isVisible()), gesture == 0);
        if (gesture == 0) {
            // The ghost is the icon at half its alpha, over the icon's place.
            const QImage ghost = button->ghost()->pixmap(Qt::ReturnByValue).toImage();
            // Half of the opaque 255, cut down to a whole number.
            QCOMPARE(qAlpha(ghost.pixel(16, 16)), 127);
            // A 32-pixel icon centred in a 40-pixel button starts at (40 - 32) / 2 = 4, and the
            // ghost is shifted from there by the move.
            QCOMPARE(button->ghost()->pos(), button->mapToGlobal(QPoint(4, 4) + move));
            // Lifting cancels the long press, so a drag held for long does not trigger the action
            // as well.
            QVERIFY(!button->longPressPending());
        }
        sendMouse(button, QEvent::MouseButtonRelease, QPoint(20, 20) + move);
        QVERIFY(!panel.box->kineticScroller().holdScroll);
        // Lets the queued drop and the deletions finish while the panel still exists.
        flushDeletions();
    }

    // A swipe along the panel scrolls it and triggers nothing.
    void swipeScrollsWithoutTrigger()
    {
        Panel panel(Qt::Vertical, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        QScrollBar *bar = panel.box->verticalScrollBar();
        // Ten cells need 400 pixels in a height of 200, which leaves a range of about 200.
        QVERIFY2(bar->maximum() > 100, qPrintable(QString::number(bar->maximum())));
        vq::ScrollBoxBut *button = panel.button(2);
        // The pointer goes up from y 30 to 30 - 70 = -40 in steps of 10; the first step already
        // reaches the threshold. The points are local to a button that moves with the scrolled
        // content, so just a value above 0 is asserted and no exact offset.
        sendMouse(button, QEvent::MouseButtonPress, QPoint(20, 30));
        for (int k = 1; k <= 7; ++k)
            sendMouse(button, QEvent::MouseMove, QPoint(20, 30 - 10 * k));
        QVERIFY(bar->value() > 0);
        QVERIFY(!button->longPressPending());
        sendMouse(button, QEvent::MouseButtonRelease, QPoint(20, -40));
        flushDeletions();
        // Checked after the flush, so a trigger queued by the release would be seen.
        QCOMPARE(panel.triggered, QStringList());
    }

    // Dropping the ghost inside the panel moves the button; the panel's
    // action list keeps its order.
    void dropMovesButton_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("where");   // a cell number, "below" or "arrow"
        QTest::addColumn<QStringList>("order");
        const QStringList names{"a", "b", "c", "hx", "hy"};
        // The button is taken out and put in at the target: a leaves cell 0, b and c close up, and
        // a lands in cell 2.
        QTest::newRow("down to cell 2") << false << 0 << "2" << QStringList{"b", "c", "a", "hx", "hy"};
        QTest::newRow("up to cell 0") << false << 2 << "0" << QStringList{"c", "a", "b", "hx", "hy"};
        QTest::newRow("its own cell") << false << 1 << "1" << names;
        // Expanded, the extra tools are visible, so the end lies behind hy.
        QTest::newRow("below the last, expanded") << false << 0 << "below" << QStringList{"b", "c", "hx", "hy", "a"};
        // Collapsed, hx and hy are hidden and the last visible tool is c. The button goes right
        // behind it and stays ahead of the hidden ones.
        QTest::newRow("below the last, collapsed") << true << 0 << "below" << QStringList{"b", "c", "a", "hx", "hy"};
        QTest::newRow("on the arrow, collapsed") << true << 0 << "arrow" << QStringList{"b", "c", "a", "hx", "hy"};
    }

    void dropMovesButton()
    {
        QFETCH(bool, collapsed);
        QFETCH(int, from);
        QFETCH(QString, where);
        QFETCH(QStringList, order);
        Panel panel(Qt::Vertical, {"a", "b", "c", "hx", "hy"});
        // Five buttons and the arrow take 240 pixels, so there is empty space below the last one
        // to drop on.
        panel.box->setFixedHeight(300);
        // 0 is collapsed, 1 expanded.
        panel.box->setExpandState(collapsed ? 0 : 1);
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        QPoint drop;
        // Ten pixels above the lower edge is below the last cell. The arrow stands in row 5, right
        // after the five actions in rows 0 to 4.
        if (where == QLatin1String("below"))
            drop = panel.box->mapToGlobal(QPoint(20, panel.box->height() - 10));
        else if (where == QLatin1String("arrow"))
            drop = panel.cellCentre(5);
        else
            drop = panel.cellCentre(where.toInt());
        panel.dragOut(from, drop);
        // The release has only queued the move, so the cells are still in the old order.
        QCOMPARE(panel.order(), QStringList({"a", "b", "c", "hx", "hy"}));
        flushDeletions();
        QCOMPARE(panel.order(), order);
        QCOMPARE(panel.box->floatCount(), 0);
        // Moving touches the cells and not the box's own action list, to which a new layout
        // returns.
        QCOMPARE(panel.box->actions(), panel.actions);
        QCOMPARE(panel.triggered, QStringList());
        // The moved buttons still trigger their own actions.
        const int moved = order.indexOf(QStringLiteral("a"));
        // Looks up where a ended up, cell 2 in the first data row, and clicks there. A button that
        // had been moved without its action would fire another name.
        panel.button(moved)->click();
        QCOMPARE(panel.triggered, QStringList{"a"});
    }

    // Outside the panel the drop leaves one floating copy centred there; a
    // second drop moves it. Clicked, it triggers; dragged back it goes and
    // the button moves to the cell under it.
    void floatingCopy()
    {
        Panel panel(Qt::Vertical, {"a", "b", "c", "d"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        QAction *b = panel.box->actionAt(1);
        // The panel is one 40-pixel column, so x 300 is well outside it.
        const QPoint outside = panel.box->mapToGlobal(QPoint(300, 100));
        panel.dragOut(1, outside);
        flushDeletions();
        QCOMPARE(panel.box->floatCount(), 1);
        // Turns null when the copy is deleted, which is checked at the end.
        QPointer<vq::ScrollBoxFloat> copy = panel.box->floatOf(b);
        QVERIFY(copy);
        QVERIFY(copy->isVisible());
        // The 40 x 40 copy is centred on the drop point, so its corner is 20 pixels up and left of
        // it.
        QCOMPARE(copy->geometry().topLeft(), outside - QPoint(20, 20));
        QCOMPARE(copy->size(), QSize(40, 40));
        QVERIFY(copy->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(panel.order(), QStringList({"a", "b", "c", "d"}));

        // A second drop for the same action moves the existing copy: the count stays 1 and the
        // pointer is the same.
        const QPoint further = outside + QPoint(50, 30);
        panel.dragOut(1, further);
        flushDeletions();
        QCOMPARE(panel.box->floatCount(), 1);
        QCOMPARE(panel.box->floatOf(b), copy.data());
        QCOMPARE(copy->geometry().topLeft(), further - QPoint(20, 20));

        // A tap on a copy triggers during the release itself, without a queued step as on the
        // panel's button.
        sendMouse(copy, QEvent::MouseButtonPress, QPoint(20, 20));
        sendMouse(copy, QEvent::MouseButtonRelease, QPoint(20, 20));
        QCOMPARE(panel.triggered, QStringList{"b"});

        // Back over cell 3: the copy goes, the button moves there.
        const QPoint target = panel.cellCentre(3);
        sendMouse(copy, QEvent::MouseButtonPress, QPoint(20, 20));
        // Adding the way from the copy's centre to the target gives a local point that carries the
        // centre exactly onto the target.
        sendMouse(copy, QEvent::MouseMove, QPoint(20, 20) + target - copy->mapToGlobal(QPoint(20, 20)));
        QCOMPARE(copy->mapToGlobal(QPoint(20, 20)), target);
        // The copy has followed the pointer, so the pointer is over its middle again. The drag
        // adds no second "b".
        sendMouse(copy, QEvent::MouseButtonRelease, QPoint(20, 20));
        QCOMPARE(panel.triggered, QStringList{"b"});
        // The box forgets the copy at once, while the object itself lives until the flush, so the
        // null check comes after it.
        QCOMPARE(panel.box->floatCount(), 0);
        flushDeletions();
        QVERIFY(copy.isNull());
        // b goes from cell 1 to cell 3, and c and d close up.
        QCOMPARE(panel.order(), QStringList({"a", "c", "d", "b"}));
    }

    // A copy dropped where the panel is not stays where it was put.
    void floatDroppedElsewhereStays()
    {
        Panel panel(Qt::Vertical, {"a", "b"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        const QPoint outside = panel.box->mapToGlobal(QPoint(300, 100));
        panel.dragOut(0, outside);
        flushDeletions();
        QPointer<vq::ScrollBoxFloat> copy = panel.box->floatOf(panel.box->actionAt(0));
        QVERIFY(copy);
        sendMouse(copy, QEvent::MouseButtonPress, QPoint(20, 20));
        // 40 pixels to the right of the press. The copy follows, so the release is at its middle
        // again and the corner ends 40 further right.
        sendMouse(copy, QEvent::MouseMove, QPoint(60, 20));
        sendMouse(copy, QEvent::MouseButtonRelease, QPoint(20, 20));
        flushDeletions();
        QVERIFY(copy);
        QCOMPARE(copy->geometry().topLeft(), outside - QPoint(20, 20) + QPoint(40, 0));
        QCOMPARE(panel.triggered, QStringList());
    }

    // Queued work finds nothing when its button or panel went first; a
    // panel laid out again still ends the tap its old button began.
    void queuedWorkAfterDeletion_data()
    {
        QTest::addColumn<bool>("dragOut");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("triggered");
        QTest::addColumn<int>("floats");
        QTest::newRow("tap, panel deleted") << false << "panel" << QStringList() << 0;
        QTest::newRow("tap, button deleted") << false << "button" << QStringList() << 0;
        // The layout replaces the button that took the tap, yet the action still fires once.
        QTest::newRow("tap, laid out again") << false << "init" << QStringList{"a"} << 0;
        QTest::newRow("drag out, panel deleted") << true << "panel" << QStringList() << 0;
        // The drop was made before the new layout and still leaves its copy.
        QTest::newRow("drag out, laid out again") << true << "init" << QStringList() << 1;
    }

    void queuedWorkAfterDeletion()
    {
        QFETCH(bool, dragOut);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, triggered);
        QFETCH(int, floats);
        // On the heap, so it can be destroyed while the tap or drop is still queued.
        auto panel = std::make_unique<Panel>(Qt::Vertical, QStringList{"a", "b"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel->bar));
        QStringList seen;
        // A separate record, because the panel's own list is gone after reset().
        QObject::connect(panel->actions.at(0), &QAction::triggered, [&seen]() { seen << "a"; });
        if (dragOut) {
            panel->dragOut(0, panel->box->mapToGlobal(QPoint(300, 100)));
        } else {
            sendMouse(panel->button(0), QEvent::MouseButtonPress, QPoint(20, 20));
            sendMouse(panel->button(0), QEvent::MouseButtonRelease, QPoint(20, 20));
        }
        QPointer<vq::ScrollBox> box = panel->box;
        if (meanwhile == QLatin1String("panel")) {
            panel.reset();
            QVERIFY(box.isNull());
        } else if (meanwhile == QLatin1String("button")) {
            // Deleted directly and not by deleteLater(), so the queued tap runs when the button no
            // longer exists.
            delete panel->button(0);
        } else {
            box->init();
        }
        flushDeletions();
        QCOMPARE(seen, triggered);
        int shown = 0;
        // Counts copies among the top-level windows of the whole application, which also works
        // when the box is gone and cannot be asked.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<vq::ScrollBoxFloat *>(widget))
                ++shown;
        QCOMPARE(shown, floats);
        if (box)
            QCOMPARE(box->floatCount(), floats);
    }

    // The panel with floats goes with them.
    void panelDeletesFloats()
    {
        auto panel = std::make_unique<Panel>(Qt::Vertical, QStringList{"a", "b"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel->bar));
        panel->dragOut(0, panel->box->mapToGlobal(QPoint(300, 100)));
        // Another action than the first drag, so it gets a copy of its own.
        panel->dragOut(1, panel->box->mapToGlobal(QPoint(300, 200)));
        flushDeletions();
        QCOMPARE(panel->box->floatCount(), 2);
        QPointer<vq::ScrollBoxFloat> first = panel->box->floatOf(panel->box->actionAt(0));
        panel.reset();
        // Checked before the flush: the copies are deleted together with the panel and not left
        // for later.
        QVERIFY(first.isNull());
        flushDeletions();
    }

    // Turning the bar lays the panel out again in the order of its actions.
    void turnedBar()
    {
        Panel panel(Qt::Horizontal, {"a", "b", "hc", "d"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        QCOMPARE(panel.box->rowCount(), 1);
        // One column for each action and none for an arrow.
        QCOMPARE(panel.box->columnCount(), 4);
        // Holds exactly when the inner height is 40, one button, whatever the frame adds. The
        // width check after the turn works the same way.
        QCOMPARE(panel.box->height() - panel.box->contentsRect().height() + 40, panel.box->height());
        // A horizontal panel knows no collapsed state.
        panel.box->setExpandState(0);
        // The value stays at -1, the state before any was set.
        QCOMPARE(panel.box->expandStateValue(), -1);
        panel.dragOut(0, panel.cellCentre(3));
        flushDeletions();
        QCOMPARE(panel.order(), QStringList({"b", "hc", "d", "a"}));
        // The turn lays out at once, with no flush needed, and drops the order made by dragging.
        // The fifth row is the arrow's.
        panel.bar.setOrientation(Qt::Vertical);
        QCOMPARE(panel.box->columnCount(), 1);
        QCOMPARE(panel.box->rowCount(), 5);
        QCOMPARE(panel.box->width() - panel.box->contentsRect().width() + 40, panel.box->width());
        QCOMPARE(panel.order(), QStringList({"a", "b", "hc", "d"}));
        // The arrow's row exists from the start but stays hidden until a state is set.
        QVERIFY(panel.box->isRowHidden(4));
        panel.box->setExpandState(0);
        QVERIFY(!panel.box->isRowHidden(4));
        QVERIFY(panel.box->arrowButton());
        QCOMPARE(panel.box->cellWidget(4, 0), panel.box->arrowButton());
    }

    // Collapsed, exactly the extra tools' rows are hidden behind the down
    // arrow; the arrow shows them again under the up arrow.
    void expandState()
    {
        Panel panel(Qt::Vertical, {"a", "hb", "c", "hd", "he", "f"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        QCOMPARE(panel.box->expandStateValue(), -1);
        // Six actions take rows 0 to 5, so row 6 belongs to the arrow.
        QVERIFY(panel.box->isRowHidden(6));
        QVERIFY(!panel.box->arrowButton());
        const QImage up = QIcon(QStringLiteral(":/panel/resources/images/up_arrow.png")).pixmap(32, 32).toImage();
        const QImage down = QIcon(QStringLiteral(":/panel/resources/images/down_arrow.png")).pixmap(32, 32).toImage();
        // Two missing resources would give equal null images, and the icon checks below would
        // prove nothing.
        QVERIFY(!up.isNull() && !down.isNull() && up != down);
        const auto hiddenRows = [&panel]() {
            QList<int> rows;
            for (int row = 0; row < panel.box->rowCount(); ++row)
                if (panel.box->isRowHidden(row))
                    rows << row;
            return rows;
        };
        panel.box->setExpandState(0);
        // Rows of hb, hd and he. The arrow's own row 6 is not among them, so it can be clicked.
        QCOMPARE(hiddenRows(), QList<int>({1, 3, 4}));
        QCOMPARE(panel.box->arrowButton()->icon().pixmap(32, 32).toImage(), down);
        // Goes from 0 to 1, and the second click goes back to the hidden rows.
        panel.box->arrowButton()->click();
        QCOMPARE(panel.box->expandStateValue(), 1);
        QCOMPARE(hiddenRows(), QList<int>());
        QCOMPARE(panel.box->arrowButton()->icon().pixmap(32, 32).toImage(), up);
        panel.box->arrowButton()->click();
        QCOMPARE(hiddenRows(), QList<int>({1, 3, 4}));
        flushDeletions();
    }

    // Tool numbers the panel has no slot for make plain actions, and
    // choosing such a tool changes nothing.
    void unknownToolNumbers_data()
    {
        QTest::addColumn<QVariant>("t");
        QTest::addColumn<int>("slot");
        // 0 and 17 are the two ends of the known numbers; 18 and -1 lie just outside.
        QTest::newRow("17") << QVariant(17) << 17;
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("18") << QVariant(18) << -1;
        QTest::newRow("-1") << QVariant(-1) << -1;
        QTest::newRow("huge") << QVariant(1 << 30) << -1;
        // Text converts to 0 as a number, yet it must not be taken for tool 0.
        QTest::newRow("text") << QVariant(QStringLiteral("pero")) << -1;
    }

    void unknownToolNumbers()
    {
        QFETCH(QVariant, t);
        QFETCH(int, slot);
        QToolBar bar;
        bar.setOrientation(Qt::Vertical);
        vq::ScrollBox box(&bar, QSize(32, 32), QSize(40, 40), false);
        QAction action(filledIcon(Qt::red), QStringLiteral("x"), nullptr);
        action.setCheckable(true);
        action.setProperty("t", t);
        box.addAction(&action);
        box.init();
        QToolButton *button = box.buttonForAction(box.shownAction(&action));
        QVERIFY(button);
        // For a known number the box shows an action of its own in place of the given one;
        // otherwise it shows the given action itself.
        QCOMPARE(box.shownAction(&action) != &action, slot >= 0);
        // Reaches past both ends of 0 to 17, so a button filed under a wrong number would be
        // found.
        for (int tool = -2; tool <= 20; ++tool)
            QCOMPARE(box.toolButton(tool) != nullptr, slot >= 0 && tool == slot);
        // In the rows without a slot, 3 is a valid number with no button here. Neither that call
        // nor the unknown number after it changes the current tool, which stays 0.
        box.setCurrentTool(slot >= 0 ? slot : 3);
        box.setCurrentTool(t.toInt());
        QCOMPARE(box.currentToolNumber(), slot >= 0 ? slot : 0);
    }

    // A panel that shows checked states frames the checked plain actions
    // and follows their toggles; the main window's panel does not.
    void checkedStates_data()
    {
        QTest::addColumn<bool>("showChecked");
        QTest::newRow("shown") << true;
        QTest::newRow("not shown") << false;
    }

    void checkedStates()
    {
        QFETCH(bool, showChecked);
        QToolBar bar;
        bar.setOrientation(Qt::Horizontal);
        vq::ScrollBox box(&bar, QSize(40, 40), QSize(48, 48), showChecked);
        QAction grid(filledIcon(Qt::blue), QStringLiteral("grid"), nullptr);
        grid.setCheckable(true);
        grid.setChecked(true);
        QAction plain(filledIcon(Qt::green), QStringLiteral("plain"), nullptr);
        box.addAction(&grid);
        box.addAction(&plain);
        box.init();
        // An action without a button counts as not framed.
        const auto framed = [&box](QAction *action) {
            auto *button = qobject_cast<vq::ScrollBoxBut *>(box.buttonForAction(action));
            return button && button->isHighlighted();
        };
        QCOMPARE(framed(&grid), showChecked);
        // This action is not checkable, so it has no checked state to show.
        QVERIFY(!framed(&plain));
        // The frame follows the action's toggles without another init().
        grid.setChecked(false);
        QVERIFY(!framed(&grid));
        grid.setChecked(true);
        QCOMPARE(framed(&grid), showChecked);
    }

    // Positions without a button.
    void missingButtons()
    {
        Panel panel(Qt::Vertical, {"a"});
        // The one action is in cell 0. -1 lies before the panel, 1 is the arrow's row and 7 is
        // past the last row.
        QCOMPARE(panel.box->actionAt(-1), nullptr);
        QCOMPARE(panel.box->actionAt(1), nullptr);
        QCOMPARE(panel.box->actionAt(7), nullptr);
        QAction other(QStringLiteral("other"), nullptr);
        QCOMPARE(panel.box->buttonForAction(&other), nullptr);
        QCOMPARE(panel.box->buttonForAction(nullptr), nullptr);
        // An action without a button gives the point (0, 0).
        QCOMPARE(panel.box->actionButtonPos(&other), QPoint(0, 0));
        QToolButton *button = panel.box->buttonForAction(panel.actions.at(0));
        // For a vertical panel this is the middle of the button's right edge in global
        // coordinates.
        QCOMPARE(panel.box->actionButtonPos(panel.actions.at(0)), button->mapToGlobal(QPoint(40, 20)));
        // There is no button at position 5, so the move changes nothing.
        panel.box->moveButton(5, QPoint(0, 0));
        QCOMPARE(panel.order(), QStringList{"a"});
    }

    // The highlighted button's yellow frame over its icon.
    void highlightPainting()
    {
        // The name gives the action the tool number 5, so choosing tool 5 highlights its button.
        Panel panel(Qt::Vertical, {"t5", "b"});
        QVERIFY(QTest::qWaitForWindowExposed(&panel.bar));
        panel.box->setCurrentTool(5);
        vq::ScrollBoxBut *button = panel.button(0);
        QVERIFY(button->isHighlighted());
        const QImage shown = button->grab().toImage();
        // The pixels lie 1 pixel in from the left and the top edge, in the 4-pixel margin outside
        // the icon, so yellow there can come from the frame alone. The second button is the
        // counter-check at the same pixel.
        QCOMPARE(QColor(shown.pixel(1, 20)), QColor(Qt::yellow));
        QCOMPARE(QColor(shown.pixel(20, 1)), QColor(Qt::yellow));
        const QImage plain = panel.button(1)->grab().toImage();
        QVERIFY(QColor(plain.pixel(1, 20)) != QColor(Qt::yellow));
    }
};

QTEST_MAIN(TestScrollBox)
#include "tst_scrollbox.moc"
