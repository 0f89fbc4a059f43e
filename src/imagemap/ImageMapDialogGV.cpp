/*
 * Offers each key press to the editor's viewKeyPress and lets QGraphicsView handle it only when
 * that returns false or no editor is set.
 */
#include "imagemap/ImageMapDialogGV.h"

#include "imagemap/ImageMapDialog.h"

namespace vq {

ImageMapDialogGV::ImageMapDialogGV(ImageMapDialog *editor) : QGraphicsView(), editor(editor)
{
}

void ImageMapDialogGV::keyPressEvent(QKeyEvent *event)
{
    if (editor && editor->viewKeyPress(event))
        return;
    QGraphicsView::keyPressEvent(event);
}

} // namespace vq

#include "moc_ImageMapDialogGV.cpp"
