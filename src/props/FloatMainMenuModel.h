#ifndef VQ_FLOATMAINMENUMODEL_H
#define VQ_FLOATMAINMENUMODEL_H

#include <QAbstractListModel>
#include <QAction>
#include <QList>
#include <QPointer>

namespace vq {

// One level of the main menu as a list: the top-level menus first; a tapped
// menu opens its level with the back entry "Zpět" on top. The actions belong
// to the menus, which may be rebuilt while the list shows: an action gone
// meanwhile is left out and never activated.
class FloatMainMenuModel : public QAbstractListModel
{
    Q_OBJECT

public:
    FloatMainMenuModel(const QList<QAction *> &actions, QObject *parent = nullptr);
    ~FloatMainMenuModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setItems(const QList<QAction *> &actions, bool withBack);
    int depth() const { return levels.size(); }
    QAction *actionAt(int row) const { return row >= 0 && row < items.size() ? items.at(row).data() : nullptr; }

signals:
    void hideMenu();

public slots:
    void on_itemClicked(const QModelIndex &index);
    void on_backTriggered();
    void on_displayMenu();

private:
    using ActionList = QList<QPointer<QAction>>;
    static ActionList guarded(const QList<QAction *> &actions);
    void showLevel(const ActionList &level, bool withBack);

    ActionList items;
    QList<ActionList> levels;
    QAction *backAction = nullptr;
};

} // namespace vq

#endif
