/*
 * Strikes a deleted item or group from the image-map regions that point at it. A region's
 * action_id and action_group are parallel comma lists; a LIKE search picks candidate rows, the
 * parsed pairs decide, and rows that lose a pair are rewritten inside the caller's savepoint. The
 * image ids gathered on the way can then go to reloadShownImageMaps, which reads the stored maps
 * again.
 */
#include "titledb/ImageMapTargets.h"

#include "imagemap/ImageMapRegion.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

struct MapTargetPair
{
    int id = 0;
    int group = 2;
};

// The pairs of a region's two action columns: an id that is no number is
// left out with its group; a missing or unreadable group reads as 2.
QList<MapTargetPair> mapTargetPairs(const QString &ids, const QString &groups)
{
    const QStringList idParts = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList groupParts = groups.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<MapTargetPair> pairs;
    for (int i = 0; i < idParts.size(); ++i) {
        bool ok = false;
        MapTargetPair pair;
        pair.id = idParts.at(i).toInt(&ok);
        if (!ok)
            continue;
        // Ids "5,x,7" with groups "1,0" give (5,1) and (7,2): x goes with its 0, and 7 has no
        // group, where ok is still true from the id.
        const int group = i < groupParts.size() ? groupParts.at(i).toInt(&ok) : 2;
        pair.group = ok ? group : 2;
        pairs.append(pair);
    }
    return pairs;
}

} // namespace

bool removeDeletedMapTarget(TitleSavepoint &work, int targetId, bool group, QList<int> &imageIds)
{
    QSqlQuery find;
    // Commas around the list make target 5 match "3,5" but not "15". The pattern cannot see the
    // group, so a row found here may still stay unchanged.
    if (!work.run(QStringLiteral("select id, image_id, action_id, action_group from image_maps\n"
                                 " where ','||action_id||',' like ?;"),
                  {QStringLiteral("%,%1,%").arg(targetId)}, &find))
        return false;
    // The rows are read whole before any is rewritten.
    struct Row
    {
        int id;
        int imageId;
        QList<MapTargetPair> pairs;
    };
    QList<Row> rows;
    while (find.next())
        rows.append({find.value(0).toInt(), find.value(1).toInt(),
                     mapTargetPairs(find.value(2).toString(), find.value(3).toString())});
    for (const Row &row : qAsConst(rows)) {
        QStringList ids;
        QStringList groups;
        bool changed = false;
        for (const MapTargetPair &pair : row.pairs) {
            const bool marksGroup = pair.group == 1;
            const bool marksItem = pair.group == 0 || pair.group == 2;
            // With ids "5,7,5", groups "1,2,0" and target 5, an item deletion leaves "5,7" and
            // "1,2", a group deletion "7,5" and "2,0". A pair of another group value is kept.
            if (pair.id == targetId && (group ? marksGroup : marksItem)) {
                changed = true;
                continue;
            }
            ids << QString::number(pair.id);
            groups << QString::number(pair.group);
        }
        if (!changed)
            continue;
        // On failure, rows rewritten so far are left to the caller's savepoint and imageIds may
        // already name their images.
        if (!work.run(QStringLiteral("update image_maps set action_id = ?, action_group = ?\n where id = ?;"),
                      {ids.join(QLatin1Char(',')), groups.join(QLatin1Char(',')), row.id}))
            return false;
        if (!imageIds.contains(row.imageId))
            imageIds.append(row.imageId);
    }
    return true;
}

void reloadShownImageMaps(const QList<int> &imageIds)
{
    if (!MainWindow::exists())
        return;
    for (const int imageId : imageIds) {
        if (GraphicsFileItem *item = MainWindow::instance()->itemById(imageId))
            item->setImageMaps(VarnelFile::readImageMap(imageId));
    }
}

} // namespace vq
