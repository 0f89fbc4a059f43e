// The main window's presentation states on an open title: the panels and
// their actions, hiding all panels at once, the geometry and macro bars, the
// floating palette, player mode, the current user's status, the preview dock
// on each of its tabs, minimising out of full screen, a touch window back
// from the minimised state, the styles editor and printing to a PDF file.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "editors/CodeEdit.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumList.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/PagePreview.h"
#include "props/toolbars/GeomToolBar.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/MacroRec.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using vq::MainWindow;

namespace {

// Returns the first palette among the scene's items, or null when there is none.
// QGraphicsScene::items() lists hidden items too, so a null result means the palette was taken out
// of the scene and not merely made invisible. The cast is needed because the scene hands out plain
// QGraphicsItem pointers.
vq::FloatColorPalette *paletteOf(vq::VarnelScene *scene)
{
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items)
        if (auto *palette = dynamic_cast<vq::FloatColorPalette *>(item))
            return palette;
    return nullptr;
}

// What a python3 script prints about the PDF file (its first argument),
// followed by its error output when it wrote any.
QString pdfReport(const QString &script, const QString &pdf)
{
    // A failure comes back as text in place of the report, so the caller's QCOMPARE fails and
    // prints the reason.
    QProcess python;
    // With -c the script is the program itself, so the PDF's path is sys.argv[1] inside it.
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, pdf});
    // This is false both when python3 cannot be started and when it runs longer than 90 seconds;
    // errorString() tells the two apart.
    if (!python.waitForFinished(90000))
        return QStringLiteral("python3 did not finish: ") + python.errorString();
    // A script that stops on an exception prints little or nothing to standard output. Adding its
    // traceback to the report makes the comparison fail with the cause in view.
    const QByteArray err = python.readAllStandardError();
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed()
           + (err.isEmpty() ? QString() : QStringLiteral(" stderr: ") + QString::fromLocal8Bit(err));
}

} // namespace

// Qt Test runs these slots in the order they are declared, and a slot with a _data partner once
// for each of its rows. All work on the one window and title that initTestCase() opens, so what a
// test leaves behind is what the next one starts from. Tests therefore set the check marks, zoom,
// page or document rows they depend on before they look at anything. The printing tests rewrite
// the title's pages and stand last.
class TestWindowState : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    // Opens the window and title shared by all the tests. When the check here fails, Qt Test runs
    // none of the test functions, so the others use the window without testing it for null.
    void initTestCase()
    {
        // The preferences are loaded before the window is made; later tests read and set flags in
        // vq::prefs directly.
        vq::loadPreferences();
        QVERIFY(openTitleWindow(QStringLiteral("okno"), QStringLiteral("Okno")));
    }
    void panelActions_data();
    void panelActions();
    void hideAllBringsBackTheSamePanels();
    void geometryBar();
    void macroBar();
    void colourPalette();
    void paletteScriptCalls_data();
    void paletteScriptCalls();
    void paletteKeepsItsScreenPlace();
    void shadeScriptCalls_data();
    void shadeScriptCalls();
    void playerModeSwitch();
    void smallSwitches();
    void userStatus_data();
    void userStatus();
    void online();
    void previewDockTabs_data();
    void previewDockTabs();
    void minimiseOutOfFullScreen();
    void restoreWithoutMinimise();
    void companionCommandsKeepFullScreen();
    void touchRestoreGoesFullScreen_data();
    void touchRestoreGoesFullScreen();
    void stylesEditor();
    void printDoublePages_data();
    void printDoublePages();
    void printRanges_data();
    void printRanges();
};

// Pairs each panel's action with its tool bar by form name. The numbers 13 and 14 are cast to
// vq::PrefFlag in panelActions(), so they must stay in step with that enum.
void TestWindowState::panelActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("bar");
    // The preference written by the action, -1 when the choice is for this
    // run only.
    QTest::addColumn<int>("flag");
    QTest::newRow("navigation") << "actionShowNavigPanel" << "navigPanel" << -1;
    QTest::newRow("quick launch") << "actionShowQuickLaunchPanel" << "quickLaunchPanel" << -1;
    QTest::newRow("trash") << "actionShowTrashPanel" << "trashPanel" << -1;
    QTest::newRow("drawing tools") << "actionShowGraphicsToolBar" << "graphicsToolBar" << 13;
    QTest::newRow("palette bar") << "actionShowColPalToolBar" << "colPalToolBar" << 14;
}

// Drives one panel's action both ways and checks three things together: the action's check mark,
// the bar's visibility and the stored preference.
void TestWindowState::panelActions()
{
    QFETCH(QString, action);
    QFETCH(QString, bar);
    QFETCH(int, flag);
    QAction *option = window->formAction(action.toLatin1().constData());
    QToolBar *panel = window->formToolBar(bar.toLatin1().constData());
    QVERIFY(option && panel);
    // Off comes first and on last, so each row ends with its panel shown.
    for (bool on : {false, true}) {
        const bool flagBefore = flag < 0 ? false : vq::prefs.flag(vq::PrefFlag(flag));
        // The navigation panel's preference stays whatever the action says.
        const bool untouched10 = vq::prefs.flag(vq::PrefFlag::showNavigPanel);
        // Triggering a checkable action flips it, so it is first set to the opposite: for on =
        // true it starts unchecked and the trigger checks it.
        option->setChecked(!on);
        trigger(action.toLatin1().constData());
        QCOMPARE(option->isChecked(), on);
        QCOMPARE(panel->isVisible(), on);
        // Two kinds of rows part here. With a flag number the preference must follow the action;
        // with -1 the action must leave the navigation panel's preference as it was read before
        // the trigger.
        if (flag >= 0)
            QCOMPARE(vq::prefs.flag(vq::PrefFlag(flag)), on);
        else
            QCOMPARE(vq::prefs.flag(vq::PrefFlag::showNavigPanel), untouched10);
        Q_UNUSED(flagBefore);
    }
}

