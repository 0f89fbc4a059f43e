#ifndef VQ_TMPL19DIALOGMODEL_H
#define VQ_TMPL19DIALOGMODEL_H

#include <QAbstractTableModel>
#include <QList>

namespace vq {

struct Tmpl19Question;

// The question table of the hangman configurator: it only counts the rows,
// every cell shows a widget bound to its question.
class Tmpl19DialogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Tmpl19DialogModel(const QList<Tmpl19Question *> *questions) : questions(questions) {}

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void announceLayoutChange()
    {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }

private:
    const QList<Tmpl19Question *> *questions;
};

} // namespace vq

#endif
