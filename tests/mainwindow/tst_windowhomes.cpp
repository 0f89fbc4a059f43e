// The small homes through which items, scenes, panels and the title database
// reach the main window without its header answer what the window itself
// answers: nothing (or the page view of a new window) before it is made; its
// own widget, page, login, tool bars, geometry mode, page view, teacher and
// helpers while it exists; and the same as before once it is gone. Asking
// never makes it.
#include "app/AppWindow.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "titledb/WindowState.h"
#include "users/SessionUser.h"

#include <QAction>
#include <QtTest>

using vq::MainWindow;
namespace appwindow = vq::appwindow;
namespace shownpage = vq::shownpage;
namespace windowtoolbars = vq::windowtoolbars;
namespace windowstate = vq::windowstate;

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
        // The title database reads a page as a newly made window shows it.
        QVERIFY(!windowstate::exists());
        QVERIFY(windowstate::isAnonymousLayerShown());
        QVERIFY(!windowstate::isPageScreensShown());
        QVERIFY(windowstate::contextActions().isEmpty());
        QCOMPARE(windowstate::currentUser().login, QString());
        QCOMPARE(windowstate::selectedTeacher(), QString());
        QVERIFY(windowstate::blocks().isEmpty());
        QCOMPARE(windowstate::netUtils(), nullptr);
        QCOMPARE(windowstate::itemPictureTable(), nullptr);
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

    void aNewWindowsPageView()
    {
        QVERIFY(window);
        QVERIFY(windowstate::exists());
        QCOMPARE(windowstate::isAnonymousLayerShown(), window->isAnonymousLayerShown());
        QCOMPARE(windowstate::isPageScreensShown(), window->isPageScreensShown());
        QVERIFY(windowstate::isAnonymousLayerShown());
        QVERIFY(!windowstate::isPageScreensShown());
    }

    void pageViewFollowsTheWindow_data()
    {
        QTest::addColumn<bool>("pageScreens");
        QTest::addColumn<bool>("anonymous");
        QTest::addColumn<QStringList>("layers");
        QTest::addColumn<QList<bool>>("checked");
        QTest::newRow("page screens, no layers") << true << false << QStringList() << QList<bool>();
        QTest::newRow("anonymous and two users") << false << true << QStringList{"jana", "petr"}
                                                 << QList<bool>{true, false};
        QTest::newRow("nothing but one user") << false << false << QStringList{"ab'c"} << QList<bool>{true};
    }

    void pageViewFollowsTheWindow()
    {
        QFETCH(bool, pageScreens);
        QFETCH(bool, anonymous);
        QFETCH(QStringList, layers);
        QFETCH(QList<bool>, checked);
        QVERIFY(window);
        window->pageViewAction("actionPageScreens")->setChecked(pageScreens);
        window->pageViewAction("actionAnonymLayer")->setChecked(anonymous);
        window->clearUserLayerActions();
        for (int i = 0; i < layers.size(); ++i)
            window->addUserLayerAction(layers.at(i), checked.at(i));
        QCOMPARE(windowstate::isPageScreensShown(), pageScreens);
        QCOMPARE(windowstate::isAnonymousLayerShown(), anonymous);
        const QList<QAction *> actions = windowstate::contextActions();
        QCOMPARE(actions, window->contextActions());
        QStringList logins;
        QList<bool> states;
        for (const QAction *action : actions) {
            logins << action->property("u").toString();
            states << action->isChecked();
        }
        QCOMPARE(logins, layers);
        QCOMPARE(states, checked);
    }

    void teacherAndBlocksFollowTheWindow()
    {
        QVERIFY(window);
        window->setCurrentUserId(12);
        window->setSelectedTeacher(QStringLiteral("učitel"));
        window->setBlocks({vq::TeacherBlock{QStringLiteral("učitel"), QStringLiteral("kniha/kniha.vq"),
                                            QByteArray("abc"), QStringLiteral("0,0;5,0;5,5")}});
        QCOMPARE(windowstate::currentUser().id, 12);
        QCOMPARE(windowstate::selectedTeacher(), QStringLiteral("učitel"));
        const QList<vq::TeacherBlock> blocks = windowstate::blocks();
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first().resource, QStringLiteral("kniha/kniha.vq"));
        QCOMPARE(blocks.first().syncId, QByteArray("abc"));
        window->setBlocks({});
        window->setSelectedTeacher(QString());
        QVERIFY(windowstate::blocks().isEmpty());
        QCOMPARE(windowstate::selectedTeacher(), QString());
    }

    void netHelperAndPicturesAreTheWindows()
    {
        QVERIFY(window);
        QCOMPARE(windowstate::netUtils(), window->netUtils());
        // A helper deleted by the window is made again on the next question.
        window->deleteNetUtils();
        vq::NetUtils *again = windowstate::netUtils();
        QVERIFY(again);
        QCOMPARE(window->netUtils(), again);
        // Saving changes the window's own table, not a copy.
        QCOMPARE(windowstate::itemPictureTable(), &window->itemTable);
        windowstate::itemPictureTable()->insert(7, {});
        QVERIFY(window->itemTable.contains(7));
        window->itemTable.remove(7);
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
        window->setSelectedTeacher(QStringLiteral("ucitel"));
        window->pageViewAction("actionPageScreens")->setChecked(true);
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
