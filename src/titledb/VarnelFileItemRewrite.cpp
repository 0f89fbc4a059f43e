// Writing an item row back from a whole record, after the caller changed the
// record in memory: the configurators, script generators and game item
// conversions that rearrange existing items, and the page merge engine on a
// connection of its own.

#include "titledb/VarnelFile.h"

#include "app/AppWindow.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"

#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace vq {

namespace {

using ItemRewriteAssignment = QPair<QLatin1String, QVariant>;

// A group or album id, or null for an item that belongs to none.
QVariant itemRewriteOwnerId(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QVariant::Int);
}

QVariant itemRewriteFlag(bool on)
{
    return on ? 1 : 0;
}

// Every column the rewrite writes, in statement order, with the record's
// value in its stored form. Not here: id (it picks the row), pg_id (an item
// never changes its page this way) and the audit columns.
QList<ItemRewriteAssignment> itemRewriteAssignments(const FileItem &row)
{
    return {
        {QLatin1String("group_id"), itemRewriteOwnerId(row.groupId)},
        {QLatin1String("album_id"), itemRewriteOwnerId(row.albumId)},
        {QLatin1String("type"), sqlTextValue(row.type)},
        {QLatin1String("left"), row.left},
        {QLatin1String("top"), row.top},
        {QLatin1String("width"), row.width},
        {QLatin1String("height"), row.height},
        {QLatin1String("region"), sqlTextValue(row.region)},
        {QLatin1String("src"), sqlTextValue(row.src)},
        {QLatin1String("src2"), sqlTextValue(row.src2)},
        {QLatin1String("prev_img"), sqlTextValue(row.prevImg)},
        {QLatin1String("highres_img"), sqlTextValue(row.highresImg)},
        {QLatin1String("layer"), row.layer},
        {QLatin1String("name"), sqlTextValue(row.name)},
        {QLatin1String("brush_color"), sqlTextValue(row.brushColor)},
        {QLatin1String("pen_color"), sqlTextValue(row.penColor)},
        {QLatin1String("pen_width"), row.penWidth},
        {QLatin1String("pen_style"), row.penStyle},
        // Whoever locked it, a locked row says "anonymous".
        {QLatin1String("locked_by"), sqlTextValue(row.locked ? QStringLiteral("anonymous") : QString())},
        {QLatin1String("script"), sqlTextValue(row.script)},
        {QLatin1String("deactivated"), itemRewriteFlag(row.deactivated)},
        {QLatin1String("ignore_move"), itemRewriteFlag(row.ignoreMove)},
        {QLatin1String("hidden"), itemRewriteFlag(!row.visible)},
        {QLatin1String("angle"), row.angle},
        {QLatin1String("href"), sqlTextValue(row.href)},
        {QLatin1String("zoom"), sqlTextValue(row.zoom)},
        {QLatin1String("home"), itemRewriteFlag(row.home)},
        {QLatin1String("expose_layer"), row.exposeLayer},
        {QLatin1String("measure"), itemRewriteFlag(row.measure)},
        {QLatin1String("keep_aspect_ratio"), itemRewriteFlag(row.keepAspectRatio)},
        {QLatin1String("snap_mark"), row.snapMark},
        {QLatin1String("snap_target"), row.snapTarget},
        {QLatin1String("snap_accept"), sqlTextValue(row.snapAccept)},
        {QLatin1String("snap_revoke"), sqlTextValue(row.snapRevoke)},
        {QLatin1String("ortog_move"), row.ortogMove},
        {QLatin1String("left_limit"), sqlIntOrNullValue(row.leftLimit, INT_MIN)},
        {QLatin1String("right_limit"), sqlIntOrNullValue(row.rightLimit, INT_MAX)},
        {QLatin1String("top_limit"), sqlIntOrNullValue(row.topLimit, INT_MIN)},
        {QLatin1String("bottom_limit"), sqlIntOrNullValue(row.bottomLimit, INT_MAX)},
        {QLatin1String("prop"), sqlTextValue(row.prop)},
        {QLatin1String("im_id"), sqlTextValue(row.imId)},
    };
}

// Every view of the item takes each of its aspects again, changed or not.
void announceRewrittenItem(const FileItem &row)
{
    if (!appwindow::exists())
        return;
    TitleChanges *changes = TitleChanges::instance();
    emit changes->itemTypeChanged(row.id, row.type);
    emit changes->itemInfoChanged(row.id, row.home, row.src, row.highresImg);
    emit changes->itemPrevImgChanged(row.id, row.home, row.prevImg);
    emit changes->itemNameChanged(row.id, row.name);
    emit changes->itemVisibilityChanged(row.id, row.visible);
    emit changes->itemStateChanged(row.id, row.albumId);
    emit changes->itemBrushColorChanged(row.id, row.brushColor);
    emit changes->itemPenColorChanged(row.id, row.penColor);
    emit changes->itemLeftTopChanged(row.id, row.left, row.top);
    emit changes->itemRegionChanged(row.id, row.region);
    emit changes->itemListsChanged();
}

} // namespace

bool VarnelFile::updateItem(const FileItem &row, QSqlDatabase *db)
{
    if (!checkItemOwner(row.id, db))
        return false;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    if (!db) {
        if (!checkWritable())
            return false;
        // Marked before the statement: the page's preview is outdated
        // whatever the statement does.
        setUnsaved(row.pgId);
    }
    QList<ItemRewriteAssignment> assignments = itemRewriteAssignments(row);
    // A text the record was read without, or left in the title, stays as it
    // is stored.
    if (row.srcUnread || row.keepsSrcInTitle())
        assignments.erase(std::remove_if(assignments.begin(), assignments.end(),
                                         [](const ItemRewriteAssignment &assignment) {
                                             return assignment.first == QLatin1String("src");
                                         }),
                          assignments.end());
    QStringList columns;
    for (const ItemRewriteAssignment &assignment : assignments)
        columns.append(QString(assignment.first) + QLatin1String(" = ?"));
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("update items set\n%1\nwhere id = ?;")
                           .arg(columns.join(QStringLiteral(", ")))))
        return false;
    for (const ItemRewriteAssignment &assignment : assignments)
        query.addBindValue(assignment.second);
    query.addBindValue(row.id);
    if (!query.exec())
        return false;
    if (!db)
        announceRewrittenItem(row);
    return true;
}

} // namespace vq
