#ifndef VQ_SHOWEXCLISTTYPESID_H
#define VQ_SHOWEXCLISTTYPESID_H

#include <QFont>
#include <QStyledItemDelegate>

namespace vq {

class ShowExcList;

// Paints the type cell of the exercise list: the exercise page's icon, then
// the type text in the list font.
class ShowExcListTypeSID : public QStyledItemDelegate
{
public:
    ShowExcListTypeSID(ShowExcList *list, const QFont &font);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ShowExcList *list;
    QFont font;
};

} // namespace vq

#endif
