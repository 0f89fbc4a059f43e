/*
 * Sends presses and moves through Qt's item dispatch first. A handle hit on the way calls
 * setTaken, and the editor's tool gets the event only if the flag, cleared just before, is still
 * clear.
 */
#include "editors/EditImageGS.h"

#include "editors/EditImage.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QLabel>

namespace vq {

EditImageGS::EditImageGS(EditImage *editor_)
    : editor(editor_)
{
}

EditImageGS::~EditImageGS() = default;

void EditImageGS::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    pressedOnce = true;
    taken = false;
    QGraphicsScene::mousePressEvent(event);
    if (!taken)
        editor->scenePressed(event);
}

void EditImageGS::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (QLabel *status = editor->findChild<QLabel *>(QStringLiteral("statusBar")))
        status->setText(QString::number(event->scenePos().x(), 'g', 6) + QStringLiteral(", ")
                        + QString::number(event->scenePos().y(), 'g', 6));
    // Moves and releases before the first press are dropped. The flag stays set from then on, so
    // later moves pass even with no button held.
    if (!pressedOnce)
        return;
    taken = false;
    QGraphicsScene::mouseMoveEvent(event);
    if (!taken)
        editor->sceneMoved(event);
}

void EditImageGS::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!pressedOnce)
        return;
    QGraphicsScene::mouseReleaseEvent(event);
    // A release reaches the editor even when a handle took the press.
    editor->sceneReleased(event);
}

void EditImageGS::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->delta() > 0)
            editor->slot_butZoomIn_clicked();
        else
            editor->slot_butZoomOut_clicked();
        event->accept();
        return;
    }
    QGraphicsScene::wheelEvent(event);
}

} // namespace vq

#include "moc_EditImageGS.cpp"
