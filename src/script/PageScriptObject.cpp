/*
 * Swallows the event that deleteLater() posts and hands the others to QObject, whose handler would
 * delete the object.
 */
#include "script/PageScriptObject.h"

#include <QEvent>

namespace vq {

PageScriptObject::PageScriptObject(QObject *parent) : QObject(parent) {}

bool PageScriptObject::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete) {
        event->accept();
        return true;
    }
    return QObject::event(event);
}

} // namespace vq

#include "moc_PageScriptObject.cpp"
