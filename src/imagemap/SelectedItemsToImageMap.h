#ifndef VQ_SELECTEDITEMSTOIMAGEMAP_H
#define VQ_SELECTEDITEMSTOIMAGEMAP_H

#include "imagemap/ImageMapRegion.h"

#include <QList>

class QGraphicsItem;

namespace vq {

// One rectangular region per page item (row id above 0, action group 0) or
// item group (group id above 0, action group 1) of the list, in its order;
// anything else is passed over. Items give their row's rectangle, groups
// their bounding rectangle with the corners cut to whole pixels.
QList<ImageMapRegion> selectedItemRegions(const QList<QGraphicsItem *> &items);

// Turns the selected objects of the page into one new picture chosen by the
// author: the objects are hidden and leave the page, the picture is put at
// the page's origin (layer 112) with a map of one region per object.
void selectedItemsToImageMap();

} // namespace vq

#endif
