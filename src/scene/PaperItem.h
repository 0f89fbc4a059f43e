#ifndef VQ_PAPERITEM_H
#define VQ_PAPERITEM_H

#include <QGraphicsRectItem>

namespace vq {

// The paper of the page scene: a plain rectangle item that paints exactly
// as Qt's does. Where it is a solid opaque colour without a pen, painted
// without antialiasing and only scaled, the pixels wholly inside it are
// filled at once and only its edge pixels go through the rectangle's own
// painting (about half the time for a page filling the view).
class PaperItem : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    // The page scene that holds it lets go of it, whoever deletes it.
    ~PaperItem() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // The device pixels the painter would fill wholly from the inside of
    // the rectangle; empty when the fast fill does not apply.
    QRect filledAtOnce(const QPainter &painter, const QStyleOptionGraphicsItem *option) const;
};

} // namespace vq

#endif
