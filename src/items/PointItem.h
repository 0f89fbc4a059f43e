#ifndef VQ_POINTITEM_H
#define VQ_POINTITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A marked position on the page (type "point"): it stands at the row's left
// and top and never rotates or acts on a click.
class PointItem : public GraphicsFileItemGI
{
public:
    PointItem(QGraphicsView *view, const FileItem &row);
    ~PointItem() override;
};

} // namespace vq

#endif
