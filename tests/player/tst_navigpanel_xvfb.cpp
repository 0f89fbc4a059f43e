// The navigation panel of presentation on a real X display, driven with
// xdotool over a textbook of 30 pages with chapters and sub-pages and a
// workbook beside it: the buttons of the desktop and the touch layouts, the
// page strip turning pages, the narrow window, the workbook strip starting
// the program a second time at the clicked page, the quick-select menu, the
// zoom modes, the no-panel mode, the slide-show buttons and quitting with
// unsaved changes.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "ScopeExit.h"
#include "ShownOnScreen.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "lists/MediaQuickSel.h"
#include "lists/ShowCatList.h"
#include "lists/ShowChapList.h"
#include "lists/ShowExcList.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PageScroll.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <QSharedMemory>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using vq::MainWindow;

namespace {

// Main pages of the textbook. The three sub-pages get the order numbers 31 to 33 behind them and
// are not counted in mainPageIds().
constexpr int pageCount = 30;
constexpr int subMaster = 5;   // the page with three sub-pages
constexpr int workbookPages = 8;

// The panel's buttons as the panel is made: tool tip, size kind and whether
// each layout shows it. Size kinds: standard square, fixed 30 x 30, list
// (height 30), menu list (standard height), switch.
struct ButtonRow {
    const char *name;
    const char *toolTip;
    // The letters stand for the size kinds in the order given above: 's' standard, 'z' fixed 30 x
    // 30, 'l' list, 'm' menu list and 'w' switch. For 'l' and 'm' the height is checked but not
    // the width.
    char size;   // 's', 'z', 'l', 'm', 'w'
    bool desktop;
    bool touch;
};

// Rows with false in both layouts are buttons that exist from the start but stay hidden in this
// test: the slide-show buttons wait for enterSlideShowMode(), the switches for a title with a
// counterpart. They must still be found by name.
const ButtonRow buttonTable[] = {
    {"titleList", "Seznam titulů", 's', false, true},
    {"resetActPageBtn", "Reset - zahození neuložených změn", 's', true, true},
    {"undoBtn", "Krok zpět", 's', true, true},
    {"redoBtn", "Znovu", 's', true, true},
    {"showZoomPanel", "Panel zvětšování", 'z', true, false},
    {"fullScreenBtn", "Na celou obrazovku", 'z', true, false},
    {"helpBtn", "Nápověda", 's', true, true},
    {"quitApp", "Ukončit aplikaci", 's', false, true},
    {"minimizeApp", "Minimalizovat aplikaci", 's', false, true},
    {"showMainMenu", "Zobrazit/skrýt hlavní menu", 's', false, true},
    {"showGrTools", "Zobrazit/skrýt grafické nástroje", 's', false, true},
    {"showPreviews", "Zobrazit/skrýt náhledy stran, ...", 's', false, true},
    {"chapListBtn", "Seznam kapitol", 'l', true, false},
    {"excListBtn", "Seznam interaktivních cvičení a testů", 'l', true, false},
    {"videoListBtn", "Seznam videí", 'l', true, false},
    {"imageListBtn", "Seznam obrázků", 'l', true, false},
    {"mediaListBtn", "Ostatní (MPV, zajímavosti, odkazy, zvuky, texty, animace, ...)", 'm', true, true},
    {"cat1ListBtn", "Seznam stránek označených jako zajímavost", 'l', false, false},
    {"cat2ListBtn", "Seznam stránek označených jako MPV (mezipředmětové vztahy)", 'l', false, false},
    {"switchVQFileBtn", "Pracovní sešit", 'w', false, false},
    {"switchVQFileBtn2", "Učebnice", 'w', false, false},
    {"addSubPageBtn", "Nová doplňková stránka", 'z', true, false},
    {"closeSlideShowBtn", "Opustit režim slideshow", 's', false, false},
    {"prevSlideBtn", "Předchozí", 's', false, false},
    {"playSlideShowBtn", "Spustit slideshow", 's', false, false},
    {"nextSlideBtn", "Následující", 's', false, false},
};

// The zoom panel's buttons: tool tip and whether they stay checked.
struct ZoomButtonRow {
    const char *name;
    const char *toolTip;
    bool checkable;
};

// The panel's closing button is not in this table, because it shows a text and is wider than the
// 30 x 30 that is checked for every row here.
const ZoomButtonRow zoomButtonTable[] = {
    {"zoomOutBtn", "Oddálit", false},
    {"zoomInBtn", "Přiblížit", false},
    {"maximizeBtn", "Přizpůsobit oknu", false},
    {"switchPanVis", "Přepínač režimu bez panelů", true},
    {"toolArrow", "Nástroj výběr\nklávesa Esc", false},
    {"handDrag", "Nástroj ruka\nklávesa mezerník", false},
    {"zoomByRect", "Přizpůsobit vybranému výřezu", true},
    {"zoom2Win", "Vybraný výřez do okna", true},
};

// The strips: tool tip, widest width (free or at most 96), horizontal size
// policy, style sheet.
struct StripRow {
    const char *name;
    const char *toolTip;
    int maximumWidth;
    QSizePolicy::Policy horizontal;
    const char *styleSheet;
};

// The style sheets are compared as text, so a change of spacing or letter case in the panel fails
// the test even when the colour stays the same.
const StripRow stripTable[] = {
    {"pageScroll", "Procházení stránek", QWIDGETSIZE_MAX, QSizePolicy::Expanding, ""},
    {"subPageScroll", "Procházení doplňkových podstránek", 96, QSizePolicy::MinimumExpanding,
     "background-color: #aaffaa;"},
    {"assocPageScroll", "Procházení stránek PS", QWIDGETSIZE_MAX, QSizePolicy::Expanding, "background-color: #cccccc;"},
};

// The buttons that give way when the window is narrower than 900 pixels; mediaListBtn stays and
// takes over their lists through its menu.
const char *const listButtons[] = {"chapListBtn", "excListBtn", "videoListBtn", "imageListBtn"};
const char *const slideButtons[] = {"closeSlideShowBtn", "prevSlideBtn", "playSlideShowBtn", "nextSlideBtn"};

} // namespace

// All cases share one main window, opened in initTestCase() with the textbook, and run in the
// order of declaration. cleanup() brings back the desktop layout, the normal strips and the width
// of 1200 after each case, so a case may change these freely but has to restore whatever else it
// touches. Real clicks arrive through the X server some time after they are sent, which is why a
// click is followed by a wait for its effect.
class TestNavigPanelXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void buttonsFollowTheTable_data();
    void buttonsFollowTheTable();
    void stripCellShowsPage();
    void arrowsStepThroughPages();
    void subPagesInOwnerColours();
    void windowWidthHidesListButtons();
    void workbookStripStartsSecondProgram();
    void quickSelectMenuToggles();
    void zoomModesExcludeEachOther_data();
    void zoomModesExcludeEachOther();
    void zoomPanelShowsOnScreen_data();
    void zoomPanelShowsOnScreen();
    void panelModeToggledTwice();
    void slideShowModeKeepsListButtons();
    void quitAsksAboutUnsavedChanges();
    void quickSelectEntriesOpenLists_data();
    void quickSelectEntriesOpenLists();
    void categoryListKeptUntilClosed();
    void listLeavesSlideShow();
    void floatingBarNarrowsStrips();
    void mainMenuButtonTogglesMenuBar();
    void controlledProcessPanel();
    void windowButtons();
    void quitButtonIsPink_data();
    void quitButtonIsPink();

private:
    bool makeTitle(const QString &path, const QString &name, int pages, bool withSubPages, const QString &assoc);
    void rebuildPanel(bool touch, int toolsSize);
    QPushButton *button(const char *name) const;
    vq::PageScroll *strip(const char *name) const;
    bool clickAt(const QPoint &global);
    QPoint cellCentre(vq::PageScroll *strip, int column) const;
    int stripColumnOf(vq::PageScroll *strip, const QString &text) const;
    int pageIdOfOrd(int ord) const;
    QString panelState() const;

    // Stays null when initTestCase() skips for want of an X display; both cleanup functions check
    // for that.
    MainWindow *window = nullptr;
    QTemporaryDir shots;
    QString textbook;
    QString workbook;
    // Handed to the xdotool runs to take their error text, which the checks around clickAt() print
    // when a click could not be sent.
    QString lastProblem;
};

