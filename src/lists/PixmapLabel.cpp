/*
 * Passes a double click on to the dialog as action code 10 for its row.
 */
#include "lists/PixmapLabel.h"

#include "lists/ShowMediaList.h"

#include <QMouseEvent>

namespace vq {

PixmapLabel::PixmapLabel(ShowMediaList *owner, int row) : QLabel(nullptr), dialog(owner), tableRow(row)
{
}

void PixmapLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // The QPointer is null once the dialog has been deleted.
    if (dialog)
        dialog->rowButtonClicked(tableRow, 10);
}

} // namespace vq
