/*
 * Hands a click on the box to the list with its display row. The modifiers of a mouse release are
 * kept just while the base class handles that release, so clickModifiers() answers for the click
 * itself.
 */
#include "lists/ShowExcListChBox.h"

#include "lists/ShowExcList.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace vq {

ShowExcListChBox::ShowExcListChBox(ShowExcList *list, int row)
    : QCheckBox(nullptr), list(list), row(row)
{
    connect(this, &QCheckBox::clicked, this, &ShowExcListChBox::ccc);
}

Qt::KeyboardModifiers ShowExcListChBox::clickModifiers() const
{
    return releasing ? releaseModifiers : QGuiApplication::keyboardModifiers();
}

void ShowExcListChBox::mouseReleaseEvent(QMouseEvent *event)
{
    releaseModifiers = event->modifiers();
    releasing = true;
    QCheckBox::mouseReleaseEvent(event);
    releasing = false;
}

void ShowExcListChBox::ccc(bool checked)
{
    list->rowCheckBoxClicked(row, checked);
}

} // namespace vq

#include "moc_ShowExcListChBox.cpp"
