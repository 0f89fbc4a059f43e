#ifndef VQ_IMAGEMAPDIALOG2SIDPIXMAP_H
#define VQ_IMAGEMAPDIALOG2SIDPIXMAP_H

#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace vq {

// Draws one picture per table entry row (entry i for table row 2i), left-
// aligned and vertically centred, clipped at the cell's right; a row without
// picture is painted as usual (its text).
class ImageMapDialog2SIDPixmap : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QList<QPixmap> pixmaps;
};

} // namespace vq

#endif