// Hides all the panels with one shortcut and brings them back with the same shortcut. What returns
// must be the user's own selection, not simply every panel.
void TestWindowState::hideAllBringsBackTheSamePanels()
{
    // The two arrays run in parallel: index i names a bar here and its action in the next one.
    // Index 2 is the trash panel, the one chosen off below.
    const char *names[] = {"navigPanel", "quickLaunchPanel", "trashPanel", "graphicsToolBar", "colPalToolBar"};
    const char *actions[] = {"actionShowNavigPanel", "actionShowQuickLaunchPanel", "actionShowTrashPanel",
                             "actionShowGraphicsToolBar", "actionShowColPalToolBar"};
    // The trash panel and the status bar chosen off, the rest on.
    for (int i = 0; i < 5; ++i) {
        window->formAction(actions[i])->setChecked(i != 2);
        trigger(actions[i]);
        // The trigger above flipped the check mark, so it is set again. setChecked() does not emit
        // triggered(), which is why restorePanels() follows the loop to bring the bars in line
        // with the marks.
        window->formAction(actions[i])->setChecked(i != 2);
    }
    window->restorePanels();
    window->formAction("actionShowStatusBar")->setChecked(false);
    window->applyStatusBarVisibility();
    QStringList before;
    for (const char *name : names)
        if (window->formToolBar(name)->isVisible())
            before << QLatin1String(name);
    // Five bars less the trash panel. Without this count two empty lists would compare equal at
    // the end and the test would prove nothing.
    QCOMPARE(before.size(), 4);

    // Ctrl+Shift+Tab as the keyboard gives it: a back-tab with both keys.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    for (const char *name : names)
        QVERIFY2(!window->formToolBar(name)->isVisible(), name);
    QVERIFY(!window->statusBar()->isVisible());
    // The second press undoes the first. Both lists are gathered in the order of names, so they
    // can be compared directly.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList after;
    for (const char *name : names)
        if (window->formToolBar(name)->isVisible())
            after << QLatin1String(name);
    QCOMPARE(after, before);
    // The status bar and the trash panel were off before the first press, so the second one must
    // not turn them on.
    QVERIFY(!window->statusBar()->isVisible());
    QVERIFY(!window->formToolBar("trashPanel")->isVisible());
    // Puts the trash panel back for the tests that follow.
    window->formAction("actionShowTrashPanel")->setChecked(true);
    window->restorePanels();
}

// Checks that geometry mode builds its bar with the right entries in the right order, reuses that
// bar when switched off and on, and ends through the bar's own closing button as well as through
// the action.
void TestWindowState::geometryBar()
{
    QAction *mode = window->formAction("actionGeomMode");
    QVERIFY(mode);
    mode->setChecked(false);
    trigger("actionGeomMode");
    QVERIFY(mode->isChecked());
    auto *bar = qobject_cast<QToolBar *>(window->geomToolBar);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    const QList<QAction *> entries = bar->actions();
    QVERIFY(entries.size() >= 13);
    // The expected layout, with a null pointer standing for a separator: five drawing tools at 0
    // to 4, a separator at 5, the three rulers and the compass at 6 to 9, a separator at 10, then
    // measuring and snapping at 11 and 12.
    QList<QAction *> expected;
    for (int tool : {14, 5, 1, 13, 4})
        expected << window->graphicsToolBarObj->toolAction(tool);
    expected << nullptr << window->formAction("actionShowRuler") << window->formAction("actionShowProtractor")
             << window->formAction("actionShowTrigRuler") << window->compassAction.data() << nullptr
             << MainWindow::measureAction() << MainWindow::snapToPointsAction();
    // Only the first thirteen entries are held to an order; the bar may carry more after them,
    // such as the combo box and the closing button looked for below.
    for (int i = 0; i < 13; ++i) {
        // Should an action be missing from the form, its null would be taken for a separator here,
        // and the test would still fail because the bar's entry at that place is not one.
        if (!expected.at(i))
            QVERIFY2(entries.at(i)->isSeparator(), qPrintable(QString::number(i)));
        else
            QVERIFY2(entries.at(i) == expected.at(i) && expected.at(i), qPrintable(QString::number(i)));
    }
    QVERIFY(bar->findChild<QComboBox *>());

    // Off hides it; on again shows the same bar.
    trigger("actionGeomMode");
    QVERIFY(!mode->isChecked());
    QVERIFY(!bar->isVisible());
    trigger("actionGeomMode");
    // The pointer is compared, not just the visibility: a bar built anew would lose whatever was
    // set on the old one.
    QCOMPARE(qobject_cast<QToolBar *>(window->geomToolBar), bar);
    QVERIFY(bar->isVisible());
    // Counts the bars by object name, which would reveal a second bar left in the window beside
    // the one geomToolBar points to.
    QCOMPARE(window->findChildren<QToolBar *>(QStringLiteral("geomToolBar")).size(), 1);

    // "Zavřít" leaves geometry mode.
    QPushButton *close = nullptr;
    // The button is found by its caption, whose leading and trailing spaces are part of the text
    // and must match. The macro bar's button has the same word without spaces.
    for (QPushButton *button : bar->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral(" Zavřít "))
            close = button;
    QVERIFY(close);
    close->click();
    // The mode ends once the click has been handled.
    QTRY_VERIFY_WITH_TIMEOUT(!mode->isChecked(), 60000);
    QVERIFY(!bar->isVisible());
}

// Checks that the macro bar is kept between uses, that its one button changes between start and
// stop as recording begins and ends, and that closing the bar hides it without destroying it.
void TestWindowState::macroBar()
{
    trigger("actionStartMacroRec");
    auto *bar = qobject_cast<QToolBar *>(window->macroRecToolBar);
    QVERIFY(bar);
    // Hidden by hand so that the next trigger has something to do: it must show the same bar again
    // and not make another.
    bar->hide();
    trigger("actionStartMacroRec");
    QCOMPARE(qobject_cast<QToolBar *>(window->macroRecToolBar), bar);
    QVERIFY(bar->isVisible());
    QAction *start = window->formAction("actionStartMacroRec2");
    // The bar's own stop: the menu's stop command is one the edition hides.
    QAction *stop = bar->findChild<QAction *>(QStringLiteral("macroRecStop"));
    QVERIFY(stop);
    QVERIFY(stop->isEnabled());
    auto *button = bar->findChild<QToolButton *>(QStringLiteral("macroRecButton"));
    QVERIFY(button);
    // While nothing is recorded the button offers the start action. Its default action is what a
    // click runs, so comparing it tells what the user would get.
    QCOMPARE(button->defaultAction(), start);
    auto *cursor = bar->findChild<QCheckBox *>();
    QVERIFY(cursor);
    QCOMPARE(cursor->text(), QStringLiteral("Kurzor"));

    trigger("actionStartMacroRec2");
    QCOMPARE(button->defaultAction(), stop);
    // The recorder must exist once recording has started. It also outlives the stop, as the next
    // lines ask it whether it is still recording.
    QVERIFY(window->macroRecorder);
    // Triggered on the action itself, not through the window's form, because this action belongs
    // to the bar.
    stop->trigger();
    QVERIFY(!window->macroRecorder->isRecording());
    QCOMPARE(button->defaultAction(), start);

    // "Zavřít" only hides the bar.
    for (QPushButton *close : bar->findChildren<QPushButton *>())
        if (close->text() == QStringLiteral("Zavřít"))
            close->click();
    QVERIFY(!bar->isVisible());
    QCOMPARE(qobject_cast<QToolBar *>(window->macroRecToolBar), bar);
}

