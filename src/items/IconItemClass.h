#ifndef VQ_ICONITEMCLASS_H
#define VQ_ICONITEMCLASS_H

#include "items/GraphicsFilePixmapItem.h"

#include <QPixmap>
#include <QString>

namespace vq {

// What the icon item classes with one icon set do alike. Item is the class:
// it has the statics otherUserIcon, currentUserIcon and noOwnerIcon, the
// static initIcons, plainIcon and applyGeometry.

// Makes the class's three tinted icons (red, green, blue) from its picture.
template <class Item>
void makeClassIcons(const QString &picture)
{
    Item::otherUserIcon = new QPixmap;
    Item::currentUserIcon = new QPixmap;
    Item::noOwnerIcon = new QPixmap;
    GraphicsFilePixmapItem::makeTintedIcons(picture, Item::otherUserIcon, Item::currentUserIcon,
                                            Item::noOwnerIcon);
}

// The class icon for a row made by createdBy; the tinted icons are made on
// first use when the main window has not made them yet.
template <class Item>
QPixmap classOwnerIcon(const QString &createdBy)
{
    if (!Item::noOwnerIcon)
        Item::initIcons();
    return GraphicsFilePixmapItem::ownerIcon(createdBy, Item::otherUserIcon, Item::currentUserIcon,
                                             Item::noOwnerIcon, Item::plainIcon());
}

// The property dialog of one row of the class (item may be null): the plain
// class icon stands in when the picture is taken away, and the class's
// geometry application saves the accepted row. True when accepted.
template <class Item>
bool editClassRecord(FileItem &row, Item *item, GraphicsFilePixmapItem::RecordEdit edit)
{
    edit.plainIcon = Item::plainIcon();
    edit.apply = [item](FileItem &edited, bool save) { Item::applyGeometry(edited, item, save); };
    return GraphicsFilePixmapItem::editIconRecord(row, item, edit);
}

} // namespace vq

#endif
