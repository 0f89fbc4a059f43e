#include "props/GraphicsToolBar.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"

#include <QToolBar>

namespace vq {

GraphicsToolBar::GraphicsToolBar(QToolBar *toolBar, QObject *parent)
    : QObject(parent), bar(toolBar)
{
}

GraphicsToolBar::~GraphicsToolBar() = default;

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
}

} // namespace vq

#include "moc_GraphicsToolBar.cpp"