// Takes the floating palette through the ways it comes and goes: its action, a call giving a
// place, and the page being shown afresh. The option's check mark must agree with the scene after
// each.
void TestWindowState::colourPalette()
{
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(scene);
    QAction *option = window->formAction("actionShowColPal");
    option->setChecked(false);
    trigger("actionShowColPal");
    QVERIFY(option->isChecked());
    QVERIFY(paletteOf(scene));
    trigger("actionShowColPal");
    QVERIFY(!paletteOf(scene));

    // Shown at a place while checked; removed when unchecked.
    window->setColPalChecked(true);
    window->showColPalAt(120, 90);
    vq::FloatColorPalette *palette = paletteOf(scene);
    QVERIFY(palette);
    QCOMPARE(palette->pos(), QPointF(120, 90));
    // A palette that goes by other means (the page is shown afresh)
    // unchecks the option.
    vq::openTitle->showActPage();
    // The scene is asked for again after the page was shown afresh, so that no pointer from before
    // is used.
    scene = window->varnelScene();
    QVERIFY(!option->isChecked());
    // With the option unchecked the same call must leave the page without a palette.
    window->showColPalAt(10, 10);
    QVERIFY(!paletteOf(scene));
}

void TestWindowState::paletteScriptCalls_data()
{
    // Calls of the page script's "q", one by one: "show", "hide" or
    // "at X Y". Afterwards: the option's check, how many palettes the page
    // holds and where one is (the view's corner place for "corner").
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("onPage");
    QTest::addColumn<QString>("place");
    QTest::newRow("shown") << QStringList{"show"} << true << 1 << "corner";
    QTest::newRow("shown twice") << QStringList{"show", "show"} << true << 1 << "corner";
    QTest::newRow("at a place") << QStringList{"at 120 90"} << true << 1 << "120 90";
    QTest::newRow("hidden") << QStringList{"show", "hide"} << false << 0 << "";
    // Hiding a palette that was never made must be harmless and leave the option unchecked.
    QTest::newRow("hidden when never shown") << QStringList{"hide"} << false << 0 << "";
    // The place outlives the hiding: a plain "show" returns the palette to 120, 90 and not to the
    // corner.
    QTest::newRow("back at its place") << QStringList{"at 120 90", "hide", "show"} << true << 1 << "120 90";
    QTest::newRow("moved") << QStringList{"show", "at 30 40", "at 200 10"} << true << 1 << "200 10";
}

// Plays a row's calls on the script object one after another, then compares the option, the number
// of palettes in the scene and the palette's place.
void TestWindowState::paletteScriptCalls()
{
    QFETCH(QStringList, calls);
    QFETCH(bool, checked);
    QFETCH(int, onPage);
    QFETCH(QString, place);
    // Showing the page afresh drops any palette of the previous row and unchecks the option; the
    // checks below make sure that each row starts that way.
    vq::openTitle->showActPage();
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(scene);
    QVERIFY(!scene->colorPalette());
    QAction *option = window->formAction("actionShowColPal");
    QVERIFY(option);
    QVERIFY(!option->isChecked());
    vq::VarnelView *view = window->view();
    // An unscaled view, so the corner place computed below does not depend on a zoom left by
    // another test.
    view->setTransform(QTransform());

    vq::ScriptFunc q(1);
    vq::FloatColorPalette *first = nullptr;
    for (const QString &call : calls) {
        // "at 120 90" splits into three words, the call and its two numbers; "show" and "hide" are
        // single words.
        const QStringList words = call.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("show"))
            q.showColPal();
        else if (words.first() == QLatin1String("hide"))
            q.hideColPal();
        else
            q.showColPalAt(words.at(1).toInt(), words.at(2).toInt());
        // Remembers the first palette seen. In the row that only hides, there is none and this
        // stays null.
        if (!first)
            first = scene->colorPalette();
        // Hiding takes it off the page only: one palette all along.
        QVERIFY(!scene->colorPalette() || scene->colorPalette() == first);
    }
    QCOMPARE(option->isChecked(), checked);
    // Counts palettes instead of using paletteOf(), which stops at the first one and would miss a
    // duplicate.
    int palettes = 0;
    for (QGraphicsItem *item : scene->items())
        palettes += dynamic_cast<vq::FloatColorPalette *>(item) ? 1 : 0;
    QCOMPARE(palettes, onPage);
    // Rows with an empty place end with no palette on the page, so there is nothing to locate or
    // to hide.
    if (place.isEmpty())
        return;
    vq::FloatColorPalette *palette = paletteOf(scene);
    QVERIFY(palette->isVisible());
    if (place == QLatin1String("corner")) {
        const QRect shown = view->contentsRect();
        // The corner distance is a sixteenth of the smaller space left over, rounded down and not
        // below zero. A view of 800 x 600 leaves 527 and 503, so c = 503 / 16 = 31 and the
        // palette's corner is expected 31 pixels in from the left and the top.
        const int c = qMax(0, qMin(shown.width() - 273, shown.height() - 97) / 16);
        // At c = 0 the corner rule could not be told from a palette put at the view's very edge,
        // so the view must be at least 289 x 113.
        QVERIFY2(c > 0, qPrintable(QStringLiteral("view %1 x %2").arg(shown.width()).arg(shown.height())));
        // The distance is in view pixels while pos() is in scene units, hence the mapping.
        QCOMPARE(palette->pos(), view->mapToScene(QPoint(c, c)));
    } else {
        const QStringList xy = place.split(QLatin1Char(' '));
        QCOMPARE(palette->pos(), QPointF(xy.at(0).toInt(), xy.at(1).toInt()));
    }
    // Leaves the page without a palette for whatever runs next.
    q.hideColPal();
}

