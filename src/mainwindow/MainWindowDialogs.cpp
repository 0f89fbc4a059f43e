// The main window's part in the prompts: it lifts the stays-on-top flags
// while a prompt runs.
#include "mainwindow/MainWindow.h"

namespace vq {

quint64 MainWindow::liftStaysOnTopHints()
{
    return prompts::liftTopLevelStaysOnTopHints();
}

void MainWindow::restoreLiftedStaysOnTopHints(quint64 token)
{
    prompts::restoreTopLevelStaysOnTopHints(token);
}

} // namespace vq
