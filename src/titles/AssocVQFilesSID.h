#ifndef VQ_ASSOCVQFILESSID_H
#define VQ_ASSOCVQFILESSID_H

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVector>

namespace vq {

// Draws the workbook icons, unscaled and centred in their cells.
class AssocVQFilesSID : public QStyledItemDelegate
{
    Q_OBJECT
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void appendIcon(const QPixmap &icon);
    int iconCount() const;
    // The widest icon loaded, 0 when none.
    int widestIcon() const;

private:
    QVector<QPixmap> icons;
};

} // namespace vq

#endif
