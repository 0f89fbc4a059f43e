#include "script/ScriptFunc.h"

#include "items/GraphicsItemExtension.h"

#include <QEvent>

namespace vq {

ScriptFunc::ScriptFunc(int id_, QObject *parent)
    : QObject(parent), id(id_)
{
}

ScriptFunc::~ScriptFunc() = default;

bool ScriptFunc::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete)
        return true;
    return QObject::event(event);
}

int ScriptFunc::getLastDragId() const
{
    return lastDragId;
}

int ScriptFunc::getLastDropId() const
{
    return lastDropId;
}

} // namespace vq

#include "moc_ScriptFunc.cpp"
