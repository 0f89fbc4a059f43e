// Whether the preview dock exists, and showing or hiding it.
#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"

namespace vq {

namespace {

PreviewDock *previewDockOfWindow()
{
    if (!MainWindow::exists())
        return nullptr;
    return MainWindow::instance()->findChild<PreviewDock *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

bool PreviewDock::exists()
{
    return previewDockOfWindow() != nullptr;
}

void PreviewDock::setDockVisible(bool visible)
{
    if (PreviewDock *dock = previewDockOfWindow())
        dock->setVisible(visible);
}

} // namespace vq
