// The main window's own window events on a real X display, as a user meets
// them: the pointer at the window's right edge beside the page slides the
// preview dock in while the dock is not kept open, and out again once the
// pointer leaves it; a press on one of the window's buttons that activates
// it still zooms or undoes in the detail window the user came from; the
// docked chapter label goes and comes with the window's activation; a dialog
// running while the window comes back from the task bar is brought forward;
// and a close of the window while a dialog runs closes the dialog instead.

#include "EventWatch.h"
#include "MenuClicks.h"
#include "ModalDriver.h"
#include "RefusingServers.h"
#include "ScopeExit.h"
#include "ShownOnScreen.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "WmClose.h"
#include "WmIconify.h"
#include "WmRestack.h"
#include "XEventMark.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "player/DockedChapLabel.h"
#include "player/PreviewDock.h"
#include "player/detail/ShowItemDetail.h"
#include "scene/VarnelView.h"
#include "titledb/FileChapter.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using vq::MainWindow;
using vq::PreviewDock;

class TestWindowEventsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rightEdgeSlidesPreviewDock_data();
    void rightEdgeSlidesPreviewDock();
    void activatingPressStepsDetailWindow_data();
    void activatingPressStepsDetailWindow();
    void restoreBringsRunningDialogForward_data();
    void restoreBringsRunningDialogForward();
    void closeWhileDialogRunsClosesDialog();
    // The touch interface changes the window: this case comes last.
    void chapterLabelFollowsActivation();

private:
    bool xdo(const QStringList &args);
    bool moveTo(const QPoint &global);
    bool focus(QWidget *window);
    // Makes the main window active and presses the button under the
    // pointer: both at once, or the press once the activation is handled.
    bool activateAndPress(bool together);
    // The picture's detail window, opened as a click on the picture opens
    // it, put where it covers nothing of the main window's panels, active.
    vq::ShowItemDetail *openActiveDetail();
    static bool dockShown();
    // Opens the context menu of the page item with a right click on it and
    // chooses its entry with a click, as the user does.
    bool chooseFromItemMenu(int itemId, const QString &entry);
    // Opens the running dialog of the row: the menu bar's command, or the
    // command of an item's menu or of a tool window.
    bool openRowDialog(const QString &run);
    QString lastError;
    int pictureId = -1;
    int shapeId = -1;
};

void TestWindowEventsXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("udalosti"), QStringLiteral("Události okna")));
    // The whole window on the screen, its right edge within the pointer's reach.
    window->setGeometry(20, 20, 1100, 800);
    QVERIFY(vqtest::waitInPlace(window));
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(window->frameGeometry()));

    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(qRgb(0, 120, 200));
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/obraz.png")));
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = QStringLiteral("images/obraz.png");
    record.left = 40;
    record.top = 40;
    record.width = 120;
    record.height = 80;
    record.name = QStringLiteral("Obraz");
    record.visible = true;
    pictureId = vq::openTitle->insertImageRow(record, vq::openTitle->activePageId());
    QVERIFY(pictureId > 0);
    vq::FileItem shape;
    shape.type = QStringLiteral("rect");
    shape.left = 300;
    shape.top = 200;
    shape.width = 160;
    shape.height = 100;
    shape.brushColor = QStringLiteral("#ffc83214");
    shape.penColor = QStringLiteral("#ff000000");
    shape.penWidth = 2;
    shape.visible = true;
    shapeId = vq::openTitle->insertRectRow(shape, vq::openTitle->activePageId());
    QVERIFY(shapeId > 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->itemById(pictureId), QStringLiteral("no picture on the page"));
    VQ_WAIT_VERIFY(window->itemById(shapeId), QStringLiteral("no rectangle on the page"));
    // Every server the program asks is a port that refuses the connection.
    QVERIFY(vqtest::refuseServerRequests());
}

void TestWindowEventsXvfb::cleanup()
{
    window->closeDetailWindows();
    VQ_WAIT_VERIFY(window->openDetailWindows.isEmpty() || !window->openDetailWindows.last(),
                   QStringLiteral("a detail window stays"));
    // The dock is kept open again, as the preferences have it.
    window->setPreviewDockShown(true);
}

bool TestWindowEventsXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastError);
}

