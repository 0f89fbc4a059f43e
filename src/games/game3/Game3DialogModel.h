#ifndef VQ_GAME3DIALOGMODEL_H
#define VQ_GAME3DIALOGMODEL_H

#include "games/game3/Game3Question.h"

#include <QAbstractTableModel>
#include <QList>

namespace vq {

// The table of typed questions of game 3's configurator: the row number and
// the question text; the delete and answers buttons and the text's editor
// are the view's row widgets. Rows are never removed, only hidden.
class Game3DialogModel : public QAbstractTableModel
{
public:
    explicit Game3DialogModel(const QList<Game3Question> *questions, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void refreshRow(int row);
    void resetLayout();

    int visibleRows = 0;
    int rows = 0;

private:
    const QList<Game3Question> *questions;
};

} // namespace vq

#endif
