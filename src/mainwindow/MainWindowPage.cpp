// What the main window keeps about the shown page: the view actions that
// filter the rows of a page, the user layers, the current user and teacher,
// the blocks of the web service, and the page tools reset on a page change.
#include "MainWindow.h"

#include "app/PrefStore.h"
#include "net/NetUtils.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsView>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace vq {

namespace {

// The checkable view actions, made on first use; the anonymous layer is
// shown by default.
const char *const mainWindowPageActionNames[] = {
    "actionPageScreens", "actionAnonymLayer", "actionShowGuideLines", "actionShowHiddenItems",
    "actionMarker", "actionRuler", "actionTrigRuler", "actionProtractor", "actionCompass",
    "actionDrawing", "actionSetPageAsExc", "actionHidePage",
    "actionGridNone", "actionGridLines", "actionGridSquares",
    "actionGridBgCol1", "actionGridBgCol2", "actionGridBgCol3", "actionGridBgCol4"};

struct MainWindowPageState
{
    QPointer<const MainWindow> window;
    QHash<QString, QAction *> actions;
    QActionGroup *gridGroup = nullptr;
    QMenu *menuLayers = nullptr;
    NetUtils *net = nullptr;
    int userId = 0;
    QString teacher;
    QList<MainWindow::Block> blocks;
};

MainWindowPageState &mainWindowPageState(const MainWindow *window)
{
    static MainWindowPageState state;
    if (state.window != window) {
        state = MainWindowPageState();
        state.window = window;
    }
    return state;
}

} // namespace

QAction *MainWindow::pageViewAction(const char *name)
{
    MainWindowPageState &state = mainWindowPageState(this);
    const QString key = QLatin1String(name);
    if (state.actions.isEmpty()) {
        state.gridGroup = new QActionGroup(this);
        state.gridGroup->setExclusive(true);
        for (const char *each : mainWindowPageActionNames) {
            // The generated form's action of that name when it has one.
            auto *action = findChild<QAction *>(QLatin1String(each));
            if (!action) {
                action = new QAction(this);
                action->setObjectName(QLatin1String(each));
            }
            action->setCheckable(true);
            if (QByteArray(each).startsWith("actionGrid"))
                state.gridGroup->addAction(action);
            state.actions.insert(QLatin1String(each), action);
        }
        state.actions.value(QStringLiteral("actionAnonymLayer"))->setChecked(true);
        state.actions.value(QStringLiteral("actionGridNone"))->setChecked(true);
    }
    return state.actions.value(key, nullptr);
}

bool MainWindow::isPageScreensShown()
{
    return pageViewAction("actionPageScreens")->isChecked();
}

bool MainWindow::isAnonymousLayerShown()
{
    return pageViewAction("actionAnonymLayer")->isChecked();
}

QList<QAction *> MainWindow::contextActions() const
{
    const MainWindowPageState &state = mainWindowPageState(this);
    return state.menuLayers ? state.menuLayers->actions() : QList<QAction *>();
}

QAction *MainWindow::addUserLayerAction(const QString &login, bool checked)
{
    MainWindowPageState &state = mainWindowPageState(this);
    if (!state.menuLayers) {
        state.menuLayers = new QMenu(this);
        state.menuLayers->setObjectName(QStringLiteral("menuLayers"));
    }
    QAction *action = state.menuLayers->addAction(login);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setProperty("u", login);
    return action;
}

void MainWindow::clearUserLayerActions()
{
    MainWindowPageState &state = mainWindowPageState(this);
    if (state.menuLayers)
        state.menuLayers->clear();
}

FileUser MainWindow::currentUser() const
{
    return currentUserRecord;
}

void MainWindow::setCurrentUserId(int id)
{
    mainWindowPageState(this).userId = id;
    currentUserRecord.id = id;
}

QString MainWindow::selectedTeacher() const
{
    return mainWindowPageState(this).teacher;
}

void MainWindow::setSelectedTeacher(const QString &teacher)
{
    mainWindowPageState(this).teacher = teacher;
}

QList<MainWindow::Block> MainWindow::blocks() const
{
    return mainWindowPageState(this).blocks;
}

void MainWindow::setBlocks(const QList<Block> &blocks)
{
    mainWindowPageState(this).blocks = blocks;
}

NetUtils *MainWindow::netUtils()
{
    MainWindowPageState &state = mainWindowPageState(this);
    if (!state.net)
        state.net = new NetUtils(this);
    return state.net;
}

void MainWindow::deleteNetUtils()
{
    MainWindowPageState &state = mainWindowPageState(this);
    delete state.net;
    state.net = nullptr;
}

void MainWindow::checkGridAction(int gridType, bool store)
{
    // The page colours 1 to 4 exist on main pages only.
    static const char *const names[] = {"actionGridNone", "actionGridLines", "actionGridSquares",
                                        "actionGridBgCol1", "actionGridBgCol2", "actionGridBgCol3",
                                        "actionGridBgCol4"};
    int index = gridType;
    const FilePage *active = openTitle ? openTitle->pageById(openTitle->activePageId()) : nullptr;
    if (index >= 3 && index <= 6 && active && !active->sub.isEmpty())
        index = 0;
    if (index < 0 || index > 6)
        index = 0;
    pageViewAction(names[index])->setChecked(true);
    // The type as asked is kept, also where the page shows none of it.
    if (store && openTitle)
        openTitle->setActPageGridType(gridType);
}

void MainWindow::applyGuideLinesAction()
{
    if (auto *scene = qobject_cast<VarnelScene *>(pageScene()))
        scene->setGuideLinesShown(pageViewAction("actionShowGuideLines")->isChecked());
}

void MainWindow::uncheckShowHiddenItems()
{
    pageViewAction("actionShowHiddenItems")->setChecked(false);
}

void MainWindow::resetPageTools()
{
    // The presentation tools shown on the page left go with it (the next
    // page shows those whose actions are checked); the drawing tool ends.
    if (auto *scene = qobject_cast<VarnelScene *>(pageScene())) {
        scene->hideMarker();
        scene->hideRuler();
        scene->hideTrigRuler();
        scene->hideProtractor();
        scene->hideCompass();
    }
    pageViewAction("actionDrawing")->setChecked(false);
    // Options a page script switched do not outlive the page.
    if (QAction *measure = measureAction())
        measure->setChecked(prefs.flag(PrefFlag::measure));
    if (QAction *snap = snapToPointsAction())
        snap->setChecked(prefs.flag(PrefFlag::snapToPoins));
    // Every page switch but a turn with the hand tool returns to selecting.
    if (graphicsToolBarObj)
        graphicsToolBarObj->pageShown();
    // So do the fill filters and the free-hand zoom that its scripts set.
    ScriptFunc::resetPageState();
    announceActivePage();
    followPageWithDockedChapterLabel();
    followActivePageInViews();
    // The page now shown joins the page history.
    addShownPageToHistory();
}

} // namespace vq