bool TestWindowEventsXvfb::moveTo(const QPoint &global)
{
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                QString::number(global.y())});
}

bool TestWindowEventsXvfb::focus(QWidget *target)
{
    if (!xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(target->winId())}))
        return false;
    if (!vqtest::waitUntil([target]() { return target->isActiveWindow(); })) {
        lastError = QStringLiteral("%1 did not become active").arg(target->windowTitle());
        return false;
    }
    return true;
}

bool TestWindowEventsXvfb::dockShown()
{
    return PreviewDock::existingDock() && PreviewDock::existingDock()->isVisible();
}

vq::ShowItemDetail *TestWindowEventsXvfb::openActiveDetail()
{
    window->showItemDetail(window->itemById(pictureId));
    if (window->openDetailWindows.isEmpty()) {
        lastError = QStringLiteral("no detail window opened");
        return nullptr;
    }
    QPointer<vq::ShowItemDetail> detail = qobject_cast<vq::ShowItemDetail *>(window->openDetailWindows.last().data());
    if (!detail || !QTest::qWaitForWindowExposed(detail, vqtest::waitMs)) {
        lastError = QStringLiteral("the detail window was not shown");
        return nullptr;
    }
    // Right of the main window, over none of its buttons.
    detail->move(window->frameGeometry().right() + 20, 40);
    if (!vqtest::waitInPlace(detail) || !focus(detail))
        return nullptr;
    if (!vqtest::waitUntil([&]() { return detail && window->lastActiveDetailWindow.data() == detail.data(); })) {
        lastError = QStringLiteral("the main window did not note the detail window");
        return nullptr;
    }
    return detail;
}

void TestWindowEventsXvfb::rightEdgeSlidesPreviewDock_data()
{
    QTest::addColumn<bool>("keptOpen");
    QTest::newRow("dock not kept open") << false;
    QTest::newRow("dock kept open") << true;
}

// "Náhledy stran, média a alba" chosen off in Nastavení: the pointer in the
// last pixel column of the window beside the page brings the dock, and over
// the page again the dock goes. Kept open, the dock stays whatever the
// pointer does.
void TestWindowEventsXvfb::rightEdgeSlidesPreviewDock()
{
    QFETCH(bool, keptOpen);
    QAction *keep = window->formAction("actionShowPreviewDock");
    QVERIFY(keep);
    if (keep->isChecked() != keptOpen)
        QVERIFY2(vqtest::chooseFromMenuBar(window, keep, &lastError), qPrintable(lastError));
    VQ_WAIT_VERIFY(keep->isChecked() == keptOpen && dockShown() == keptOpen,
                   QStringLiteral("kept open %1, shown %2").arg(keep->isChecked()).arg(dockShown()));
    const QRect page = window->view()->geometry();
    QVERIFY(page.isValid());
    const QPoint overPage = window->mapToGlobal(page.center() - QPoint(page.width() / 4, 0));
    QVERIFY2(moveTo(overPage), qPrintable(lastError));
    QCOMPARE(dockShown(), keptOpen);

    const QPoint edge = window->mapToGlobal(QPoint(window->width() - 1, page.center().y()));
    QVERIFY2(moveTo(edge), qPrintable(lastError));
    VQ_WAIT_VERIFY(dockShown(), QStringLiteral("no dock at the edge (pointer at %1,%2, window %3 wide)")
                                    .arg(edge.x())
                                    .arg(edge.y())
                                    .arg(window->width()));
    QVERIFY2(PreviewDock::dockGeometry().contains(window->mapFromGlobal(edge)), "the dock stands at the edge");

    QVERIFY2(moveTo(overPage), qPrintable(lastError));
    if (keptOpen)
        QVERIFY2(dockShown(), "a dock kept open stays when the pointer leaves it");
    else
        VQ_WAIT_VERIFY(!dockShown(), QStringLiteral("the dock stays over the page"));
    QCOMPARE(keep->isChecked(), keptOpen);
}

void TestWindowEventsXvfb::activatingPressStepsDetailWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("together");
    for (const char *name : {"zoomInBtn", "zoomOutBtn", "undoBtn"}) {
        const QString button = QLatin1String(name);
        QTest::addRow("%s, focus and press together", name) << button << true;
        QTest::addRow("%s, focus, then press", name) << button << false;
    }
}

