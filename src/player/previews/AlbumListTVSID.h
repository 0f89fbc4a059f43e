#ifndef VQ_ALBUMLISTTVSID_H
#define VQ_ALBUMLISTTVSID_H

#include <QPixmap>
#include <QStyledItemDelegate>

namespace vq {

// Paints the album icon in the first column of the album list, on the
// highlight colour of the view's state when the row is selected.
class AlbumListTVSID : public QStyledItemDelegate
{
    Q_OBJECT

public:
    AlbumListTVSID(const QPixmap &icon, const QPixmap &activeIcon, const QPixmap &inactiveIcon,
                   QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap icon;
    QPixmap activeIcon;
    QPixmap inactiveIcon;
};

} // namespace vq

#endif
