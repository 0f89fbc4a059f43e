#include "util/LayoutItems.h"

#include <QLayout>
#include <QLayoutItem>
#include <QWidget>

namespace vq {

void deleteLayoutItem(QLayoutItem *item)
{
    if (!item)
        return;
    delete item->widget();
    if (QLayout *layout = item->layout()) {
        while (QLayoutItem *child = layout->takeAt(0))
            deleteLayoutItem(child);
    }
    // A layout item that is a layout is the layout itself.
    delete item;
}

} // namespace vq
