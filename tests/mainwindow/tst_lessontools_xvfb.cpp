// A lesson's tools on a real X display, driven with xdotool: the demo title
// made by make-demo-title and opened by the folvex program with every server
// setting at a loopback recorder (nothing else reached, read from strace);
// then the demo in the program's window: "Pomůcky" with its entries enabled
// only for what is installed, the shipped clock, the calculator and the
// on-screen keyboard of the INI; ruler, set square, protractor and compass
// opened side by side; the formula's detail window closed by a turn in the
// page strip; and the image editor's "Uložit" within reach at its own size.
#include "DemoTitle.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "ProgramWindows.h"
#include "RunWithTimeout.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "editors/EditImage.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "player/PageScroll.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/Compass.h"
#include "tools/FlashWebUtil.h"
#include "tools/Protractor.h"
#include "tools/Ruler.h"
#include "tools/TrigRuler.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const char *const lessonDemoName = "demo";

// What xdotool prints for the arguments; empty when it failed.
QString lessonXdoOutput(const QStringList &args)
{
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), args);
    // waitForFinished() returns false both on a timeout and when xdotool could not be started, so
    // a missing program and a failed command give the same empty string.
    if (!xdo.waitForFinished(vqtest::waitMs) || xdo.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(xdo.readAllStandardOutput()).trimmed();
}

// The id of the first visible window whose name matches; empty when none.
QString lessonWindowNamed(const QString &pattern)
{
    QStringList ids;
    // A failed search and a search without a match look the same to the caller. value(0) yields an
    // empty string on an empty list, where at(0) would assert.
    if (!vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}, &ids))
        return QString();
    return ids.value(0);
}

// The lines of a "strace -e trace=connect" log that reach an address off
// this machine.
QStringList lessonOffMachineConnects(const QString &log)
{
    QStringList off;
    const QStringList lines = QString::fromLocal8Bit(vqtest::readFileAt(log)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String("connect(")))
            continue;
        // The comma in "AF_INET," below keeps the IPv4 test from matching AF_INET6. An IPv6 line
        // for "::1" therefore fails both tests and is not listed.
        if (line.contains(QLatin1String("AF_INET6")) && !line.contains(QLatin1String("\"::1\"")))
            off.append(line);
        else if (line.contains(QLatin1String("AF_INET,")) && !line.contains(QLatin1String("inet_addr(\"127.")))
            off.append(line);
    }
    return off;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here. The first
// two tests read strace logs and the recorder's requests, and the first needs the recorder still
// empty, so it must stay ahead of the test that starts the program. The later tests share one main
// window inside this process, which openDemoInWindow() makes on first use, so each of them can
// also be run alone. Clicks go through xdotool to screen coordinates, which means that whatever
// window lies on top receives them.
class TestLessonToolsXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void demoMadeWithoutTheNetwork();
    void programStartAsksOnlyTheWebService();
    void accessoriesOfferWhatIsInstalled();
    void calculatorAndKeyboardOfTheIni_data();
    void calculatorAndKeyboardOfTheIni();
    void instrumentsOpenApart();
    void detailWindowClosesOnStripTurn();
    void imageEditorSaveWithinReach();

private:
    void openDemoInWindow();
    // Opens "Pomůcky" with a click on its title in the menu bar.
    void openAccessories();
    // Opens "Pomůcky" and clicks the action's entry as it stands (an entry
    // that is disabled stays so).
    void clickAccessory(const char *name);
    QPoint globalOf(const QPointF &scenePoint) const;
    bool click(const QPoint &at);

    // Holds the demo, the strace logs and the screenshots. QTemporaryDir removes the folder with
    // its content when the test object is destroyed.
    QTemporaryDir box;
    QString demoPath;
    QString toolErrors;
    QString toolTrace;
    vqtest::LoopbackHttpServer servers;
    // Stays null until a test calls openDemoInWindow(), so cleanupTestCase() has to test it: a run
    // of only the first two tests never makes a window.
    vq::MainWindow *window = nullptr;
    QMenu *accessories = nullptr;
    QString shippedClock;
    QString installedClock;
    QString lastXdoError;
    // A member rather than a local, so that it outlives openDemoInWindow() and is there for as
    // long as the tests use the window.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