// Makes the title file and then adds pages, sub-pages, chapters and the link to the workbook by
// SQL, over a connection of its own that is gone again before the program opens the file. From the
// first failing statement on, the ok flag skips the rest, and the result is false.
bool TestNavigPanelXvfb::makeTitle(const QString &path, const QString &name, int pages, bool withSubPages,
                                   const QString &assoc)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !vqtest::makeTitleFile(path, name, 800, 600))
        return false;
    const QString connection = QStringLiteral("navigpanel-title");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        // Runs one statement with its values in the order of the question marks. Once ok is false,
        // nothing more is prepared or executed.
        const auto run = [&](const QString &sql, const QVariantList &values) {
            ok = ok && query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            ok = ok && query.exec();
            if (!ok)
                qWarning("%s", qPrintable(query.lastError().text()));
        };
        // Checks that the new file already has its page 1, since the loop below adds pages from
        // order 2 on.
        const int first = [&]() {
            QSqlQuery one(db);
            return one.exec(QStringLiteral("select id from pages where ord = 1;")) && one.next() ? one.value(0).toInt()
                                                                                               : -1;
        }();
        ok = ok && first > 0;
        for (int ord = 2; ok && ord <= pages; ++ord)
            run(QStringLiteral("insert into pages(doc_id, ord, master_id, hidden) values(1, ?, NULL, 0);"), {ord});
        if (withSubPages) {
            QSqlQuery master(db);
            ok = ok && master.exec(QStringLiteral("select id from pages where ord = %1;").arg(subMaster)) && master.next();
            const int masterId = ok ? master.value(0).toInt() : -1;
            // One sub-page without an owner, one of the user logged in by initTestCase() and one
            // of somebody else: the three cases that the strip colours differently.
            const QStringList owners{QString(), QStringLiteral("ucitel"), QStringLiteral("jiny")};
            // For the 30 pages of the textbook this gives the orders 31, 32 and 33 with the
            // letters a, b and c. The missing owner is bound as NULL and not as an empty text.
            for (int i = 0; ok && i < 3; ++i)
                run(QStringLiteral("insert into pages(doc_id, ord, master_id, hidden, sub, created_by) "
                                   "values(1, ?, ?, 0, ?, ?);"),
                    {pages + 1 + i, masterId, QString(QChar(u'a' + i)),
                     owners.at(i).isEmpty() ? QVariant(QVariant::String) : QVariant(owners.at(i))});
            const QStringList chapters{QStringLiteral("Úvod"), QStringLiteral("Čísla"), QStringLiteral("Tvary")};
            // The chapters start on pages 1, 11 and 21.
            for (int i = 0; ok && i < chapters.size(); ++i)
                run(QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, page_id) "
                                   "values(NULL, ?, 1, (select id from pages where ord = ?));"),
                    {chapters.at(i), 1 + 10 * i});
        }
        if (!assoc.isEmpty())
            run(QStringLiteral("update documents set assoc_vq_file = ?;"), {assoc});
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

void TestNavigPanelXvfb::initTestCase()
{
    // Clicks by xdotool need an X server to go to. A skip in initTestCase() skips every case of
    // the class.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(shots.isValid());
    vq::loadPreferences();
    // Workbooks are looked for in the home documents folder (the sandbox's).
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    // Set before the main window exists, because the panel takes its layout and its quit button
    // from these preferences at the time it is made.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    vq::prefs.setFlag(vq::PrefFlag::closeWinBut, false);
    MainWindow::setCompanionProgram(QStringLiteral(FOLVEX_PROGRAM));
    window = MainWindow::instance();
    QVERIFY(window);
    const QString home = vq::titlecontext::homeDocumentsDir();
    textbook = home + QStringLiteral("Ucebnice/ucebnice.vq");
    workbook = home + QStringLiteral("Sesit/sesit_PS.vq");
    // The textbook names its workbook by a path that starts with "documents/", while the file
    // itself is written below the home documents folder. The workbook has no sub-pages and names
    // no counterpart.
    QVERIFY(makeTitle(workbook, QStringLiteral("Sešit"), workbookPages, false, QString()));
    QVERIFY(makeTitle(textbook, QStringLiteral("Učebnice"), pageCount, true,
                      QStringLiteral("documents/Sesit/sesit_PS.vq")));
    vq::setCurrentUser(vq::UserCredentials());
    // The login matches the owner of sub-page b, which makes that page the user's own when the
    // strip picks its colours.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    vqtest::ModalAnswerer answers;
    QString path = textbook;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QVERIFY(vq::openTitle && vq::openTitle->mainPageIds().size() == pageCount);
    // The navigation panel is switched on, as the view options keep it.
    QAction *navigOption = window->formAction("actionShowNavigPanel");
    QVERIFY(navigOption);
    // setChecked() does not emit triggered(), so the slot that shows the panel is called by hand
    // after it.
    navigOption->setChecked(true);
    window->on_actionShowNavigPanel_triggered();
    // The navigation panel has a row of its own, as a teacher arranges it
    // on a narrow screen.
    window->insertToolBarBreak(window->formToolBar("navigPanel"));
    window->insertToolBarBreak(window->formToolBar("quickLaunchPanel"));
    window->showNormal();
    window->resize(1200, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// Qt Test calls this after every case, also one that failed halfway, so whatever a broken case
// left open or switched over does not reach the next one.
void TestNavigPanelXvfb::cleanup()
{
    if (!window)
        return;
    // An open popup grabs the mouse and would swallow the first click of the next case.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (window->navigPanelObj->isTouchLayout())
        rebuildPanel(false, 64);
    window->navigPanelObj->leaveSlideShowMode();
    window->resize(1200, 800);
}

void TestNavigPanelXvfb::cleanupTestCase()
{
    if (window)
        window->stopChildProcesses();
}

// Puts a new panel on the same tool bars, in the layout that the two preferences ask for; they
// have to be set before the constructor runs. Button and strip pointers taken earlier must be
// looked up again afterwards.
void TestNavigPanelXvfb::rebuildPanel(bool touch, int toolsSize)
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    vq::prefs.tabletToolsSize = toolsSize;
    QToolBar *bar = window->formToolBar("navigPanel");
    // The main window makes the panel anew on its tool bars, as they are
    // when it starts.
    delete window->navigPanelObj;
    // A touch panel with big tools fixes the bar at a height of 127 and its icons at 104 x 104.
    // Without this reset the next panel would start from those values.
    bar->setMinimumHeight(0);
    bar->setMaximumHeight(QWIDGETSIZE_MAX);
    bar->setIconSize(QSize(48, 48));
    window->navigPanelObj = new vq::NavigPanel(bar, window->formToolBar("quickLaunchPanel"), window);
    window->navigPanelObj->setChapterText(QStringLiteral("Neznámá kapitola"));
}

QPushButton *TestNavigPanelXvfb::button(const char *name) const
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

vq::PageScroll *TestNavigPanelXvfb::strip(const char *name) const
{
    return window->findChild<vq::PageScroll *>(QLatin1String(name));
}

// Takes screen coordinates. True means that xdotool sent the click, not that the program has
// handled it, so callers wait for the effect in the event loop.
bool TestNavigPanelXvfb::clickAt(const QPoint &global)
{
    return vqtest::runXdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                           QStringLiteral("click"), QStringLiteral("1")},
                          &lastProblem);
}

// visualRect() is relative to the viewport and not to the table, so the viewport does the mapping
// to the screen.
QPoint TestNavigPanelXvfb::cellCentre(vq::PageScroll *pages, int column) const
{
    const QRect cell = pages->visualRect(pages->model()->index(0, column));
    return pages->viewport()->mapToGlobal(cell.center());
}

// Page cells stand in every second column, starting at column 2; the arrows have column 0 and the
// last one. The third cell, k = 2, is in column 6. The result is -1 when no cell has this text.
int TestNavigPanelXvfb::stripColumnOf(vq::PageScroll *pages, const QString &text) const
{
    for (int k = 0; k < pages->cellCount(); ++k)
        if (pages->cellText(k) == text)
            return 2 * k + 2;
    return -1;
}

int TestNavigPanelXvfb::pageIdOfOrd(int ord) const
{
    return vq::openTitle->pageIdByOrd(ord);
}

// Text for failure messages. It can be called while the strip or the title is missing, so both are
// checked first.
QString TestNavigPanelXvfb::panelState() const
{
    vq::PageScroll *pages = strip("pageScroll");
    QStringList cells;
    for (int k = 0; pages && k < pages->cellCount(); ++k)
        cells << pages->cellText(k);
    return QStringLiteral("active page %1, strip cells [%2], window %3 x %4")
        .arg(vq::openTitle ? vq::openTitle->activePageId() : -1)
        .arg(cells.join(QLatin1Char(',')))
        .arg(window->width())
        .arg(window->height());
}

