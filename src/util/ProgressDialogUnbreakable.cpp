#include "util/ProgressDialogUnbreakable.h"

#include <QEvent>

namespace vq {

ProgressDialogUnbreakable::ProgressDialogUnbreakable(QWidget *parent)
    : ProgressDialogBreakable(QString(), parent)
{
}

bool ProgressDialogUnbreakable::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Escape would end the modal run with the job half done.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || (type == QEvent::Close && !finished)) {
        event->ignore();
        return true;
    }
    return ProgressDialogBreakable::event(event);
}

} // namespace vq
