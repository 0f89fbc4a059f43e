/*
 * Paints a boolean cell as a centred check indicator. The base class's paint is not called, so the
 * cell shows no text or selection.
 */
#include "templates/tmpl17/Tmpl17RowDelegate.h"

#include <QApplication>
#include <QStyle>

namespace vq {

Tmpl17RowDelegate::Tmpl17RowDelegate(QObject *parent) : QItemDelegate(parent)
{
}

void Tmpl17RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !index.model() || index.row() < 0 || index.column() < 0)
        return;
    // The display value decides the mark: for a string, toBool is false when it is empty, "0" or
    // "false", and true for other texts.
    const Qt::CheckState state = index.data().toBool() ? Qt::Checked : Qt::Unchecked;
    // The indicator at the style's size, centred in the cell.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
    drawCheck(painter, option, QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect), state);
}

} // namespace vq

#include "moc_Tmpl17RowDelegate.cpp"
