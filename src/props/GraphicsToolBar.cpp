#include "props/GraphicsToolBar.h"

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
    currentTool = tool;
    emit toolChanged(tool);
}

} // namespace vq

#include "moc_GraphicsToolBar.cpp"
