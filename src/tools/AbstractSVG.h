#ifndef VQ_ABSTRACTSVG_H
#define VQ_ABSTRACTSVG_H

#include <QGraphicsSvgItem>
#include <QLineF>
#include <QList>
#include <QPointF>

namespace vq {

// The base of the presentation instruments laid on a page: an SVG item with
// an anchor point and an in-use flag (set while the mouse button is held on
// it).
class AbstractSVG : public QGraphicsSvgItem
{
    Q_OBJECT

public:
    explicit AbstractSVG(QGraphicsItem *parent = nullptr);
    ~AbstractSVG() override;

    // True when the grip or body of the instrument lies at the point (item
    // coordinates); the page scene hands such presses to the instrument
    // (AbstractSVGHitTest.cpp).
    virtual bool hitTest(const QPointF &point) const;
    // The straight edges a pen stroke can be straightened along, in scene
    // coordinates; none unless the instrument has such edges.
    virtual QList<QLineF> edgeLines() const { return {}; }

    QPointF anchor;
    bool inUse = false;
};

} // namespace vq

#endif
