/*
 * Forwards presses and moves on a handle to the editor, first marking them as taken so that the
 * scene does not pass them to the current tool as well.
 */
#include "editors/EditImageGRI.h"

#include "editors/EditImage.h"
#include "editors/EditImageGS.h"

#include <QGraphicsSceneMouseEvent>

namespace vq {

EditImageGRI::EditImageGRI(EditImage *editor_, int edges)
    : editor(editor_), edgeFlags(edges)
{
}

EditImageGRI::~EditImageGRI() = default;

void EditImageGRI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!editor) {
        // Ignoring the press lets it go on to what lies below, so the selection rectangle does not
        // block drawing.
        event->ignore();
        return;
    }
    if (auto *gs = dynamic_cast<EditImageGS *>(scene()))
        gs->setTaken();
    editor->handlePressed(event);
    event->accept();
}

void EditImageGRI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!editor) {
        event->ignore();
        return;
    }
    if (auto *gs = dynamic_cast<EditImageGS *>(scene()))
        gs->setTaken();
    editor->handleMoved(edgeFlags, event);
    event->accept();
}

} // namespace vq