// The detail window is active; the user presses a button of the main
// window's navigation panel, and that press also activates the main window
// (a window manager gives the focus as the button goes down). The step goes
// to the detail window the user came from, not to the page: when the focus
// and the press reach the program at once, and, every time, when they come
// as two events with the program idle between them.
void TestWindowEventsXvfb::activatingPressStepsDetailWindow()
{
    QFETCH(QString, button);
    QFETCH(bool, together);
    // Any question asked on the way is answered, never left to block.
    vqtest::ModalDriver unexpected;
    QVERIFY2(focus(window), qPrintable(lastError));
    auto *pressed = window->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    if (!pressed->isVisible()) {
        // The zoom buttons stand on the panel the navigation panel opens.
        auto *opener = window->findChild<QPushButton *>(QStringLiteral("showZoomPanel"));
        QVERIFY(opener && opener->isVisible());
        QVERIFY2(vqtest::clickWidget(opener, &lastError), qPrintable(lastError));
        VQ_WAIT_VERIFY(pressed->isVisible(), QStringLiteral("the zoom panel did not open"));
    }
    QVERIFY(vqtest::waitInPlace(pressed));
    QPointer<vq::ShowItemDetail> detail = openActiveDetail();
    QVERIFY2(detail, qPrintable(lastError));
    const QRect target(pressed->mapToGlobal(QPoint(0, 0)), pressed->size());
    QVERIFY2(!detail->frameGeometry().intersects(target), "the detail window covers the button");
    const int trials = together ? 1 : 8;
    for (int trial = 1; trial <= trials; ++trial) {
        if (trial > 1)
            QVERIFY2(focus(detail), qPrintable(lastError));
        QVERIFY2(moveTo(target.center()), qPrintable(lastError));
        QVERIFY(detail->isActiveWindow());
        const double detailZoom = detail->zoom();
        const QTransform pageZoom = window->view()->transform();
        QVERIFY2(activateAndPress(together), qPrintable(lastError));
        const vqtest::ScopeExit release([this]() { xdo({QStringLiteral("mouseup"), QStringLiteral("1")}); });
        VQ_WAIT_VERIFY(window->isActiveWindow() || detail->isActiveWindow(), QStringLiteral("neither window active"));

        if (button == QLatin1String("undoBtn")) {
            // The detail window takes its own undo and comes forward for it.
            VQ_WAIT_VERIFY(detail && detail->isActiveWindow(),
                           QStringLiteral("trial %1: the detail window stayed behind; main window active: %2")
                               .arg(trial)
                               .arg(window->isActiveWindow()));
        } else {
            const bool in = button == QLatin1String("zoomInBtn");
            VQ_WAIT_VERIFY(detail && (in ? detail->zoom() > detailZoom : detail->zoom() < detailZoom),
                           QStringLiteral("trial %1: detail zoom %2, before %3; page scale %4, before %5")
                               .arg(trial)
                               .arg(detail ? detail->zoom() : -1.0)
                               .arg(detailZoom)
                               .arg(window->view()->transform().m11())
                               .arg(pageZoom.m11()));
        }
        QVERIFY2(window->view()->transform() == pageZoom, qPrintable(QStringLiteral("trial %1: the page zoomed").arg(trial)));
        // The mark of the activation goes once the press has been handled.
        VQ_WAIT_VERIFY(!window->windowRecentlyActivated, QStringLiteral("still marked as just activated"));
    }
}

