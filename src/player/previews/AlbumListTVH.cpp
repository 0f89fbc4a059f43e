/*
 * Handles the header row: hitTest classifies a point, and the mouse handlers use its answer to
 * choose the cursor, start a width drag or change the sort. The order of keys lives in sortKeys,
 * while the owner does the actual resizing and sorting. A press on the separator sets dragging
 * until the button is released, and moves in between report their distance from the press.
 */
#include "player/previews/AlbumListTVH.h"

#include "player/previews/AlbumList.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vq {

AlbumListTVH::AlbumListTVH(AlbumList *owner, int headerHeight, int nameWidth, int pagesWidth)
    : owner(owner)
    , headerHeight(headerHeight)
    , nameTextWidth(nameWidth)
    , pagesTextWidth(pagesWidth)
{
    setObjectName(QStringLiteral("albumListHeader"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    // The cursor changes on hover, so moves must arrive with no button held.
    setMouseTracking(true);
}

QSize AlbumListTVH::sizeHint() const
{
    return QSize(1, headerHeight);
}

QSize AlbumListTVH::minimumSizeHint() const
{
    return QSize(1, headerHeight);
}

int AlbumListTVH::hitTest(const QPoint &point) const
{
    const int column = columnAt(point.x());
    // The neighbouring pixels count too, which makes the thin separator easier to grab.
    if (column == 2 || columnAt(point.x() - 1) == 2 || columnAt(point.x() + 1) == 2)
        return -1;
    int key = -2;
    int textWidth = 0;
    if (column == 1) {
        key = 0;
        textWidth = nameTextWidth;
    } else if (column == 3) {
        key = 1;
        textWidth = pagesTextWidth;
    }
    if (key < 0 || key == (sortKeys & 0xf))
        return -2;
    // w is the blank margin beside the centred text: a 100 pixel column with a 40 pixel title
    // gives 30, so the point must stay in the column when moved 30 either way. A title as wide as
    // the column is clickable throughout.
    const int w = (columnWidth(column) - textWidth) >> 1;
    if (w < 1)
        return key;
    // Only over the title text, which the cell centres.
    return columnAt(point.x() - w) == column && columnAt(point.x() + w) == column ? key : -2;
}

void AlbumListTVH::updateCursor(const QPoint &point)
{
    const int hit = hitTest(point);
    if (hit == -1)
        viewport()->setCursor(Qt::SizeHorCursor);
    else if (hit >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void AlbumListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (owner)
        owner->focusList();
    const QPoint at = event->pos();
    const int hit = hitTest(at);
    if (hit < -1)
        return;
    if (hit == -1) {
        dragging = true;
        pressX = at.x();
        if (owner)
            owner->saveNameWidth();
        return;
    }
    // The key moves to the front; the keys before it move back one place.
    for (int shift = 4; shift < 32; shift += 4) {
        if (((sortKeys >> shift) & 0xf) == hit) {
            // Starting from 1 (page, then name), a click on the name finds key 0 at shift 4; below
            // is 1, above is 0, and sortKeys becomes 0x10, name then page.
            const int below = sortKeys & ((1 << shift) - 1);
            // Shifting a 32 bit value by 32 is undefined, hence the separate case for the top key.
            const int above = shift + 4 < 32 ? int(unsigned(sortKeys) >> (shift + 4)) << (shift + 4) : 0;
            sortKeys = above | (below << 4) | hit;
            break;
        }
    }
    if (owner)
        owner->resortKeepSelection();
}

void AlbumListTVH::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging) {
        if (owner)
            owner->resizeNameColumn(event->pos().x() - pressX);
    } else {
        updateCursor(event->pos());
    }
}

void AlbumListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    updateCursor(event->pos());
    event->accept();
}

} // namespace vq

#include "moc_AlbumListTVH.cpp"
