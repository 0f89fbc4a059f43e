#include "items/AlbumItem.h"

#include "props/ItemProp.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *AlbumItem::otherUserIcon = nullptr;
QPixmap *AlbumItem::currentUserIcon = nullptr;
QPixmap *AlbumItem::noOwnerIcon = nullptr;

AlbumItem::AlbumItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

AlbumItem::~AlbumItem() = default;

void AlbumItem::initIcons()
{
    otherUserIcon = new QPixmap;
    currentUserIcon = new QPixmap;
    noOwnerIcon = new QPixmap;
    makeTintedIcons(QStringLiteral(":/general/resources/images/album.png"), otherUserIcon,
                    currentUserIcon, noOwnerIcon);
}

QPixmap AlbumItem::plainIcon()
{
    return QPixmap(QStringLiteral(":/general/resources/images/album.png"));
}

QPixmap AlbumItem::ownerPixmap() const
{
    if (!noOwnerIcon)
        initIcons();
    return ownerIcon(createdBy, otherUserIcon, currentUserIcon, noOwnerIcon, plainIcon());
}

void AlbumItem::addMenuEntries()
{
    addPropertiesEntry();
}

void AlbumItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void AlbumItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void AlbumItem::applyGeometry(FileItem &row, AlbumItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool AlbumItem::editRecord(FileItem &row, AlbumItem *item)
{
    RecordEdit edit;
    edit.subfolder = QString();
    edit.filter = QString();
    edit.plainIcon = plainIcon();
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editIconRecord(row, item, edit);
}

void AlbumItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