bool TestWindowEventsXvfb::activateAndPress(bool together)
{
    if (together) {
        // The focus and the press reach the program together: the events
        // wait while it is busy, as the window manager's focus and the
        // press it lets through reach it at once.
        QProcess press;
        press.start(QStringLiteral("xdotool"),
                    vqtest::xdoArguments({QStringLiteral("windowfocus"), QString::number(window->winId()),
                                          QStringLiteral("mousedown"), QStringLiteral("1")},
                                         false));
        if (!press.waitForFinished(vqtest::waitMs) || press.exitCode() != 0) {
            lastError = QString::fromLocal8Bit(press.readAllStandardError());
            return false;
        }
        return vqtest::XEventMark::passEarlierEvents(vqtest::waitMs);
    }
    // The focus first, handled, and the program idle; then the press, as
    // the window manager lets it through after the focus it gave. The
    // press's arguments are made beforehand: they may wait out the double
    // click time since the last press.
    // The press's xdotool is started first and waits for its command on
    // its input: a program started after the focus may take longer on a
    // busy machine than a window manager takes to let the press through.
    const QStringList pressArgs = vqtest::xdoArguments({QStringLiteral("mousedown"), QStringLiteral("1")}, true);
    QProcess press;
    press.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
    if (!press.waitForStarted(vqtest::waitMs)) {
        lastError = QStringLiteral("xdotool did not start: ") + press.errorString();
        return false;
    }
    if (!focus(window) || !vqtest::XEventMark::passEarlierEvents(vqtest::waitMs)) {
        press.kill();
        press.waitForFinished(vqtest::waitMs);
        return false;
    }
    QCoreApplication::processEvents();
    press.write(pressArgs.join(QLatin1Char(' ')).toUtf8() + '\n');
    press.closeWriteChannel();
    if (!press.waitForFinished(vqtest::waitMs) || press.exitCode() != 0) {
        lastError = QString::fromLocal8Bit(press.readAllStandardError());
        return false;
    }
    return vqtest::XEventMark::passEarlierEvents(vqtest::waitMs);
}

void TestWindowEventsXvfb::restoreBringsRunningDialogForward_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("touch");
    const QString preferences = QStringLiteral("preferences");
    const QString raise = QStringLiteral("raise");
    const QString transient = QStringLiteral("transient");
    QTest::newRow("dialog in its normal size") << preferences << false << QString() << false << false;
    QTest::newRow("dialog maximised") << preferences << true << QString() << false << false;
    QTest::newRow("normal size, main window raised and activated") << preferences << false << raise << false << false;
    QTest::newRow("maximised, main window raised and activated") << preferences << true << raise << false << false;
    QTest::newRow("dialog iconified with the main window, mapped again under it")
        << preferences << false << transient << false << false;
    QTest::newRow("a dialog over the dialog, main window raised and activated")
        << preferences << false << raise << true << false;
    QTest::newRow("a dialog over the dialog, both iconified with the main window")
        << preferences << false << transient << true << false;
    QTest::newRow("touch frames, main window raised and activated") << preferences << false << raise << false << true;
    QTest::newRow("touch frame over a frame, main window raised and activated")
        << preferences << false << raise << true << true;
    // The other dialogs that run over a window of their own.
    const QString colour = QStringLiteral("item colour");
    const QString roulette = QStringLiteral("roulette settings");
    const QString library = QStringLiteral("library error");
    QTest::newRow("colour of an item's properties") << colour << false << QString() << true << false;
    QTest::newRow("colour of an item's properties, main window raised and activated")
        << colour << false << raise << true << false;
    QTest::newRow("colour of an item's properties, iconified with the main window")
        << colour << false << transient << true << false;
    QTest::newRow("colour of an item's properties frame, main window raised and activated")
        << colour << false << raise << true << true;
    QTest::newRow("roulette settings") << roulette << false << QString() << false << false;
    QTest::newRow("roulette settings, main window raised and activated") << roulette << false << raise << false << false;
    QTest::newRow("roulette settings, iconified with the main window")
        << roulette << false << transient << false << false;
    // The library's list refused: the message comes at once over the library.
    QTest::newRow("connection error over the library") << library << false << QString() << false << false;
    QTest::newRow("connection error over the library, main window raised and activated")
        << library << false << raise << false << false;
    QTest::newRow("connection error over the library, iconified with the main window")
        << library << false << transient << false << false;
}

