// Layout entries of the panels applied to the main window's tool bars: a
// floating entry is kept on the screen, a docked one goes to its area, and
// an entry that cannot be read leaves the panel where it is. Writing the
// layout back gives entries the reader takes again.

#include "TitleWindowFixture.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QtTest>

class TestPanelLayout : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        QVERIFY(openTitleWindow(QStringLiteral("panely"), QStringLiteral("Panely")));
    }
    void entry_data();
    void entry();
    void savedLayoutReadsBack();
};

void TestPanelLayout::entry_data()
{
    QTest::addColumn<QString>("entry");
    // "float" x y vertical, "dock" area, or "same" for no change.
    QTest::addColumn<QString>("expected");
    const QRect screen = QGuiApplication::screens().at(0)->availableGeometry();
    const QString farX = QString::number(screen.right() - 30);
    QTest::newRow("floating inside") << "float&40,50&vertical" << "float 40 50 1";
    QTest::newRow("floating beyond the right and top")
        << "float&20000,-50&horizontal" << QStringLiteral("float %1 %2 0").arg(farX).arg(screen.top());
    QTest::newRow("docked left with break") << "docked&left&break" << "dock 1";
    QTest::newRow("docked bottom") << "docked&bottom" << "dock 8";
    QTest::newRow("unknown area") << "docked&middle" << "same";
    QTest::newRow("x not a number") << "float&a,10&vertical" << "same";
    QTest::newRow("no y") << "float&10,&vertical" << "same";
    QTest::newRow("no comma") << "float&10&vertical" << "same";
    QTest::newRow("other entry") << "1,2" << "same";
}

void TestPanelLayout::entry()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QToolBar *bar = window->formToolBar("quickLaunchPanel");
    QVERIFY(bar);
    // Each row starts from the bar docked at the top.
    bar->setWindowFlags(Qt::Widget);
    window->addToolBar(Qt::TopToolBarArea, bar);
    bar->show();
    window->applyPanelLayoutEntry(bar, entry);
    const QStringList want = expected.split(QLatin1Char(' '));
    if (want.at(0) == QLatin1String("float")) {
        QVERIFY(bar->isFloating());
        QCOMPARE(bar->pos(), QPoint(want.at(1).toInt(), want.at(2).toInt()));
        QCOMPARE(bar->orientation(), want.at(3) == QLatin1String("1") ? Qt::Vertical : Qt::Horizontal);
    } else if (want.at(0) == QLatin1String("dock")) {
        QVERIFY(!bar->isFloating());
        QCOMPARE(int(window->toolBarArea(bar)), want.at(1).toInt());
    } else {
        QVERIFY(!bar->isFloating());
        QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
    }
}

void TestPanelLayout::savedLayoutReadsBack()
{
    QToolBar *bar = window->formToolBar("quickLaunchPanel");
    bar->setWindowFlags(Qt::Widget);
    window->addToolBar(Qt::TopToolBarArea, bar);
    window->applyPanelLayoutEntry(bar, QStringLiteral("float&60,70&vertical"));
    vq::setPanelPos(QStringLiteral("#"));
    window->savePanelLayout();
    QVERIFY2(vq::prefs.panelPos.contains(QStringLiteral("QuickLaunchPanel:float&60,70&vertical")),
             qPrintable(vq::prefs.panelPos));
    // Not remembering positions writes nothing.
    vq::setPanelPos(QString());
    window->savePanelLayout();
    QCOMPARE(vq::prefs.panelPos, QString());
}

QTEST_MAIN(TestPanelLayout)
#include "tst_panellayout.moc"
