#ifndef VQ_TMPL11DIALOGMODEL_H
#define VQ_TMPL11DIALOGMODEL_H

#include <QAbstractTableModel>
#include <QList>

namespace vq {

struct Tmpl11QuestionData;

// The question table of the quiz configurator: every cell shows a widget;
// the row whose answers are being edited is painted yellow.
class Tmpl11DialogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Tmpl11DialogModel(const QList<Tmpl11QuestionData *> *questions) : questions(questions) {}

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setMarkedRow(int row);
    int markedRow = -1;

    void announceLayoutChange()
    {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

private:
    const QList<Tmpl11QuestionData *> *questions;
};

} // namespace vq

#endif
