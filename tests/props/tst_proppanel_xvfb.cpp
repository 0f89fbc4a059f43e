// The property panel in the real main window on a real X display: shown
// from the menu of panels, driven by keys from xdotool, its F1 help, and
// the rows read back with the sqlite3 tool after each key.

#include "FakeAssistant.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/PropPanel.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// The tests build on each other: they share one window and one title, and the panel opened from
// the menu in the first test is the one the later tests type into. Keys and clicks go through the
// X server and arrive some time later, so the tests wait for their effect before comparing.
class TestPropPanelXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

    vqtest::FakeAssistant viewer;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    QString problem;

    // Looked up by name on every call; null until the window has made the panel.
    vq::PropPanel *panel() const
    {
        return qobject_cast<vq::PropPanel *>(window->panelByName(QStringLiteral("PropPanel")));
    }

    // The key goes to whatever has the keyboard focus, so callers click the target and wait for
    // its focus first. On failure the reason is left in problem for the caller's message.
    bool xdoKey(const QString &name)
    {
        return vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name}, &problem);
    }

private slots:
    void initTestCase()
    {
        // A skip here skips the whole class. It also applies when the platform variable is set at
        // all, even to xcb.
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        vq::loadPreferences();
        // Cleared after the preferences are loaded, which could otherwise set it again, and before
        // the window opens, so the panel starts out not shown.
        vq::prefs.setFlag(vq::PrefFlag::showPropPanel, false);
        answerer.reset(new vqtest::ModalAnswerer);
        QVERIFY(openTitleWindow(QStringLiteral("panel"), QStringLiteral("Panel")));
        vq::titlecontext::setTitleWritable(true);
        window->setGeometry(0, 0, 1200, 900);
        QVERIFY(viewer.isValid());
        viewer.usePath(true);
    }

    void menuShowsThePanel()
    {
        QVERIFY(!panel() || !panel()->isVisible());
        QAction *action = window->formAction("actionShowPropPanel");
        QVERIFY(action);
        // The edition hides the authoring menus; the case shows the one it needs.
        auto *menu = window->findChild<QMenu *>(QStringLiteral("menuShowPanels"));
        QVERIFY(menu);
        menu->setEnabled(true);
        // Goes through the menu bar as a user would, so the action's own signal has to reach the
        // window; nothing calls the slot directly.
        QVERIFY2(vqtest::chooseFromMenuBar(window, action, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(panel() && panel()->isVisible(), QStringLiteral("panel %1").arg(panel() ? "hidden" : "missing"));
        QVERIFY(vq::prefs.flag(vq::PrefFlag::showPropPanel));
        QCOMPARE(window->toolBarArea(panel()), Qt::BottomToolBarArea);
    }

    void eachDigitMovesAndSaves()
    {
        QVERIFY(panel() && panel()->isVisible());
        vq::FileItem record;
        record.type = QStringLiteral("rect");
        record.left = 100;
        record.top = 100;
        record.width = 80;
        record.height = 60;
        record.layer = 3;
        record.visible = true;
        const int id = vq::openTitle->insertRectRow(record, vq::openTitle->activePageId());
        QVERIFY(id > 0);
        vq::openTitle->showActPage();
        VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->getItemById(id), QStringLiteral("no item"));
        window->varnelScene()->getItemById(id)->setSelected(true);
        QCOMPARE(panel()->posX(), 100);
        QSpinBox *x = panel()->findChildren<QSpinBox *>().first();
        QVERIFY2(vqtest::clickWidget(x, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(x->hasFocus(), QStringLiteral("focus on %1").arg(QApplication::focusWidget()
                                                                       ? QApplication::focusWidget()->metaObject()->className()
                                                                       : "nothing"));
        // Selects the 100 already in the box, so that the first digit replaces it instead of being
        // added to it.
        QVERIFY2(xdoKey(QStringLiteral("ctrl+a")), qPrintable(problem));
        const QStringList typed{"3", "7", "5"};
        QString expected;
        for (const QString &digit : typed) {
            // The box passes through 3, 37 and 375, and each of these is a complete value that has
            // to be stored.
            expected += digit;
            QVERIFY2(xdoKey(digit), qPrintable(problem));
            VQ_WAIT_COMPARE(QString::number(panel()->posX()), expected);
            // Read without a further wait: once the panel reports the new value, the row must
            // already have it.
            QCOMPARE(readBack(QStringLiteral("select left from items where id = %1;").arg(id)).trimmed(), expected);
            QCOMPARE(window->varnelScene()->getItemById(id)->scenePos().x(), expected.toDouble());
        }
    }

    void f1OpensThePanelsHelp()
    {
        QVERIFY(panel() && panel()->isVisible());
        QSpinBox *x = panel()->findChildren<QSpinBox *>().first();
        QVERIFY2(vqtest::clickWidget(x, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(x->hasFocus(), QStringLiteral("no focus"));
        // Remembered so that earlier commands do not count. The comparison below is exact, so F1
        // has to add this one command and nothing else.
        const QByteArray before = viewer.input();
        QVERIFY2(xdoKey(QStringLiteral("F1")), qPrintable(problem));
        VQ_WAIT_COMPARE(viewer.input(), before + vqtest::FakeAssistant::command(QStringLiteral("pages/prop.html#prop_panel")));
    }
};

QTEST_MAIN(TestPropPanelXvfb)
#include "tst_proppanel_xvfb.moc"