// Checks that placeOverlays() moves the palette on the page so that it stands still on the screen
// when the view is zoomed and scrolled.
void TestWindowState::paletteKeepsItsScreenPlace()
{
    vq::openTitle->showActPage();
    vq::VarnelScene *scene = window->varnelScene();
    vq::VarnelView *view = window->view();
    view->setTransform(QTransform());
    vq::ScriptFunc q(1);
    q.showColPalAt(120, 90);
    vq::FloatColorPalette *palette = scene->colorPalette();
    QVERIFY(palette);
    // The place to keep, taken in view pixels while the view is unscaled.
    const QPoint onScreen = view->mapFromScene(palette->pos());
    // Zoomed in and scrolled: the palette stays where it was on the screen,
    // so it moved on the page.
    view->setTransform(QTransform::fromScale(3, 3));
    // Half of each range moves the view away from the page's corner, so scrolling is tested along
    // with the zoom.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    scene->placeOverlays(view);
    QCOMPARE(view->mapFromScene(palette->pos()), onScreen);
    // Guards against a zoom that changed nothing. At scale 3 a view pixel is a third of a scene
    // unit, so the same screen place means another scene position.
    QVERIFY(palette->pos() != QPointF(120, 90));
    view->setTransform(QTransform());
    q.hideColPal();
}

void TestWindowState::shadeScriptCalls_data()
{
    // The shade option before, the script's calls ("show A", "hide") and
    // the option switched afterwards ("on", "off", "" for nothing); then
    // whether the grey cover shows and its alpha.
    QTest::addColumn<bool>("optionOn");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("switched");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("alpha");
    QTest::newRow("option off") << false << QStringList{"show 100"} << "" << false << 0;
    // The request made while the option is off is kept, with its opacity: switching the option on
    // later shows the cover at alpha 100.
    QTest::newRow("option switched on later") << false << QStringList{"show 100"} << "on" << true << 100;
    QTest::newRow("option on") << true << QStringList{"show 80"} << "" << true << 80;
    // "show" without a number calls showShade() with its default, which must give alpha 127.
    QTest::newRow("default opacity") << true << QStringList{"show"} << "" << true << 127;
    QTest::newRow("option switched off") << true << QStringList{"show 80"} << "off" << false << 0;
    QTest::newRow("hidden") << true << QStringList{"show 80", "hide"} << "" << false << 0;
    // A request withdrawn before the option is switched on must not come back with it.
    QTest::newRow("not asked for, option on") << false << QStringList{"show 60", "hide"} << "on" << false << 0;
    // 900 is beyond what a colour's alpha can hold and must be cut to 255, not wrapped or refused.
    QTest::newRow("opacity beyond 255") << true << QStringList{"show 900"} << "" << true << 255;
}

// The cover needs both the user's option and the script's request. Each row sets the option, plays
// the calls, may switch the option afterwards, and then looks for the cover in the scene.
void TestWindowState::shadeScriptCalls()
{
    QFETCH(bool, optionOn);
    QFETCH(QStringList, calls);
    QFETCH(QString, switched);
    QFETCH(bool, shown);
    QFETCH(int, alpha);
    QAction *option = window->formAction("actionUseShade");
    QVERIFY(option);
    option->setChecked(optionOn);
    vq::openTitle->showActPage();
    vq::VarnelScene *scene = window->varnelScene();
    vq::ScriptFunc q(1);
    // Clears a request that an earlier row may have left, so only this row's calls count.
    scene->hideShade();
    for (const QString &call : calls) {
        const QStringList words = call.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("hide"))
            q.hideShade();
        else if (words.size() > 1)
            q.showShade(words.at(1).toInt());
        else
            q.showShade();
    }
    if (!switched.isEmpty()) {
        // Set to the opposite of what is wanted because the trigger flips it: for "on" it is
        // unchecked first and ends checked.
        option->setChecked(switched == QLatin1String("off"));
        trigger("actionUseShade");
        QCOMPARE(option->isChecked(), switched == QLatin1String("on"));
    }
    QGraphicsRectItem *cover = nullptr;
    for (QGraphicsItem *item : scene->items()) {
        auto *rect = dynamic_cast<QGraphicsRectItem *>(item);
        // The cover is known by its stacking height of 999 and by being visible; a hidden
        // rectangle counts as no cover.
        if (rect && rect->isVisible() && qFuzzyCompare(rect->zValue(), 999.0))
            cover = rect;
    }
    QCOMPARE(cover != nullptr, shown);
    if (cover) {
        const QColor grey = cover->brush().color();
        // QColor's comparison includes the alpha, so this one check covers both the grey and the
        // opacity.
        QCOMPARE(grey, QColor(127, 127, 127, alpha));
        // The cover has to span the whole page of 800 x 600 scene units, whatever part of it the
        // view shows.
        QCOMPARE(cover->rect(), QRectF(0, 0, 800, 600));
    }
    q.hideShade();
    option->setChecked(false);
    trigger("actionUseShade");
}

// Player mode brings a switch into the drawing tool bar which turns off the actions of clicked
// objects. It must be there and enabled in player mode only.
void TestWindowState::playerModeSwitch()
{
    QAction *player = window->formAction("actionModePlayer");
    QVERIFY(player);
    // On, off and on again, so that the switch is also seen returning after it was taken away.
    for (bool on : {true, false, true}) {
        player->setChecked(!on);
        trigger("actionModePlayer");
        QToolButton *off = window->graphicsToolBarObj->actionOffSwitch();
        QVERIFY(off);
        QCOMPARE(off->toolTip(), QStringLiteral("Vypnutí akce při kliknutí na objekt"));
        // isVisibleTo() asks whether the switch would show if its bar did, so the result does not
        // depend on the bar itself being on the screen.
        QCOMPARE(off->isVisibleTo(window->graphicsToolBarObj->toolBar()), on);
        QCOMPARE(off->isEnabled(), on);
    }
    player->setChecked(false);
    trigger("actionModePlayer");
}