void TestNavigPanelXvfb::buttonsFollowTheTable_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("toolsSize");
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("barHeight");   // -1: the tool bar keeps its own
    QTest::newRow("desktop") << false << 64 << 30 << -1;
    QTest::newRow("touch, tools 127") << true << 127 << 48 << -1;
    // The step from small to big touch buttons lies between tool sizes 127 and 128: standard
    // buttons go from 48 to 112 pixels, and from there on the bar is held at a fixed height.
    QTest::newRow("touch, tools 128") << true << 128 << 112 << 127;
}

void TestNavigPanelXvfb::buttonsFollowTheTable()
{
    QFETCH(bool, touch);
    QFETCH(int, toolsSize);
    QFETCH(int, standard);
    QFETCH(int, barHeight);
    rebuildPanel(touch, toolsSize);
    QToolBar *navigBar = window->formToolBar("navigPanel");
    if (barHeight > 0) {
        QCOMPARE(navigBar->minimumHeight(), barHeight);
        QCOMPARE(navigBar->maximumHeight(), barHeight);
        QCOMPARE(navigBar->iconSize(), QSize(104, 104));
    } else {
        QCOMPARE(navigBar->iconSize(), QSize(48, 48));
    }
    // Room for a row of the big touch buttons.
    window->resize(qMax(1200, standard * 24), 800);
    // The help button belongs to both layouts, so its being visible shows for each data row that
    // the new panel has been laid out.
    VQ_WAIT_VERIFY(button("helpBtn") && button("helpBtn")->isVisible(), panelState());
    for (const ButtonRow &row : buttonTable) {
        QPushButton *b = button(row.name);
        QVERIFY2(b, row.name);
        const QString name = QLatin1String(row.name);
        QCOMPARE(b->toolTip(), QString::fromUtf8(row.toolTip));
        QVERIFY2(b->isVisible() == (touch ? row.touch : row.desktop), row.name);
        QSize expected;
        switch (row.size) {
        case 's': expected = QSize(standard, standard); break;
        case 'z': expected = QSize(30, 30); break;
        case 'w': expected = QSize(touch ? standard : 40, standard); break;
        // The two list kinds leave the expected size invalid, which sends them to the branch below
        // that checks just the height.
        default: break;
        }
        if (expected.isValid()) {
            QVERIFY2(b->minimumSize() == expected && b->maximumSize() == expected,
                     qPrintable(name + QStringLiteral(" is fixed at %1 x %2")
                                           .arg(b->minimumWidth())
                                           .arg(b->minimumHeight())));
            // A hidden button has not been laid out, so its actual size is compared only while it
            // is shown; the fixed limits are checked either way.
            if (b->isVisible())
                QCOMPARE(b->size(), expected);
        } else {
            const int height = row.size == 'm' ? standard : 30;
            QVERIFY2(b->minimumHeight() == height && b->maximumHeight() == height, row.name);
        }
        if (row.size == 's' && !b->icon().isNull()) {
            // The icon is smaller than its button: 24 in 30, 40 in 48 and 104 in 112. The three
            // slide buttons of the desktop fill their 30 pixels.
            const int icon = touch ? (standard == 112 ? 104 : 40) : 24;
            const bool step = name == QLatin1String("prevSlideBtn") || name == QLatin1String("playSlideShowBtn")
                              || name == QLatin1String("nextSlideBtn");
            QCOMPARE(b->iconSize(), QSize(step && !touch ? 30 : icon, step && !touch ? 30 : icon));
        }
    }
    // The touch layout has no separate list buttons, so this one names all the lists there and the
    // remaining ones on the desktop.
    QCOMPARE(button("mediaListBtn")->text(), touch ? QStringLiteral(" Seznamy ^") : QStringLiteral("Ostatní  ^"));
    // Green bold list buttons and orange switches, both raised; the rest
    // flat, the quit button pink.
    const QString listStyle = QStringLiteral("background-color: #6CB538; font-weight: bold;")
                              + (touch ? QStringLiteral("font-size: 18pt;") : QString());
    for (const ButtonRow &row : buttonTable) {
        QPushButton *b = button(row.name);
        const bool list = row.size == 'l' || row.size == 'm';
        const bool switcher = row.size == 'w';
        QVERIFY2(b->isFlat() == !(list || switcher), row.name);
        if (list)
            QCOMPARE(b->styleSheet(), listStyle);
        else if (switcher)
            QCOMPARE(b->styleSheet(), listStyle + QStringLiteral("; background-color: #FF9B0F;"));
    }
    QCOMPARE(button("quitApp")->styleSheet(), QStringLiteral("background-color: #ffbfbf;"));
    QCOMPARE(button("switchVQFileBtn")->text(), QStringLiteral("PS"));
    QCOMPARE(button("switchVQFileBtn2")->text(), QStringLiteral("UČ"));
    // The zoom panel floats over the window, hidden until asked for.
    auto *zoomPanel = window->findChild<QToolBar *>(QStringLiteral("zoomPanel"));
    QVERIFY(zoomPanel && !zoomPanel->isVisible());
    QCOMPARE(zoomPanel->parentWidget(), static_cast<QWidget *>(window));
    // The zoom panel is a child of the window without a place in its tool bar layout, which is
    // what lets it float at a free position.
    QCOMPARE(window->toolBarArea(zoomPanel), Qt::NoToolBarArea);
    for (const ZoomButtonRow &row : zoomButtonTable) {
        QPushButton *b = button(row.name);
        QVERIFY2(b && b->parentWidget() == zoomPanel, row.name);
        QCOMPARE(b->toolTip(), QString::fromUtf8(row.toolTip));
        QVERIFY2(b->isFlat(), row.name);
        QVERIFY2(b->minimumSize() == QSize(30, 30) && b->maximumSize() == QSize(30, 30), row.name);
        QCOMPARE(b->iconSize(), QSize(24, 24));
        QVERIFY2(b->isCheckable() == row.checkable, row.name);
    }
    // In the order of the panel, with a separator after the two tools.
    QStringList order;
    // Reads the order from the bar's actions, since a separator is an action without a button of
    // its own and would not turn up in a search by name.
    for (QAction *action : zoomPanel->actions())
        order << (action->isSeparator() ? QStringLiteral("|") : zoomPanel->widgetForAction(action)->objectName());
    QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("toolArrow handDrag | zoomOutBtn zoomInBtn zoomByRect zoom2Win "
                                                           "maximizeBtn switchPanVis hideZoomPanel"));
    QPushButton *closer = button("hideZoomPanel");
    QCOMPARE(closer->text(), QStringLiteral("Zavřít"));
    QCOMPARE(closer->toolTip(), QStringLiteral("Zavřít"));
    QVERIFY(closer->isFlat() && closer->minimumSize() != QSize(30, 30));
    for (const StripRow &row : stripTable) {
        vq::PageScroll *pages = strip(row.name);
        QVERIFY2(pages, row.name);
        QCOMPARE(pages->toolTip(), QString::fromUtf8(row.toolTip));
        QVERIFY2(pages->minimumHeight() == 30 && pages->maximumHeight() == 30, row.name);
        QCOMPARE(pages->maximumWidth(), row.maximumWidth);
        QCOMPARE(pages->sizePolicy().horizontalPolicy(), row.horizontal);
        QCOMPARE(pages->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(pages->styleSheet(), QString::fromLatin1(row.styleSheet));
        // The touch layout reaches the pages through its lists.
        QVERIFY2(pages->isVisible() == !touch, row.name);
    }
}

