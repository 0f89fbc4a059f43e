/*
 * Supplies the labels, fonts and backgrounds of a two-row strip whose odd columns 3 to 11 carry
 * the labels of five sort keys. The sort order is read through a pointer at each font request and
 * the colours come from a widget's palette, so the number and the widget must outlive the model.
 * Nothing here signals a change: whoever changes the order has to have the strip repainted.
 */
#include "extras/wordlist/ShowWordsListModelH.h"
#include "util/SortOrderWord.h"

#include <QBrush>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace vq {

ShowWordsListModelH::ShowWordsListModelH(QWidget *paletteSource, const int *sortOrder, const QFont &font,
                                         const QStringList &labels)
    : QAbstractItemModel(nullptr), labels(labels), paletteSource(paletteSource), sortOrder(sortOrder),
      plainFont(font), italicFont(font)
{
    italicFont.setItalic(true);
}

QModelIndex ShowWordsListModelH::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return createIndex(row, column);
}

QModelIndex ShowWordsListModelH::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

int ShowWordsListModelH::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 2;
}

int ShowWordsListModelH::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 17;
}

bool ShowWordsListModelH::isDescending(int sortOrder, int j)
{
    return sortKeyDescending(sortOrder, j, 5);
}

QVariant ShowWordsListModelH::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    // Columns 3, 5, 7, 9 and 11; column / 2 - 1 turns them into label numbers 0 to 4, as in 7 / 2
    // - 1 = 2.
    const bool labelColumn = column >= 3 && column <= 11 && column % 2 == 1;
    switch (role) {
    case Qt::DisplayRole:
        // value() yields an empty text where the list has fewer labels.
        if (row == 1 && labelColumn)
            return labels.value(column / 2 - 1);
        return QVariant();
    case Qt::FontRole:
        if (!labelColumn)
            return QVariant();
        return isDescending(*sortOrder, column / 2 - 1) ? italicFont : plainFont;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        const QPalette &palette = paletteSource->palette();
        const QBrush background = palette.brush(palette.currentColorGroup(), paletteSource->backgroundRole());
        // The one pixel wide texture is tiled over the cell, so in a wider cell the line would
        // spread into a grey band.
        if (row == 1 && column >= 2 && column % 2 == 0) {
            QPixmap texture(1, 28);
            texture.fill(background.color());
            QPainter painter(&texture);
            painter.setPen(Qt::gray);
            painter.drawLine(0, 6, 0, 21);
            // The painter must let go of the pixmap before the brush copies it.
            painter.end();
            return QBrush(texture);
        }
        return background;
    }
    default:
        return QVariant();
    }
}

} // namespace vq

#include "moc_ShowWordsListModelH.cpp"