void TestLessonToolsXvfb::initTestCase()
{
    // A skip in initTestCase() skips all the tests. Under another platform plugin xdotool would
    // have no window of this process to click on.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(box.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_DEMO_TOOL)).isExecutable(), FOLVEX_DEMO_TOOL);
    // The port is known only after listen(), and the settings below are built from it, so this has
    // to come first.
    QVERIFY(servers.listen());
    // Every server the program knows of is the recorder: whatever is asked
    // for is seen.
    {
        vq::VarnelSettings settings(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
        const QString here = QStringLiteral("http://127.0.0.1:%1").arg(servers.port());
        for (const char *key : {"wsHost", "documentsServer", "documentsMirror", "dataDownloadServer"})
            settings.setValue(QLatin1String(key), here);
        // The demo tool and the program run as processes of their own and see only settings that
        // have been stored, so they are written out before either starts.
        settings.sync();
    }
    // The demo as scripts/run makes it, under strace.
    QVERIFY(QDir().mkpath(box.filePath(QStringLiteral("documents"))));
    // Both %1 take the same name: "demo" gives documents/demo/demo.vq. Only the documents folder
    // is made here, not the demo's own folder inside it.
    demoPath = box.filePath(QStringLiteral("documents/%1/%1.vq").arg(QLatin1String(lessonDemoName)));
    toolTrace = box.filePath(QStringLiteral("make-demo-title.strace"));
    QString problem;
    // With -f strace follows child processes and threads as well, so a connection made by a helper
    // is logged too. strace ends with the exit code of the program it ran, so 0 here means that
    // the tool itself succeeded.
    const int code = vqtest::runWithTimeout(
        QStringLiteral("strace"),
        {QStringLiteral("-f"), QStringLiteral("-e"), QStringLiteral("trace=connect"), QStringLiteral("-o"), toolTrace,
         QStringLiteral(FOLVEX_DEMO_TOOL), demoPath},
        vqtest::waitMs, nullptr, &toolErrors, &problem);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("make-demo-title: exit %1 %2 %3").arg(code).arg(toolErrors, problem)));
    QVERIFY(QFileInfo::exists(demoPath));
    shippedClock = qEnvironmentVariable("FOLVEX_BUILD_DIR") + QStringLiteral("/src/utils/clock/clock.html");
    // Beside this test's own binary and not beside the folvex program, because the main window of
    // the later tests runs in this process. It is set last, so it is still empty when
    // initTestCase() stopped early, and cleanupTestCase() relies on that.
    installedClock = QCoreApplication::applicationDirPath() + QStringLiteral("/utils/clock/clock.html");
}

void TestLessonToolsXvfb::cleanupTestCase()
{
    if (window) {
        // Either pointer may be null when its window was never opened or is gone already; delete
        // does nothing then.
        delete window->clockWindow.data();
        delete window->mapWindow.data();
    }
    if (!installedClock.isEmpty() && QFile::exists(installedClock)) {
        QFile::remove(installedClock);
        // rmpath() removes clock and then utils, each only while it is empty, so other files
        // beside the clock keep their folders.
        QDir(QCoreApplication::applicationDirPath()).rmpath(QStringLiteral("utils/clock"));
    }
    // The INI tests leave their file behind, and one of them names programs that do not exist. A
    // later run must not start from it.
    QFile::remove(vq::iniFilePath());
}

void TestLessonToolsXvfb::demoMadeWithoutTheNetwork()
{
    // The build's MathJax copy sets the formula: nothing is to be fetched,
    // and the video page's player looks for no sound server.
    QVERIFY2(!toolErrors.contains(QStringLiteral("stažena")), qPrintable(toolErrors));
    QVERIFY2(!toolErrors.contains(QLatin1String("mathjax"), Qt::CaseInsensitive), qPrintable(toolErrors));
    QVERIFY2(!toolErrors.contains(QLatin1String("Failed to connect")), qPrintable(toolErrors));
    const QStringList off = lessonOffMachineConnects(toolTrace);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    // An empty log would also have no connection off the machine, so the check above proves
    // something only if strace really followed the tool to its end.
    QVERIFY2(vqtest::readFileAt(toolTrace).contains("exited with 0"), "strace wrote no log of the tool");
    // This holds only while no test has started the program yet, as its start sends a request to
    // the same recorder.
    QVERIFY2(servers.requests().isEmpty(), qPrintable(QString::fromLatin1(servers.requestedPaths().value(0))));
}

