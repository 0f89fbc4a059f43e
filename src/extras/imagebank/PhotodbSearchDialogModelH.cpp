/*
 * Answers the header view from the brush, fonts and labels handed to the constructor, which are
 * not changed afterwards, so the model emits no change signals. The grid has a fixed size, and
 * data() picks text, font and background from the column number alone, ignoring the row.
 */
#include "extras/imagebank/PhotodbSearchDialogModelH.h"

namespace vq {

PhotodbSearchDialogModelH::PhotodbSearchDialogModelH(const QBrush &background_, const QFont &plainFont_,
                                                     const QFont &underlinedFont_, const QStringList &labels_)
    : QAbstractItemModel(nullptr), background(background_), plainFont(plainFont_), underlinedFont(underlinedFont_),
      labels(labels_)
{
}

PhotodbSearchDialogModelH::~PhotodbSearchDialogModelH() = default;

QModelIndex PhotodbSearchDialogModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex PhotodbSearchDialogModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int PhotodbSearchDialogModelH::rowCount(const QModelIndex &) const
{
    return 1;
}

int PhotodbSearchDialogModelH::columnCount(const QModelIndex &) const
{
    return 21;
}

QVariant PhotodbSearchDialogModelH::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        // Labels stand in the odd columns 1 to 11: column 11 gives (11 - 1) / 2 = 5, the last of
        // six. value() returns an empty string if the list is shorter.
        if (column % 2 == 0 || column > 11)
            return QVariant();
        return labels.value((column - 1) / 2);
    }
    case Qt::FontRole:
        // The label in column 1 is not underlined, since a click on it does not sort.
        return column == 1 ? plainFont : underlinedFont;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return column == 0 || column % 2 == 1 ? background : QBrush(Qt::gray);
    default:
        return QVariant();
    }
}

} // namespace vq

#include "moc_PhotodbSearchDialogModelH.cpp"
