#ifndef VQ_ITEMPICTURESTATE_H
#define VQ_ITEMPICTURESTATE_H

#include "titledb/FileItemCache.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

namespace vq {

// One edited version of an item's picture, held in memory until the title
// is saved.
struct ItemPictureVersion
{
    int step = 0;
    QByteArray png;      // the picture as PNG data
    QSize targetSize;    // the size it is shown at; width or height below 1: none
};

// What the main window's item table keeps of one item at one time: its file
// fields, the edited pictures by key ("1" or "0" for the home flag followed
// by the picture's path with "/" separators; newest version last), its owner
// and whether it is deleted on the page.
struct ItemPictureState : public FileItemCache
{
    QHash<QString, QList<ItemPictureVersion>> versions;
    QString createdBy;
    int deletedCount = 0;  // above 0 while the item is deleted
};

} // namespace vq

#endif
