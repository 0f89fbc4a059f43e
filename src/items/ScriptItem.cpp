#include "items/ScriptItem.h"

namespace vq {

ScriptItem::ScriptItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFileItemGI(view_, row)
{
    setParentItem(parent_);
}

ScriptItem::~ScriptItem() = default;

void ScriptItem::slot_doAction()
{
    ++actions;
    // A script item keeps its script in src.
    emit actionRequested(src);
}

} // namespace vq

#include "moc_ScriptItem.cpp"
