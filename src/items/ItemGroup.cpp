#include "items/ItemGroup.h"

#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

ItemGroup::ItemGroup(QGraphicsView *view_, int groupId_)
    : QObject(nullptr), QGraphicsItemGroup(nullptr),
      GraphicsItemExtension(view_, this, nullptr, this, this, true), id(groupId_)
{
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    if (openTitle && openTitle->hasConnection() && QSqlDatabase::contains(name)) {
        QSqlQuery query(QSqlDatabase::database(name, false));
        query.prepare(QStringLiteral("select layer, hidden, created_by, locked, deactivated from item_groups where id = ?"));
        query.addBindValue(id);
        if (query.exec() && query.next()) {
            layer = query.value(0).toInt();
            visible = query.value(1).toInt() != 1;
            createdBy = query.value(2).toString();
            locked = query.value(3).toInt() == 1;
            deactivated = query.value(4).toInt() == 1;
        }
    }
    setZValue(layer);
    setVisible(visible);
}

ItemGroup::~ItemGroup() = default;

bool ItemGroup::isOwnItem() const
{
    if (createdBy.isEmpty() || createdBy == QLatin1String("Anonymous"))
        return true;
    return openTitle && createdBy == openTitle->currentUser();
}

} // namespace vq

#include "moc_ItemGroup.cpp"
