// The kinetic scroller on a 200-row list driven by mouse events: what stays
// a click and reaches the list after the release, when a drag starts and how
// far it scrolls, the flick speed from a drag's duration (the clock is the
// test's own), what passes untouched, the editors inside the list, moving to
// another list and the mirrored horizontal drag.
#include "props/QsKineticScroller.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// A line edit that counts the mouse events and input panel requests that
// reach it.
class CountingEdit : public QLineEdit
{
public:
    int presses = 0;
    int releases = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return QLineEdit::event(event);
    }
};

// Counts the mouse presses and releases that reach a widget past the
// filters installed after it.
class MouseCounter : public QObject
{
public:
    int presses = 0;
    int releases = 0;
    QPoint lastPos;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            lastPos = mouse->pos();
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            else
                ++releases;
        }
        return false;
    }
};

// The application answers input panel requests before any filter sees
// them; the test's application notes whom they were for.
QList<QObject *> panelRequestsSeen;

int panelRequestsTo(QObject *to)
{
    return int(panelRequestsSeen.count(to));
}

class NotingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() == QEvent::RequestSoftwareInputPanel)
            panelRequestsSeen << receiver;
        return QApplication::notify(receiver, event);
    }
};

// Sends a mouse event to a widget as the window system would (through its
// event filters).
void sendMouse(QWidget *to, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, to->mapTo(to->window(), at), to->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void fillTable(QTableWidget &table)
{
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column)
            table.setItem(row, column, new QTableWidgetItem(QString::number(row)));
    table.resize(200, 200);
}

} // namespace

class TestKineticScroller : public QObject
{
    Q_OBJECT

private slots:
    // A press, some moves and a release on the list's viewport. The list
    // starts at 3000; moves go up (negative) or down from the press point.
    void pressMovesRelease_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("releaseAt");
        QTest::addColumn<int>("elapsedMs");   // from the drag's start to the release
        QTest::addColumn<int>("valueAfterMoves");
        QTest::addColumn<bool>("click");
        QTest::addColumn<int>("velocity");
        QTest::addColumn<int>("valueAfterFlick");

