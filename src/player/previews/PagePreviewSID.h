#ifndef VQ_PAGEPREVIEWSID_H
#define VQ_PAGEPREVIEWSID_H

#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

namespace vq {

// One listed page of the page previews: its thumbnail, and the delegate
// that paints the thumbnail's cell.
class PagePreviewSID : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PagePreviewSID(int pageId);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // No thumbnail yet, or the one there is to be made anew.
    bool isPending() const { return pixmap.isNull() || outdated; }

    int pageId = 0;
    // The fixed picture the thumbnail came from; empty for a stored or
    // rendered one.
    QString source;
    QPixmap pixmap;
    // The thumbnail scaled to its cell, remade when the cell's size changes.
    mutable QPixmap scaled;
    bool outdated = false;
};

} // namespace vq

#endif
