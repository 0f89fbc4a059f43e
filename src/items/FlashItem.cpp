#include "items/FlashItem.h"

#include "props/ItemProp.h"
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
    otherUserIcon = new QPixmap;
    currentUserIcon = new QPixmap;
    noOwnerIcon = new QPixmap;
    makeTintedIcons(QStringLiteral(":/general/resources/images/anim.png"), otherUserIcon,
                    currentUserIcon, noOwnerIcon);
}

QPixmap FlashItem::plainIcon()
{
    return *iconAnim();
}

QPixmap FlashItem::ownerPixmap() const
{
    if (!noOwnerIcon)
        initIcons();
    return ownerIcon(createdBy, otherUserIcon, currentUserIcon, noOwnerIcon, plainIcon());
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
    RecordEdit edit;
    edit.subfolder = QString();
    edit.filter = QString();
    edit.plainIcon = plainIcon();
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editIconRecord(row, item, edit);
}

void FlashItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
