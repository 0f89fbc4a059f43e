#ifndef VQ_MATHMLITEM_H
#define VQ_MATHMLITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A MathML formula (type "mathml").
class MathMLItem : public GraphicsFileItemGI
{
public:
    MathMLItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~MathMLItem() override;
};

} // namespace vq

#endif
