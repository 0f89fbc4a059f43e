#ifndef VQ_GAME2DIALOGMODEL_H
#define VQ_GAME2DIALOGMODEL_H

#include <QAbstractTableModel>
#include <QList>

namespace vq {

struct Game2DialogItem;

// The item table of the game-2 configurator: the ten items of the current
// table page. Rows of a shorter page stay in the model and are hidden by
// the view; the model never reports more rows than it ever filled.
class Game2DialogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit Game2DialogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void announceLayoutChange();
    void announceRowChanged(int row);

    int shownRows = 0;
    int rowTotal = 0;
    QList<Game2DialogItem *> rows;   // not owned
};

} // namespace vq

#endif
