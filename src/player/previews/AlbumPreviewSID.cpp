/*
 * Draws the picture row of an album entry from the entry's thumbnail and leaves other rows to the
 * base delegate. paint first reduces the cell to the largest rectangle with the thumbnail's
 * proportions, then finds or makes a pixmap of that size, and last draws frame, picture and tint.
 * The entry list belongs to the caller, and the scaled pixmap is stored in the entry, so painting
 * changes entries although paint is const.
 */
#include "player/previews/AlbumPreviewSID.h"

#include "player/previews/AlbumPreviewData.h"
#include "util/ImageFunctions.h"

#include <QPainter>
#include <QTableView>

#include <cmath>

namespace vq {

AlbumPreviewSID::AlbumPreviewSID(const QList<AlbumPreviewData *> *entries, QTableView *view)
    : QStyledItemDelegate(nullptr)
    , entries(entries)
    , view(view)
{
}

void AlbumPreviewSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int k = index.row() / 3;
    if (index.row() % 3 != 1 || !entries || k >= entries->size()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    AlbumPreviewData *entry = entries->at(k);
    const QBrush savedBrush = painter->brush();
    const bool selected = option.state & QStyle::State_Selected;
    QBrush background(Qt::white);
    if (selected && view) {
        const QPalette::ColorGroup group = view->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        background = view->palette().brush(group, QPalette::Highlight);
    }
    painter->setBrush(background);
    // The cell's corners; d by e is the inside of a one-pixel frame.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    option.rect.getCoords(&x1, &y1, &x2, &y2);
    int d = x2 - x1 - 1;
    int e = y2 - y1 - 1;
    const QPixmap *thumb = entry->thumbnail();
    if (!thumb || thumb->width() <= 0 || thumb->height() <= 0 || d <= 0 || e <= 0) {
        painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        painter->setBrush(savedBrush);
        return;
    }
    const qint64 w = thumb->width();
    const qint64 h = thumb->height();
    // Cross products compare the proportions without rounding, in 64 bits so that large pictures
    // do not overflow. With an inside of 100 x 80 and a thumbnail of 200 x 100, 10000 < 16000: the
    // height shrinks to 50 and the top moves down by 15.
    if (qint64(d) * h != qint64(e) * w) {
        const QPen savedPen = painter->pen();
        // The pen takes the background colour, so the strips beside the picture get no visible
        // frame line.
        painter->setPen(background.color());
        painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        painter->setPen(savedPen);
        if (qint64(d) * h < qint64(e) * w) {
            const int shorter = int(std::lround(double(d) * h / w));
            y1 += (e - shorter) / 2;
            e = shorter;
        } else {
            const int narrower = int(std::lround(double(e) * w / h));
            x1 += (d - narrower) / 2;
            d = narrower;
        }
    }
    const QPixmap *shown = nullptr;
    // The kept copy is recognised by its size alone. A thumbnail that already fits is drawn
    // directly and leaves the copy as it was.
    if (entry->scaled.width() == d && entry->scaled.height() == e) {
        shown = &entry->scaled;
    } else if (thumb->width() == d && thumb->height() == e) {
        shown = thumb;
    } else {
        entry->scaled = scalePixmap(*thumb, d, e, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown = &entry->scaled;
    }
    const QRect frame(QPoint(x1, y1), QPoint(x1 + d, y1 + e));
    painter->drawRect(frame);
    painter->drawPixmap(x1 + 1, y1 + 1, *shown);
    if (selected) {
        QColor tint = background.color();
        tint.setAlpha(100);
        painter->setBrush(QBrush(tint));
        painter->drawRect(frame);
    }
    painter->setBrush(savedBrush);
}

} // namespace vq

#include "moc_AlbumPreviewSID.cpp"
