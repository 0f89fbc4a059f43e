#include "items/TimeLineItemBut.h"

namespace vq {

TimeLineItemBut::TimeLineItemBut(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
}

TimeLineItemBut::~TimeLineItemBut() = default;

} // namespace vq
