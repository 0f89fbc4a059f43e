#ifndef VQ_BOXSIZEDITEM_H
#define VQ_BOXSIZEDITEM_H

namespace vq {

// A page item whose drawn box is its row's width and height. The item sizer
// resizes it through setSize while the frame is dragged and tells it once
// the resize has ended.
class BoxSizedItem
{
public:
    virtual ~BoxSizedItem() = default;

    // Resizes the box and stores the size in the row (negative sides count
    // as 0).
    virtual void setSize(int width, int height) = 0;
    // Brings the item's drawing in line with the row's size once a resize
    // has ended.
    virtual void applySize() {}
};

} // namespace vq

#endif