bool TestWindowEventsXvfb::chooseFromItemMenu(int itemId, const QString &entry)
{
    lastError.clear();
    auto *item = dynamic_cast<QGraphicsItem *>(window->itemById(itemId));
    if (!item) {
        lastError = QStringLiteral("no item %1").arg(itemId);
        return false;
    }
    vq::VarnelView *view = window->view();
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(item->sceneBoundingRect().center()));
    // The menu runs its own loop from the right click on: its entry is
    // chosen from there, once the menu is on the screen.
    bool chosen = false;
    bool found = false;
    QTimer chooser;
    chooser.setInterval(50);
    connect(&chooser, &QTimer::timeout, this, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (chosen || !menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        chosen = true;
        chooser.stop();
        for (QAction *action : menu->actions()) {
            if (action->text() != entry)
                continue;
            found = true;
            if (!vqtest::clickScreenPoint(menu->mapToGlobal(menu->actionGeometry(action).center()), &lastError))
                menu->close();
            return;
        }
        menu->close();
    });
    chooser.start();
    if (!moveTo(at) || !xdo({QStringLiteral("click"), QStringLiteral("3")}))
        return false;
    if (!vqtest::waitUntil([&chosen]() { return chosen; })) {
        lastError = QStringLiteral("no context menu on the item");
        return false;
    }
    if (!found)
        lastError = QStringLiteral("no \"%1\" in the item's menu").arg(entry);
    return found && lastError.isEmpty();
}

bool TestWindowEventsXvfb::openRowDialog(const QString &run)
{
    if (run == QLatin1String("item colour"))
        return chooseFromItemMenu(shapeId, QStringLiteral("Vlastnosti..."));
    if (run == QLatin1String("library error")) {
        // A client made before the servers were refused knows them no more.
        window->recreateWsClient();
        return vqtest::chooseFromMenuBar(window, window->formAction("actionShowDocIndex"), &lastError);
    }
    if (run == QLatin1String("roulette settings")) {
        if (!vqtest::chooseFromMenuBar(window, window->formAction("actionShowRoulette2"), &lastError))
            return false;
        QWidget *roulette = nullptr;
        const bool shown = vqtest::waitUntil([&roulette]() {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("Roulette") && top->isVisible())
                    roulette = top;
            return roulette && roulette->windowHandle() && roulette->windowHandle()->isExposed();
        });
        auto *settings = roulette ? roulette->findChild<QPushButton *>(QStringLiteral("butSettings")) : nullptr;
        if (!shown || !settings) {
            lastError = QStringLiteral("no roulette came");
            return false;
        }
        return vqtest::clickWidget(settings, &lastError);
    }
    return vqtest::chooseFromMenuBar(window, window->formAction("actionSetPref"), &lastError);
}