void TestLessonToolsXvfb::programStartAsksOnlyTheWebService()
{
    const QString trace = box.filePath(QStringLiteral("folvex.strace"));
    vqtest::ProgramWindows program(box.filePath(QStringLiteral("start.png")));
    QVERIFY2(program.start(QStringLiteral("strace"),
                           {QStringLiteral("-f"), QStringLiteral("-e"), QStringLiteral("trace=connect"),
                            QStringLiteral("-o"), trace, QStringLiteral(FOLVEX_PROGRAM), QStringLiteral("-d"),
                            demoPath}),
             qPrintable(program.problem()));
    const QString main = program.findWindow(QStringLiteral("Folvex - %1.vq").arg(QLatin1String(lessonDemoName)));
    QVERIFY2(!main.isEmpty(), qPrintable(program.problem()));
    QRect red;
    // The results of both waits are kept and checked only after the program has been ended. A
    // QVERIFY2 here would return at once on failure and skip the kill below.
    const bool shown = vqtest::waitUntil([&]() {
        red = program.colourBox(program.screenShot(), demotitle::firstPageRectColour);
        return red.width() > 20 && red.height() > 20;
    });
    // The start-up check of the web service is the one request of a start.
    const bool asked = vqtest::waitUntil([&]() { return !servers.requests().isEmpty(); });
    const QString pid = lessonXdoOutput({QStringLiteral("getwindowpid"), main});
    bool pidOk = false;
    const qint64 folvexPid = pid.toLongLong(&pidOk);
    // The signal goes to the process that owns the window, not to strace, which ends by itself
    // when the traced program does. The test for a positive number matters: kill takes 0 and
    // negative numbers as process groups, and 0 would hit the test's own group.
    if (pidOk && folvexPid > 0)
        QProcess::execute(QStringLiteral("kill"), {QString::number(folvexPid)});
    QVERIFY2(program.ends(), qPrintable(program.problem()));
    QVERIFY2(shown, "the demo's first page was not on the screen");
    QVERIFY2(asked, "the program asked the web service nothing at its start");
    for (const vqtest::LoopbackHttpServer::Request &request : servers.requests())
        QVERIFY2(request.path.startsWith("/vqws-0.1/services/"), request.path.constData());
    const QStringList off = lessonOffMachineConnects(trace);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
}

void TestLessonToolsXvfb::openDemoInWindow()
{
    // The window and the opened title are kept between tests, so what one test leaves behind, such
    // as the active page or an open menu, is what the next one finds.
    if (window)
        return;
    answers = std::make_unique<vqtest::ModalAnswerer>();
    // The panels as a start shows them: the page strip among them.
    vq::loadPreferences();
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->resize(1400, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    // The call gets a copy, so demoPath itself cannot be changed through it and stays good for
    // messages.
    QString path = demoPath;
    QVERIFY2(window->openTitleFile(path, nullptr, 0, 0, true) && vq::openTitle, qPrintable(demoPath));
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId(),
                   QStringLiteral("page %1").arg(window->varnelScene() ? window->varnelScene()->pageId() : -1));
    accessories = window->findChild<QMenu *>(QStringLiteral("menuAccessories"));
    QVERIFY(accessories);
}

QPoint TestLessonToolsXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    // mapFromScene() answers in coordinates of the viewport, not of the view with its frame, so
    // the step to the screen has to start from the viewport as well.
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

bool TestLessonToolsXvfb::click(const QPoint &at)
{
    // "mousemove --sync" waits until the pointer has moved and would hang if it already stood at
    // the target, so the move is left out in that case.
    if (QCursor::pos() != at
        && !vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                            QString::number(at.y())},
                           &lastXdoError))
        return false;
    return vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &lastXdoError);
}

