#ifndef VQ_CELLBUTTON_H
#define VQ_CELLBUTTON_H

class QAbstractItemView;
class QPainter;
class QPixmap;
class QPoint;
class QRect;

namespace vq {

// Where a pixmap button was drawn inside a table cell: its distances from the
// cell's left, right, top and bottom edges. left = 1000000000: none recorded.
struct CellButton
{
    int left = 1000000000;
    int right = 0;
    int top = 0;
    int bottom = 0;

    void clear() { left = 1000000000; }
    // Draws the pixmap at the right end of the span x .. x + width - 1 of the
    // cell, vertically centred; a pixmap wider than the span or taller than
    // the cell is first replaced by its copy scaled into width x cell height.
    // Returns the width left over.
    int draw(QPainter *painter, const QRect &cell, int x, int width, QPixmap &pixmap);
    // True when pos lies on the recorded pixmap: the position and the
    // pixmap's two corners seen from it fall into the same index.
    bool contains(const QAbstractItemView *view, const QPoint &pos) const;
};

} // namespace vq

#endif
