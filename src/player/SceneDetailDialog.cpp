#include "player/SceneDetailDialog.h"

#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetailScene.h"

#include <QEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace vq {

void SceneDetailDialog::undoFreeHand()
{
    detailScene()->undoFreeHand();
}

void SceneDetailDialog::toolSelected(int tool)
{
    detailScene()->toolChanged(tool, QString(), 0);
}

void SceneDetailDialog::on_butHand_clicked()
{
    QGraphicsView *shown = view();
    if (shown->horizontalScrollBar()->maximum() > 0 || shown->verticalScrollBar()->maximum() > 0)
        detailScene()->startHandDrag();
}

bool SceneDetailDialog::event(QEvent *event)
{
    const bool result = DetailDialog::event(event);
    if (event->type() == QEvent::Polish && !polished) {
        polished = true;
        sizeOnPolish();
    } else if (event->type() == QEvent::WindowActivate && MainWindow::exists()) {
        // Zpět now belongs to this window's strokes.
        MainWindow::instance()->lastActiveDetailWindow = this;
        MainWindow::instance()->refreshUndoActions();
    }
    return result;
}

void SceneDetailDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        on_butHand_clicked();
    else if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)
        undoFreeHand();
    DetailDialog::keyPressEvent(event);
}

void SceneDetailDialog::resizeEvent(QResizeEvent *event)
{
    DetailDialog::resizeEvent(event);
    fit();
}

void SceneDetailDialog::fit()
{
    if (fitState < 0) {
        fitState = 0;
        return;
    }
    QGraphicsView *shown = view();
    // Once the user has zoomed the content keeps its scale.
    if (shown->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    fitView();
    baseScale = shown->transform().m11();
    ShowGroupDetailScene *scene = detailScene();
    scene->setSceneRect(scene->sceneRect());
    if (fitState == 0) {
        // Strokes are kept at the resolution of the first fit, over the
        // content and as much again on every side.
        const QRectF r = scene->sceneRect();
        scene->setFreeHandScale(baseScale);
        scene->setFreeHandPageRect(QRectF(r.x() - r.width(), r.y() - r.height(), 3 * r.width(), 3 * r.height()));
    }
    fitState = 1;
    scene->refreshItems();
}

} // namespace vq

#include "moc_SceneDetailDialog.cpp"
