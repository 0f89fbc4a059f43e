#include "props/GraphicsToolBar.h"

#include "player/detail/DetailDialog.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/VarnelScene.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

#include <iterator>

namespace vq {

GraphicsToolBar::GraphicsToolBar(QToolBar *toolBar, QObject *parent)
    : QObject(parent), bar(toolBar)
{
}

GraphicsToolBar::~GraphicsToolBar() = default;

void GraphicsToolBar::setActionOffSwitchShown(bool shown)
{
    if (!actionOffAction) {
        actionOffAction = new QAction(tr("Vypnutí akce při kliknutí na objekt"), this);
        actionOffAction->setObjectName(QStringLiteral("actionOffSwitch"));
        actionOffAction->setCheckable(true);
        actionOffAction->setChecked(actionOnClickOff);
        connect(actionOffAction, &QAction::toggled, this, [this](bool off) { actionOnClickOff = off; });
        if (bar)
            bar->addAction(actionOffAction);
    }
    actionOffAction->setVisible(shown);
    actionOffAction->setEnabled(shown);
}

QAction *GraphicsToolBar::toolAction(int tool)
{
    if (tool < 0 || tool >= int(std::size(toolIconPaths)) || toolIconPaths[tool].isEmpty())
        return nullptr;
    if (QAction *existing = toolActions.value(tool))
        return existing;
    auto *action = new QAction(QIcon(toolIconPaths[tool]), QString(), this);
    action->setCheckable(true);
    action->setChecked(tool == currentTool);
    connect(action, &QAction::triggered, this, [this, tool]() { selectTool(tool); });
    connect(this, &GraphicsToolBar::toolChanged, action, [action, tool](int now) { action->setChecked(now == tool); });
    toolActions.insert(tool, action);
    return action;
}

void GraphicsToolBar::selectTool(int tool)
{
    if (tool == currentTool)
        return;
    // The dropper is one shot: the tool before it is the one to go back to.
    if (currentTool != 8)
        previousTool = currentTool;
    currentTool = tool;
    emit toolChanged(tool);
    // The page scene ends what the former tool left open and lets the items
    // follow the new one.
    if (MainWindow::exists()) {
        if (VarnelScene *scene = MainWindow::instance()->varnelScene())
            scene->toolSelected(tool);
    }
    SlideShowInstance::applyTool(tool);
    const QList<DetailDialog *> windows = detailWindows();
    for (DetailDialog *window : windows)
        window->toolSelected(tool);
}

void GraphicsToolBar::addDetailWindow(DetailDialog *window)
{
    if (window && !detailWindows().contains(window))
        detailWindowList.append(window);
}

void GraphicsToolBar::removeDetailWindow(DetailDialog *window)
{
    for (int i = detailWindowList.size() - 1; i >= 0; --i)
        if (!detailWindowList.at(i) || detailWindowList.at(i).data() == window)
            detailWindowList.removeAt(i);
}

QList<DetailDialog *> GraphicsToolBar::detailWindows() const
{
    QList<DetailDialog *> windows;
    for (const QPointer<DetailDialog> &window : detailWindowList)
        if (window)
            windows.append(window.data());
    return windows;
}

} // namespace vq

#include "moc_GraphicsToolBar.cpp"
