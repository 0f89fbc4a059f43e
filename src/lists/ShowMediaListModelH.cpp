/*
 * Serves a fixed grid of header cells as a flat model, in which no cell has a parent or children.
 * The titles are translated once in the constructor and later picked by position, so their order
 * there must match the numbers in cellText. The title of column 9 depends on the radio button at
 * the moment data is asked for, and the model emits no signal when the button changes.
 */
#include "lists/ShowMediaListModelH.h"

#include <QCoreApplication>
#include <QRadioButton>

namespace vq {

namespace {

QString headerStripTr(const char *text)
{
    // The context is spelled out because a free function has no tr of its own; translations are
    // filed under this exact string.
    return QCoreApplication::translate("vq::ShowMediaListModelH", text);
}

} // namespace

ShowMediaListModelH::ShowMediaListModelH(const QBrush &background_, const QFont &normalFont_,
                                         const QFont &underlinedFont_, QRadioButton *button)
    : background(background_), normalFont(normalFont_), underlinedFont(underlinedFont_), textModeButton(button)
{
    titles << headerStripTr("Id") << headerStripTr("Náhled") << headerStripTr("Název") << headerStripTr("Řetězec")
           << headerStripTr("Zdroj") << headerStripTr("Typ") << headerStripTr("Kapitola") << headerStripTr("Strana")
           << headerStripTr("Vytvořil");
}

QModelIndex ShowMediaListModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowMediaListModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowMediaListModelH::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell of this flat table, so it must report no rows, or a view could take
    // it for a tree node.
    return parent.isValid() ? 0 : rows;
}

int ShowMediaListModelH::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

bool ShowMediaListModelH::textMode() const
{
    return textModeButton && textModeButton->isChecked();
}

// Header column 2n + 1 belongs to table column n, so column 9 stands over table column 4, which
// shows the hit's text in text mode.
QString ShowMediaListModelH::cellText(int column) const
{
    switch (column) {
    case 3:
        return headerStripTr("Zobrazit");
    case 5:
        return titles.at(0);
    case 7:
        return titles.at(1);
    case 9:
        return textMode() ? titles.at(3) : titles.at(2);
    case 11:
        return titles.at(4);
    case 13:
        return titles.at(5);
    case 15:
        return titles.at(6);
    case 17:
        return titles.at(7);
    case 19:
        return titles.at(8);
    default:
        return QString();
    }
}

QVariant ShowMediaListModelH::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows || index.column() < 0
        || index.column() >= columns)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.row() != 2)
            return QVariant();
        return cellText(index.column());
    case Qt::FontRole:
        return index.column() == 3 ? normalFont : underlinedFont;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The lower bound keeps column 0, which is even too, on the plain background.
        if (index.row() == 2 && index.column() >= 2 && index.column() % 2 == 0)
            return QBrush(Qt::gray);
        return background;
    default:
        return QVariant();
    }
}

} // namespace vq
