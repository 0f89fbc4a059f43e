#include "props/FloatMainMenuModel.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace vq {

FloatMainMenuModel::ActionList FloatMainMenuModel::guarded(const QList<QAction *> &actions)
{
    ActionList list;
    for (QAction *action : actions)
        list.append(action);
    return list;
}

FloatMainMenuModel::FloatMainMenuModel(const QList<QAction *> &actions, QObject *parent)
    : QAbstractListModel(parent)
{
    levels.append(guarded(actions));
    backAction = new QAction(tr("Zpět"), this);
    connect(backAction, &QAction::triggered, this, &FloatMainMenuModel::on_backTriggered);
    setItems(actions, false);
}

FloatMainMenuModel::~FloatMainMenuModel() = default;

int FloatMainMenuModel::rowCount(const QModelIndex &) const
{
    return items.size();
}

int FloatMainMenuModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant FloatMainMenuModel::data(const QModelIndex &index, int role) const
{
    QAction *action = index.isValid() ? actionAt(index.row()) : nullptr;
    if (!action)
        return QVariant();
    if (role == Qt::DisplayRole)
        return action->text();
    if (role == Qt::DecorationRole) {
        if (action->menu())
            return QIcon(QStringLiteral(":/panel/resources/images/pg_up.png"));
        if (action == backAction)
            return QIcon(QStringLiteral(":/panel/resources/images/undo.png"));
    }
    return QVariant();
}

QVariant FloatMainMenuModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

Qt::ItemFlags FloatMainMenuModel::flags(const QModelIndex &index) const
{
    QAction *action = index.isValid() ? actionAt(index.row()) : nullptr;
    if (action && !action->isEnabled())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

void FloatMainMenuModel::setItems(const QList<QAction *> &actions, bool withBack)
{
    beginResetModel();
    items.clear();
    if (withBack)
        items.append(backAction);
    for (QAction *action : actions)
        if (action && !action->isSeparator() && action->isVisible())
            items.append(action);
    endResetModel();
}

void FloatMainMenuModel::showLevel(const ActionList &level, bool withBack)
{
    QList<QAction *> present;
    for (const QPointer<QAction> &action : level)
        if (action)
            present.append(action.data());
    setItems(present, withBack);
}

void FloatMainMenuModel::on_itemClicked(const QModelIndex &index)
{
    // The level may change under the tap: hold the action first.
    QAction *action = index.isValid() ? actionAt(index.row()) : nullptr;
    if (!action || !action->isEnabled())
        return;
    if (QMenu *menu = action->menu()) {
        const QList<QAction *> level = menu->actions();
        setItems(level, true);
        levels.append(guarded(level));
        return;
    }
    const bool back = action == backAction;
    // The action's handlers may close the list's host and this model with it.
    QPointer<FloatMainMenuModel> self(this);
    action->activate(QAction::Trigger);
    if (self && !back)
        emit hideMenu();
}

void FloatMainMenuModel::on_backTriggered()
{
    if (levels.size() > 1)
        levels.removeLast();
    showLevel(levels.last(), levels.size() > 1);
}

void FloatMainMenuModel::on_displayMenu()
{
    while (levels.size() > 1)
        levels.removeLast();
    showLevel(levels.last(), false);
}

} // namespace vq

#include "moc_FloatMainMenuModel.cpp"
