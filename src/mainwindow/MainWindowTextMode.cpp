#include "mainwindow/MainWindow.h"

#include <QAction>

namespace vq {

bool MainWindow::isAbsoluteTextMode()
{
    if (!exists())
        return false;
    const QAction *action = instance()->formAction("actionSrc2");
    return action && action->isChecked();
}

} // namespace vq