// Measuring is reached through static members of MainWindow, so the setter, the getter and the
// action must agree on one shared state. The grid menu is checked to hold the action known to the
// form.
void TestWindowState::smallSwitches()
{
    for (bool on : {true, false}) {
        MainWindow::setMeasureChecked(on);
        QCOMPARE(MainWindow::isMeasureChecked(), on);
        QCOMPARE(MainWindow::measureAction()->isChecked(), on);
    }
    QMenu *grid = window->gridMenu();
    QVERIFY(grid);
    QVERIFY(grid->actions().contains(window->formAction("actionGridSquares")));
}

// A second login, when given, is the name shown: "u123" with "novak" reads "novak online". The
// icon follows the role, and a role that is not student, teacher or admin gets the anonymous icon.
void TestWindowState::userStatus_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("login2");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    const QString images = QStringLiteral(":/general/resources/images/");
    QTest::newRow("student offline") << "jana" << "" << "student" << false << "jana offline" << images + "student.png";
    QTest::newRow("teacher online with login2")
        << "u123" << "novak" << "teacher" << true << "novak online" << images + "teacher.png";
    QTest::newRow("admin") << "spravce" << "" << "admin" << false << "spravce offline" << images + "admin.png";
    QTest::newRow("other role") << "host" << "" << "guest" << false << "host offline" << images + "anonym.png";
    // The anonymous login is recognised in any mix of capitals and outranks the role: even "admin"
    // gets the anonymous icon, while the text keeps the login as written.
    QTest::newRow("anonymous whatever the role")
        << "AnonyMOUS" << "" << "admin" << false << "AnonyMOUS offline" << images + "anonym.png";
}

// Makes each row's user the current one and checks the text, the icon and the password the window
// keeps for it.
void TestWindowState::userStatus()
{
    QFETCH(QString, login);
    QFETCH(QString, login2);
    QFETCH(QString, role);
    QFETCH(bool, online);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    vq::FileUser user(login, login2, QStringLiteral("x"), 7, Qt::red, QString(), role, false, false);
    // Being online is a field of the user set after construction; it decides between "online" and
    // "offline" in the text.
    user.remote = online;
    window->setCurrentUser(user, QStringLiteral("heslo"));
    QCOMPARE(window->userAction->text(), text);
    QCOMPARE(window->currentUserPassword, QStringLiteral("heslo"));
    // Icons cannot be compared with each other, so both are drawn at 16 x 16 and their pixels
    // compared.
    const QImage shown = window->formAction("actionUserMenu")->icon().pixmap(16, 16).toImage();
    const QImage wanted = QIcon(icon).pixmap(16, 16).toImage();
    // A mistyped resource path would give a null image, and two null images are equal; this keeps
    // such a row from passing.
    QVERIFY(!wanted.isNull());
    QCOMPARE(shown, wanted);
}

// Starts from an offline user with id -1. setOnline() has to give that user the id passed in, mark
// it remote and refresh both the status text and the log-out tool tip.
void TestWindowState::online()
{
    vq::FileUser user(QStringLiteral("jana"), QString(), QStringLiteral("x"), -1, Qt::red, QString(),
                      QStringLiteral("student"), false, false);
    window->setCurrentUser(user, QString());
    QCOMPARE(window->userAction->text(), QStringLiteral("jana offline"));
    window->setOnline(42);
    QCOMPARE(window->userAction->text(), QStringLiteral("jana online"));
    QCOMPARE(window->currentUser().id, 42);
    QVERIFY(window->currentUser().remote);
    QCOMPARE(window->formAction("actionRemote")->toolTip(), QStringLiteral("Odhlásit se"));
    // Changes the login for the tests that follow; printDoublePages() writes the current login
    // into the items it inserts.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
}

void TestWindowState::previewDockTabs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tab");
    QTest::newRow("page previews") << "actionShowPagePreviews" << 0;
    QTest::newRow("media previews") << "actionShowMediaPreviews" << 1;
    QTest::newRow("albums") << "actionShowAlbums" << 2;
}

// Each entry makes the dock, docked right, on its own tab with that tab's
// content; with the dock on another tab it turns to its tab; chosen again
// it keeps the content and refreshes it.
void TestWindowState::previewDockTabs()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    const QByteArray name = action.toLatin1();
    // Starts without a dock, so the first round sees it being made.
    vq::PreviewDock::deleteDock();
    // The guard also runs when a failed check returns early, so no dock is left for the next row.
    const auto cleanup = qScopeGuard([]() { vq::PreviewDock::deleteDock(); });
    // Maps the row's tab number to the widget that belongs on it. The widgets are of different
    // classes, hence the common QWidget return type.
    const auto content = [tab](vq::PreviewDock *dock) -> QWidget * {
        switch (tab) {
        case 0:
            return dock->pagePreview();
        case 1:
            return dock->mediaPreview();
        default:
            return dock->albumList();
        }
    };
    // A QPointer turns null when its widget is destroyed, so content deleted and built again at
    // the same address could not pass for the old one.
    QPointer<QWidget> first;
    // Round 0 makes the dock, round 1 chooses the entry with another tab in front, round 2 chooses
    // it with its own tab already in front.
    for (int round = 0; round < 3; ++round) {
        // The next tab, wrapping round: from tab 2 this turns to tab 0.
        if (round == 1)
            vq::PreviewDock::existingDock()->tabWidget()->setCurrentIndex((tab + 1) % 3);
        // Read after the tab was turned away and before the trigger, so only the reloads caused by
        // the entry itself are counted.
        const int reloads = vq::PreviewDock::exists() ? vq::PreviewDock::existingDock()->pagePreviewReloads : 0;
        trigger(name.constData());
        vq::PreviewDock *dock = vq::PreviewDock::existingDock();
        QVERIFY2(dock, qPrintable(QStringLiteral("round %1: no dock").arg(round)));
        QCOMPARE(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QVERIFY(dock->isVisible());
        QCOMPARE(dock->tabWidget()->currentIndex(), tab);
        QWidget *shown = content(dock);
        // The content must sit inside the page of its own tab and show there; its mere existence
        // is not enough.
        QVERIFY2(shown && dock->tabWidget()->widget(tab)->isAncestorOf(shown) && shown->isVisible(),
                 qPrintable(QStringLiteral("round %1").arg(round)));
        if (round == 0)
            first = shown;
        // The same content, refreshed: the page list read again.
        QCOMPARE(shown, first.data());
        // Exactly one more reload: none would leave a stale list, two would read the pages twice.
        // Round 0 is left out because the dock is only being made then.
        if (tab == 0 && round > 0)
            QCOMPARE(dock->pagePreviewReloads, reloads + 1);
        if (tab == 2)
            QCOMPARE(dock->albumTabState(), 0);
    }
}

