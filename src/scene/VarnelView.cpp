#include "scene/VarnelView.h"

namespace vq {

VarnelView::VarnelView(QWidget *parent)
    : QGraphicsView(parent)
{
}

VarnelView::~VarnelView() = default;

void VarnelView::startAccelTransform()
{
    accelTransform = true;
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void VarnelView::stopAccelTransform()
{
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    viewport()->update();
}

void VarnelView::endAccelTransform()
{
    accelTransform = false;
    stopAccelTransform();
}

} // namespace vq

#include "moc_VarnelView.cpp"
