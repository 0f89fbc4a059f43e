#ifndef VQ_SHOWDOCINDEXSID1_H
#define VQ_SHOWDOCINDEXSID1_H

#include <QList>
#include <QStyledItemDelegate>

namespace vq {

class CommonDocIndexData;

// Column 1 of the library tables: the title's info label (name and info text).
class ShowDocIndexSID1 : public QStyledItemDelegate
{
public:
    explicit ShowDocIndexSID1(QList<CommonDocIndexData *> *records);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QList<CommonDocIndexData *> *records;
};

} // namespace vq

#endif
