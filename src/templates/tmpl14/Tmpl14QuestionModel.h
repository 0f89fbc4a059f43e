/*
 * Declares the thin model that lets a view lay out rows of widgets over a list it does not own.
 */
#ifndef VQ_TMPL14QUESTIONMODEL_H
#define VQ_TMPL14QUESTIONMODEL_H

#include "templates/tmpl14/Tmpl14AnswerRow.h"

#include <QAbstractTableModel>
#include <QList>

namespace vq {

// The answers table of the answers editor: headers only, every cell a widget.
class Tmpl14QuestionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The list must outlive the model.
    explicit Tmpl14QuestionModel(QList<Tmpl14AnswerRow *> *rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // To be called after rows are added or removed.
    void announceLayoutChange();

private:
    // Shared with the editor dialog, which also deletes the rows.
    QList<Tmpl14AnswerRow *> *rows;
};

} // namespace vq

#endif