// A full-screen window sent down must remember that it was full screen, come back that way, and
// show the page with the zoom and scroll position the user had.
void TestWindowState::minimiseOutOfFullScreen()
{
    vq::VarnelView *view = window->view();
    QVERIFY(view);
    trigger("actionFullScreen");
    QVERIFY(window->isFullScreen());
    QVERIFY(window->formAction("actionFullScreen")->isChecked());
    // A zoom and a scroll position of the user's own.
    view->setTransform(QTransform::fromScale(2.5, 2.5));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
    const QTransform zoom = view->transform();
    const int h = view->horizontalScrollBar()->value();
    const int v = view->verticalScrollBar()->value();
    // Scroll bars standing at zero would match a view that was simply reset, so both must have
    // moved before the round trip.
    QVERIFY(h > 0 && v > 0);

    // False sends the window down and true brings it back. restoreFullScreenAfterMinimize carries
    // the memory between the two calls and must be cleared once it is used.
    window->minimizeOrRestore(false);
    QVERIFY(window->isMinimized());
    QVERIFY(!window->isFullScreen());
    QVERIFY(window->restoreFullScreenAfterMinimize);
    window->minimizeOrRestore(true);
    QVERIFY(window->isFullScreen());
    QVERIFY(!window->restoreFullScreenAfterMinimize);
    // The zoom is compared before the scroll values because a scroll bar's range follows from the
    // zoom; the same value under another zoom would show another part of the page.
    QCOMPARE(view->transform(), zoom);
    QCOMPARE(view->horizontalScrollBar()->value(), h);
    QCOMPARE(view->verticalScrollBar()->value(), v);
    QCOMPARE(view->scene(), static_cast<QGraphicsScene *>(window->varnelScene()));

    // Leaves full screen so that the next test starts from an ordinary window.
    trigger("actionFullScreen");
    QVERIFY(!window->isFullScreen());
    QVERIFY(!window->formAction("actionFullScreen")->isChecked());
}

// The same round trip as in minimiseOutOfFullScreen(), but asked for through the one-letter
// control commands.
void TestWindowState::companionCommandsKeepFullScreen()
{
    // The workbook's window comes to the front and leaves "m" for this one;
    // a full-screen window leaves full screen on the way down and its
    // request "p" later brings it back to full screen with the same view.
    vq::VarnelView *view = window->view();
    QVERIFY(view);
    trigger("actionFullScreen");
    QVERIFY(window->isFullScreen());
    view->setTransform(QTransform::fromScale(1.5, 1.5));
    const QTransform zoom = view->transform();

    window->handleControlCommands("m", true);
    QVERIFY(window->isMinimized());
    QVERIFY(!window->isFullScreen());
    window->handleControlCommands("p", true);
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isFullScreen());
    QCOMPARE(view->transform(), zoom);

    trigger("actionFullScreen");
    QVERIFY(!window->isFullScreen());
}

// Restoring must do nothing to a window that is not minimised, and must not put a window into full
// screen that was not there before.
void TestWindowState::restoreWithoutMinimise()
{
    window->showNormal();
    const Qt::WindowStates before = window->windowState();
    // Nothing was minimised, so the whole set of state flags has to stay as it was.
    window->minimizeOrRestore(true);
    QCOMPARE(window->windowState(), before);
    // Minimised from a normal window it comes back not full screen.
    window->minimizeOrRestore(false);
    QVERIFY(window->isMinimized());
    window->minimizeOrRestore(true);
    QVERIFY(!window->isMinimized());
    QVERIFY(!window->isFullScreen());
}

// Full screen is expected in touch mode when the window was plainly minimised, with or without the
// active flag. A window that was also maximised does not go full screen, nor does one outside
// touch mode.
void TestWindowState::touchRestoreGoesFullScreen_data()
{
    QTest::addColumn<bool>("touch");
    // Carried as a plain int, which a test column takes without registering a type, and turned
    // back into Qt::WindowStates in the test.
    QTest::addColumn<int>("minimised");   // the window state it is brought back from
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("touch, minimised") << true << int(Qt::WindowMinimized) << true;
    QTest::newRow("touch, minimised and active") << true << int(Qt::WindowMinimized | Qt::WindowActive) << true;
    QTest::newRow("touch, minimised out of maximised")
        << true << int(Qt::WindowMinimized | Qt::WindowMaximized) << false;
    QTest::newRow("desktop, minimised") << false << int(Qt::WindowMinimized) << false;
}

// A window brought back from the minimised state goes full screen in touch
// mode, as a window of the touch interface always is.
void TestWindowState::touchRestoreGoesFullScreen()
{
    QFETCH(bool, touch);
    QFETCH(int, minimised);
    QFETCH(bool, fullScreen);
    const bool touchWas = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    // Puts back both the preference and the window, also after a failed check or the early return
    // below; otherwise the touch mode of one row would reach the tests after it.
    const auto restore = qScopeGuard([this, touchWas]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchWas);
        window->showNormal();
    });
    window->showNormal();
    QVERIFY(!window->isFullScreen());
    // The preference is set before the window goes down, so it is in force when the state changes
    // back.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    window->setWindowState(Qt::WindowStates(minimised));
    QVERIFY(window->isMinimized());
    // Back as a task bar brings it back: to the normal state.
    window->setWindowState(Qt::WindowNoState);
    if (fullScreen) {
        // Waited for instead of checked at once, since the change to full screen may come only
        // after the state change has been handled.
        VQ_WAIT_VERIFY(window->isFullScreen(), QStringLiteral("state %1").arg(int(window->windowState())));
        QVERIFY(window->formAction("actionFullScreen")->isChecked());
        return;
    }
    // Pending events are handled before the negative check; a switch to full screen that was only
    // queued would otherwise go unnoticed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY2(!window->isFullScreen(), qPrintable(QStringLiteral("state %1").arg(int(window->windowState()))));
}