void TestLessonToolsXvfb::openAccessories()
{
    // A real click lands on the topmost window at that point. A tool window left over the menu bar
    // would take it otherwise.
    window->raise();
    window->activateWindow();
    QMenuBar *bar = window->menuBar();
    const QRect title = bar->actionGeometry(accessories->menuAction());
    QVERIFY(!title.isEmpty());
    QVERIFY2(click(bar->mapToGlobal(title.center())), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(accessories->isVisible(), QStringLiteral("the menu is not open"));
}

void TestLessonToolsXvfb::clickAccessory(const char *name)
{
    QAction *action = window->formAction(name);
    // The compass is the one entry whose action may not exist yet. It is asked for before the menu
    // opens, so that its entry is there when the geometry is read.
    if (!action && QLatin1String(name) == QLatin1String("actionShowCompass"))
        action = window->ensureCompassAction(window);
    QVERIFY2(action, name);
    openAccessories();
    // Read only once the menu is open, because a popup has its place on the screen only when it is
    // shown. An empty rectangle means that the menu has no visible entry for the action.
    const QRect entry = accessories->actionGeometry(action);
    QVERIFY2(!entry.isEmpty(), name);
    QVERIFY2(click(accessories->mapToGlobal(entry.center())), qPrintable(lastXdoError));
}

void TestLessonToolsXvfb::accessoriesOfferWhatIsInstalled()
{
    openDemoInWindow();
    // The clock of the build, installed beside this program as the stage
    // installs it; no map, no time lines; neither INI program is there.
    QVERIFY2(QFileInfo::exists(shippedClock), qPrintable(shippedClock));
    QVERIFY(QDir().mkpath(QFileInfo(installedClock).absolutePath()));
    // QFile::copy() does not overwrite, so a clock left by an earlier run would make the copy
    // fail.
    QFile::remove(installedClock);
    QVERIFY(QFile::copy(shippedClock, installedClock));
    QFile ini(vq::iniFilePath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[vqcfg]\ncalc=no-such-calculator-191\nvkeyb=/no/such/folder/xvkbd\n");
    ini.close();

    // The menu is opened only after the clock and the INI are in place, so the entries are judged
    // by this state.
    openAccessories();
    const QList<QPair<const char *, bool>> offered{
        {"actionLaunchCalc", false},     {"actionLaunchClock", true},   {"actionLaunchFloatKeyb", false},
        {"actionShowMapCR", false},      {"actionShowTimeLine4", false}, {"actionShowTimeLine5", false},
        {"actionShowRoulette2", true}};
    for (const auto &entry : offered)
        QVERIFY2(window->formAction(entry.first)->isEnabled() == entry.second, entry.first);
    // A disabled entry opens nothing and leaves the menu open.
    QVERIFY2(click(accessories->mapToGlobal(accessories->actionGeometry(window->formAction("actionShowMapCR")).center())),
             qPrintable(lastXdoError));
    QVERIFY(!window->mapWindow);
    QVERIFY(accessories->isVisible());
    // The click on the disabled entry left the menu open. clickAccessory() clicks the menu's
    // title, which would close an open menu instead of opening it.
    accessories->hide();

    // "Hodiny" shows the clock: its dark dial and hands on white.
    clickAccessory("actionLaunchClock");
    VQ_WAIT_VERIFY(window->clockWindow && window->clockWindow->isVisible(), QStringLiteral("no clock window"));
    auto *utility = qobject_cast<vq::FlashWebUtil *>(window->clockWindow.data());
    QVERIFY(utility);
    QCOMPARE(utility->windowTitle(), QStringLiteral("Webová pomůcka"));
    int dark = 0;
    int white = 0;
    const auto counted = [&]() {
        const QImage shot = vqtest::rootScreenShot(box.filePath(QStringLiteral("clock.png")));
        const QRect area(utility->mapToGlobal(QPoint(0, 0)), utility->size());
        // The lambda runs again on every poll, so the counts start from zero each time and the
        // failure message shows those of the last screenshot.
        dark = 0;
        white = 0;
        // Every second point in both directions is read, a quarter of them all: 400 dark points
        // stand for about 1600 pixels and 4000 white ones for about 16000.
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 2) {
                // The window may reach past the edge of the screen, where the screenshot has no
                // pixels.
                if (!shot.valid(x, y))
                    continue;
                const QColor c(shot.pixel(x, y));
                // Each channel may be off by up to 15, so red 29 accepts 14 to 44, green 43
                // accepts 28 to 58 and blue 79 accepts 64 to 94. Blended edge points mostly count
                // as neither dark nor white.
                if (qAbs(c.red() - 0x1d) < 16 && qAbs(c.green() - 0x2b) < 16 && qAbs(c.blue() - 0x4f) < 16)
                    ++dark;
                else if (c.red() > 250 && c.green() > 250 && c.blue() > 250)
                    ++white;
            }
        return dark > 400 && white > 4000;
    };
    VQ_WAIT_VERIFY(counted(), QStringLiteral("%1 dark and %2 white points in the window").arg(dark).arg(white));
    utility->close();
}

void TestLessonToolsXvfb::calculatorAndKeyboardOfTheIni_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("iniLine");
    QTest::addColumn<QString>("windowName");
    // xdotool takes the name as a regular expression. The calculator's title has to match from end
    // to end, while the keyboard's only has to begin with xvkbd.
    QTest::newRow("Kalkulačka") << QByteArray("actionLaunchCalc") << QStringLiteral("calc=speedcrunch")
                                << QStringLiteral("^SpeedCrunch$");
    QTest::newRow("Plovoucí klávesnice") << QByteArray("actionLaunchFloatKeyb") << QStringLiteral("vkeyb=xvkbd")
                                         << QStringLiteral("^xvkbd");
}

