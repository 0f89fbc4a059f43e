#ifndef VQ_SHOWDOCINDEXSID_H
#define VQ_SHOWDOCINDEXSID_H

#include <QList>
#include <QStyledItemDelegate>

namespace vq {

class CommonDocIndexData;

// Column 0 of the library tables: the title's icon at the cell's left edge,
// fitted into the cell when it is larger.
class ShowDocIndexSID : public QStyledItemDelegate
{
public:
    explicit ShowDocIndexSID(QList<CommonDocIndexData *> *records);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The record of a title row of the list, null for spacers and rows past it.
    static CommonDocIndexData *recordAt(const QList<CommonDocIndexData *> *records, const QModelIndex &index);

protected:
    QList<CommonDocIndexData *> *records;
};

} // namespace vq

#endif
