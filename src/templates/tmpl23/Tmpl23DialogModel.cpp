#include "templates/tmpl23/Tmpl23DialogModel.h"

#include <QCoreApplication>

namespace vq {

Tmpl23DialogModel::Tmpl23DialogModel(const QList<Tmpl23Choice> *choices) : choices(choices) {}

Tmpl23DialogModel::~Tmpl23DialogModel() = default;

int Tmpl23DialogModel::rowCount(const QModelIndex &) const
{
    return viewRows;
}

int Tmpl23DialogModel::columnCount(const QModelIndex &) const
{
    return 4;
}

QString Tmpl23DialogModel::preview(int row) const
{
    if (!choices || row < 0 || row >= choices->size())
        return QString();
    QStringList texts;
    for (const Tmpl23Item &item : choices->at(row).items)
        texts << item.src;
    return texts.join(QStringLiteral("; "));
}

QVariant Tmpl23DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return index.row() < rowColors.size() ? QVariant(rowColors.at(index.row())) : QVariant();
    case Qt::DisplayRole:
        if (index.column() == 1)
            return index.row();
        if (index.column() == 2)
            return preview(index.row());
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant Tmpl23DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
    case 3:
        return QString();
    case 1:
        return QCoreApplication::translate("QAbstractTableModel", "ID");
    case 2:
        return QCoreApplication::translate("QAbstractTableModel", "Náhled");
    default:
        return QString::number(section);
    }
}

void Tmpl23DialogModel::setRowColor(int row, const QColor &color)
{
    if (row < 0)
        return;
    while (rowColors.size() <= row)
        rowColors.append(QColor(Qt::white));
    rowColors[row] = color;
    if (row < viewRows)
        emit dataChanged(index(row, 0), index(row, 3), {Qt::BackgroundRole});
}

QColor Tmpl23DialogModel::rowColor(int row) const
{
    return row >= 0 && row < rowColors.size() ? rowColors.at(row) : QColor();
}

void Tmpl23DialogModel::refreshRow(int row)
{
    emit dataChanged(index(row, 1), index(row, 1));
}

void Tmpl23DialogModel::refreshLayout()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq
