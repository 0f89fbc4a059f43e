/*
 * Hands each paint event of the widget on to its item, with no background filled in first; without
 * an item, nothing is painted.
 */
#include "items/FreeHandItemW.h"

#include "items/FreeHandItem.h"

namespace vq {

FreeHandItemW::FreeHandItemW(FreeHandItem *proxy_)
    : QWidget(nullptr), proxy(proxy_)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

FreeHandItemW::~FreeHandItemW() = default;

void FreeHandItemW::paintEvent(QPaintEvent *event)
{
    if (proxy)
        proxy->paintLayer(event, this);
}

} // namespace vq

#include "moc_FreeHandItemW.cpp"
