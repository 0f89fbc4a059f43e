/*
 * Answers the header view's questions for a flat grid of 2 rows by 27 columns, working out each
 * cell from its position alone. Texts come from the title list given at construction, and the
 * fonts and the background brush are stored beside it. Nothing here announces a change, so the
 * values are meant to be set before the view reads them.
 */
#include "lists/ShowExcListModelH.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace vq {

ShowExcListModelH::ShowExcListModelH(const QFont &plainFont, const QFont &underlinedFont, const QStringList &titles,
                                     QObject *parent)
    : QAbstractItemModel(parent), plainFont(plainFont), underlinedFont(underlinedFont), titles(titles)
{
}

QModelIndex ShowExcListModelH::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return createIndex(row, column);
}

QModelIndex ShowExcListModelH::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

int ShowExcListModelH::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 2;
}

int ShowExcListModelH::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 27;
}

QVariant ShowExcListModelH::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (row < 0 || column < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (row != 1)
            return QVariant();
        if (column == 3)
            return QCoreApplication::translate("QObject", "Zobrazit");
        // Odd columns 5 to 15 map to titles 0 to 5: column 9 gives (9 - 5) / 2 = 2. A list with
        // fewer titles yields an empty text, not a failure.
        if (column >= 5 && column <= 15 && column % 2 == 1)
            return titles.value((column - 5) / 2);
        return QVariant();
    case Qt::FontRole:
        return column == 3 ? plainFont : underlinedFont;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The pixmap is one pixel wide and becomes a texture brush that repeats across the cell.
        // Its height of 28 matches the height that the strip gives row 1; with another height the
        // line would be cut or repeated.
        if (row == 1 && column != 0 && column % 2 == 0) {
            QPixmap line(1, 28);
            line.fill(background.color());
            QPainter painter(&line);
            painter.setPen(Qt::gray);
            painter.drawLine(0, 6, 0, 21);
            painter.end();
            return QBrush(line);
        }
        return background;
    default:
        return QVariant();
    }
}

} // namespace vq
