#ifndef VQ_ANTIALIASED_H
#define VQ_ANTIALIASED_H

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QPainter>

namespace vq {

// A Qt graphics item drawn with antialiasing; the painter's previous render
// hints are restored afterwards. Nothing else differs from the Qt item.
template <class Base>
class Antialiased : public Base
{
public:
    using Base::Base;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        const bool wasAntialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        Base::paint(painter, option, widget);
        painter->setRenderHint(QPainter::Antialiasing, wasAntialiased);
    }
};

using AntialiasRect = Antialiased<QGraphicsRectItem>;
using AntialiasEllipse = Antialiased<QGraphicsEllipseItem>;
using AntialiasLine = Antialiased<QGraphicsLineItem>;
using AntialiasPath = Antialiased<QGraphicsPathItem>;
using AntialiasPolygon = Antialiased<QGraphicsPolygonItem>;

} // namespace vq

#endif
