#include "tools/QuickPanel.h"

#include "app/InstallOptions.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/UserPref.h"
#include "mainwindow/MainWindow.h"
#include "props/ScrollBox.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "tools/ActionJump.h"
#include "tools/FlashWebUtil.h"

#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace vq {

namespace {

struct QuickPanelTool
{
    const char *key;
    const char *action;
    // The utility page the tool opens; only an installed page offers it.
    const char *page;
    // The INI command the tool starts; only an installed program offers it.
    QString (*command)() = nullptr;
};

// The tools in the order of their buttons.
const QuickPanelTool quickPanelTools[] = {
    {"qpCalc", "actionLaunchCalc", nullptr, calcCommand},
    {"qpClock", "actionLaunchClock", "utils/clock/clock.html"},
    {"qpFloatKeyb", "actionLaunchFloatKeyb", nullptr, vkeybCommand},
    {"qpRoulette", "actionShowRoulette2", nullptr},
    {"qpMapCR", "actionShowMapCR", "utils/mapcr/map.html"},
    {"qpTimeLine4", "actionShowTimeLine4", "utils/timeline4/swfplay.html"},
    {"qpTimeLine5", "actionShowTimeLine5", "utils/timeline5/swfplay.html"},
    {"qpMarker", "actionShowMarker", nullptr},
    {"qpRuler", "actionShowRuler", nullptr},
    {"qpTrigRuler", "actionShowTrigRuler", nullptr},
    {"qpProtractor", "actionShowProtractor", nullptr},
    {"qpColPal", "actionShowColPal", nullptr},
    {"qpSearchWWW", "actionSearchWWW", nullptr},
    {"qpRemote", "actionRemote", nullptr},
    {"qpGeomMode", "actionGeomMode", nullptr},
};

// A tool's key as a string, and as it stands in the wrapped "userpref"
// value; made once, as a panel is built again on every open.
struct QuickPanelToolKey
{
    QString key;
    QString wrapped;
};

const std::vector<QuickPanelToolKey> &quickPanelToolKeys()
{
    static const std::vector<QuickPanelToolKey> keys = [] {
        std::vector<QuickPanelToolKey> made;
        for (const QuickPanelTool &tool : quickPanelTools) {
            const QString key = QLatin1String(tool.key);
            made.push_back({key, QLatin1Char('#') + key + QLatin1Char('#')});
        }
        return made;
    }();
    return keys;
}

// Whether the tool of the "userpref" key is chosen: the title's preference
// of that name is exactly "1", or the wrapped user text holds "#key#".
// Whether it is installed is asked apart, of the disk, and only for a
// chosen tool: a utility not installed is never shown.
bool quickPanelToolChosen(const QuickPanelToolKey &key, const QString &wrappedUserPref, const VarnelFile *title)
{
    return (title && title->getPreference(key.key) == QLatin1String("1")) || wrappedUserPref.contains(key.wrapped);
}

// Pages of the category "Tool" (the fifth default category) get jump buttons.
const int quickPanelToolCategory = 5;

// What the tool opens is there: its page beside the program, the program
// its INI command names; a tool that needs neither always is.
bool quickPanelToolInstalled(const QuickPanelTool &tool)
{
    if (tool.page && FlashWebUtil::installedPagePath(QLatin1String(tool.page)).isEmpty())
        return false;
    return !tool.command || toolCommandAvailable(tool.command());
}

QToolButton *quickPanelButton(QAction *action)
{
    auto *button = new QToolButton;
    button->setContentsMargins(0, 0, 0, 0);
    button->setFixedSize(30, 30);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setDefaultAction(action);
    return button;
}

} // namespace

QuickPanel::QuickPanel(QToolBar *toolBar, const QList<QAction *> &actions, QObject *parent)
    : QObject(parent), bar(toolBar), touch(prompts::isTouchInterface())
{
    for (QAction *action : actions) {
        actionList.append(action);
        actionNames.append(action ? action->objectName() : QString());
    }
    makeTrashIcons();
}

QuickPanel::~QuickPanel()
{
    clear();
}

QHBoxLayout *QuickPanel::topRowLayout() const
{
    return topRow;
}

