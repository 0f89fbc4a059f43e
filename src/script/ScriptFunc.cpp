#include "script/ScriptFunc.h"

#include "items/GraphicsItemExtension.h"

namespace vq {

ScriptFunc::ScriptFunc(int id_, QObject *parent)
    : QObject(parent), id(id_)
{
}

ScriptFunc::~ScriptFunc() = default;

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
