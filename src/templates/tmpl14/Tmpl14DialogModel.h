#ifndef VQ_TMPL14DIALOGMODEL_H
#define VQ_TMPL14DIALOGMODEL_H

#include "templates/tmpl14/Tmpl14QuestionRec.h"

#include <QAbstractTableModel>

namespace vq {

// The questions table of the secret-word quiz: six columns of index
// widgets, column 1 numbering the questions that have text.
class Tmpl14DialogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Tmpl14DialogModel(QList<Tmpl14QuestionRec *> *questions, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void announceLayoutChange();
    // The numbers of column 1 follow the questions' texts.
    void announceNumbersChange();

private:
    QList<Tmpl14QuestionRec *> *questions;
};

} // namespace vq

#endif
