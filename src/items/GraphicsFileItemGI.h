#ifndef VQ_GRAPHICSFILEITEMGI_H
#define VQ_GRAPHICSFILEITEMGI_H

#include "items/GraphicsFileItem.h"

#include <QGraphicsItem>
#include <QObject>
#include <QRectF>

namespace vq {

// The base of page items drawn by a plain QGraphicsItem of their own. Until an
// item class draws its content, the item shows the box of its row: it stands
// at the row's left and top, with the row's layer as z value, and draws the
// outline of its box.
class GraphicsFileItemGI : public QObject, public QGraphicsItem, public GraphicsFileItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    GraphicsFileItemGI(QGraphicsView *view, const FileItem &row);
    ~GraphicsFileItemGI() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // Resizes the box (negative sides count as 0).
    virtual void setSize(int width, int height);

protected:
    // The drawn box in item coordinates; a box that is no rectangle (not a
    // number, infinite) is taken as empty.
    void setBox(const QRectF &rect);

private:
    QRectF box;
};

} // namespace vq

#endif