// A dialog runs ("Předvolby" from Nastavení, and in some rows "Nastavit
// měřítko" opened from it; the colour chosen in an item's "Vlastnosti"; the
// roulette's settings; "Chyba spojení" over "Moje tituly"; in the touch
// interface each dialog in its frame); the user minimises the main window
// and brings it back from the task bar. The innermost dialog comes forward
// with it: a dialog of the dialog stack shown maximised and, unless it was
// so before, normal again; and it ends above the main window in the X
// server's stacking, and on the screen, and active, also when the window
// manager raises and activates the restored main window, and when it
// iconified the dialogs with it and maps them again where they stood.
void TestWindowEventsXvfb::restoreBringsRunningDialogForward()
{
    QFETCH(QString, run);
    QFETCH(bool, maximised);
    QFETCH(QString, manager);
    QFETCH(bool, nested);
    QFETCH(bool, touch);
    // The touch interface runs each dialog in a frame of its own.
    const bool touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const vqtest::ScopeExit touchBack([this, touchBefore]() {
        // A touch window restored from the task bar goes full screen.
        if (window->isFullScreen())
            window->on_actionFullScreen_triggered();
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
        // The roulette stays open after its settings.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Roulette"))
                top->close();
    });
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    const QString frame = QStringLiteral("CustomWindow");
    QString outerName = touch ? frame : QStringLiteral("vq::Preferences");
    QString innerName = touch ? frame : QStringLiteral("vq::PagePropSetScale");
    QString innerButton = QStringLiteral("butSetScale");
    // The colour dialog and the message boxes run beside the dialog stack.
    bool innerOnStack = true;
    if (run == QLatin1String("item colour")) {
        outerName = touch ? frame : QStringLiteral("vq::RectProp");
        innerName = QStringLiteral("QColorDialog");
        innerButton = QStringLiteral("selBrushColor");
        innerOnStack = false;
    } else if (run == QLatin1String("roulette settings")) {
        outerName = QStringLiteral("vq::RouletteSettings");
    } else if (run == QLatin1String("library error")) {
        outerName = QStringLiteral("vq::NetErrMsg");
    }
    QString problem;
    bool ranOnStack = false;
    bool endedMaximised = false;
    QPointer<QWidget> outer;
    const auto minimiseAndRestore = [&](QWidget *dialog) {
        ranOnStack = !vq::prompts::dialogStack.isEmpty() && vq::prompts::dialogStack.last() == dialog;
        if (maximised) {
            dialog->showMaximized();
            if (!vqtest::waitUntil([dialog]() { return dialog->isMaximized(); }))
                problem += QStringLiteral(" the dialog was not maximised");
        }
        QStringList states;
        const vqtest::EventWatch watch(dialog, {QEvent::WindowStateChange}, [&](QEvent *) {
            states << (dialog->isMaximized() ? QStringLiteral("maximised") : QStringLiteral("normal"));
        });
        QList<unsigned long> dialogs;
        if (outer)
            dialogs << outer->winId();
        dialogs << dialog->winId();
        const unsigned long id = window->winId();
        bool sent = manager.isEmpty() ? vqtest::iconifyLikeWindowManager(id, true)
                                      : vqtest::mapLikeWindowManager(id, false);
        if (manager == QLatin1String("transient"))
            for (unsigned long transient : dialogs)
                sent = sent && vqtest::mapLikeWindowManager(transient, false);
        if (!sent || !vqtest::waitUntil([this]() { return window->isMinimized(); }))
            problem += QStringLiteral(" the main window was not minimised");
        vqtest::XEventMark::passEarlierEvents(vqtest::waitMs);
        states.clear();
        if (manager.isEmpty()) {
            sent = vqtest::iconifyLikeWindowManager(id, false);
        } else {
            // The window back, raised over the dialogs, its transients
            // mapped again where they stood, and the window made active.
            sent = vqtest::mapLikeWindowManager(id, true) && vqtest::raiseLikeWindowManager(id);
            if (manager == QLatin1String("transient"))
                for (unsigned long transient : dialogs)
                    sent = sent && vqtest::mapLikeWindowManager(transient, true);
            sent = sent && vqtest::activateLikeWindowManager(id);
        }
        if (!sent || !vqtest::waitUntil([this]() { return !window->isMinimized(); }))
            problem += QStringLiteral(" the main window did not come back");
        // The dialog is shown again as the restored window's state changes.
        vqtest::XEventMark::passEarlierEvents(vqtest::waitMs);
        const QStringList expected = maximised || !innerOnStack
                                         ? QStringList()
                                         : QStringList{QStringLiteral("maximised"), QStringLiteral("normal")};
        // Iconified itself, the dialog changes its state with the window
        // manager's too; a touch window restored goes on to full screen,
        // and the dialog comes forward once more.
        QStringList once = states;
        if (touch && once.size() == 2 * expected.size() && once.mid(expected.size()) == expected)
            once = once.mid(expected.size());
        if (manager != QLatin1String("transient") && once != expected)
            problem += QStringLiteral(" dialog states %1").arg(states.join(QLatin1Char(',')));
        const auto stacking = [&]() {
            QStringList wrong;
            if (!vqtest::standsAbove(dialog->winId(), id))
                wrong << QStringLiteral("the main window stands over the dialog");
            if (outer && !vqtest::standsAbove(outer->winId(), id))
                wrong << QStringLiteral("the main window stands over the outer dialog");
            if (outer && !vqtest::standsAbove(dialog->winId(), outer->winId()))
                wrong << QStringLiteral("the outer dialog stands over the inner one");
            if (!dialog->isActiveWindow())
                wrong << QStringLiteral("the dialog is not active");
            return wrong.join(QStringLiteral(", "));
        };
        if (!vqtest::waitUntil([&]() { return stacking().isEmpty(); }))
            problem += QLatin1Char(' ') + stacking();
        QString seen;
        if (!vqtest::waitUntil([&]() { return vqtest::shareShownOnScreen(dialog, &seen) > 0.95; }))
            problem += QStringLiteral(" the screen shows ") + seen;
        endedMaximised = dialog->isMaximized();
        if (!dialog->isVisible())
            problem += QStringLiteral(" the dialog went");
        static_cast<QDialog *>(dialog)->reject();
    };
    vqtest::ModalDriver driver;
    if (nested) {
        driver.add(outerName, [&](QWidget *dialog, vqtest::ModalDriver &d) {
            outer = dialog;
            auto *button = dialog->findChild<QPushButton *>(innerButton);
            if (!button)
                d.problem += QStringLiteral(" no button ") + innerButton;
            else
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        });
        driver.add(innerName, [&](QWidget *dialog, vqtest::ModalDriver &) { minimiseAndRestore(dialog); });
        driver.add(outerName,
                   [](QWidget *dialog, vqtest::ModalDriver &) { static_cast<QDialog *>(dialog)->reject(); });
    } else {
        driver.add(outerName, [&](QWidget *dialog, vqtest::ModalDriver &d) {
            // The message stands over the library that asked for the list.
            if (run == QLatin1String("library error")) {
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->inherits("vq::StudentTabIndex") && top->isVisible())
                        outer = top;
                if (!outer)
                    d.problem += QStringLiteral(" no library under the message");
            }
            minimiseAndRestore(dialog);
        });
    }
    QVERIFY2(openRowDialog(run), qPrintable(lastError));
    VQ_WAIT_VERIFY(driver.finished(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (innerOnStack)
        QVERIFY2(ranOnStack, "the dialog did not run on the dialog stack");
    QCOMPARE(endedMaximised, maximised);
    QVERIFY(!window->isMinimized());
}

// A dialog runs on the dialog stack; the window manager asks the main window
// to close (its close button, Alt+F4). The dialog closes and the main window
// stays with its title.
void TestWindowEventsXvfb::closeWhileDialogRunsClosesDialog()
{
    QAction *preferences = window->formAction("actionSetPref");
    QVERIFY(preferences);
    QPointer<QWidget> running;
    bool closed = false;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("vq::Preferences"), [&](QWidget *dialog, vqtest::ModalDriver &d) {
        running = dialog;
        if (!vqtest::closeLikeWindowManager(window->winId())) {
            d.problem += QStringLiteral(" the close did not go");
            return;
        }
        closed = vqtest::waitUntil([&]() { return !running || !running->isVisible(); });
    });
    QVERIFY2(vqtest::chooseFromMenuBar(window, preferences, &lastError), qPrintable(lastError));
    VQ_WAIT_VERIFY(driver.finished(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));
    QVERIFY2(closed, "the dialog stayed open");
    QVERIFY(vq::prompts::dialogStack.isEmpty());
    QVERIFY(window->isVisible());
    QVERIFY(vq::openTitle && vq::openTitle->isOpen());
}

