#include "templates/tmpl17/Tmpl17RowDelegate.h"

namespace vq {

Tmpl17RowDelegate::Tmpl17RowDelegate(QObject *parent) : QItemDelegate(parent)
{
}

void Tmpl17RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !index.model() || index.row() < 0 || index.column() < 0)
        return;
    const Qt::CheckState state = index.data().toBool() ? Qt::Checked : Qt::Unchecked;
    drawCheck(painter, option, option.rect, state);
}

} // namespace vq

#include "moc_Tmpl17RowDelegate.cpp"
