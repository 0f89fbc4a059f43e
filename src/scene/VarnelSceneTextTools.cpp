// The text, OCR area and text field tools on the page.
#include "scene/VarnelScene.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

void VarnelScene::textBoxPress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with the box of a new note or OCR area; until then the press
    // is taken and makes nothing.
    event->accept();
}

void VarnelScene::textBoxMove(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with stretching the box.
}

void VarnelScene::textBoxRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with inserting the note or OCR area of the box.
}

void VarnelScene::textFieldPress(QGraphicsSceneMouseEvent *event)
{
    // Filled in with placing the text field at the press.
    event->accept();
}

void VarnelScene::textFieldMove(QGraphicsSceneMouseEvent *event)
{
    // Filled in with the text field following the pointer.
    event->accept();
}

void VarnelScene::textFieldRelease(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    // Filled in with saving the placed text field.
}

} // namespace vq