// Runs the styles editor twice, first saved and then dismissed. The title's documents row must
// change only the first time, while the page is loaded again both times.
void TestWindowState::stylesEditor()
{
    // The dialog is modal and holds up trigger() until it is closed, so the answer has to be
    // queued before the command is given.
    vqtest::ModalAnswerer answerer;
    const int loads = vq::VarnelFile::pageLoadCount();
    answerer.pushDialog([](QWidget *dialog) {
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        auto *editor = qobject_cast<vq::CodeEdit *>(dialog);
        // Another dialog than the expected editor is dismissed with 0; the styles are then not
        // written and the comparison below fails.
        if (!edit || !editor)
            return 0;
        edit->setPlainText(QStringLiteral("body{background:#00ff00}"));
        editor->butOK->click();
        return 1;
    });
    trigger("actionEditCssStyles");
    QVERIFY(vq::VarnelFile::pageLoadCount() > loads);
    // Read from the title's database and not from the window, so the styles are known to have been
    // stored.
    QCOMPARE(readBack(QStringLiteral("select styles from documents;")).trimmed(),
             QStringLiteral("body{background:#00ff00}"));

    // Closed without saving: the styles stay, the page is still built again.
    const int again = vq::VarnelFile::pageLoadCount();
    // A different colour from the first run, so a save that should not happen would show in the
    // row read back.
    answerer.pushDialog([](QWidget *dialog) {
        if (auto *edit = dialog->findChild<QPlainTextEdit *>())
            edit->setPlainText(QStringLiteral("body{background:#ff0000}"));
        return 0;
    });
    trigger("actionEditCssStyles");
    QVERIFY(vq::VarnelFile::pageLoadCount() > again);
    QCOMPARE(readBack(QStringLiteral("select styles from documents;")).trimmed(),
             QStringLiteral("body{background:#00ff00}"));
}

// Orientation follows the half, not the sheet: 2000 x 1400 is a wide sheet, but its halves are
// 1000 x 1400 and print upright, whereas halves of 1500 x 1000 lie on their side.
void TestWindowState::printDoublePages_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The media box of each printed page: "P" portrait, "L" landscape.
    QTest::addColumn<QString>("pages");
    // Sheet 2 has a size of its own, 3000 x 1000, whose halves lie wide.
    QTest::newRow("tall halves") << 2000 << 1400 << "PPLLPP";
    QTest::newRow("wide halves") << 3000 << 1000 << "LLLLLL";
}

// A double-page title of three sheets printed whole: each half on a paper of
// its own, six in all, sheet after sheet, turned as the half is.
void TestWindowState::printDoublePages()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, pages);
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title);
    // The title is prepared by writing to its database directly; the open title learns of it only
    // at reloadDocument() and reloadPageCache() below.
    QVERIFY(vqtest::execSql(QStringLiteral("update documents set dbl_pg = 1, start_page = 1, width = ?, height = ?;"),
                            {width, height})
            >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("delete from pages where id > 1;")) >= 0);
    // Clears the pages' own sizes so that they take the document's; sheet 2 then gets one of its
    // own.
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set width = null, height = null;")) >= 0);
    QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
    QVERIFY(vqtest::addPage(3, 3, 0, false, QString()));
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set width = 3000, height = 1000 where id = 2;")) >= 0);
    // Each half gets a square of a colour of its own in its middle, so the
    // printed papers tell which half they show.
    const QStringList squares{QStringLiteral("#ffff0000"), QStringLiteral("#ff00ff00"), QStringLiteral("#ff0000ff"),
                              QStringLiteral("#ffffff00"), QStringLiteral("#ff00ffff"), QStringLiteral("#ffff00ff")};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        // The squares are placed by the size of the sheet they lie on, which for sheet 2 is not
        // the document's.
        const int w = sheet == 2 ? 3000 : width;
        const int h = sheet == 2 ? 1000 : height;
        for (int half = 0; half < 2; ++half) {
            // Two colours to a sheet, left then right: the right half of sheet 2 takes index 2 * 1
            // + 1 = 3, the yellow one.
            const QString colour = squares.at(2 * (sheet - 1) + half);
            // The square is 100 wide, so 50 is taken from the middle of its half. On a sheet 2000
            // wide the left one starts at 500 - 50 = 450 and the right one at 500 + 1000 - 50 =
            // 1450.
            QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                                   "brush_color, pen_color, pen_width, expose_layer, created_by) "
                                                   "values(?, 'rect', ?, ?, 100, 100, 20, ?, ?, 1, 0, "
                                                   "?);"),
                                    {sheet, w / 4 + half * w / 2 - 50, h / 2 - 50, colour, colour, window->currentUserLogin()})
                    > 0);
        }
    }
    title->reloadDocument();
    title->reloadPageCache();
    QVERIFY(title->isDoublePage());
    QCOMPARE(title->pageCount(), 3);

    // The width in the name gives each row a file of its own, so the existence check cannot be met
    // by the other row's output.
    const QString pdf = sandbox.filePath(QStringLiteral("tisk-%1.pdf").arg(width));
    // These stay at -1 when no print dialog appears, which the comparisons after the trigger then
    // report.
    int offeredMin = -1;
    int offeredMax = -1;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return 0;
        offeredMin = print->minPage();
        offeredMax = print->maxPage();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        // A coarse paper as a user may pick it: the papers' sizes, turns and
        // squares read the same, and the pages' pictures are not drawn at the
        // file's fine default resolution, which takes most of the run.
        print->printer()->setResolution(150);
        print->setPrintRange(QAbstractPrintDialog::AllPages);
        return 1;
    });
    trigger("actionPrint");
    // The range counts halves and not sheets: three sheets from page 1 on give 1 to 6.
    QCOMPARE(offeredMin, 1);
    QCOMPARE(offeredMax, 6);
    QVERIFY(QFileInfo::exists(pdf));

    // Pages and their media boxes in document order, read by python3.
    const QString papers = pdfReport(QStringLiteral("import re,sys\n"
                                 "d=open(sys.argv[1],'rb').read()\n"
                                 "objs=dict((int(n),b) for n,b in re.findall(rb'(\\d+) 0 obj(.*?)endobj',d,re.S))\n"
                                 "kids=re.search(rb'/Type\\s*/Pages.*?/Kids\\s*\\[(.*?)\\]',d,re.S).group(1)\n"
                                 "out=''\n"
                                 "for k in re.findall(rb'(\\d+) 0 R',kids):\n"
                                 "  b=[float(x) for x in re.search(rb'/MediaBox\\s*\\[(.*?)\\]',objs[int(k)]).group(1).split()]\n"
                                 "  out+='P' if b[3]-b[1]>b[2]-b[0] else 'L'\n"
                                 "print(out)\n"),
                                     pdf);
    // One letter for each paper: P when the media box is higher than wide, otherwise L. The order
    // is that of the PDF's page list.
    QCOMPARE(papers, pages);

    // The first square colour filled on each paper in document order: sheet
    // 1 left (red), sheet 1 right (green), sheet 2 left (blue) and so on. A
    // paper may name a square its clip then hides, never one before its own.
    const QString colours = pdfReport(QStringLiteral("import re,sys,zlib\n"
                                      "d=open(sys.argv[1],'rb').read()\n"
                                      "objs=dict((int(n),b) for n,b in re.findall(rb'(\\d+) 0 obj(.*?)endobj',d,re.S))\n"
                                      "kids=re.search(rb'/Type\\s*/Pages.*?/Kids\\s*\\[(.*?)\\]',d,re.S).group(1)\n"
                                      "names={(1,0,0):'red',(0,1,0):'green',(0,0,1):'blue',(1,1,0):'yellow',"
                                      "(0,1,1):'cyan',(1,0,1):'magenta'}\n"
                                      "out=[]\n"
                                      "for k in re.findall(rb'(\\d+) 0 R',kids):\n"
                                      "  c=int(re.search(rb'/Contents\\s+(\\d+) 0 R',objs[int(k)]).group(1))\n"
                                      "  o=objs[c]\n"
                                      "  s=o[o.index(b'stream')+6:]\n"
                                      "  s=s[2:] if s.startswith(b'\\r\\n') else s[1:]\n"
                                      "  if b'/FlateDecode' in o: s=zlib.decompressobj().decompress(s)\n"
                                      "  seen=[]\n"
                                      "  for t in re.findall(rb'([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+scn',s):\n"
                                      "    v=[float(x) for x in t]\n"
                                      "    n=names.get(tuple(round(x) if abs(x-round(x))<0.01 else -1 for x in v))\n"
                                      "    if n and n not in seen: seen.append(n)\n"
                                      "  out.append(seen[0] if seen else '-')\n"
                                      "print(' '.join(out))\n"),
                                      pdf);
    // This ties each paper to its half: a half printed twice, left out or out of order would
    // change the row of names. A paper with none of the six colours is reported as "-".
    QCOMPARE(colours, QStringLiteral("red green blue yellow cyan magenta"));
}