QHBoxLayout *QuickPanel::bottomRowLayout() const
{
    return bottomRow;
}

QToolButton *QuickPanel::downloadToolButton() const
{
    return downloadButton;
}

QAction *QuickPanel::actionNamed(const char *name) const
{
    const QLatin1String wanted(name);
    for (int i = 0; i < actionList.size(); ++i)
        if (actionList.at(i) && actionNames.at(i) == wanted)
            return actionList.at(i);
    return nullptr;
}

void QuickPanel::makeTrashIcons()
{
    QAction *trash = actionNamed("actionDelete");
    if (!trash)
        return;
    const QPixmap picture = trash->icon().pixmap(60, 60, QIcon::Normal, QIcon::Off);
    normalIcon = QIcon(picture);
    // The same trash with only its red and alpha left: red while an item
    // is held over it.
    QImage red = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < red.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(red.scanLine(y));
        for (int x = 0; x < red.width(); ++x)
            line[x] = qRgba(qRed(line[x]), 0, 0, qAlpha(line[x]));
    }
    hoverIcon = QIcon(QPixmap::fromImage(red));
}

QList<QAction *> QuickPanel::panelActions() const
{
    QList<QAction *> out;
    for (const QPointer<QAction> &action : actionList)
        if (action)
            out.append(action);
    return out;
}

QList<QAction *> QuickPanel::shownActions() const
{
    QList<QAction *> out;
    for (const QPointer<QAction> &action : shown)
        if (action)
            out.append(action);
    return out;
}

QList<ActionJump *> QuickPanel::jumpActionList() const
{
    return jumps;
}

bool QuickPanel::toolInstalled(const QString &actionName)
{
    for (const QuickPanelTool &tool : quickPanelTools)
        if (actionName == QLatin1String(tool.action))
            return quickPanelToolInstalled(tool);
    return true;
}

QStringList QuickPanel::installableToolActions()
{
    QStringList names;
    for (const QuickPanelTool &tool : quickPanelTools)
        if (tool.page || tool.command)
            names.append(QLatin1String(tool.action));
    return names;
}

void QuickPanel::clear()
{
    hoveredButton = nullptr;
    hovered = false;
    qDeleteAll(jumps);
    jumps.clear();
    shown.clear();
    // The tool bar's action owns the widget it shows; the buttons and the
    // layouts are the widget's. When the main window goes, its tool bar and
    // with it the panel may be gone before this object.
    if (panelHolder)
        delete panelHolder.data();
    else
        delete panel.data();
    panel = nullptr;
    rowLayout = nullptr;
    columnLayout = nullptr;
    topRow = nullptr;
    bottomRow = nullptr;
    downloadButton = nullptr;
}

QList<QAction *> QuickPanel::chosenActions(VarnelFile *title)
{
    const QString wrapped = QLatin1Char('#') + storedUserPref() + QLatin1Char('#');
    QList<QAction *> list;
    // The window's action of a tool is looked for among its many only for a
    // tool that is on: most are not.
    const std::vector<QuickPanelToolKey> &keys = quickPanelToolKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const QuickPanelTool &tool = quickPanelTools[i];
        if (!quickPanelToolChosen(keys[i], wrapped, title) || !quickPanelToolInstalled(tool))
            continue;
        if (QAction *action = actionNamed(tool.action))
            list.append(action);
    }
    if (QAction *prefs = actionNamed("actionSetPref"))
        if (prefDlgButtonOn(wrapped))
            list.append(prefs);
    if (QAction *tablet = actionNamed("actionTabletOpt"))
        list.append(tablet);
    return list;
}

QList<ActionJump *> QuickPanel::toolPageJumps(const VarnelFile *title) const
{
    QList<ActionJump *> made;
    if (!title)
        return made;
    // The pages' rows an open leaves are read once its page is shown, and
    // the panel is built again then (MainWindow::openTitleFile).
    if (!title->pagesComplete())
        return made;
    // Most titles have no tool page: their pages are not put in order for
    // nothing.
    const auto &pages = title->pagesCache();
    if (std::none_of(pages.cbegin(), pages.cend(),
                     [](const FilePage *page) { return page && page->catId == quickPanelToolCategory; }))
        return made;
    for (int pageId : title->pageIdsInOrder()) {
        if (title->pageCatId(pageId) != quickPanelToolCategory)
            continue;
        const QPixmap icon = title->pageIcon(pageId);
        if (!icon.isNull())
            made.append(new ActionJump(pageId, icon));
    }
    return made;
}

