#ifndef VQ_PHOTODBSEARCHDIALOGPREVIEWSID_H
#define VQ_PHOTODBSEARCHDIALOGPREVIEWSID_H

#include <QStyledItemDelegate>

class QPixmap;

namespace vq {

// Draws the previews of the result table's first column: each row's
// pixmap unscaled at the cell's left, centred in its height, cut at the
// cell's right. It owns the pixmaps, one a row (null: no preview).
class PhotodbSearchDialogPreviewSID : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rows = 100;

    PhotodbSearchDialogPreviewSID();
    ~PhotodbSearchDialogPreviewSID() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Puts the row's preview in place of its former one (which is deleted).
    void setPixmap(int row, QPixmap *pixmap);

    QPixmap *pixmaps[rows] = {};
};

} // namespace vq

#endif
