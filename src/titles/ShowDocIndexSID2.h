#ifndef VQ_SHOWDOCINDEXSID2_H
#define VQ_SHOWDOCINDEXSID2_H

#include <QList>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace vq {

class CommonDocIndexData;
class ShowDocIndex;

// Column 4 of the library tables: the status label, or the update's progress
// bar with the teacher window's pause button beside it.
class ShowDocIndexSID2 : public QStyledItemDelegate
{
public:
    explicit ShowDocIndexSID2(QList<CommonDocIndexData *> *records);
    void setView(QAbstractItemView *view, ShowDocIndex *window);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QList<CommonDocIndexData *> *records;
    QAbstractItemView *view = nullptr;
    ShowDocIndex *window = nullptr;
};

} // namespace vq

#endif
