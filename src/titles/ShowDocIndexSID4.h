#ifndef VQ_SHOWDOCINDEXSID4_H
#define VQ_SHOWDOCINDEXSID4_H

#include <QList>
#include <QPixmap>
#include <QProgressBar>
#include <QStyledItemDelegate>

namespace vq {

class CommonDocIndexData;

// Column 6 of the library tables: the uninstall icon (grey for a title that
// is not installed), or the progress of a running deletion.
class ShowDocIndexSID4 : public QStyledItemDelegate
{
public:
    explicit ShowDocIndexSID4(QList<CommonDocIndexData *> *records);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int trashWidth() const { return trash.width(); }

private:
    QList<CommonDocIndexData *> *records;
    QPixmap trash;
    QPixmap trashGrey;
    mutable QProgressBar bar;
};

} // namespace vq

#endif
