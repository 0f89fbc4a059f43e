#ifndef VQ_ALBUMPREVIEWSID_H
#define VQ_ALBUMPREVIEWSID_H

#include <QList>
#include <QStyledItemDelegate>

class QTableView;

namespace vq {

class AlbumPreviewData;

// Paints the pictures of the album table's content column: each centred in
// its cell in its own proportions, with a one-pixel frame, tinted with the
// highlight colour while selected. The scaled copy is kept in the entry and
// made again only when the cell's size changes.
class AlbumPreviewSID : public QStyledItemDelegate
{
    Q_OBJECT

public:
    AlbumPreviewSID(const QList<AlbumPreviewData *> *entries, QTableView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QList<AlbumPreviewData *> *entries = nullptr;
    QTableView *view = nullptr;
};

} // namespace vq

#endif