void TestNavigPanelXvfb::stripCellShowsPage()
{
    vq::PageScroll *pages = strip("pageScroll");
    QVERIFY(pages);
    // Starts near page 12, so that the strip has a cell for it that can be clicked.
    QVERIFY(window->gotoPage(pageIdOfOrd(10)));
    VQ_WAIT_VERIFY(stripColumnOf(pages, QStringLiteral("12")) > 0, panelState());
    const int column = stripColumnOf(pages, QStringLiteral("12"));
    QVERIFY2(clickAt(cellCentre(pages, column)), qPrintable(lastProblem));
    const int twelve = pageIdOfOrd(12);
    // The title and the scene are both checked: the active page could change without the scene
    // showing it.
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == twelve && window->varnelScene()->pageId() == twelve,
                   panelState());
    // The cell of the shown page is marked on the screen.
    const int marked = stripColumnOf(pages, QStringLiteral("12"));
    // Looked up again and not taken from before the click, so the check also holds when the strip
    // has rebuilt its cells around the new page.
    QVERIFY(marked > 0);
    const QRect cell = pages->visualRect(pages->model()->index(0, marked));
    // Three pixels in from the corner lie past the cell's edge and away from the number in its
    // middle, so the sample meets the plain background.
    const QPoint inside = pages->viewport()->mapToGlobal(cell.topLeft() + QPoint(3, 3));
    QColor seen;
    // Painting follows the page change after some delay, so new pictures of the screen are taken
    // until the mark appears; the last colour seen goes into the message.
    const bool painted = vqtest::waitUntil([&]() {
        const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("strip.png")));
        seen = shot.isNull() ? QColor() : shot.pixelColor(inside);
        return seen == vq::highlightColor();
    });
    QVERIFY2(painted, qPrintable(QStringLiteral("the cell shows %1").arg(seen.name())));
}

void TestNavigPanelXvfb::arrowsStepThroughPages()
{
    vq::PageScroll *pages = strip("pageScroll");
    QVERIFY(window->gotoPage(pageIdOfOrd(20)));
    VQ_WAIT_VERIFY(pages->currentPageId() == pageIdOfOrd(20), panelState());
    // Asked for anew at each click, because the number of columns can change with the page and the
    // right arrow is in the last one.
    const auto lastColumn = [pages]() { return pages->model()->columnCount() - 1; };
    QVERIFY2(clickAt(cellCentre(pages, lastColumn())), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == pageIdOfOrd(21), panelState());
    QVERIFY2(clickAt(cellCentre(pages, 0)), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == pageIdOfOrd(20), panelState());
    // On the last page the right arrow does nothing.
    QVERIFY(window->gotoPage(pageIdOfOrd(pageCount)));
    VQ_WAIT_VERIFY(pages->currentPageId() == pageIdOfOrd(pageCount), panelState());
    QVERIFY2(clickAt(cellCentre(pages, lastColumn())), qPrintable(lastProblem));
    QCOMPARE(vq::openTitle->activePageId(), pageIdOfOrd(pageCount));
    QCOMPARE(pages->currentPageId(), pageIdOfOrd(pageCount));
    // The step back must end on page 29, which it does only if the right arrow left the title on
    // page 30.
    QVERIFY2(clickAt(cellCentre(pages, 0)), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == pageIdOfOrd(pageCount - 1), panelState());
}

void TestNavigPanelXvfb::subPagesInOwnerColours()
{
    vq::PageScroll *subs = strip("subPageScroll");
    QVERIFY(subs);
    QVERIFY(window->gotoPage(pageIdOfOrd(subMaster)));
    VQ_WAIT_VERIFY(subs->cellCount() == 3, QStringLiteral("%1 sub-page cells, %2").arg(subs->cellCount()).arg(panelState()));
    QCOMPARE(subs->cellText(0), QStringLiteral("a"));
    QCOMPARE(subs->cellText(1), QStringLiteral("b"));
    QCOMPARE(subs->cellText(2), QStringLiteral("c"));
    // In the order of the sub-pages: no owner, the logged-in user, another user.
    const QColor owners[] = {QColor(119, 119, 255), QColor(119, 255, 119), QColor(255, 119, 119)};
    for (int k = 0; k < 3; ++k)
        QCOMPARE(subs->cellColor(k), owners[k]);
    // On the screen too.
    QColor seen;
    const bool painted = vqtest::waitUntil([&]() {
        const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("subs.png")));
        // The three cells must match in one and the same picture. The first that does not ends the
        // round, and its colour is the one reported.
        for (int k = 0; k < 3; ++k) {
            const QRect cell = subs->visualRect(subs->model()->index(0, 2 * k + 2));
            seen = shot.isNull() ? QColor() : shot.pixelColor(subs->viewport()->mapToGlobal(cell.topLeft() + QPoint(3, 3)));
            if (seen != owners[k])
                return false;
        }
        return true;
    });
    QVERIFY2(painted, qPrintable(QStringLiteral("a sub-page cell shows %1").arg(seen.name())));
    // A click shows the sub-page; the page strip keeps its master marked.
    QVERIFY2(clickAt(cellCentre(subs, 4)), qPrintable(lastProblem));
    const int b = vq::openTitle->subPages(pageIdOfOrd(subMaster)).value(QStringLiteral("b"));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == b, panelState());
    // A sub-page has no cell in the page strip, so the strip goes on pointing to page 5.
    QCOMPARE(strip("pageScroll")->currentPageId(), pageIdOfOrd(subMaster));
}

void TestNavigPanelXvfb::windowWidthHidesListButtons()
{
    const auto listsShown = [this]() {
        int shown = 0;
        for (const char *name : listButtons)
            shown += button(name)->isVisible() ? 1 : 0;
        return shown;
    };
    // Checks both sides of the limit: at 899 pixels the four list buttons are gone, at 900 they
    // are back, and the text of the menu button changes with them.
    window->resize(899, 800);
    VQ_WAIT_VERIFY(window->width() == 899 && listsShown() == 0,
                   QStringLiteral("width %1, %2 list buttons shown").arg(window->width()).arg(listsShown()));
    QCOMPARE(button("mediaListBtn")->text(), QStringLiteral(" Seznamy ^"));
    window->resize(900, 800);
    VQ_WAIT_VERIFY(window->width() == 900 && listsShown() == 4,
                   QStringLiteral("width %1, %2 list buttons shown").arg(window->width()).arg(listsShown()));
    QCOMPARE(button("mediaListBtn")->text(), QStringLiteral("Ostatní  ^"));
    window->resize(1200, 800);
}

void TestNavigPanelXvfb::workbookStripStartsSecondProgram()
{
    vq::PageScroll *assoc = strip("assocPageScroll");
    QVERIFY(assoc);
    // The strip counts the pages of the workbook file itself; eight cells show that the link in
    // the textbook was resolved and the file read.
    VQ_WAIT_VERIFY(assoc->isVisible() && assoc->cellCount() == workbookPages,
                   QStringLiteral("workbook strip shown %1 with %2 cells from %3")
                       .arg(assoc->isVisible())
                       .arg(assoc->cellCount())
                       .arg(assoc->fileName()));
    // Canonical paths are compared, since the link and the test may spell the way to the same file
    // differently.
    QCOMPARE(QFileInfo(assoc->fileName()).canonicalFilePath(), QFileInfo(workbook).canonicalFilePath());
    // Plain grey everywhere means that no workbook page is marked yet.
    for (int k = 0; k < workbookPages; ++k)
        QCOMPARE(assoc->cellColor(k), QColor(204, 204, 204));
    const int column = stripColumnOf(assoc, QStringLiteral("5"));
    QVERIFY(column > 0);
    // The click marks the cell's page itself: the mark is taken back in the
    // turn of the event loop right after the click started the second
    // program, before that program can have told its page (it reports once,
    // as it shows it), so that what marks the page in the end is its report.
    bool markTakenBack = false;
    QTimer takeMarkBack;
    // An interval of zero fires on each turn of the event loop, so the mark is cleared at the
    // first turn after the process is listed.
    takeMarkBack.setInterval(0);
    connect(&takeMarkBack, &QTimer::timeout, this, [&]() {
        if (window->childProcesses.isEmpty())
            return;
        window->navigPanelObj->setAssociatedActivePage(-1);
        markTakenBack = true;
        takeMarkBack.stop();
    });
    takeMarkBack.start();
    // The second program goes with the case, also when a check fails: its
    // window would stand over the next cases' windows.
    const vqtest::ScopeExit stopSecond([this]() { window->stopChildProcesses(); });
    QVERIFY2(clickAt(cellCentre(assoc, column)), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(markTakenBack, QStringLiteral("no second program was started"));
    QProcess *child = window->childProcesses.last();
    QVERIFY(child);
    const QStringList arguments = child->arguments();
    // The page is passed by its order and not by its id. If the option were missing, indexOf()
    // would give -1, the first argument would be read instead, and the comparison would fail.
    QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-p")) + 1), QStringLiteral("5"));
    QCOMPARE(QFileInfo(arguments.value(arguments.indexOf(QStringLiteral("-d")) + 1)).canonicalFilePath(),
             QFileInfo(workbook).canonicalFilePath());
    // The second program tells which page it shows: the workbook's fifth.
    QString fifth;
    {
        // The second program reports a page id, so the id of the fifth page is read from the file.
        // The connection is read-only because that program has the same file open.
        const QString connection = QStringLiteral("navigpanel-workbook");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(workbook);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("select id from pages where ord = 5;")) && query.next());
            fifth = query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    // Since the mark was cleared to -1 above, this id can come only from the report of the second
    // program.
    VQ_WAIT_VERIFY(QString::number(window->navigPanelObj->associatedActivePage()) == fifth,
                   QStringLiteral("the second program reports page %1, state %2")
                       .arg(window->navigPanelObj->associatedActivePage())
                       .arg(child->state()));
}

