// The image-map regions of picture items (table image_maps).

#include "titledb/VarnelFile.h"

#include "imagemap/ImageMapRegion.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

// The numbers of a column that holds them joined by ",".
QList<int> imageMapsNumbers(const QVariant &value)
{
    QList<int> numbers;
    const QStringList parts = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        numbers.append(ok ? n : -1);
    }
    return numbers;
}

} // namespace

QList<ImageMapRegion> VarnelFile::readImageMap(int itemId, QSqlDatabase *db)
{
    QList<ImageMapRegion> regions;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return regions;
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("select region, action_id, action_type, action_group, id, ord "
                                 "from image_maps where image_id = ? order by id;"));
    query.addBindValue(itemId);
    if (!query.exec())
        return regions;
    while (query.next()) {
        ImageMapRegion region;
        region.setId(query.value(4).toInt());
        parseRegionCycles(region.cycles, region.id(), query.value(0).toString());
        const QList<int> ids = imageMapsNumbers(query.value(1));
        const QList<int> groups = imageMapsNumbers(query.value(3));
        QList<ImageMapAction> actions;
        for (int i = 0; i < ids.size(); ++i) {
            ImageMapAction action;
            action.id = ids.at(i);
            // A pair without a usable group plays along.
            action.group = i < groups.size() && groups.at(i) >= 0 ? groups.at(i) : 2;
            actions.append(action);
        }
        region.setActions(actions);
        region.setActionType(query.value(2).toInt());
        region.setOrd(query.value(5).toInt());
        regions.append(region);
    }
    return regions;
}

QList<ImageMapRegion> VarnelFile::saveImageMap(int itemId, const QList<ImageMapRegion> &regions,
                                               QSqlDatabase *db)
{
    QList<ImageMapRegion> saved = regions;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return saved;
    if (!db && !checkWritable())
        return saved;
    for (ImageMapRegion &region : saved) {
        QStringList ids;
        QStringList groups;
        const QList<ImageMapAction> actions = region.actions();
        for (const ImageMapAction &action : actions) {
            ids.append(QString::number(action.id));
            groups.append(QString::number(action.group));
        }
        QSqlQuery query(connection);
        bool updated = false;
        if (region.id() > 0) {
            query.prepare(QStringLiteral("update image_maps set image_id = ?, region = ?, ord = ?, "
                                         "action_id = ?, action_type = ?, action_group = ? where id = ?;"));
            query.addBindValue(itemId);
            query.addBindValue(region.text());
            query.addBindValue(region.ord());
            query.addBindValue(ids.join(QLatin1Char(',')));
            query.addBindValue(region.actionType());
            query.addBindValue(groups.join(QLatin1Char(',')));
            query.addBindValue(region.id());
            updated = query.exec() && query.numRowsAffected() > 0;
        }
        if (!updated) {
            const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            query.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, "
                                         "action_group, created_by, created_on, updated_on) "
                                         "values(?, ?, ?, ?, ?, ?, ?, ?, ?);"));
            query.addBindValue(itemId);
            query.addBindValue(region.text());
            query.addBindValue(region.ord());
            query.addBindValue(ids.join(QLatin1Char(',')));
            query.addBindValue(region.actionType());
            query.addBindValue(groups.join(QLatin1Char(',')));
            query.addBindValue(currentUser());
            query.addBindValue(now);
            query.addBindValue(now);
            if (query.exec())
                region.setId(query.lastInsertId().toInt());
        }
    }
    if (!db)
        setUnsaved(-1);
    return saved;
}

} // namespace vq
