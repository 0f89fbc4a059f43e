#include "player/SceneDetailDialog.h"

#include "mainwindow/MainWindow.h"
#include "player/ShowGroupDetailScene.h"

#include <QEvent>
#include <QGraphicsView>
#include <QKeyEvent>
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
        MainWindow::instance()->lastActiveDetailWindow = this;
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

} // namespace vq

#include "moc_SceneDetailDialog.cpp"