void TestNavigPanelXvfb::quickSelectMenuToggles()
{
    QPushButton *media = button("mediaListBtn");
    QVERIFY(media && media->isVisible());
    const QPoint onButton = media->mapToGlobal(media->rect().center());
    // The menu runs its own event loop: what happens while it is open is
    // done from a timer inside that loop.
    QList<QRect> openedAt;
    int step = 0;
    QTimer watcher;
    watcher.setInterval(50);
    connect(&watcher, &QTimer::timeout, this, [&]() {
        auto *menu = qobject_cast<vq::MediaQuickSel *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || openedAt.size() > step)
            return;
        openedAt << menu->geometry();
        // The first opening is closed by a press on the button; the second
        // by Escape.
        if (step == 0)
            QProcess::startDetached(QStringLiteral("xdotool"),
                                    {QStringLiteral("mousemove"), QString::number(onButton.x()),
                                     QString::number(onButton.y()), QStringLiteral("click"), QStringLiteral("1")});
        else
            menu->close();
    });
    watcher.start();
    QVERIFY2(clickAt(onButton), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(openedAt.size() == 1 && !QApplication::activePopupWidget(),
                   QStringLiteral("%1 openings, popup %2").arg(openedAt.size()).arg(QApplication::activePopupWidget() != nullptr));
    // Directly above the button, at its left edge.
    QCOMPARE(openedAt.first().bottom() + 1, media->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(openedAt.first().left(), media->mapToGlobal(QPoint(0, 0)).x());
    // The press that closed it did not open it again.
    QVERIFY(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(onButton.x() + 1),
                            QString::number(onButton.y())},
                           &lastProblem));
    QCOMPARE(openedAt.size(), 1);
    QVERIFY(!QApplication::activePopupWidget());
    // Lets the watcher record a second opening, which shows that the button works again after the
    // press that closed the menu.
    step = 1;
    QVERIFY2(clickAt(onButton), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(openedAt.size() == 2 && !QApplication::activePopupWidget(),
                   QStringLiteral("%1 openings").arg(openedAt.size()));
}

void TestNavigPanelXvfb::zoomModesExcludeEachOther_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("window, then rectangle") << "zoom2Win" << "zoomByRect";
    QTest::newRow("rectangle, then window") << "zoomByRect" << "zoom2Win";
}

// Switches one mode on and then the other, by real clicks in both orders, and expects the first to
// go off by itself each time.
void TestNavigPanelXvfb::zoomModesExcludeEachOther()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QPushButton *opener = button("showZoomPanel");
    QVERIFY2(clickAt(opener->mapToGlobal(opener->rect().center())), qPrintable(lastProblem));
    auto *zoomPanel = window->findChild<QToolBar *>(QStringLiteral("zoomPanel"));
    QVERIFY(zoomPanel);
    VQ_WAIT_VERIFY(zoomPanel->isVisible(), QStringLiteral("the zoom panel is hidden"));
    // It opens at the pointer, raised by 20 pixels.
    const QPoint pointer = window->mapFromGlobal(opener->mapToGlobal(opener->rect().center()));
    // The panel is a child of the window, so its position is compared in window coordinates and
    // the pointer is mapped to them first.
    QCOMPARE(zoomPanel->pos(), pointer - QPoint(0, 20));
    QPushButton *a = button(first.toLatin1().constData());
    QPushButton *b = button(second.toLatin1().constData());
    QVERIFY2(clickAt(a->mapToGlobal(a->rect().center())), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(a->isChecked() && !b->isChecked(), QStringLiteral("%1 %2").arg(a->isChecked()).arg(b->isChecked()));
    QVERIFY2(clickAt(b->mapToGlobal(b->rect().center())), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(b->isChecked() && !a->isChecked(), QStringLiteral("%1 %2").arg(a->isChecked()).arg(b->isChecked()));
    QCOMPARE(window->navigPanelObj->isZoomByRectChecked(), second == QLatin1String("zoomByRect"));
    QCOMPARE(window->navigPanelObj->isZoom2WinChecked(), second == QLatin1String("zoom2Win"));
    // In the order of the panel, with a separator after the two tools.
    QStringList order;
    for (QAction *action : zoomPanel->actions())
        order << (action->isSeparator() ? QStringLiteral("|") : zoomPanel->widgetForAction(action)->objectName());
    QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("toolArrow handDrag | zoomOutBtn zoomInBtn zoomByRect zoom2Win "
                                                           "maximizeBtn switchPanVis hideZoomPanel"));
    QPushButton *closer = button("hideZoomPanel");
    QVERIFY2(clickAt(closer->mapToGlobal(closer->rect().center())), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!zoomPanel->isVisible(), QStringLiteral("the zoom panel is still shown"));
    // Both modes are switched off by hand, since the one clicked last was still on and would stay
    // with the shared window for the later cases.
    window->navigPanelObj->setZoomByRectChecked(false);
    window->navigPanelObj->setZoom2WinChecked(false);
}

void TestNavigPanelXvfb::zoomPanelShowsOnScreen_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QSize>("size");
    QTest::newRow("as the window starts") << QString() << QSize(1100, 800);
    QTest::newRow("navigation panel floated and docked again") << QStringLiteral("redocked") << QSize(1100, 800);
    // The panels as the program lays them out at its start: the navigation
    // panel beside the quick launch panel, in the window's first size its
    // button in the extension of the bar, which opens over the window.
    QTest::newRow("first window size, the panels in one row") << QStringLiteral("one row") << QSize(732, 500);
    QTest::newRow("the panels in one row, a larger window") << QStringLiteral("one row") << QSize(1100, 800);

}

