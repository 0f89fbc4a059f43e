/*
 * Passes the parent on to QGraphicsView and adds no behaviour of its own.
 */
#include "scene/FreeHandView.h"

namespace vq {

FreeHandView::FreeHandView(QWidget *parent)
    : QGraphicsView(parent)
{
}

FreeHandView::~FreeHandView() = default;

} // namespace vq
