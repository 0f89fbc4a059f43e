#ifndef VQ_PAGESCROLLSIDBLANK_H
#define VQ_PAGESCROLLSIDBLANK_H

#include <QStyledItemDelegate>

namespace vq {

// The separator columns of a page strip: nothing is painted there.
class PageScrollSIDBlank : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vq

#endif
