// Panels and the full-screen view of the main window on a real X display:
// the status bar option and a floating tool bar's place reach the settings
// file and come back at the next start (the status bar also across a real
// restart: two more runs of this program, each its own process), Ctrl+Shift+Tab typed through
// xdotool hides all panels and brings back the same ones, and a window
// minimised out of full screen comes back showing the same picture.

#include "RunWithTimeout.h"
#include "SettingsFile.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserPref.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"

#include <QAction>
#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {

const char *const panelBars[] = {"navigPanel", "quickLaunchPanel", "trashPanel", "graphicsToolBar",
                                 "colPalToolBar"};

// The switch of a run in a process of its own; "off" unchecks the status bar
// option as its menu entry does, "report" prints what the start shows.
constexpr char statusBarChild[] = "--status-bar-child";

// The program in a process of its own on the title, with an author logged
// in; it ends by the ordinary quit, its exit code that of the event loop.
class StatusBarChild : private vqtest::TitleWindowFixture
{
public:
    int run(bool switchOff)
    {
        vq::loadPreferences();
        if (!openTitleWindow(QStringLiteral("stavovy"), QStringLiteral("Stavový řádek"), QStringLiteral("autor"),
                             QStringLiteral("autor")))
            return 90;
        QAction *option = window->formAction("actionShowStatusBar");
        if (!option)
            return 91;
        QTextStream out(stdout);
        QTimer::singleShot(0, window, [&]() {
            if (switchOff) {
                // The edition hides the entry; its action works all the same.
                option->setEnabled(true);
                option->trigger();
            }
            out << "checked " << (option->isChecked() ? 1 : 0) << " shown "
                << (window->statusBar()->isVisible() ? 1 : 0) << '\n';
            out.flush();
            QMetaObject::invokeMethod(window, "slot_exit", Qt::QueuedConnection, Q_ARG(int, 0));
        });
        return QApplication::exec();
    }
};

} // namespace

class TestPanelsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statusBarOffIsRemembered();
    void statusBarOffAcrossRestart();
    void ctrlShiftTabHidesAndBringsBack();
    void fullScreenComesBackAlike();
    // Quitting takes down the window's view and panels: this case comes last.
    void floatingBarPlaceIsRemembered();

private:
    QStringList visiblePanels() const;
    bool typeKeys(const QString &keys);
    // The settings as a new start reads them from the file.
    void readSettingsAgain();
};

void TestPanelsXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("panely"), QStringLiteral("Panely")));
}

QStringList TestPanelsXvfb::visiblePanels() const
{
    QStringList shown;
    for (const char *name : panelBars)
        if (QToolBar *bar = window->formToolBar(name); bar && bar->isVisible())
            shown << QLatin1String(name);
    if (window->statusBar()->isVisible())
        shown << QStringLiteral("statusBar");
    return shown;
}

bool TestPanelsXvfb::typeKeys(const QString &keys)
{
    const QString id = QString::number(window->winId());
    QString problem;
    if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id},
                               vqtest::waitMs, nullptr, nullptr, &problem)
        != 0) {
        qWarning("xdotool windowfocus: %s", qPrintable(problem));
        return false;
    }
    if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}, vqtest::waitMs, nullptr,
                               nullptr, &problem)
        != 0) {
        qWarning("xdotool key: %s", qPrintable(problem));
        return false;
    }
    return true;
}

void TestPanelsXvfb::readSettingsAgain()
{
    vq::settingsStore()->sync();
    vq::reloadPreferences();
}

void TestPanelsXvfb::statusBarOffIsRemembered()
{
    QAction *option = window->formAction("actionShowStatusBar");
    option->setChecked(false);
    trigger("actionShowStatusBar");
    VQ_WAIT_VERIFY(window->statusBar()->isVisible(), QStringLiteral("status bar hidden"));
    trigger("actionShowStatusBar");
    QVERIFY(!option->isChecked());
    VQ_WAIT_VERIFY(!window->statusBar()->isVisible(), QStringLiteral("status bar still shown"));
    vq::settingsStore()->sync();
    const QByteArray file = vqtest::settingsFileBytes();
    QVERIFY2(file.contains("acShowStatusBar=0"), file.constData());

    // The next start: the option and the bar as the file says.
    option->setChecked(true);
    readSettingsAgain();
    window->syncActionsFromPrefs();
    window->restorePanels();
    QVERIFY(!option->isChecked());
    QVERIFY(!window->statusBar()->isVisible());
}

// Unchecked in one run of the program, the status bar is hidden at the next
// start of another, and the settings file says so in between.
void TestPanelsXvfb::statusBarOffAcrossRestart()
{
    vq::storeUserPref(QStringLiteral("acShowStatusBar=1"));
    vq::settingsStore()->sync();
    const auto runChild = [](const char *mode, QString *out, QString *problem) {
        QString err;
        const int code = vqtest::runWithTimeout(QCoreApplication::applicationFilePath(),
                                                {QString::fromLatin1(statusBarChild), QLatin1String(mode)},
                                                2 * vqtest::waitMs, out, &err, problem);
        if (code != 0)
            *problem += QStringLiteral(" exit %1: %2").arg(code).arg(err);
        return code == 0;
    };
    QString out;
    QString problem;
    QVERIFY2(runChild("off", &out, &problem), qPrintable(problem));
    QCOMPARE(out.trimmed(), QStringLiteral("checked 0 shown 0"));
    const QByteArray file = vqtest::settingsFileBytes();
    QVERIFY2(file.contains("acShowStatusBar=0"), file.constData());

    QVERIFY2(runChild("report", &out, &problem), qPrintable(problem));
    QCOMPARE(out.trimmed(), QStringLiteral("checked 0 shown 0"));
    readSettingsAgain();
}

