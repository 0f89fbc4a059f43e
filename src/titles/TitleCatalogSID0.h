#ifndef VQ_TITLECATALOGSID0_H
#define VQ_TITLECATALOGSID0_H

#include <QStyledItemDelegate>

namespace vq {

class TitleCatalogData;

// The catalogue's icon column: the title's icon on its title line.
class TitleCatalogSID0 : public QStyledItemDelegate
{
public:
    TitleCatalogSID0(TitleCatalogData **rows, int titleCount);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The title of a title line, null for other rows.
    static TitleCatalogData *titleOfLine(TitleCatalogData **rows, int titleCount, const QModelIndex &index);

private:
    TitleCatalogData **rows;
    int titleCount;
};

} // namespace vq

#endif
