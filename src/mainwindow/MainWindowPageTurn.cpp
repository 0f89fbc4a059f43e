// Turning to the next or previous page of the open title, and the page turns
// the page scene asks for when its slide animation ends.
#include "MainWindow.h"

#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

namespace vq {

void MainWindow::on_actionNextPage_triggered()
{
    // Hidden pages are stepped over; at the last page nothing happens and
    // the open detail windows stay.
    if (!openTitle || openTitle->goToNextPage(true) == -1)
        return;
    refreshPageViews();
    closeDetailWindows();
}

void MainWindow::on_actionPrevPage_triggered()
{
    if (!openTitle || openTitle->goToPrevPage(true) == -1)
        return;
    refreshPageViews();
    closeDetailWindows();
}

void MainWindow::connectPageTurns()
{
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    connect(scene, &VarnelScene::turnPrevPageFinished, this, &MainWindow::on_actionPrevPage_triggered,
            Qt::UniqueConnection);
    connect(scene, &VarnelScene::turnNextPageFinished, this, &MainWindow::on_actionNextPage_triggered,
            Qt::UniqueConnection);
}

} // namespace vq
