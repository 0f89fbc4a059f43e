// The xdotool driver on the X display: this process takes two presses for a
// double click within a shorter time than the platform's, presses at one
// place are kept apart by this process's time, and by the platform's while
// a program the test started runs (it keeps the platform's time).
#include "ScopeExit.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QStyleHints>
#include <QWidget>
#include <QtTest>

namespace {

// Counts the presses and double clicks it takes (the second press of a
// double click comes as the double click).
class PressCounter : public QWidget
{
public:
    int presses = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++doubleClicks; }
};

// Writes down what reaches it: presses, moves and typed text.
class InputLog : public QWidget
{
public:
    QStringList seen;

    InputLog() { setMouseTracking(true); }

protected:
    void mousePressEvent(QMouseEvent *event) override { seen << QStringLiteral("press %1").arg(event->button()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        seen << QStringLiteral("move %1,%2").arg(event->pos().x()).arg(event->pos().y());
    }
    void keyPressEvent(QKeyEvent *event) override { seen << QStringLiteral("key ") + event->text(); }
};

// The double-click time the platform gives a program that sets none.
int platformDoubleClickMs()
{
    QStyleHints *hints = QGuiApplication::styleHints();
    const int own = hints->mouseDoubleClickInterval();
    const vqtest::ScopeExit restore([hints, own] { hints->setMouseDoubleClickInterval(own); });
    // A negative time falls back to the platform's.
    hints->setMouseDoubleClickInterval(-1);
    return hints->mouseDoubleClickInterval();
}

} // namespace

class TestXdoDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    }

    void ownDoubleClickTimeIsShorter()
    {
        const int own = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QVERIFY2(own > 0 && own < platformDoubleClickMs(),
                 qPrintable(QStringLiteral("own %1 ms, platform %2 ms").arg(own).arg(platformDoubleClickMs())));
    }

    void pressSpacing_data()
    {
        QTest::addColumn<bool>("child");
        QTest::newRow("only this process") << false;
        QTest::newRow("a program started by the test runs") << true;
    }

    void pressSpacing()
    {
        QFETCH(bool, child);
        QProcess program;
        if (child) {
            program.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY2(program.waitForStarted(vqtest::waitMs), qPrintable(program.errorString()));
        }
        const vqtest::ScopeExit stop([&program] {
            program.kill();
            program.waitForFinished(vqtest::waitMs);
        });
        const int own = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QCOMPARE(vqtest::xdoPressSpacingMs(), (child ? platformDoubleClickMs() : own) + 250);
    }

    // Presses through the driver at one place: each its own press, or, sent
    // by xdotool with its delay, a double click.
    void pressesAtOnePlace_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("doubleClicks");
        QTest::newRow("two calls") << QStringList{QStringLiteral("click"), QStringLiteral("1")} << 2 << 0;
        QTest::newRow("two presses 80 ms apart")
            << QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}
            << 1 << 1;
    }

    void pressesAtOnePlace()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, calls);
        QFETCH(int, doubleClicks);
        PressCounter target;
        target.setGeometry(100, 100, 200, 150);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target, vqtest::waitMs));
        const QPoint at = target.mapToGlobal(target.rect().center());
        const QStringList move{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                               QString::number(at.y())};
        QString problem;
        for (int call = 0; call < calls; ++call)
            QVERIFY2(vqtest::runXdo(move + clicks, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(target.presses + target.doubleClicks == 2,
                       QStringLiteral("%1 presses, %2 double clicks").arg(target.presses).arg(target.doubleClicks));
        QCOMPARE(target.doubleClicks, doubleClicks);
    }

    // What xdotool sent has been handled by the time the driver returns,
    // without the test waiting for it.
    void eventsHandledOnReturn_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("last");
        QTest::newRow("press") << QStringList{QStringLiteral("click"), QStringLiteral("1")}
                               << QStringLiteral("press 1");
        QTest::newRow("move") << QStringList{QStringLiteral("mousemove_relative"), QStringLiteral("--sync"),
                                             QStringLiteral("7"), QStringLiteral("5")}
                              << QStringLiteral("move 107,80");
        QTest::newRow("typed text") << QStringList{QStringLiteral("type"), QStringLiteral("--delay"),
                                                   QStringLiteral("1"), QStringLiteral("abcdefghijklmnopqrst")}
                                    << QStringLiteral("key t");
    }

    void eventsHandledOnReturn()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, last);
        InputLog target;
        target.setGeometry(100, 100, 200, 150);
        target.show();
        target.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&target, vqtest::waitMs));
        const QPoint at = target.mapToGlobal(QPoint(100, 75));
        QString problem;
        QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                 QString::number(at.y())},
                                &problem),
                 qPrintable(problem));
        target.seen.clear();
        QVERIFY2(vqtest::runXdo(command, &problem), qPrintable(problem));
        QVERIFY2(!target.seen.isEmpty() && target.seen.constLast() == last,
                 qPrintable(target.seen.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestXdoDriver)
#include "tst_xdodriver_xvfb.moc"
