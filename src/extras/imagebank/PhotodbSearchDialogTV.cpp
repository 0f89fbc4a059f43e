/*
 * Passes a context menu request on to the dialog, with the global position for the menu and the
 * row found from the event's y in the table.
 */
#include "extras/imagebank/PhotodbSearchDialogTV.h"

#include "extras/imagebank/PhotodbSearchDialog.h"

#include <QContextMenuEvent>

namespace vq {

PhotodbSearchDialogTV::PhotodbSearchDialogTV(PhotodbSearchDialog *dialog_) : dialog(dialog_)
{
    setObjectName(QStringLiteral("PhotodbSearchDialogTV"));
}

PhotodbSearchDialogTV::~PhotodbSearchDialogTV() = default;

void PhotodbSearchDialogTV::contextMenuEvent(QContextMenuEvent *event)
{
    dialog->showRowContextMenu(event->globalPos(), rowAt(event->pos().y()));
}

} // namespace vq

#include "moc_PhotodbSearchDialogTV.cpp"
