// The page shield in the program's own main window on a real X display,
// driven by a web page of the test that publishes the script object as "q",
// as page scripts reach it: the screen shows the half-transparent shield,
// a slide with a fade ends with its signals in order and leaves no shield,
// a move while hidden is refused, Page Down in the middle of a fade shows
// the next page without the shield, and the next shield is fully opaque.
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "tools/Shield.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

class TestPageShieldXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownMovedAndFaded();
    void moveWhileHiddenIsRefused();
    void pageDownDuringFade();

private:
    // Runs the script in the test's page; its value.
    QVariant run(const QString &script);
    // The colour on the screen where the scene point stands, once the view
    // and the screen have given the same colour for a moment.
    QColor screenAt(const QPointF &scenePoint);
    void record();

    QWebPage page;
    vq::ScriptFunc *q = nullptr;
    QStringList seen;
    QString lastXdoError;
};

void TestPageShieldXvfb::initTestCase()
{
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("stit"), QStringLiteral("Štít")));
    QSqlQuery query(*vq::openTitle->database);
    QVERIFY(query.exec(QStringLiteral("insert into pages(doc_id, ord, name) values(1, 2, 'Druhá');")));
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->commitChanges());
    q = new vq::ScriptFunc(0);
    q->setParent(this);
    page.mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), q);
    QVERIFY(vq::Shield::instance());
    record();
}

QVariant TestPageShieldXvfb::run(const QString &script)
{
    return page.mainFrame()->evaluateJavaScript(script);
}

QColor TestPageShieldXvfb::screenAt(const QPointF &scenePoint)
{
    QGraphicsView *view = window->view();
    QString last;
    vqtest::waitSteady(
        [&]() {
            const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
            return QStringLiteral("%1,%2 %3").arg(at.x()).arg(at.y()).arg(QColor(shot.pixel(0, 0)).name());
        },
        &last);
    return QColor(last.section(QLatin1Char(' '), 1));
}

void TestPageShieldXvfb::record()
{
    vq::Shield *shield = vq::Shield::instance();
    connect(shield, &vq::Shield::movingStarted, this, [this] { seen << QStringLiteral("movingStarted"); });
    connect(shield, &vq::Shield::movingStopped, this, [this] { seen << QStringLiteral("movingStopped"); });
    connect(shield, &vq::Shield::hidingStarted, this, [this] { seen << QStringLiteral("hidingStarted"); });
    connect(shield, &vq::Shield::wasHidden, this, [this] { seen << QStringLiteral("wasHidden"); });
}

void TestPageShieldXvfb::shownMovedAndFaded()
{
    QCOMPARE(screenAt(QPointF(250, 180)), QColor(Qt::white));
    run(QStringLiteral("q.showShield(100, 80, 300, 200, \"#80FF0000\");"));
    QVERIFY(vq::Shield::isShown());
    // Half-transparent red over the white page; the page beside it is white.
    const QColor covered = screenAt(QPointF(250, 180));
    QVERIFY2(covered.red() > 240 && covered.green() > 100 && covered.green() < 160
                 && qAbs(covered.green() - covered.blue()) < 8,
             qPrintable(covered.name()));
    QCOMPARE(screenAt(QPointF(50, 50)), QColor(Qt::white));

    seen.clear();
    QCOMPARE(run(QStringLiteral("q.moveShield(400, 0, 2, 600, 1, 300);")), QVariant(true));
    VQ_WAIT_VERIFY(seen.contains(QStringLiteral("wasHidden")), seen.join(QLatin1Char(' ')));
    QCOMPARE(seen, (QStringList{QStringLiteral("movingStarted"), QStringLiteral("movingStopped"),
                                QStringLiteral("hidingStarted"), QStringLiteral("movingStopped"),
                                QStringLiteral("wasHidden")}));
    QVERIFY(!vq::Shield::isShown());
    // Neither where it stood nor where it went.
    QCOMPARE(screenAt(QPointF(250, 180)), QColor(Qt::white));
    QCOMPARE(screenAt(QPointF(650, 180)), QColor(Qt::white));
}

void TestPageShieldXvfb::moveWhileHiddenIsRefused()
{
    QVERIFY(!vq::Shield::isShown());
    seen.clear();
    QCOMPARE(run(QStringLiteral("q.moveShield(10, 10, 0, 100, 0, 0);")), QVariant(false));
    QVERIFY(seen.isEmpty());
}

void TestPageShieldXvfb::pageDownDuringFade()
{
    const int first = vq::openTitle->activePageId();
    run(QStringLiteral("q.showShield(100, 80, 300, 200, \"#80FF0000\");"));
    seen.clear();
    // A fade long enough to be under way whatever the machine's pace.
    QCOMPARE(run(QStringLiteral("q.moveShield(0, 0, 0, 0, 1, %1);").arg(vqtest::waitMs * 4)), QVariant(true));
    VQ_WAIT_VERIFY(seen.contains(QStringLiteral("hidingStarted")), seen.join(QLatin1Char(' ')));

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    const QPoint inView = window->view()->viewport()->mapToGlobal(window->view()->mapFromScene(QPointF(780, 580)));
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(inView.x()),
                             QString::number(inView.y()), QStringLiteral("key"), QStringLiteral("Next")},
                            &lastXdoError),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() != first
                       && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
    QCOMPARE(vq::openTitle->pageOrd(vq::openTitle->activePageId()), 2);
    vq::Shield *shield = vq::Shield::instance();
    QVERIFY(shield);
    QVERIFY(!shield->scene());
    QVERIFY(!vq::Shield::isShown());
    QCOMPARE(screenAt(QPointF(250, 180)), QColor(Qt::white));

    // The next shield is drawn fully opaque.
    run(QStringLiteral("q.showShield(0, 0, 100, 100, \"#FF0000FF\");"));
    QCOMPARE(shield->scene(), static_cast<QGraphicsScene *>(window->pageScene()));
    QCOMPARE(screenAt(QPointF(50, 50)), QColor(Qt::blue));
    run(QStringLiteral("q.hideShield();"));
}

QTEST_MAIN(TestPageShieldXvfb)
#include "tst_pageshield_xvfb.moc"
