#include "items/FlashItem.h"

#include "items/IconItemClass.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *FlashItem::otherUserIcon = nullptr;
QPixmap *FlashItem::currentUserIcon = nullptr;
QPixmap *FlashItem::noOwnerIcon = nullptr;

FlashItem::FlashItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

FlashItem::~FlashItem() = default;

void FlashItem::initIcons()
{
    makeClassIcons<FlashItem>(QStringLiteral(":/general/resources/images/anim.png"));
}

QPixmap FlashItem::plainIcon()
{
    return *iconAnim();
}

QPixmap FlashItem::ownerPixmap() const
{
    return classOwnerIcon<FlashItem>(createdBy);
}

void FlashItem::addMenuEntries()
{
    addPropertiesEntry();
}

void FlashItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    // What the item opens is done by its own playing and opening routines.
}

void FlashItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void FlashItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void FlashItem::applyGeometry(FileItem &row, FlashItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool FlashItem::editRecord(FileItem &row, FlashItem *item)
{
    return editClassRecord(row, item, RecordEdit());
}

void FlashItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