void QuickPanel::rebuild(VarnelFile *title)
{
    ++rebuilds;
    if (!bar) {
        clear();
        return;
    }
    QList<QAction *> list = chosenActions(title);
    const QList<ActionJump *> madeJumps = toolPageJumps(title);
    if (madeJumps.isEmpty() && jumps.isEmpty() && panelHolder && list == shownActions()) {
        // The same buttons in the same order: the panel stays as it is.
        syncVisibility();
        return;
    }
    clear();
    jumps = madeJumps;
    for (ActionJump *jump : madeJumps)
        list.append(jump);
    for (QAction *action : list)
        shown.append(action);
    if (touch)
        buildTouchPanel(list);
    else
        buildNormalPanel(list);
}

void QuickPanel::buildTouchPanel(const QList<QAction *> &list)
{
    const int s = qMax(16, prefs.tabletToolsSize);
    auto *box = new ScrollBox(bar, QSize(s - 8, s - 8), QSize(s, s), false);
    panel = box;
    if (QAction *trash = actionNamed("actionDelete"))
        box->addAction(trash);
    box->addActions(list);
    QAction *download = actionNamed("actionDownload");
    if (download && MainWindow::exists() && MainWindow::instance()->isUpdateDownloadRunning())
        box->addAction(download);
    panelHolder = bar->addWidget(box);
    // The scroll box starts hidden; its tool bar action would keep it so.
    panelHolder->setVisible(true);
    box->init();
}

void QuickPanel::buildNormalPanel(const QList<QAction *> &list)
{
    panel = new QWidget;
    // The bar itself runs right to left (its items gather at its right end);
    // the rows inside read left to right.
    panel->setLayoutDirection(Qt::LeftToRight);
    rowLayout = new QHBoxLayout(panel);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    if (list.isEmpty()) {
        rowLayout->addStretch();
    } else {
        columnLayout = new QVBoxLayout;
        topRow = new QHBoxLayout;
        bottomRow = new QHBoxLayout;
        for (QBoxLayout *layout : {static_cast<QBoxLayout *>(columnLayout), static_cast<QBoxLayout *>(topRow),
                                   static_cast<QBoxLayout *>(bottomRow)}) {
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        rowLayout->addLayout(columnLayout);
        columnLayout->addLayout(topRow);
        columnLayout->addLayout(bottomRow);
        topRow->addStretch();
        bottomRow->addStretch();
        // An odd count puts the first button alone at the left of the top
        // row; the others fill the columns on the right, top row first.
        int first = 0;
        if (list.size() % 2 == 1) {
            topRow->addWidget(quickPanelButton(list.first()));
            first = 1;
        }
        for (int i = first; i < list.size(); ++i)
            ((i - first) % 2 == 0 ? topRow : bottomRow)->addWidget(quickPanelButton(list.at(i)));
    }
    if (QAction *download = actionNamed("actionDownload")) {
        downloadButton = new QToolButton;
        downloadButton->setFixedSize(60, 60);
        downloadButton->setIconSize(QSize(48, 48));
        downloadButton->setAutoRaise(true);
        downloadButton->setDefaultAction(download);
        rowLayout->addWidget(downloadButton);
    }
    panelHolder = bar->addWidget(panel);
    panelHolder->setVisible(true);
    syncVisibility();
}

void QuickPanel::syncVisibility()
{
    const bool running = MainWindow::exists() && MainWindow::instance()->isUpdateDownloadRunning();
    if (!touch) {
        if (downloadButton)
            downloadButton->setVisible(running);
        return;
    }
    QAction *download = actionNamed("actionDownload");
    auto *box = qobject_cast<ScrollBox *>(panel.data());
    if (!box || !download)
        return;
    const bool has = box->actions().contains(download);
    if (running == has)
        return;
    if (running)
        box->addAction(download);
    else
        box->removeAction(download);
    box->init();
}

} // namespace vq

#include "moc_QuickPanel.cpp"
