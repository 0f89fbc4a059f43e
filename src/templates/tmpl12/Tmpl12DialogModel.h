#ifndef VQ_TMPL12DIALOGMODEL_H
#define VQ_TMPL12DIALOGMODEL_H

#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QAbstractTableModel>
#include <QList>

namespace vq {

// The words table of the crossword configurator: eight columns of index
// widgets over the configurator's word list, headers only.
class Tmpl12DialogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Tmpl12DialogModel(QList<Tmpl12WordRec *> *words, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void announceLayoutChange();

private:
    QList<Tmpl12WordRec *> *words;
};

} // namespace vq

#endif