// "Panel zvětšování" opens over the navigation panel at the pointer: the
// screen shows it whole, over whatever stood there, also once the
// navigation panel was docked after the zoom panel was made (put back from
// floating, as a saved panel layout or the user's drag docks it).
void TestNavigPanelXvfb::zoomPanelShowsOnScreen()
{
    QFETCH(QString, before);
    QFETCH(QSize, size);
    QToolBar *navig = window->formToolBar("navigPanel");
    QToolBar *quick = window->formToolBar("quickLaunchPanel");
    QVERIFY(navig && quick);
    if (before == QLatin1String("redocked")) {
        // Goes through the same text entries that a saved layout consists of: first floating at
        // 100,100, then docked at the bottom in a row of its own.
        window->applyPanelLayoutEntry(navig, QStringLiteral("float&100,100&horizontal"));
        VQ_WAIT_VERIFY(navig->isWindow() && navig->isVisible(), QStringLiteral("the panel does not float"));
        window->applyPanelLayoutEntry(navig, QStringLiteral("docked&bottom&break"));
        VQ_WAIT_VERIFY(!navig->isWindow() && navig->isVisible(), QStringLiteral("the panel was not docked"));
    }
    const bool oneRow = before == QLatin1String("one row");
    // Undoes the arrangement also when a check fails and leaves the function early. The tool bar
    // breaks come back only for the rows that removed them.
    const vqtest::ScopeExit rowsBack([this, navig, quick, oneRow]() {
        if (auto *panel = window->findChild<QToolBar *>(QStringLiteral("zoomPanel")))
            panel->hide();
        if (!oneRow)
            return;
        window->insertToolBarBreak(navig);
        window->insertToolBarBreak(quick);
    });
    if (oneRow) {
        window->removeToolBarBreak(navig);
        window->removeToolBarBreak(quick);
    }
    window->resize(size);
    // Positions are read and clicked below, so the window must have come to rest at its new size
    // first.
    QVERIFY(vqtest::waitInPlace(window));
    QPushButton *opener = button("showZoomPanel");
    QVERIFY(opener);
    // The bar laid out for the size shows the button, or its extension when
    // it is too short for it: where, once that has held for a moment.
    const auto buttonPlace = [navig, opener]() {
        if (opener->isVisible())
            return QStringLiteral("bar");
        // The object name that Qt gives to the button a tool bar shows when its contents do not
        // fit.
        auto *extension = navig->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        return extension && extension->isVisible() ? QStringLiteral("extension") : QStringLiteral("neither");
    };
    // The result is not checked: this only gives the bar time to lay itself out, and the steady
    // wait after it decides where the button is.
    vqtest::waitUntil([&buttonPlace]() { return buttonPlace() != QLatin1String("neither"); });
    QString place;
    QVERIFY2(vqtest::waitSteady(buttonPlace, &place), qPrintable(place));
    if (place != QLatin1String("bar")) {
        // The bar is too short for the button: its extension holds it.
        auto *extension = navig->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY2(extension && extension->isVisible(), "the button is neither on the bar nor in its extension");
        QVERIFY(vqtest::waitInPlace(extension));
        QVERIFY2(clickAt(extension->mapToGlobal(extension->rect().center())), qPrintable(lastProblem));
        VQ_WAIT_VERIFY(opener->isVisible(), QStringLiteral("the extension did not show the button"));
    } else if (size.width() < 1000) {
        QFAIL("the first window size leaves room for the whole bar");
    }
    QVERIFY(vqtest::waitInPlace(opener));
    const QPoint pointer = opener->mapToGlobal(opener->rect().center());
    QVERIFY2(clickAt(pointer), qPrintable(lastProblem));
    auto *zoomPanel = window->findChild<QToolBar *>(QStringLiteral("zoomPanel"));
    QVERIFY(zoomPanel);
    VQ_WAIT_VERIFY(zoomPanel->isVisible(), QStringLiteral("the zoom panel is hidden"));
    // At the pointer, inside the window.
    const QRect placed(window->mapToGlobal(zoomPanel->pos()), zoomPanel->size());
    // The panel opens 20 pixels above the pointer, so a low panel can end above it. The rectangle
    // is widened by that much upwards and downwards before it has to contain the pointer.
    QVERIFY2(placed.adjusted(0, -20, 0, 20).contains(pointer) || placed.contains(pointer),
             qPrintable(QStringLiteral("the panel stands at %1,%2 %3x%4, the pointer at %5,%6")
                            .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                            .arg(pointer.x()).arg(pointer.y())));
    QVERIFY2(window->rect().contains(zoomPanel->geometry()),
             qPrintable(QStringLiteral("the panel stands at %1,%2 %3x%4 in the window of %5x%6")
                            .arg(zoomPanel->x()).arg(zoomPanel->y()).arg(zoomPanel->width())
                            .arg(zoomPanel->height()).arg(window->width()).arg(window->height())));
    QString seen;
    // Visibility alone would also hold for a panel covered by another widget, so the share of it
    // really seen on the screen is measured and must exceed 95 percent.
    VQ_WAIT_VERIFY(vqtest::shareShownOnScreen(zoomPanel, &seen) > 0.95, QStringLiteral("the screen shows %1").arg(seen));
    QPushButton *closer = button("hideZoomPanel");
    QVERIFY2(clickAt(closer->mapToGlobal(closer->rect().center())), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!zoomPanel->isVisible(), QStringLiteral("the zoom panel is still shown"));
}

void TestNavigPanelXvfb::panelModeToggledTwice()
{
    QToolBar *navig = window->formToolBar("navigPanel");
    QToolBar *quick = window->formToolBar("quickLaunchPanel");
    // The quick launch panel may be hidden already. Leaving the mode must bring back the state
    // from before and not simply show both bars.
    const bool quickBefore = quick->isVisible();
    QVERIFY(navig->isVisible());
    window->navigPanelObj->togglePanelMode();
    VQ_WAIT_VERIFY(!navig->isVisible() && !quick->isVisible(), QStringLiteral("the panels are still shown"));
    QPushButton *switcher = button("switchPanVis");
    QVERIFY(switcher->isChecked());
    window->navigPanelObj->togglePanelMode();
    VQ_WAIT_VERIFY(navig->isVisible() && quick->isVisible() == quickBefore, QStringLiteral("the panels stay hidden"));
    QVERIFY(!switcher->isChecked());
    // Icons cannot be compared directly, so both are rendered at the same size and the images are
    // compared.
    QCOMPARE(switcher->icon().pixmap(24, 24).toImage(),
             QIcon(QStringLiteral(":/panel/resources/images/pan_off.png")).pixmap(24, 24).toImage());
}

void TestNavigPanelXvfb::slideShowModeKeepsListButtons()
{
    // Narrow on purpose: the list buttons are hidden because of the width here, and neither
    // entering nor leaving the slide show may bring them back.
    window->resize(899, 800);
    VQ_WAIT_VERIFY(!button("chapListBtn")->isVisible(), QStringLiteral("width %1").arg(window->width()));
    window->navigPanelObj->enterSlideShowMode();
    for (const char *name : slideButtons)
        VQ_WAIT_VERIFY(button(name)->isVisible(), QString::fromLatin1(name) + QStringLiteral(" hidden"));
    QVERIFY(!strip("pageScroll")->isVisible());
    QVERIFY(!button("undoBtn")->isVisible());
    for (const char *name : listButtons)
        QVERIFY2(!button(name)->isVisible(), name);
    QVERIFY(button("mediaListBtn")->isVisible());
    window->navigPanelObj->leaveSlideShowMode();
    for (const char *name : slideButtons)
        VQ_WAIT_VERIFY(!button(name)->isVisible(), QString::fromLatin1(name) + QStringLiteral(" shown"));
    QVERIFY(strip("pageScroll")->isVisible());
    QVERIFY(button("undoBtn")->isVisible());
    // Leaving the mode must take the width into account again and not show everything that the
    // desktop layout has.
    for (const char *name : listButtons)
        QVERIFY2(!button(name)->isVisible(), name);
    // Once the window is wide enough the buttons return, so the slide show did not keep them
    // hidden for good.
    window->resize(1200, 800);
    VQ_WAIT_VERIFY(button("chapListBtn")->isVisible(), QStringLiteral("width %1").arg(window->width()));
}

void TestNavigPanelXvfb::quitAsksAboutUnsavedChanges()
{
    // The touch layout offers the quit button.
    rebuildPanel(true, 64);
    vq::FileUser user;
    user.login = QStringLiteral("zak");
    // Adding a user is a simple way to give the title an unsaved change. insertUser() returns 0 on
    // success.
    QCOMPARE(vq::openTitle->insertUser(user), 0);
    QVERIFY(vq::openTitle->isModified() > 0);
    vqtest::ModalAnswerer answers;
    // Yes, quit; then the question about the changes, which stays.
    answers.push(QMessageBox::Yes);
    answers.push(QMessageBox::Cancel);
    QPushButton *quit = button("quitApp");
    QVERIFY(quit);
    VQ_WAIT_VERIFY(quit->isVisible(), panelState());
    QVERIFY2(clickAt(quit->mapToGlobal(quit->rect().center())), qPrintable(lastProblem));
    const QString question = QStringLiteral("Uložit změny v souboru %1?").arg(QFileInfo(textbook).fileName());
    // The text of the question names the textbook's file, which shows that it was the question
    // about saving that got the second answer.
    VQ_WAIT_VERIFY(answers.sawText(question), answers.last().text);
    // Cancelled: the program and its title stay.
    QVERIFY(vq::openTitle && vq::openTitle->isModified() > 0);
    QVERIFY(window->isVisible());
    rebuildPanel(false, 64);
}

void TestNavigPanelXvfb::quickSelectEntriesOpenLists_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("listClass");
    QTest::addColumn<QString>("filter");   // media type or category number
    const struct {
        const char *entry;
        const char *listClass;
        const char *filter;
    } entries[] = {
        {"quickChapters", "vq::ShowChapList", ""},     {"quickExercises", "vq::ShowExcList", ""},
        {"quickImages", "vq::ShowMediaList", "image"}, {"quickVideos", "vq::ShowMediaList", "video"},
        {"quickCategory1", "vq::ShowCatList", "1"},    {"quickCategory2", "vq::ShowCatList", "2"},
        {"quickLinks", "vq::ShowMediaList", "link"},   {"quickAudio", "vq::ShowMediaList", "audio"},
        {"quickTexts", "vq::ShowMediaList", "text"},   {"quickFlash", "vq::ShowMediaList", "flash"},
    };
    // Ten entries in two layouts give 20 rows. An empty filter stands for the chapter and exercise
    // lists, which have none.
    for (const bool touch : {false, true})
        for (const auto &row : entries)
            QTest::addRow("%s, %s", touch ? "touch" : "desktop", row.entry)
                << touch << QString::fromLatin1(row.entry) << QString::fromLatin1(row.listClass)
                << QString::fromLatin1(row.filter);
}