        const QList<int> five{-1, -2, -3, -4, -5};
        QTest::newRow("tap") << false << QList<int>{} << 0 << 0 << 3000 << true << 0 << 3000;
        QTest::newRow("four long moves stay a click")
            << false << QList<int>{-30, -60, -90, -120} << -120 << 0 << 3000 << true << 0 << 3000;
        QTest::newRow("five moves start the drag, the sixth jumps")
            << false << five + QList<int>{-80} << -80 << 1000 << 3080 << false << -2 << 3080 + 2 + 1;
        QTest::newRow("back at the press point")
            << false << five + QList<int>{-80, 0} << 0 << 50 << 3000 << false << 0 << 3000;
        QTest::newRow("300 px in 50 ms is held to 60")
            << false << five + QList<int>{300} << 300 << 50 << 2700 << false << 60 << 2700 - 1830;
        QTest::newRow("upwards held to -60")
            << false << five + QList<int>{-300} << -300 << 50 << 3300 << false << -60 << 3300 + 1830;
        QTest::newRow("no time counts as 1 ms")
            << false << five + QList<int>{-10} << -10 << 0 << 3010 << false << -60 << 3010 + 1830;
        QTest::newRow("slow speed truncated toward zero")
            << false << five + QList<int>{-7} << -7 << 100 << 3007 << false << -2 << 3007 + 3;
        QTest::newRow("held scroll stays a click")
            << true << five + QList<int>{-80, -200} << -200 << 50 << 3000 << true << 0 << 3000;
    }

    void pressMovesRelease()
    {
        QFETCH(bool, hold);
        QFETCH(QList<int>, moves);
        QFETCH(int, releaseAt);
        QFETCH(int, elapsedMs);
        QFETCH(int, valueAfterMoves);
        QFETCH(bool, click);
        QFETCH(int, velocity);
        QFETCH(int, valueAfterFlick);

        QTableWidget table(200, 1);
        fillTable(table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        qint64 now = 1000;
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.setClock([&now] { return now; });
        scroller.attachTo(&table);
        scroller.holdScroll = hold;
        QScrollBar *bar = table.verticalScrollBar();
        QVERIFY2(bar->maximum() > 5000, qPrintable(QString::number(bar->maximum())));
        bar->setValue(3000);
        QWidget *port = table.viewport();
        QSignalSpy clicked(&table, &QAbstractItemView::clicked);
        QSignalSpy pressed(&table, &QAbstractItemView::pressed);

        const QPoint start(50, 100);
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(pressed.count(), 0);
        for (int dy : moves)
            sendMouse(port, QEvent::MouseMove, start + QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), valueAfterMoves);
        now += elapsedMs;
        sendMouse(port, QEvent::MouseButtonRelease, start + QPoint(0, releaseAt), Qt::LeftButton, Qt::NoButton);
        // The click comes back only after the user's release was handled.
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(scroller.currentVelocity(), velocity);
        QCOMPARE(scroller.isFlicking(), velocity != 0);
        QCoreApplication::processEvents();
        QCOMPARE(clicked.count(), click ? 1 : 0);
        QCOMPARE(pressed.count(), click ? 1 : 0);
        // The flick, tick by tick: one unit slower each time, then it stops.
        int ticks = 0;
        while (scroller.isFlicking() && ticks < 100) {
            scroller.onKineticTimerElapsed();
            ++ticks;
        }
        QCOMPARE(ticks, qAbs(velocity));
        QCOMPARE(bar->value(), valueAfterFlick);
    }

    // A press while the list flicks stops it at once and is itself taken.
    void pressStopsFlick()
    {
        QTableWidget table(200, 1);
        fillTable(table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        qint64 now = 1000;
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.setClock([&now] { return now; });
        scroller.attachTo(&table);
        QWidget *port = table.viewport();
        QSignalSpy pressed(&table, &QAbstractItemView::pressed);
        const QPoint start(50, 150);
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 6; ++k)
            sendMouse(port, QEvent::MouseMove, start - QPoint(0, 20 * k), Qt::NoButton, Qt::LeftButton);
        now += 20;
        sendMouse(port, QEvent::MouseButtonRelease, start - QPoint(0, 120), Qt::LeftButton, Qt::NoButton);
        QVERIFY(scroller.isFlicking());
        scroller.onKineticTimerElapsed();
        const int value = table.verticalScrollBar()->value();
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!scroller.isFlicking());
        QCOMPARE(scroller.currentVelocity(), 0);
        scroller.onKineticTimerElapsed();
        QCOMPARE(table.verticalScrollBar()->value(), value);
        QCoreApplication::processEvents();
        QCOMPARE(pressed.count(), 0);
    }

    // Events the scroller leaves to the list.
    void eventsThatPass_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton);
        QTest::newRow("right release") << int(QEvent::MouseButtonRelease) << int(Qt::RightButton);
        QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton);
    }

    void eventsThatPass()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QTableWidget table(200, 1);
        fillTable(table);
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(&table);
        QWidget *port = table.viewport();
        QMouseEvent event(QEvent::Type(type), QPointF(50, 50), port->mapToGlobal(QPoint(50, 50)),
                          Qt::MouseButton(button), Qt::MouseButton(button), Qt::NoModifier);
        QVERIFY(!scroller.eventFilter(port, &event));
        // The left press beside it is taken.
        QMouseEvent left(QEvent::MouseButtonPress, QPointF(50, 50), port->mapToGlobal(QPoint(50, 50)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(scroller.eventFilter(port, &left));
    }

    // A right press reaches the list as it is: its own press handling runs.
    void rightPressReachesList()
    {
        QTableWidget table(200, 1);
        fillTable(table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(&table);
        QSignalSpy pressed(&table, &QAbstractItemView::pressed);
        sendMouse(table.viewport(), QEvent::MouseButtonPress, QPoint(50, 10), Qt::RightButton, Qt::RightButton);
        QCOMPARE(pressed.count(), 1);
    }

    // The editors in the list get the click once, as ordinary events after
    // the release; line and text edits then a request for the on-screen
    // keyboard.
    void editorsGetClick_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<int>("panelRequests");
        QTest::newRow("line edit") << "line" << 1;
        QTest::newRow("text edit") << "text" << 1;
        QTest::newRow("combo box") << "combo" << 0;
    }

    void editorsGetClick()
    {
        QFETCH(QString, editor);
        QFETCH(int, panelRequests);
        QTableWidget table(200, 1);
        fillTable(table);
        QWidget *cell = nullptr;
        QWidget *clicked = nullptr;
        if (editor == QLatin1String("line")) {
            cell = clicked = new QLineEdit;
        } else if (editor == QLatin1String("text")) {
            auto *text = new QTextEdit;
            cell = text;
            clicked = text->viewport();
        } else {
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
            cell = clicked = combo;
        }
        table.setCellWidget(0, 0, cell);
        table.setRowHeight(0, 60);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Installed first, this counter sees only what the scroller lets by.
        MouseCounter passed;
        clicked->installEventFilter(&passed);
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(&table);
        panelRequestsSeen.clear();
        const QPoint at(5, 5);
        sendMouse(clicked, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(clicked, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(passed.presses, 0);
        QCOMPARE(passed.releases, 0);
        QCoreApplication::processEvents();
        QCOMPARE(passed.presses, 1);
        QCOMPARE(passed.releases, 1);
        QCOMPARE(passed.lastPos, at);
        QCOMPARE(panelRequestsTo(clicked), panelRequests);
        QCoreApplication::processEvents();
        QCOMPARE(passed.presses, 1);
        QCOMPARE(passed.releases, 1);
        // The next real press is taken again.
        sendMouse(clicked, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(passed.presses, 1);
        clicked->removeEventFilter(&passed);
    }

    // A turn of the orientation stops a flick and drops a press.
    void orientationChange()
    {
        QTableWidget table(200, 1);
        fillTable(table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        qint64 now = 1000;
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.setClock([&now] { return now; });
        scroller.attachTo(&table);
        QWidget *port = table.viewport();
        QSignalSpy clicked(&table, &QAbstractItemView::clicked);
        const QPoint start(50, 150);
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 6; ++k)
            sendMouse(port, QEvent::MouseMove, start - QPoint(0, 20 * k), Qt::NoButton, Qt::LeftButton);
        now += 20;
        sendMouse(port, QEvent::MouseButtonRelease, start - QPoint(0, 120), Qt::LeftButton, Qt::NoButton);
        QVERIFY(scroller.isFlicking());
        scroller.onOrientationChanged(Qt::Vertical);
        QVERIFY(!scroller.isFlicking());
        QCOMPARE(scroller.currentVelocity(), 0);
        // A press in progress is dropped: its release is no click.
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        scroller.onOrientationChanged(Qt::Horizontal);
        sendMouse(port, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(clicked.count(), 0);
        // Now the horizontal bar follows a drag.
        table.setColumnWidth(0, 1000);
        QScrollBar *bar = table.horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 100);
        const int vertical = table.verticalScrollBar()->value();
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 5; ++k)
            sendMouse(port, QEvent::MouseMove, start - QPoint(k, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseMove, start - QPoint(60, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), 60);
        QCOMPARE(table.verticalScrollBar()->value(), vertical);
    }

    // Attaching another list frees the first and its editors; attaching
    // nothing keeps the list attached.
    void attachingMovesTheFilter_data()
    {
        QTest::addColumn<bool>("second");
        QTest::newRow("second list") << true;
        QTest::newRow("null") << false;
    }

    void attachingMovesTheFilter()
    {
        QFETCH(bool, second);
        QTableWidget first(200, 1);
        fillTable(first);
        auto *edit = new CountingEdit;
        first.setCellWidget(0, 0, edit);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTableWidget other(200, 1);
        fillTable(other);
        vq::QsKineticScroller scroller(Qt::Vertical);
        scroller.attachTo(&first);
        scroller.attachTo(second ? &other : nullptr);
        QSignalSpy pressed(&first, &QAbstractItemView::pressed);
        sendMouse(first.viewport(), QEvent::MouseButtonPress, QPoint(50, 100), Qt::LeftButton, Qt::LeftButton);
        sendMouse(first.viewport(), QEvent::MouseButtonRelease, QPoint(50, 100), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(pressed.count(), second ? 1 : 0);
        sendMouse(edit, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(edit->presses, second ? 1 : 0);
        QCoreApplication::processEvents();
        QSignalSpy otherPressed(&other, &QAbstractItemView::pressed);
        sendMouse(other.viewport(), QEvent::MouseButtonPress, QPoint(50, 100), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(otherPressed.count(), second ? 0 : 1);
    }

    // The list a scroller is attached to may go first.
    void attachedListDestroyed()
    {
        vq::QsKineticScroller scroller(Qt::Vertical);
        auto *gone = new QTableWidget(200, 1);
        scroller.attachTo(gone);
        delete gone;
        QTableWidget other(200, 1);
        fillTable(other);
        scroller.attachTo(&other);
        scroller.onKineticTimerElapsed();
        QSignalSpy pressed(&other, &QAbstractItemView::pressed);
        sendMouse(other.viewport(), QEvent::MouseButtonPress, QPoint(50, 100), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(pressed.count(), 0);
    }

    // A right-to-left horizontal list: a drag to the right by 40 moves the
    // scroll bar up by 40.
    void rightToLeftDrag()
    {
        QTableWidget table(1, 200);
        fillTable(table);
        table.setLayoutDirection(Qt::RightToLeft);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        vq::QsKineticScroller scroller(Qt::Horizontal);
        scroller.attachTo(&table);
        QScrollBar *bar = table.horizontalScrollBar();
        bar->setValue(1000);
        QWidget *port = table.viewport();
        const QPoint start(100, 10);
        sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 5; ++k)
            sendMouse(port, QEvent::MouseMove, start + QPoint(k, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), 1000);
        sendMouse(port, QEvent::MouseMove, start + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), 1040);
        QCOMPARE(table.verticalScrollBar()->value(), 0);
    }
};

int main(int argc, char **argv)
{
    NotingApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestKineticScroller test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kineticscroller.moc"
