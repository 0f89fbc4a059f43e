#ifndef VQ_TITLECATALOGSID1_H
#define VQ_TITLECATALOGSID1_H

#include <QStyledItemDelegate>

namespace vq {

class TitleCatalogData;

// A text column of the catalogue: one of the title's labels (0 title,
// 1 action, 2 grade, 3 subject) on its title line.
class TitleCatalogSID1 : public QStyledItemDelegate
{
public:
    TitleCatalogSID1(TitleCatalogData **rows, int titleCount, int labelIndex);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TitleCatalogData **rows;
    int titleCount;
    int labelIndex;
};

} // namespace vq

#endif