void TestPanelsXvfb::ctrlShiftTabHidesAndBringsBack()
{
    // The trash panel chosen off, the others on.
    for (const char *action : {"actionShowNavigPanel", "actionShowQuickLaunchPanel", "actionShowGraphicsToolBar",
                               "actionShowColPalToolBar", "actionShowStatusBar"})
        window->formAction(action)->setChecked(true);
    window->formAction("actionShowTrashPanel")->setChecked(false);
    window->restorePanels();
    QStringList before;
    vqtest::waitUntil([&]() { return (before = visiblePanels()).size() == 5; });
    QCOMPARE(before.size(), 5);
    QVERIFY(!before.contains(QStringLiteral("trashPanel")));

    QVERIFY(typeKeys(QStringLiteral("ctrl+shift+Tab")));
    QStringList seen;
    VQ_WAIT_VERIFY((seen = visiblePanels()).isEmpty(), seen.join(QLatin1Char(',')));
    QVERIFY(typeKeys(QStringLiteral("ctrl+shift+Tab")));
    VQ_WAIT_VERIFY((seen = visiblePanels()) == before, seen.join(QLatin1Char(',')));
}

void TestPanelsXvfb::floatingBarPlaceIsRemembered()
{
    // Positions are remembered ("#" is the setting of a first start).
    vq::setPanelPos(QStringLiteral("#"));
    QToolBar *bar = window->formToolBar("quickLaunchPanel");
    QVERIFY(bar);
    window->applyPanelLayoutEntry(bar, QStringLiteral("float&300,200&vertical"));
    VQ_WAIT_VERIFY(bar->isWindow() && bar->isVisible() && bar->pos() == QPoint(300, 200),
                   QStringLiteral("bar at %1,%2").arg(bar->x()).arg(bar->y()));

    // Quitting writes where it stands.
    QVERIFY(window->quitApplication(true));
    const QByteArray file = vqtest::settingsFileBytes();
    QVERIFY2(file.contains("QuickLaunchPanel:float&300,200&vertical"), file.constData());

    // The next start finds it docked and puts it back there.
    bar->setWindowFlags(Qt::Widget);
    window->addToolBar(Qt::TopToolBarArea, bar);
    bar->setOrientation(Qt::Horizontal);
    bar->show();
    QVERIFY(!bar->isWindow());
    readSettingsAgain();
    window->restorePanelPositions();
    VQ_WAIT_VERIFY(bar->isWindow() && bar->isVisible() && bar->pos() == QPoint(300, 200),
                   QStringLiteral("bar at %1,%2").arg(bar->x()).arg(bar->y()));
    QCOMPARE(bar->orientation(), Qt::Vertical);
    bar->setWindowFlags(Qt::Widget);
    window->addToolBar(Qt::TopToolBarArea, bar);
    bar->show();
}

void TestPanelsXvfb::fullScreenComesBackAlike()
{
    vq::VarnelView *view = window->view();
    QVERIFY(view);
    trigger("actionFullScreen");
    VQ_WAIT_VERIFY(window->isFullScreen() && window->isVisible(), QStringLiteral("not full screen"));
    // The switch and the zoom lay the window out in steps (panels, bars,
    // the view's scroll bars); the picture is taken once the view's size
    // has stayed the same for a quiet half second of the event loop.
    const auto settle = [view]() {
        QString seen;
        const bool steady = vqtest::waitSteady(
            [view]() {
                const QSize size = view->viewport()->size();
                return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            },
            &seen);
        return steady ? QString() : QStringLiteral("size %1 still changing").arg(seen);
    };
    QString unsettled = settle();
    QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled));
    view->setTransform(QTransform::fromScale(3, 3));
    unsettled = settle();
    QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    const int h = view->horizontalScrollBar()->value();
    const int v = view->verticalScrollBar()->value();
    QVERIFY(h > 0 && v > 0);
    QImage before;
    const QSize size = view->viewport()->size();
    VQ_WAIT_VERIFY(!(before = view->viewport()->grab().toImage()).isNull(), QStringLiteral("no picture"));

    window->minimizeOrRestore(false);
    QVERIFY(window->isMinimized());
    window->minimizeOrRestore(true);
    VQ_WAIT_VERIFY(window->isFullScreen() && view->viewport()->size() == size,
                   QStringLiteral("size %1x%2, before %3x%4")
                       .arg(view->viewport()->width())
                       .arg(view->viewport()->height())
                       .arg(size.width())
                       .arg(size.height()));
    QCOMPARE(view->horizontalScrollBar()->value(), h);
    QCOMPARE(view->verticalScrollBar()->value(), v);
    QImage after;
    VQ_WAIT_VERIFY((after = view->viewport()->grab().toImage()) == before, QStringLiteral("the picture differs"));
    trigger("actionFullScreen");
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], statusBarChild) == 0)
        return StatusBarChild().run(qstrcmp(argv[2], "off") == 0);
    TestPanelsXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_panels_xvfb.moc"