// Every entry of the quick-select menu opens its list through the panel: in
// the desktop layout a kept window, in the touch layout a modal run in the
// touch frame after which the panel keeps nothing.
void TestNavigPanelXvfb::quickSelectEntriesOpenLists()
{
    QFETCH(bool, touch);
    QFETCH(QString, entry);
    QFETCH(QString, listClass);
    QFETCH(QString, filter);
    if (touch)
        rebuildPanel(true, 64);
    vq::NavigPanel *panel = window->navigPanelObj;
    // The menu is made but not opened; its actions are found by name and triggered directly, which
    // works without a popup and its event loop.
    vq::MediaQuickSel menu(panel);
    QAction *action = menu.findChild<QAction *>(entry);
    QVERIFY(action);
    // Reads back what the list was opened with, in the form the table uses: a media type, a
    // category number as text, or nothing.
    const auto filterOf = [](QWidget *list) {
        if (auto *media = qobject_cast<vq::ShowMediaList *>(list))
            return media->typeFilter();
        if (auto *category = qobject_cast<vq::ShowCatList *>(list))
            return QString::number(category->category());
        return QString();
    };
    if (touch) {
        vqtest::ModalAnswerer answers;
        QString ranClass;
        QString ranFilter;
        QPointer<QWidget> ran;
        // Class and filter are copied while the dialog is open, because trigger() returns only
        // after the run has ended and the dialog must be gone by then. The guarded pointer shows
        // whether it is.
        answers.pushDialog([&](QWidget *dialog) {
            ran = dialog;
            ranClass = QLatin1String(dialog->metaObject()->className());
            ranFilter = filterOf(dialog);
            return int(QDialog::Rejected);
        });
        action->trigger();
        QCOMPARE(ranClass, listClass);
        QCOMPARE(ranFilter, filter);
        QVERIFY2(!ran, "the list outlived its run");
        QVERIFY(!panel->chapList && !panel->excList && !panel->mediaList);
        // The map may keep an entry for a category, but the pointer in it must be null after the
        // run.
        for (const QPointer<vq::ShowCatList> &list : qAsConst(panel->catLists))
            QVERIFY(!list);
        return;
    }
    action->trigger();
    QWidget *shown = nullptr;
    if (listClass == QLatin1String("vq::ShowChapList"))
        shown = panel->chapList;
    else if (listClass == QLatin1String("vq::ShowExcList"))
        shown = panel->excList;
    else if (listClass == QLatin1String("vq::ShowMediaList"))
        shown = panel->mediaList;
    else
        shown = panel->catLists.value(filter.toInt());
    QVERIFY2(shown, qPrintable(listClass));
    // The class name from the meta object includes the namespace, which is why the table spells it
    // with "vq::".
    QCOMPARE(QLatin1String(shown->metaObject()->className()), listClass);
    QCOMPARE(filterOf(shown), filter);
    VQ_WAIT_VERIFY(shown->isVisible(), listClass + QStringLiteral(" is hidden"));
    panel->closeLists();
    QVERIFY(!panel->chapList && !panel->excList && !panel->mediaList && panel->catLists.isEmpty());
}

void TestNavigPanelXvfb::categoryListKeptUntilClosed()
{
    vq::NavigPanel *panel = window->navigPanelObj;
    panel->showCategoryList(2);
    QPointer<vq::ShowCatList> first = panel->catLists.value(2);
    QVERIFY(first);
    VQ_WAIT_VERIFY(first->isVisible(), QStringLiteral("the category list is hidden"));
    // Closing the window merely hides a kept list: the next call must bring back the same object
    // and not a second one.
    first->close();
    panel->showCategoryList(2);
    QCOMPARE(panel->catLists.value(2).data(), first.data());
    VQ_WAIT_VERIFY(first->isVisible(), QStringLiteral("the category list was not shown again"));
    panel->closeLists();
    // No event loop runs between the call and this check, so closeLists() has to have destroyed
    // the list by the time it returns.
    QVERIFY(!first);
    panel->showCategoryList(2);
    QPointer<vq::ShowCatList> second = panel->catLists.value(2);
    QVERIFY(second);
    QCOMPARE(second->category(), 2);
    panel->closeLists();
    QVERIFY(!second);
}

void TestNavigPanelXvfb::listLeavesSlideShow()
{
    vq::NavigPanel *panel = window->navigPanelObj;
    panel->enterSlideShowMode();
    VQ_WAIT_VERIFY(button("closeSlideShowBtn")->isVisible(), QStringLiteral("no slide-show buttons"));
    panel->showCategoryList(1);
    // The mode must have ended when the call returns; only the buttons are given time to
    // disappear.
    QVERIFY(!panel->isInSlideShowMode());
    for (const char *name : slideButtons)
        VQ_WAIT_VERIFY(!button(name)->isVisible(), QString::fromLatin1(name) + QStringLiteral(" shown"));
    QVERIFY(strip("pageScroll")->isVisible());
    panel->closeLists();
}

void TestNavigPanelXvfb::floatingBarNarrowsStrips()
{
    QToolBar *bar = window->formToolBar("navigPanel");
    // The signal is sent by hand, so the width limits are tested without really floating the bar,
    // which stays docked.
    emit bar->topLevelChanged(true);
    QCOMPARE(strip("pageScroll")->maximumWidth(), 300);
    QCOMPARE(strip("assocPageScroll")->maximumWidth(), 300);
    emit bar->topLevelChanged(false);
    // The strips of a new panel start with QWIDGETSIZE_MAX; after floating and docking they get
    // 65000 instead, so the two limits are not interchangeable in checks.
    QCOMPARE(strip("pageScroll")->maximumWidth(), 65000);
    QCOMPARE(strip("assocPageScroll")->maximumWidth(), 65000);
}

// In the desktop layout the menu button shows and hides the menu bar.
void TestNavigPanelXvfb::mainMenuButtonTogglesMenuBar()
{
    QMenuBar *bar = window->menuBar();
    const bool before = bar->isVisible();
    window->navigPanelObj->on_showMainMenu_clicked();
    // Only the change against the state before is checked, and the second call puts the menu bar
    // back for the cases that follow.
    VQ_WAIT_VERIFY(bar->isVisible() != before, QStringLiteral("the menu bar stays"));
    window->navigPanelObj->on_showMainMenu_clicked();
    VQ_WAIT_VERIFY(bar->isVisible() == before, QStringLiteral("the menu bar does not come back"));
}

