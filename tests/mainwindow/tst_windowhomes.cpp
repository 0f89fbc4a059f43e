// The small homes through which items, scenes, panels and the title database
// reach the main window without its header answer what the window itself
// answers: nothing (or the page view of a new window) before it is made; its
// own widget, page, login, tool bars, geometry mode, page view, teacher and
// helpers while it exists; and the same as before once it is gone. Asking
// never makes it. What the title's writers announce reaches the window.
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
#include "titledb/TitleChanges.h"
#include "titledb/WindowState.h"
#include "users/SessionUser.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using vq::MainWindow;
namespace appwindow = vq::appwindow;
namespace shownpage = vq::shownpage;
namespace windowtoolbars = vq::windowtoolbars;
namespace windowstate = vq::windowstate;

// One announcement of the title's writers.
using Announce = std::function<void(vq::TitleChanges *)>;
// A test data column travels in a QVariant, so the function type has to be known to the meta type
// system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Announce)

class TestWindowHomes : public QObject
{
    Q_OBJECT

private:
    // Every home as it answers without a window.
    static void verifyNoWindow()
    {
        // A failing check returns from this helper only, so the calling test still runs the lines
        // after its call.
        QVERIFY(!appwindow::exists());
        QCOMPARE(appwindow::widget(), nullptr);
        QCOMPARE(appwindow::mainWindow(), nullptr);
        QCOMPARE(shownpage::scene(), nullptr);
        QCOMPARE(shownpage::varnelScene(), nullptr);
        QVERIFY(!shownpage::isGeomMode());
        // QString compares a null string equal to an empty one, so this and the later checks
        // against QString() accept either.
        QCOMPARE(vq::sessionuser::login(), QString());
        QCOMPARE(windowtoolbars::graphics(), nullptr);
        QCOMPARE(windowtoolbars::palette(), nullptr);
        // The title database reads a page as a newly made window shows it.
        QVERIFY(!windowstate::exists());
        // This is the one page view flag answered with yes when there is no window. The same value
        // is checked on the real new window in aNewWindowsPageView.
        QVERIFY(windowstate::isAnonymousLayerShown());
        QVERIFY(!windowstate::isPageScreensShown());
        QVERIFY(windowstate::contextActions().isEmpty());
        QCOMPARE(windowstate::currentUser().login, QString());
        QCOMPARE(windowstate::selectedTeacher(), QString());
        QVERIFY(windowstate::blocks().isEmpty());
        QCOMPARE(windowstate::netUtils(), nullptr);
        QCOMPARE(windowstate::itemPictureTable(), nullptr);
    }

    // Shared by the tests and not owned by a smart pointer: theWindowAndItsPage fills it and
    // nothingOnceTheWindowIsGone deletes it. Qt Test runs the slots in the order they are
    // declared, so a test that needs the window has to stand between those two. Run alone by name,
    // such a test stops at QVERIFY(window).
    MainWindow *window = nullptr;

private slots:
    // Runs once before the first test, so the preferences are loaded before the window is made.
    void initTestCase() { vq::loadPreferences(); }

    // Has to stay the first test, as the next one makes the window.
    void nothingBeforeTheWindow()
    {
        verifyNoWindow();
        // Asked after all the homes have been questioned, so a home that made the window in order
        // to answer would be caught here.
        QVERIFY(!MainWindow::exists());
    }

    void theWindowAndItsPage()
    {
        // The previous test has shown that no window exists, so this call is the one that makes
        // it.
        window = MainWindow::instance();
        QVERIFY(window);
        QVERIFY(appwindow::exists());
        // The casts give both sides of the comparison the same pointer type, as the home hands out
        // the base class and not MainWindow.
        QCOMPARE(appwindow::widget(), static_cast<QWidget *>(window));
        QCOMPARE(appwindow::mainWindow(), static_cast<QMainWindow *>(window));
        QCOMPARE(shownpage::scene(), window->pageScene());
        QCOMPARE(shownpage::varnelScene(), window->varnelScene());

        // Kept so that the window's own scene can be put back below.
        vq::FreeHandScene *shown = window->pageScene();
        vq::FreeHandScene other;
        window->setPageScene(&other);
        QCOMPARE(shownpage::scene(), &other);
        // A scene that is no editable page scene is no VarnelScene.
        QCOMPARE(shownpage::varnelScene(), nullptr);
        // The other scene lives on the stack, so the window has to let go of it before this
        // function ends. It also leaves the later tests with the page the window started with.
        window->setPageScene(shown);
        QCOMPARE(shownpage::scene(), shown);
    }

