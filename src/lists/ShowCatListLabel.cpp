/*
 * Turns a press of a mouse button on a column title into a sort request to the dialog, with the
 * column number fixed at construction.
 */
#include "lists/ShowCatListLabel.h"

#include "lists/ShowCatList.h"

#include <QMouseEvent>

namespace vq {

ShowCatListLabel::ShowCatListLabel(ShowCatList *dialog, int column, const QString &text, QWidget *parent)
    : QLabel(text, parent), dialog(dialog), columnNumber(column)
{
}

void ShowCatListLabel::mousePressEvent(QMouseEvent *event)
{
    if (dialog)
        dialog->sortByColumn(columnNumber);
    event->accept();
}

} // namespace vq

#include "moc_ShowCatListLabel.cpp"
