/*
 * Paints the picture column of one listed page: a white box with the thumbnail inside, or the
 * chapter's description while there is no thumbnail. Other columns get the standard painting.
 */
#include "player/previews/PagePreviewSID.h"

#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"

#include <QPainter>

namespace vq {

PagePreviewSID::PagePreviewSID(int pageId)
    : pageId(pageId)
{
}

void PagePreviewSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != 2) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    const int w = cell.width();
    const int h = cell.height();
    painter->save();
    painter->setBrush(Qt::white);
    painter->drawRect(QRect(cell.topLeft(), QPoint(cell.right() - 1, cell.bottom() - 1)));
    painter->restore();
    if (pixmap.isNull()) {
        // Until the thumbnail is there the chapter says what the page is.
        if (openTitle) {
            const QString desc = openTitle->getChapterDesc(openTitle->chapterOfPage(pageId));
            const QRect inner(QPoint(cell.left() + 1, cell.top() + 1), QPoint(cell.right() - 2, cell.bottom() - 2));
            drawWrappedText(painter, inner, desc, Qt::AlignCenter, 24, 0.95);
        }
        return;
    }
    // One pixel on each side stays free for the box's outline; qMax keeps the size valid in a tiny
    // cell.
    const QSize inner(qMax(1, w - 2), qMax(1, h - 2));
    // Only the size is compared, so code that replaces pixmap must also reset scaled, or the old
    // picture goes on being drawn.
    if (scaled.size() != inner) {
        scaled = pixmap.size() == inner
                     ? pixmap
                     : scalePixmap(pixmap, inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter->drawPixmap(cell.left() + 1, cell.top() + 1, scaled);
}

} // namespace vq

#include "moc_PagePreviewSID.cpp"