void TestLessonToolsXvfb::calculatorAndKeyboardOfTheIni()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, iniLine);
    QFETCH(QString, windowName);
    openDemoInWindow();
    // The program's own INI names the Debian program.
    QFile::remove(vq::iniFilePath());
    QVERIFY(vq::writeBuiltInIniFile());
    const QString ini = QString::fromUtf8(vqtest::readFileAt(vq::iniFilePath()));
    // The line breaks on both sides make this a match of the whole line: "calc=speedcrunch2" would
    // not pass for "calc=speedcrunch".
    QVERIFY2(ini.contains(QLatin1Char('\n') + iniLine + QLatin1Char('\n')), qPrintable(ini));
    // Without this a window that was there before would pass for the one just started, and
    // windowkill below would cut off somebody else's program.
    QVERIFY2(lessonWindowNamed(windowName).isEmpty(), "the program's window is there before the click");
    clickAccessory(action.constData());
    QString id;
    VQ_WAIT_VERIFY(!(id = lessonWindowNamed(windowName)).isEmpty(), QStringLiteral("no window %1").arg(windowName));
    // It was started for the test: its client is cut off the display again
    // (the keyboard's window names no process).
    QVERIFY2(vqtest::runXdo({QStringLiteral("windowkill"), id}, &lastXdoError), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(lessonWindowNamed(windowName).isEmpty(), QStringLiteral("still shown"));
}

