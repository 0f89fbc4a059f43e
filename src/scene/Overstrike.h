#ifndef VQ_OVERSTRIKE_H
#define VQ_OVERSTRIKE_H

class QGraphicsItem;

namespace vq {

// The part shared by the highlight overlays: the item they highlight, so that
// a click on an overlay counts as a click on that item.
class Overstrike
{
public:
    explicit Overstrike(QGraphicsItem *item) : highlighted(item) {}

    QGraphicsItem *item() const { return highlighted; }

private:
    QGraphicsItem *highlighted;
};

} // namespace vq

#endif
