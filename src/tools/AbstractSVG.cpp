#include "tools/AbstractSVG.h"

namespace vq {

AbstractSVG::AbstractSVG(QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
}

AbstractSVG::~AbstractSVG() = default;

} // namespace vq

#include "moc_AbstractSVG.cpp"
