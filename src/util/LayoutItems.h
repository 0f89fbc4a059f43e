#ifndef VQ_LAYOUTITEMS_H
#define VQ_LAYOUTITEMS_H

class QLayoutItem;

namespace vq {

// Deletes the item's widget, then every item of its layout (each taken out
// first, recursively), then the item itself.
void deleteLayoutItem(QLayoutItem *item);

} // namespace vq

#endif