    void loginFollowsTheWindow_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("answered");
        QTest::newRow("a teacher") << "ucitel" << "ucitel";
        QTest::newRow("no one") << "" << "";
        // The only row where the answer differs from what was set: "Anonymous" goes in and an
        // empty login comes out, the same as for no one.
        QTest::newRow("the anonymous user") << "Anonymous" << "";
    }

    void loginFollowsTheWindow()
    {
        QFETCH(QString, login);
        QFETCH(QString, answered);
        QVERIFY(window);
        window->setCurrentUserLogin(login);
        QCOMPARE(vq::sessionuser::login(), answered);
        // The window's own getter has to hide the anonymous name as well, so the home and the
        // window can't drift apart.
        QCOMPARE(vq::sessionuser::login(), window->currentUserLogin());
    }

    // Has to run before pageViewFollowsTheWindow, which switches these actions and leaves them
    // switched.
    void aNewWindowsPageView()
    {
        QVERIFY(window);
        QVERIFY(windowstate::exists());
        QCOMPARE(windowstate::isAnonymousLayerShown(), window->isAnonymousLayerShown());
        QCOMPARE(windowstate::isPageScreensShown(), window->isPageScreensShown());
        // The comparisons above would also pass if both sides were wrong together, so the expected
        // values are fixed here. They are the ones verifyNoWindow expects without a window.
        QVERIFY(windowstate::isAnonymousLayerShown());
        QVERIFY(!windowstate::isPageScreensShown());
    }

    void pageViewFollowsTheWindow_data()
    {
        QTest::addColumn<bool>("pageScreens");
        QTest::addColumn<bool>("anonymous");
        // The layers and checked columns run in parallel and need the same length, since the test
        // reads both with one index. In the second row "jana" is checked and "petr" is not.
        QTest::addColumn<QStringList>("layers");
        QTest::addColumn<QList<bool>>("checked");
        QTest::newRow("page screens, no layers") << true << false << QStringList() << QList<bool>();
        QTest::newRow("anonymous and two users") << false << true << QStringList{"jana", "petr"}
                                                 << QList<bool>{true, false};
        // The apostrophe has to come back unchanged in the login read from the action.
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
        // The window is shared by the rows, so the layers of the row before must go first. Without
        // this the third row would find "jana" and "petr" next to "ab'c".
        window->clearUserLayerActions();
        for (int i = 0; i < layers.size(); ++i)
            window->addUserLayerAction(layers.at(i), checked.at(i));
        QCOMPARE(windowstate::isPageScreensShown(), pageScreens);
        QCOMPARE(windowstate::isAnonymousLayerShown(), anonymous);
        const QList<QAction *> actions = windowstate::contextActions();
        // Compares pointers, so the home must hand out the window's own actions in the same order,
        // not equal looking ones.
        QCOMPARE(actions, window->contextActions());
        QStringList logins;
        QList<bool> states;
        for (const QAction *action : actions) {
            // The login is read from the property "u" of the action and not from its text.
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
        // The size is checked before first() is called, because first() must not be used on an
        // empty list. A failed check leaves the test here.
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks.first().resource, QStringLiteral("kniha/kniha.vq"));
        QCOMPARE(blocks.first().syncId, QByteArray("abc"));
        // Emptying both again shows that the home follows a change back to nothing, and leaves no
        // teacher or block for the later tests.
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
        // The home is asked before the window's own getter, so it is the home's question that
        // meets the deleted helper. The getter on the line after next must then return that same
        // new object.
        vq::NetUtils *again = windowstate::netUtils();
        QVERIFY(again);
        QCOMPARE(window->netUtils(), again);
        // Saving changes the window's own table, not a copy.
        QCOMPARE(windowstate::itemPictureTable(), &window->itemTable);
        // An entry with an empty value is enough, as only the key 7 is looked up. It is removed
        // below so the table is left as it was found.
        windowstate::itemPictureTable()->insert(7, {});
        QVERIFY(window->itemTable.contains(7));
        window->itemTable.remove(7);
    }

    void geometryModeFollowsItsAction()
    {
        QVERIFY(window);
        QAction *action = window->geomModeAction;
        QVERIFY(action);
        // Whatever state the action starts in, the second and third steps are real changes, so
        // both switching off and switching on are seen.
        for (const bool on : {true, false, true}) {
            action->setChecked(on);
            QCOMPARE(shownpage::isGeomMode(), on);
            QCOMPARE(MainWindow::isGeomMode(), on);
        }
        // The loop ends with the mode on, so it is switched off for the tests that follow.
        action->setChecked(false);
    }

    void toolBarsFollowTheWindow()
    {
        QVERIFY(window);
        window->buildToolBars();
        // Without this check the comparison below could pass with null on both sides.
        QVERIFY(window->graphicsToolBarObj);
        QCOMPARE(windowtoolbars::graphics(), window->graphicsToolBarObj);
        QCOMPARE(windowtoolbars::palette(), window->colPalToolBarObj);
        window->deleteToolBars();
        // A home that remembered the pointer itself would return a deleted tool bar here.
        QCOMPARE(windowtoolbars::graphics(), nullptr);
        QCOMPARE(windowtoolbars::palette(), nullptr);
        // Shows that the homes pick up the new bars after a deletion. The bars are left in place,
        // so the last test also covers a window that goes away while it has them.
        window->buildToolBars();
        QVERIFY(window->colPalToolBarObj);
        QCOMPARE(windowtoolbars::graphics(), window->graphicsToolBarObj);
        QCOMPARE(windowtoolbars::palette(), window->colPalToolBarObj);
    }

    // Each row holds a function that emits one signal, and what the window is expected to report
    // for it: a name, the id and the remaining arguments in order. For "position" the signal
    // carries 8, 10, 20, which gives id 8 and values {10, 20}. The ids differ from row to row, so
    // a report can't be mistaken for that of another row.
    void titleChangesReachTheWindow_data()
    {
        using Changes = vq::TitleChanges;
        QTest::addColumn<Announce>("announce");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariantList>("values");
        const QString red = QStringLiteral("#ff0000");
        QTest::newRow("visibility") << Announce([](Changes *c) { emit c->itemVisibilityChanged(7, false); })
                                    << "itemVisibilityChanged" << 7 << QVariantList{false};
        QTest::newRow("position") << Announce([](Changes *c) { emit c->itemLeftTopChanged(8, 10, 20); })
                                  << "itemLeftTopChanged" << 8 << QVariantList{10, 20};
        QTest::newRow("region") << Announce([](Changes *c) { emit c->itemRegionChanged(9, QStringLiteral("1,2")); })
                                << "itemRegionChanged" << 9 << QVariantList{QStringLiteral("1,2")};
        QTest::newRow("name") << Announce([](Changes *c) { emit c->itemNameChanged(10, QStringLiteral("Žába")); })
                              << "itemNameChanged" << 10 << QVariantList{QStringLiteral("Žába")};
        QTest::newRow("album of an item") << Announce([](Changes *c) { emit c->itemStateChanged(11, 3); })
                                          << "itemStateChanged" << 11 << QVariantList{3};
        // The colour is captured by value, because the function is called after this data function
        // has returned and its local variable is gone.
        QTest::newRow("brush") << Announce([red](Changes *c) { emit c->itemBrushColorChanged(12, red); })
                               << "itemBrushColorChanged" << 12 << QVariantList{red};
        QTest::newRow("pen") << Announce([red](Changes *c) { emit c->itemPenColorChanged(13, red); })
                             << "itemPenColorChanged" << 13 << QVariantList{red};
        QTest::newRow("type") << Announce([](Changes *c) { emit c->itemTypeChanged(14, QStringLiteral("text")); })
                              << "itemTypeChanged" << 14 << QVariantList{QStringLiteral("text")};
        QTest::newRow("preview picture")
            << Announce([](Changes *c) { emit c->itemPrevImgChanged(15, true, QStringLiteral("images/a.png")); })
            << "itemPrevImgChanged" << 15 << QVariantList{true, QStringLiteral("images/a.png")};
        QTest::newRow("files")
            << Announce([](Changes *c) { emit c->itemInfoChanged(16, false, QStringLiteral("a.png"), QString()); })
            << "itemInfoChanged" << 16 << QVariantList{false, QStringLiteral("a.png"), QString()};
        // The one row where the reported name is not the name of the signal: itemScriptChanged is
        // told as setSceneItemScript.
        QTest::newRow("script")
            << Announce([](Changes *c) { emit c->itemScriptChanged(17, QStringLiteral("q.gotoPage(2);")); })
            << "setSceneItemScript" << 17 << QVariantList{QStringLiteral("q.gotoPage(2);")};
        QTest::newRow("new album") << Announce([](Changes *c) { emit c->albumCreated(4, QStringLiteral("Léto")); })
                                   << "albumCreated" << 4 << QVariantList{QStringLiteral("Léto")};
        QTest::newRow("album name")
            << Announce([](Changes *c) { emit c->albumNameChanged(5, QStringLiteral("Zima")); })
            << "albumNameChanged" << 5 << QVariantList{QStringLiteral("Zima")};
        // A signal that carries nothing but an id is expected with an empty list of values. The
        // page rows below work the same way.
        QTest::newRow("album gone") << Announce([](Changes *c) { emit c->albumDeleted(6); }) << "albumDeleted" << 6
                                    << QVariantList{};
        QTest::newRow("page name") << Announce([](Changes *c) { emit c->pageNameChanged(21); }) << "pageNameChanged"
                                   << 21 << QVariantList{};
        QTest::newRow("page category") << Announce([](Changes *c) { emit c->pageCategoryChanged(22); })
                                       << "pageCategoryChanged" << 22 << QVariantList{};
        QTest::newRow("page grid") << Announce([](Changes *c) { emit c->pageGridTypeChanged(23); })
                                   << "pageGridTypeChanged" << 23 << QVariantList{};
        QTest::newRow("page exercise") << Announce([](Changes *c) { emit c->pageExcChanged(24); }) << "pageExcChanged"
                                       << 24 << QVariantList{};
        QTest::newRow("page size") << Announce([](Changes *c) { emit c->pageSizeChanged(25); }) << "pageSizeChanged"
                                   << 25 << QVariantList{};
    }

    void titleChangesReachTheWindow()
    {
        QFETCH(Announce, announce);
        QFETCH(QString, told);
        QFETCH(int, id);
        QFETCH(QVariantList, values);
        QVERIFY(window);
        // The spy records only what is emitted after it is made, so it has to exist before the
        // announcement.
        QSignalSpy spy(window, &MainWindow::itemAnnounced);
        announce(vq::TitleChanges::instance());
        // Exactly one report is allowed, so a signal connected twice would fail here. No event
        // loop runs in between, so the report must arrive before the emit returns.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), told);
        QCOMPARE(spy.at(0).at(1).toInt(), id);
        QCOMPARE(spy.at(0).at(2).toList(), values);
    }

    // Removal is not a row of the table above because the window reports it through another
    // signal, itemBookkeeping, which has the action's name first and the id second.
    void itemRemovalReachesTheWindow()
    {
        QVERIFY(window);
        QSignalSpy spy(window, &MainWindow::itemBookkeeping);
        emit vq::TitleChanges::instance()->itemRemoved(31);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("removed"));
        QCOMPARE(spy.at(0).at(1).toInt(), 31);
    }

    // Has to stay the last test, since it deletes the window the others share.
    void nothingOnceTheWindowIsGone()
    {
        QVERIFY(window);
        // The mode, login, teacher and page screens are set to values that differ from the answers
        // without a window, so anything a home kept after the window is gone would show in
        // verifyNoWindow.
        window->geomModeAction->setChecked(true);
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        window->setSelectedTeacher(QStringLiteral("ucitel"));
        window->pageViewAction("actionPageScreens")->setChecked(true);
        QCoreApplication::sendPostedEvents();
        // Deletions requested with deleteLater are sent only when asked for by this event type
        // here, as no event loop is running. It comes second because the events delivered by the
        // call above may request more of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
        // The pointer would otherwise still hold the address of the deleted window.
        window = nullptr;
        QVERIFY(!MainWindow::exists());
        verifyNoWindow();
    }
};

// Makes the application object that widgets need before any window is created, then runs the
// private slots of the class.
QTEST_MAIN(TestWindowHomes)
#include "tst_windowhomes.moc"
