/*
 * Declares an item delegate that replaces a view's normal cell drawing with a flat fill, whose
 * colour is set once, at construction.
 */
#ifndef VQ_STYLEDITEMDELEGATEUNICOLOR_H
#define VQ_STYLEDITEMDELEGATEUNICOLOR_H

#include <QColor>
#include <QStyledItemDelegate>

namespace vq {

// Fills every cell with one colour.
class StyledItemDelegateUnicolor : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StyledItemDelegateUnicolor(const QColor &color, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor color;
};

} // namespace vq

#endif
