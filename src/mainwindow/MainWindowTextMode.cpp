#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include <QAction>

namespace vq {

bool MainWindow::isAbsoluteTextMode()
{
    if (!exists())
        return false;
    const QAction *action = instance()->uiAction(&Ui::MainWindow::actionSrc2);
    return action && action->isChecked();
}

} // namespace vq