// In the touch interface the chapter label floats above the navigation
// panel; another window made active hides it, the main window active again
// shows it.
void TestWindowEventsXvfb::chapterLabelFollowsActivation()
{
    const int pageId = vq::openTitle->activePageId();
    QVERIFY(vq::openTitle->insertChapter(vq::FileChapter(0, pageId, QStringLiteral("root"), true, false)) >= 1);
    QVERIFY(vq::openTitle->insertChapter(vq::FileChapter(1, pageId, QStringLiteral("Úvod"), true, false)) > 1);
    const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const vqtest::ScopeExit back([this, touch]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
        window->restorePanels();
    });
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.setFlag(vq::PrefFlag::showDockedChapLabel, true);
    window->restorePanels();
    QPointer<vq::DockedChapLabel> label = window->dockedChapterLabel;
    QVERIFY(label);
    QVERIFY2(focus(window), qPrintable(lastError));
    VQ_WAIT_VERIFY(label && label->isVisible(), QStringLiteral("no label while the main window is active"));

    QPointer<vq::ShowItemDetail> detail = openActiveDetail();
    QVERIFY2(detail, qPrintable(lastError));
    VQ_WAIT_VERIFY(label && !label->isVisible(), QStringLiteral("the label stays over the other window"));

    QVERIFY2(focus(window), qPrintable(lastError));
    VQ_WAIT_VERIFY(label && label->isVisible(), QStringLiteral("the label did not come back"));
}

QTEST_MAIN(TestWindowEventsXvfb)
#include "tst_windowevents_xvfb.moc"
