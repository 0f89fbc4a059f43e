#ifndef VQ_PAGESCROLLSIDICON_H
#define VQ_PAGESCROLLSIDICON_H

#include <QPixmap>
#include <QStyledItemDelegate>

namespace vq {

// An arrow column of a page strip: the picture at the cell's left edge,
// centred vertically.
class PageScrollSIDIcon : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PageScrollSIDIcon(const QPixmap &pixmap, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap pixmap;
};

} // namespace vq

#endif
