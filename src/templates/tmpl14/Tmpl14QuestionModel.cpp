/*
 * Supplies the row count and headings of the answers table, while the cells themselves are widgets
 * set by the editor dialog. It reads the dialog's row list through a pointer, so a change in
 * length has to be announced.
 */
#include "templates/tmpl14/Tmpl14QuestionModel.h"

namespace vq {

Tmpl14QuestionModel::Tmpl14QuestionModel(QList<Tmpl14AnswerRow *> *rows, QObject *parent)
    : QAbstractTableModel(parent), rows(rows)
{
}

int Tmpl14QuestionModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: an index has no children.
    return parent.isValid() ? 0 : rows->size();
}

int Tmpl14QuestionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant Tmpl14QuestionModel::data(const QModelIndex &, int) const
{
    // Nothing to paint, since the widgets over the cells show the values.
    return QVariant();
}

QVariant Tmpl14QuestionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // These numbers must match the columns in which setRowWidgets places the radio button, letter
    // and text.
    switch (section) {
    case 1:
        return tr("OK");
    case 2:
        return tr("Znak");
    case 3:
        return tr("Text");
    default:
        return QVariant();
    }
}

void Tmpl14QuestionModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq

#include "moc_Tmpl14QuestionModel.cpp"
