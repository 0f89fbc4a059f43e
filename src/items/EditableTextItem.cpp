#include "items/EditableTextItem.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace vq {

EditableTextItem::EditableTextItem(QGraphicsView *view_, const FileItem &row, int editMode_)
    : GraphicsFileItemGI(view_, row), editMode(editMode_)
{
    setFlag(QGraphicsItem::ItemIsFocusable, true);
}

EditableTextItem::~EditableTextItem() = default;

void EditableTextItem::startEditing()
{
    if (id < 1 || !scene())
        return;
    const QPointF at = scenePos() + QPointF(1, 1);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setScenePos(at);
    click.setPos(mapFromScene(at));
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    click.setButtonDownScenePos(Qt::LeftButton, at);
    click.setButtonDownPos(Qt::LeftButton, mapFromScene(at));
    click.setAccepted(false);
    scene()->sendEvent(this, &click);
    setFocus(Qt::OtherFocusReason);
}

void EditableTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->type() == QEvent::GraphicsSceneMouseDoubleClick)
        editing = true;
    GraphicsFileItemGI::mouseDoubleClickEvent(event);
}

} // namespace vq
