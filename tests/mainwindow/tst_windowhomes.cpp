// The small homes through which items, scenes and panels reach the main
// window without its header answer what the window itself answers: nothing
// before it is made, its own widget, page, login, tool bars and geometry mode
// while it exists, and nothing again once it is gone. Asking never makes it.
#include "app/AppWindow.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "users/SessionUser.h"

#include <QAction>
#include <QtTest>

using vq::MainWindow;
namespace appwindow = vq::appwindow;
namespace shownpage = vq::shownpage;
namespace windowtoolbars = vq::windowtoolbars;

class TestWindowHomes : public QObject
{
    Q_OBJECT

private:
    // Every home as it answers without a window.
    static void verifyNoWindow()
    {
        QVERIFY(!appwindow::exists());
        QCOMPARE(appwindow::widget(), nullptr);
        QCOMPARE(appwindow::mainWindow(), nullptr);
        QCOMPARE(shownpage::scene(), nullptr);
        QCOMPARE(shownpage::varnelScene(), nullptr);
        QVERIFY(!shownpage::isGeomMode());
        QCOMPARE(vq::sessionuser::login(), QString());
        QCOMPARE(windowtoolbars::graphics(), nullptr);
        QCOMPARE(windowtoolbars::palette(), nullptr);
    }

    MainWindow *window = nullptr;

private slots:
    void initTestCase() { vq::loadPreferences(); }

    void nothingBeforeTheWindow()
    {
        verifyNoWindow();
        QVERIFY(!MainWindow::exists());
    }

    void theWindowAndItsPage()
    {
        window = MainWindow::instance();
        QVERIFY(window);
        QVERIFY(appwindow::exists());
        QCOMPARE(appwindow::widget(), static_cast<QWidget *>(window));
        QCOMPARE(appwindow::mainWindow(), static_cast<QMainWindow *>(window));
        QCOMPARE(shownpage::scene(), window->pageScene());
        QCOMPARE(shownpage::varnelScene(), window->varnelScene());

        vq::FreeHandScene *shown = window->pageScene();
        vq::FreeHandScene other;
        window->setPageScene(&other);
        QCOMPARE(shownpage::scene(), &other);
        // A scene that is no editable page scene is no VarnelScene.
        QCOMPARE(shownpage::varnelScene(), nullptr);
        window->setPageScene(shown);
        QCOMPARE(shownpage::scene(), shown);
    }

    void loginFollowsTheWindow_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("answered");
        QTest::newRow("a teacher") << "ucitel" << "ucitel";
        QTest::newRow("no one") << "" << "";
        QTest::newRow("the anonymous user") << "Anonymous" << "";
    }

    void loginFollowsTheWindow()
    {
        QFETCH(QString, login);
        QFETCH(QString, answered);
        QVERIFY(window);
        window->setCurrentUserLogin(login);
        QCOMPARE(vq::sessionuser::login(), answered);
        QCOMPARE(vq::sessionuser::login(), window->currentUserLogin());
    }

    void geometryModeFollowsItsAction()
    {
        QVERIFY(window);
        QAction *action = window->geomModeAction;
        QVERIFY(action);
        for (const bool on : {true, false, true}) {
            action->setChecked(on);
            QCOMPARE(shownpage::isGeomMode(), on);
            QCOMPARE(MainWindow::isGeomMode(), on);
        }
        action->setChecked(false);
    }

    void toolBarsFollowTheWindow()
    {
        QVERIFY(window);
        window->buildToolBars();
        QVERIFY(window->graphicsToolBarObj);
        QCOMPARE(windowtoolbars::graphics(), window->graphicsToolBarObj);
        QCOMPARE(windowtoolbars::palette(), window->colPalToolBarObj);
        window->deleteToolBars();
        QCOMPARE(windowtoolbars::graphics(), nullptr);
        QCOMPARE(windowtoolbars::palette(), nullptr);
        window->buildToolBars();
        QVERIFY(window->colPalToolBarObj);
        QCOMPARE(windowtoolbars::graphics(), window->graphicsToolBarObj);
        QCOMPARE(windowtoolbars::palette(), window->colPalToolBarObj);
    }

    void nothingOnceTheWindowIsGone()
    {
        QVERIFY(window);
        window->geomModeAction->setChecked(true);
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
        window = nullptr;
        QVERIFY(!MainWindow::exists());
        verifyNoWindow();
    }
};

QTEST_MAIN(TestWindowHomes)
#include "tst_windowhomes.moc"
