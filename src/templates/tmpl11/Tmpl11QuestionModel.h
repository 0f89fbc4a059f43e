/*
 * Declares a table model that reads a row list it does not own. The list is changed from outside,
 * so whoever changes it must tell the views through the model.
 */
#ifndef VQ_TMPL11QUESTIONMODEL_H
#define VQ_TMPL11QUESTIONMODEL_H

#include <QAbstractTableModel>
#include <QList>

namespace vq {

struct Tmpl11QuestionRow;

// The answers table: every cell shows a widget, the model only counts rows.
class Tmpl11QuestionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The list must not be null and must outlive the model, as only its address is kept.
    explicit Tmpl11QuestionModel(const QList<Tmpl11QuestionRow *> *rows) : rows(rows) {}

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Both signals come together, after the list has been changed, to make attached views lay
    // themselves out again.
    void announceLayoutChange()
    {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

private:
    const QList<Tmpl11QuestionRow *> *rows;
};

} // namespace vq

#endif