// The last page offered is the start page plus the main pages less one: 1 + 3 - 1 = 3 with two of
// five sheets being sub-pages, and 10 + 3 - 1 = 12. In the last row min and max are not compared,
// as no range is offered.
void TestWindowState::printRanges_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("subPages");   // how many of the last sheets are sub-pages
    QTest::addColumn<bool>("range");      // whether the range can be chosen
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("papers");
    QTest::newRow("two trailing sub-pages") << 1 << 5 << 2 << true << 1 << 3 << 3;
    QTest::newRow("numbered from 10") << 10 << 3 << 0 << true << 10 << 12 << 3;
    QTest::newRow("numbering below one: the current page only") << -5 << 1 << 0 << false << 0 << 0 << 1;
}

// "Tisk..." on a single-page title: the range the dialog offers ends at the
// last page that is no sub-page, and all pages print one paper each; a title
// whose numbering gives no range prints the current page through its own
// dialog.
void TestWindowState::printRanges()
{
    QFETCH(int, startPage);
    QFETCH(int, sheets);
    QFETCH(int, subPages);
    QFETCH(bool, range);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, papers);
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title);
    QVERIFY(vqtest::execSql(QStringLiteral("update documents set dbl_pg = 0, start_page = ?, width = 800, height = 600;"),
                            {startPage})
            >= 0);
    // Takes away the coloured squares that printDoublePages() put on the pages.
    QVERIFY(vqtest::execSql(QStringLiteral("delete from items;")) >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("delete from pages where id > 1;")) >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set width = null, height = null;")) >= 0);
    // The sub-pages come last. With 5 sheets and 2 sub-pages, sheets 4 and 5 are attached to page
    // 3 and named "a4" and "a5".
    const int mainPages = sheets - subPages;
    for (int ord = 2; ord <= sheets; ++ord)
        QVERIFY(vqtest::addPage(ord, ord, ord > mainPages ? mainPages : 0, false,
                                ord > mainPages ? QStringLiteral("a%1").arg(ord) : QString()));
    title->reloadDocument();
    title->reloadPageCache();
    QVERIFY(!title->isDoublePage());
    QCOMPARE(title->pageCount(), sheets);

    // Each row writes a file named after itself, with dashes for the spaces.
    const QString pdf = sandbox.filePath(QStringLiteral("rozsah-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'));
    // Starts as true so that a dialog that never came up cannot pass for one offering no range.
    bool rangeOffered = true;
    int offeredMin = -1;
    int offeredMax = -1;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return 0;
        rangeOffered = print->testOption(QAbstractPrintDialog::PrintPageRange);
        offeredMin = print->minPage();
        offeredMax = print->maxPage();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->printer()->setResolution(150);
        // Without a range the dialog is answered with the current page, the one choice that row is
        // about.
        print->setPrintRange(range ? QAbstractPrintDialog::AllPages : QAbstractPrintDialog::CurrentPage);
        return 1;
    });
    trigger("actionPrint");
    // Exactly one dialog: the title without a range must not be asked about twice.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(rangeOffered, range);
    if (range) {
        QCOMPARE(offeredMin, min);
        QCOMPARE(offeredMax, max);
    }
    QVERIFY(QFileInfo::exists(pdf));
    const QString count = pdfReport(QStringLiteral("import re,sys\n"
                                                   "d=open(sys.argv[1],'rb').read()\n"
                                                   "kids=re.search(rb'/Type\\s*/Pages.*?/Kids\\s*\\[(.*?)\\]',d,re.S).group(1)\n"
                                                   "print(len(re.findall(rb'(\\d+) 0 R',kids)))\n"),
                                    pdf);
    // Compared as text, so an error message from pdfReport() shows up in the failure instead of
    // turning into a number.
    QCOMPARE(count, QString::number(papers));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
