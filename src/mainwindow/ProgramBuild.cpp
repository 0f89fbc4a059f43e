/*
 * Answers both questions from the build MainWindow reports, keeping no state of its own.
 */
#include "mainwindow/ProgramBuild.h"

#include "mainwindow/MainWindow.h"

namespace vq {

QString newestBuild()
{
    return MainWindow::latestBuild();
}

bool programIsCurrent()
{
    return MainWindow::offeredBuildNumber(MainWindow::latestBuild()) == 0;
}

} // namespace vq