// The workbook process, which holds the control channel: its switch buttons
// read the other way round, its strips stand the other way round, its
// associated strip shows the controlling title's pages from the handed-over
// text and asks that title for the clicked page, the title button does
// nothing and the quit button closes the workbook.
void TestNavigPanelXvfb::controlledProcessPanel()
{
    // The system's segment key is made from 16 bits of a key file's inode:
    // with many programs making segments side by side, a new name can meet
    // a key in use, and another new name is taken then.
    QSharedMemory segment;
    bool created = false;
    // Another name is tried only when the segment already exists; any other error ends the loop at
    // once, and its text is reported below.
    for (int attempt = 0; attempt < 50 && !created; ++attempt) {
        segment.setKey(QStringLiteral("tst_navigpanel_") + QUuid::createUuid().toString(QUuid::Id128));
        created = segment.create(4096);
        if (!created && segment.error() != QSharedMemory::AlreadyExists)
            break;
    }
    QVERIFY2(created, qPrintable(segment.errorString()));
    segment.lock();
    // Zeroed under the lock, so that the segment reads as an empty text and whatever is written
    // later is followed by a terminating zero.
    memset(segment.data(), 0, size_t(segment.size()));
    segment.unlock();
    // The panel finds out from the window that it belongs to a controlled process, so both values
    // must stand before rebuildPanel() makes the new panel.
    window->controlSegment = &segment;
    window->parentPageState = QStringLiteral("N1 1 1 2 3 4 5 6");
    // The segment is a local object that the window points to. This guard is declared after it and
    // so runs first, which clears the pointer before the segment is destroyed and then makes an
    // ordinary panel.
    const auto restore = qScopeGuard([this]() {
        window->controlSegment = nullptr;
        window->parentPageState.clear();
        rebuildPanel(false, 64);
    });
    rebuildPanel(false, 64);
    vq::NavigPanel *panel = window->navigPanelObj;
    panel->setSwitchButtonsVisible(true);
    QPushButton *first = button("switchVQFileBtn");
    QPushButton *second = button("switchVQFileBtn2");
    QCOMPARE(first->text(), QStringLiteral("UČ"));
    QCOMPARE(first->toolTip(), QStringLiteral("Učebnice"));
    QCOMPARE(second->text(), QStringLiteral("PS"));
    QCOMPARE(second->toolTip(), QStringLiteral("Pracovní sešit"));
    vq::PageScroll *pages = strip("pageScroll");
    vq::PageScroll *assoc = strip("assocPageScroll");
    QCOMPARE(assoc->toolTip(), QStringLiteral("Procházení stránek Č"));
    VQ_WAIT_VERIFY(assoc->isVisible() && assoc->cellCount() == 6 && second->isVisible(),
                   QStringLiteral("controller strip shown %1 with %2 cells").arg(assoc->isVisible()).arg(assoc->cellCount()));
    // The own pages above the controlling title's; "UČ" after the sub-page
    // strip, "PS" at the end of the top row.
    QVERIFY(pages->mapTo(window, QPoint(0, 0)).y() < assoc->mapTo(window, QPoint(0, 0)).y());
    vq::PageScroll *subs = strip("subPageScroll");
    QCOMPARE(first->mapTo(window, QPoint(0, 0)).y(), subs->mapTo(window, QPoint(0, 0)).y());
    QVERIFY(first->mapTo(window, QPoint(0, 0)).x() > subs->mapTo(window, QPoint(0, 0)).x());
    QCOMPARE(second->mapTo(window, QPoint(0, 0)).y(), button("helpBtn")->mapTo(window, QPoint(0, 0)).y());
    // A click asks the controlling title for the page.
    const int column = stripColumnOf(assoc, QStringLiteral("4"));
    QVERIFY(column > 0);
    QVERIFY2(clickAt(cellCentre(assoc, column)), qPrintable(lastProblem));
    QByteArray asked;
    // The function is run again on each round of the wait and holds the lock just long enough to
    // copy the text up to its first zero byte.
    VQ_WAIT_VERIFY([&]() {
        segment.lock();
        asked = QByteArray(static_cast<const char *>(segment.constData()));
        segment.unlock();
        return asked.contains("p4");
    }(), QStringLiteral("the segment holds %1").arg(QString::fromLatin1(asked)));
    // Turns the column back into a cell number: page 4 is in column 8, and 8 / 2 - 1 gives cell 3.
    QCOMPARE(assoc->cellColor(column / 2 - 1), vq::highlightColor());
    // No title index from the workbook.
    {
        vqtest::ModalAnswerer answers;
        // The number of top-level windows is compared before and after, so a title index that is
        // not a modal dialog would be noticed too.
        const int windows = QApplication::topLevelWidgets().size();
        panel->on_titleList_clicked();
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY(answers.shown().isEmpty());
    }
    panel->updateQuitToolTip();
    QCOMPARE(button("quitApp")->toolTip(), QStringLiteral("Zavřít pracovní sešit"));
    // After a slide show the switch buttons and the strip come back.
    panel->enterSlideShowMode();
    panel->leaveSlideShowMode();
    VQ_WAIT_VERIFY(assoc->isVisible() && first->isVisible() && second->isVisible(),
                   QStringLiteral("the workbook's switches are hidden"));
}

// The preview button switches the dock and remembers it; the full-screen
// button shows the icon of the other state; minimising adds the flag.
void TestNavigPanelXvfb::windowButtons()
{
    vq::NavigPanel *panel = window->navigPanelObj;
    QAction *dockAction = window->formAction("actionShowPreviewDock");
    QVERIFY(dockAction);
    const bool dockBefore = dockAction->isChecked();
    panel->on_showPreviews_clicked();
    QCOMPARE(dockAction->isChecked(), !dockBefore);
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::showPreviewDock), !dockBefore);
    // No dock counts as not shown, since the dock need not exist while it is switched off.
    const auto dockShown = []() {
        vq::PreviewDock *dock = vq::PreviewDock::existingDock();
        return dock && dock->isVisible();
    };
    VQ_WAIT_VERIFY(dockShown() == !dockBefore, QStringLiteral("the preview dock shown %1").arg(dockShown()));
    panel->on_showPreviews_clicked();
    QCOMPARE(dockAction->isChecked(), dockBefore);
    QCOMPARE(vq::prefs.flag(vq::PrefFlag::showPreviewDock), dockBefore);
    VQ_WAIT_VERIFY(dockShown() == dockBefore, QStringLiteral("the preview dock shown %1").arg(dockShown()));

    // Both icons are rendered at 24 x 24 and compared as images; the button's icon does not tell
    // which file it came from.
    const auto iconIs = [this](const char *path) {
        return button("fullScreenBtn")->icon().pixmap(24, 24).toImage()
               == QIcon(QLatin1String(path)).pixmap(24, 24).toImage();
    };
    panel->on_fullScreenBtn_pressed();
    VQ_WAIT_VERIFY(window->isFullScreen() && iconIs(":/panel/resources/images/windowed.png"),
                   QStringLiteral("full screen %1").arg(window->isFullScreen()));
    panel->on_fullScreenBtn_pressed();
    VQ_WAIT_VERIFY(!window->isFullScreen() && iconIs(":/panel/resources/images/fullscreen.png"),
                   QStringLiteral("full screen %1").arg(window->isFullScreen()));
    panel->on_minimizeApp_clicked();
    QVERIFY(window->windowState() & Qt::WindowMinimized);
    // Brought back to its normal state and size here, because the cases after this one click and
    // measure in the same window.
    window->showNormal();
    window->resize(1200, 800);
    VQ_WAIT_VERIFY(!window->isMinimized() && window->width() == 1200, QStringLiteral("width %1").arg(window->width()));
}

// The quit button's face is pink as the window shows it, in the desktop
// layout (where "closeWinBut" shows it) and in both touch sizes: the
// corners of the face, which the round icon leaves free, are sampled from
// the whole window rendered as on the screen.
void TestNavigPanelXvfb::quitButtonIsPink_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("toolsSize");
    QTest::newRow("desktop") << false << 64;
    QTest::newRow("touch, tools 64") << true << 64;
    QTest::newRow("touch, tools 128") << true << 128;
}

void TestNavigPanelXvfb::quitButtonIsPink()
{
    QFETCH(bool, touch);
    QFETCH(int, toolsSize);
    // The flag is on just while the panel is made, which is when it is read. Switching it off at
    // once keeps it from reaching the panel that the guard makes at the end.
    vq::prefs.setFlag(vq::PrefFlag::closeWinBut, true);
    rebuildPanel(touch, toolsSize);
    vq::prefs.setFlag(vq::PrefFlag::closeWinBut, false);
    // The later tests get the panel without the close button again.
    const auto restore = qScopeGuard([this]() { rebuildPanel(false, 64); });
    QPushButton *quit = button("quitApp");
    QVERIFY(quit);
    // Room for a row of the big touch buttons.
    window->resize(touch ? quit->width() * 24 : 1200, 800);
    VQ_WAIT_VERIFY(quit->isVisible(), panelState());
    const QImage shown = window->grab().toImage();
    const QPoint origin = quit->mapTo(window, QPoint(0, 0));
    const int w = quit->width();
    const int h = quit->height();
    // The last pixel is w - 1, so w - 3 lies as far from the right edge as 2 does from the left.
    // The same holds for the height.
    for (const QPoint &corner : {QPoint(2, 2), QPoint(w - 3, 2), QPoint(2, h - 3), QPoint(w - 3, h - 3)}) {
        // The grabbed image counts device pixels and widget positions do not: with a ratio of 2
        // the point (10, 10) is found at (20, 20).
        const QColor colour = shown.pixelColor((origin + corner) * shown.devicePixelRatio());
        QVERIFY2(colour == QColor(QStringLiteral("#ffbfbf")),
                 qPrintable(QStringLiteral("the face at (%1, %2) is %3")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(colour.name())));
    }
}

QTEST_MAIN(TestNavigPanelXvfb)
#include "tst_navigpanel_xvfb.moc"
