/*
 * Registers each detail window with the main window's tool bar on construction and takes it off on
 * destruction, so the tool bar keeps no pointer to a destroyed window. Without a main window or
 * tool bar both steps are skipped.
 */
#include "player/DetailDialog.h"

#include "mainwindow/MainWindow.h"
#include "props/GraphicsToolBar.h"

namespace vq {

namespace {

GraphicsToolBar *toolKeeper()
{
    return MainWindow::exists() ? MainWindow::instance()->graphicsToolBarObj : nullptr;
}

} // namespace

DetailDialog::DetailDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (GraphicsToolBar *tools = toolKeeper())
        tools->addToolClient(this);
}

DetailDialog::~DetailDialog()
{
    if (GraphicsToolBar *tools = toolKeeper())
        tools->removeToolClient(this);
}

void DetailDialog::setTool(int tool)
{
    givenTool = tool;
}

} // namespace vq

#include "moc_DetailDialog.cpp"