void TestLessonToolsXvfb::instrumentsOpenApart()
{
    openDemoInWindow();
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(scene);
    for (const char *name : {"actionShowRuler", "actionShowTrigRuler", "actionShowProtractor", "actionShowCompass"})
        clickAccessory(name);
    QList<QRectF> boxes;
    QStringList seen;
    for (QGraphicsItem *item : scene->items()) {
        // Child items are left out, so a part of an instrument is not counted as an instrument of
        // its own.
        if (!item->isVisible() || item->parentItem()
            || !(dynamic_cast<vq::Ruler *>(item) || dynamic_cast<vq::TrigRuler *>(item)
                 || dynamic_cast<vq::Protractor *>(item) || dynamic_cast<vq::Compass *>(item)))
            continue;
        boxes.append(item->sceneBoundingRect());
        const QRectF b = boxes.last();
        seen << QStringLiteral("%1,%2 %3x%4").arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
    }
    QVERIFY2(boxes.size() == 4, qPrintable(seen.join(QLatin1String("; "))));
    const QRectF visible = window->view()->mapToScene(window->view()->viewport()->rect()).boundingRect();
    for (int i = 0; i < boxes.size(); ++i) {
        // Only the top left corner has to be in view; a large instrument may run past the edge of
        // the view.
        QVERIFY2(visible.contains(boxes.at(i).topLeft()), qPrintable(seen.join(QLatin1String("; "))));
        // Each pair is compared once, six pairs for four boxes. The overlap must stay under half
        // of the smaller box: for 200x100 and 100x100 that is less than 5000. Boxes that do not
        // meet have an empty intersection and an overlap of 0.
        for (int j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(boxes.at(i).topLeft() != boxes.at(j).topLeft()
                         && boxes.at(i).intersected(boxes.at(j)).width() * boxes.at(i).intersected(boxes.at(j)).height()
                                < 0.5 * std::min(boxes.at(i).width() * boxes.at(i).height(),
                                                 boxes.at(j).width() * boxes.at(j).height()),
                     qPrintable(seen.join(QLatin1String("; "))));
    }
    for (const char *name : {"actionShowRuler", "actionShowTrigRuler", "actionShowProtractor", "actionShowCompass"})
        clickAccessory(name);
}

void TestLessonToolsXvfb::detailWindowClosesOnStripTurn()
{
    openDemoInWindow();
    // Page 5 holds the formula; a click on it opens its detail window.
    QVERIFY(window->gotoPage(vq::openTitle->pageIdByOrd(5)));
    vq::VarnelScene *scene = window->varnelScene();
    QGraphicsItem *formula = nullptr;
    VQ_WAIT_VERIFY(scene->getFileItemByName(QStringLiteral("Vzorec"))
                       && (formula = scene->getFileItemByName(QStringLiteral("Vzorec"))->graphicsItem()),
                   QStringLiteral("no formula on page 5"));
    // The view fits the new page in steps: the click goes where it settled.
    QString at;
    QVERIFY(vqtest::waitSteady(
        [&]() {
            const QPoint p = globalOf(formula->sceneBoundingRect().center());
            return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        },
        &at));
    QVERIFY2(click(globalOf(formula->sceneBoundingRect().center())), qPrintable(lastXdoError));
    QWidget *detail = nullptr;
    const auto detailShown = [&]() {
        // Cleared on every poll, so that a pointer from an earlier pass is never taken for a
        // window that is still there.
        detail = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowTitle() == QStringLiteral("Detail položky Vzorec"))
                detail = widget;
        return detail != nullptr;
    };
    const auto windows = []() {
        QStringList titles;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                titles << widget->windowTitle();
        return titles.join(QLatin1String(", "));
    };
    VQ_WAIT_VERIFY(detailShown(), QStringLiteral("no detail window after a click at %1: %2").arg(at, windows()));
    // The turn may hide the window or delete it. QPointer becomes null on deletion, so the last
    // check can accept either, where the plain pointer would dangle.
    QPointer<QWidget> held(detail);
    // The page strip's right arrow turns to page 6.
    vq::PageScroll *strip = nullptr;
    // The window may hold more than one such widget; the widest visible one is taken as the page
    // strip.
    for (vq::PageScroll *candidate : window->findChildren<vq::PageScroll *>())
        if (candidate->isVisible() && (!strip || candidate->width() > strip->width()))
            strip = candidate;
    QVERIFY(strip);
    const QRect port = strip->viewport()->rect();
    // Five points in from the right edge, at half height: a viewport of 800x60 has its right at
    // 799, so the click goes to 794,29.
    QVERIFY2(click(strip->viewport()->mapToGlobal(QPoint(port.right() - 5, port.center().y()))),
             qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(vq::openTitle->activePageId(), vq::openTitle->pageIdByOrd(6));
    VQ_WAIT_VERIFY(!held || !held->isVisible(), QStringLiteral("the detail window is still shown"));
}

void TestLessonToolsXvfb::imageEditorSaveWithinReach()
{
    openDemoInWindow();
    QImage picture(120, 90, QImage::Format_ARGB32);
    picture.fill(qRgb(0x30, 0x90, 0x30));
    auto *editor = new vq::EditImage(picture, window, false);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on close, so nothing here deletes it. This pointer turning null at
    // the end is the proof that it did.
    QPointer<vq::EditImage> held(editor);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor, vqtest::waitMs));
    QString state;
    // Positions read while the window manager is still resizing the dialog would be out of date,
    // so the size has to settle first.
    QVERIFY(vqtest::waitSteady([&]() { return QStringLiteral("%1x%2").arg(editor->width()).arg(editor->height()); },
                               &state));
    // Every button of the strips stands on the dialog at its own size.
    const QRect inside = editor->rect();
    // Failures are collected rather than checked one by one, so a single run names every button
    // out of reach.
    QStringList hidden;
    for (QToolBar *bar : editor->findChildren<QToolBar *>()) {
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            // Qt's own button for entries that do not fit is hidden while the bar has room for all
            // of them, so it would be reported wrongly. A button that does not fit is itself
            // hidden and is caught below.
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            const QRect at(button->mapTo(editor, QPoint(0, 0)), button->size());
            if (!button->isVisible() || !inside.contains(at))
                hidden << button->toolTip();
        }
    }
    // This is a QPushButton, which the search for QToolButton above does not find, so it gets the
    // same check separately.
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("butSave"));
    QVERIFY(save);
    const QRect saveAt(save->mapTo(editor, QPoint(0, 0)), save->size());
    if (!save->isVisible() || !inside.contains(saveAt))
        hidden << save->text();
    QVERIFY2(hidden.isEmpty(), qPrintable(state + QLatin1String(": ") + hidden.join(QLatin1String(", "))));
    QVERIFY2(click(save->mapToGlobal(save->rect().center())), qPrintable(lastXdoError));
    // Has to come before close(), after which the editor may no longer exist.
    VQ_WAIT_VERIFY(editor->isSaved(), QStringLiteral("not saved after the click on Uložit"));
    editor->close();
    VQ_WAIT_VERIFY(!held, QStringLiteral("the editor is still there"));
}

// QTEST_MAIN sets up the application object before initTestCase() runs. The moc output is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestLessonToolsXvfb)
#include "tst_lessontools_xvfb.moc"
