#ifndef VQ_ANTIALIASED_H
#define VQ_ANTIALIASED_H

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QPainter>

namespace vq {

// A Qt graphics item drawn with antialiasing. The painter's earlier hints are
// set on again afterwards, but antialiasing is left on: the scene saves and
// restores the painter around each item anyway, and a caller that paints
// several shapes in a row gets them all smooth. Nothing else differs from
// the Qt item.
template <class Base>
class Antialiased : public Base
{
public:
    using Base::Base;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        const QPainter::RenderHints noted = painter->renderHints();
        painter->setRenderHint(QPainter::Antialiasing, true);
        Base::paint(painter, option, widget);
        painter->setRenderHints(noted, true);
    }
};

using AntialiasRect = Antialiased<QGraphicsRectItem>;
using AntialiasEllipse = Antialiased<QGraphicsEllipseItem>;
using AntialiasLine = Antialiased<QGraphicsLineItem>;
using AntialiasPath = Antialiased<QGraphicsPathItem>;
using AntialiasPolygon = Antialiased<QGraphicsPolygonItem>;

} // namespace vq

#endif
