/*
 * Gives the questions table its size, its headings and its running numbers, reading the dialog's
 * list live through a pointer. The list changes outside the model, so whoever changes it must call
 * the matching announce method afterwards.
 */
#include "templates/tmpl14/Tmpl14DialogModel.h"

namespace vq {

Tmpl14DialogModel::Tmpl14DialogModel(QList<Tmpl14QuestionRec *> *questions, QObject *parent)
    : QAbstractTableModel(parent), questions(questions)
{
}

int Tmpl14DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : questions->size();
}

int Tmpl14DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant Tmpl14DialogModel::data(const QModelIndex &index, int role) const
{
    // An index may be older than the latest removal, so its row is checked against the current
    // list.
    if (!index.isValid() || index.row() >= questions->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || index.column() != 1 || questions->at(index.row())->text.isEmpty())
        return QVariant();
    // Counts the questions with text above this row. With texts "a", "", "b" the rows show "1.",
    // nothing and "2.".
    int number = 1;
    for (int row = 0; row < index.row(); ++row)
        if (!questions->at(row)->text.isEmpty())
            ++number;
    return QString(QString::number(number) + QLatin1Char('.'));
}

QVariant Tmpl14DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 1)
        return tr("Pořadí");
    if (section == 2)
        return tr("Otázka");
    return QVariant();
}

// Remaps no persistent indexes, so cell widgets stay at their row position even if the records
// behind them have moved.
void Tmpl14DialogModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void Tmpl14DialogModel::announceNumbersChange()
{
    // An empty list would give a last row of -1 and an invalid index.
    if (!questions->isEmpty())
        emit dataChanged(index(0, 1), index(questions->size() - 1, 1));
}

} // namespace vq

#include "moc_Tmpl14DialogModel.cpp"
