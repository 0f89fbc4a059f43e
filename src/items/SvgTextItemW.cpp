/*
 * Passes each paint of the widget on to its SvgTextItem, with the bounding rectangle of the
 * exposed area, and draws nothing without an owner.
 */
#include "items/SvgTextItemW.h"

#include "items/SvgTextItem.h"

#include <QPaintEvent>
#include <QPainter>

namespace vq {

SvgTextItemW::SvgTextItemW(SvgTextItem *item, QWidget *parent) : QWidget(parent), owner(item)
{
    // Qt fills no background first, so areas paintContent leaves untouched are not covered.
    setAttribute(Qt::WA_NoSystemBackground);
}

void SvgTextItemW::paintEvent(QPaintEvent *event)
{
    if (!owner)
        return;
    QPainter painter(this);
    owner->paintContent(&painter, event->rect());
}

} // namespace vq

#include "moc_SvgTextItemW.cpp"
