// The owner-checked setters of single columns of item rows. Each refuses a
// row of another user (checkItemOwner shows why) and a read-only title, runs
// one update with bound values on the title's connection and records the
// change for the item's page.

#include "titledb/VarnelFile.h"

#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

#include <climits>

namespace vq {

namespace {

// A text bound as itself, never as NULL: the text columns of items are
// written as '' where the record holds nothing.
QVariant itemSettersText(const QString &text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

QVariant itemSettersLimit(int value, bool low)
{
    if ((low && value == INT_MIN) || (!low && value == INT_MAX))
        return QVariant(QVariant::Int);
    return value;
}

// The main window that relays a changed row to its views; none while it
// has not been made.
MainWindow *itemSettersWindow()
{
    return MainWindow::exists() ? MainWindow::instance() : nullptr;
}

} // namespace

bool VarnelFile::updateItemColumns(int id, const QString &assignments, const QVariantList &values,
                                   QSqlDatabase *db)
{
    if (!checkItemOwner(id, db))
        return false;
    if (!db && !checkWritable())
        return false;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QSqlQuery query(connection);
    // The assignments are the program's own column names, never row data.
    if (!query.prepare(QStringLiteral("update items set %1 where id = ?;").arg(assignments)))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.addBindValue(id);
    if (!query.exec())
        return false;
    if (!db) {
        QSqlQuery page(connection);
        int pageId = -1;
        page.prepare(QStringLiteral("select pg_id from items where id = ?;"));
        page.addBindValue(id);
        if (page.exec() && page.next())
            pageId = page.value(0).toInt();
        setUnsaved(pageId);
    }
    return true;
}

void VarnelFile::setItemPos(int id, int left, int top)
{
    if (!updateItemColumns(id, QStringLiteral("left = ?, top = ?"), {left, top}))
        return;
    if (MainWindow *window = itemSettersWindow())
        window->itemLeftTopChanged(id, left, top);
}

void VarnelFile::setItemSize(int id, int width, int height)
{
    updateItemColumns(id, QStringLiteral("width = ?, height = ?"), {width, height});
}

void VarnelFile::setItemAngle(int id, int angle, QSqlDatabase *db)
{
    updateItemColumns(id, QStringLiteral("angle = ?"), {angle}, db);
}

void VarnelFile::setItemLayer(int id, int layer)
{
    updateItemColumns(id, QStringLiteral("layer = ?"), {layer});
}

void VarnelFile::setItemBrushColor(int id, const QString &color)
{
    updateItemColumns(id, QStringLiteral("brush_color = ?"), {itemSettersText(color)});
}

void VarnelFile::setItemPenColor(int id, const QString &color)
{
    updateItemColumns(id, QStringLiteral("pen_color = ?"), {itemSettersText(color)});
}

void VarnelFile::setItemExposeLayer(int id, int layer)
{
    updateItemColumns(id, QStringLiteral("expose_layer = ?"), {layer});
}

void VarnelFile::setItemMeasure(int id, bool measure)
{
    updateItemColumns(id, QStringLiteral("measure = ?"), {measure ? 1 : 0});
}

void VarnelFile::setItemProp(int id, const QString &prop)
{
    updateItemColumns(id, QStringLiteral("prop = ?"), {itemSettersText(prop)});
}

void VarnelFile::setItemRegion(int id, const QString &region)
{
    if (!updateItemColumns(id, QStringLiteral("region = ?"), {itemSettersText(region)}))
        return;
    if (MainWindow *window = itemSettersWindow())
        window->itemRegionChanged(id, region);
}

void VarnelFile::setItemHref(int id, const QString &href)
{
    updateItemColumns(id, QStringLiteral("href = ?"), {itemSettersText(href)});
}

void VarnelFile::setItemScript(int id, const QString &script, QSqlDatabase *db)
{
    updateItemColumns(id, QStringLiteral("script = ?"), {itemSettersText(script)}, db);
}

void VarnelFile::setItemZoom(int id, const QString &zoom)
{
    updateItemColumns(id, QStringLiteral("zoom = ?"), {itemSettersText(zoom)});
}

void VarnelFile::setItemName(int id, const QString &name)
{
    updateItemColumns(id, QStringLiteral("name = ?"), {itemSettersText(name)});
}

void VarnelFile::setItemKeepAspectRatio(int id, bool keep)
{
    updateItemColumns(id, QStringLiteral("keep_aspect_ratio = ?"), {keep ? 1 : 0});
}

void VarnelFile::setItemImageFiles(int id, const QString &src, const QString &highresImg, int home)
{
    updateItemColumns(id, QStringLiteral("src = ?, highres_img = ?, home = ?"),
                      {itemSettersText(src), itemSettersText(highresImg), home});
}

void VarnelFile::setItemPrevImg(int id, const QString &prevImg, int home)
{
    updateItemColumns(id, QStringLiteral("prev_img = ?, home = ?"), {itemSettersText(prevImg), home});
}

bool VarnelFile::touchItem(int id, QSqlDatabase *db)
{
    return updateItemColumns(id, QStringLiteral("updated_on = datetime('now')"), {}, db);
}

void VarnelFile::setItemSnap(int id, int snapMark, int snapTarget, const QString &snapAccept,
                             const QString &snapRevoke)
{
    updateItemColumns(id, QStringLiteral("snap_mark = ?, snap_target = ?, snap_accept = ?, snap_revoke = ?"),
                      {snapMark, snapTarget, itemSettersText(snapAccept), itemSettersText(snapRevoke)});
}

void VarnelFile::setItemMoveRestr(const FileItem &row)
{
    updateItemColumns(row.id, QStringLiteral("ortog_move = ?, left_limit = ?, right_limit = ?, "
                                             "top_limit = ?, bottom_limit = ?"),
                      {row.ortogMove, itemSettersLimit(row.leftLimit, true),
                       itemSettersLimit(row.rightLimit, false), itemSettersLimit(row.topLimit, true),
                       itemSettersLimit(row.bottomLimit, false)});
}

void VarnelFile::setItemHidden(int id, bool visible)
{
    if (!updateItemColumns(id, QStringLiteral("hidden = ?"), {visible ? 0 : 1}))
        return;
    if (MainWindow *window = itemSettersWindow())
        window->itemVisibilityChanged(id, visible);
}

void VarnelFile::setItemDeactivated(int id, bool deactivated)
{
    updateItemColumns(id, QStringLiteral("deactivated = ?"), {deactivated ? 1 : 0});
}

void VarnelFile::setItemIgnoreMove(int id, bool ignoreMove)
{
    updateItemColumns(id, QStringLiteral("ignore_move = ?"), {ignoreMove ? 1 : 0});
}

void VarnelFile::lockItem(int id)
{
    updateItemColumns(id, QStringLiteral("locked_by = ?"), {QString(QLatin1String("anonymous"))});
}

void VarnelFile::unlockItem(int id)
{
    updateItemColumns(id, QStringLiteral("locked_by = ?"), {QString(QLatin1String(""))});
}

void VarnelFile::notifyDragStarted()
{
    if (dragScriptItem)
        QMetaObject::invokeMethod(dragScriptItem.data(), "slot_doAction", Qt::QueuedConnection);
}

void VarnelFile::notifyDragFinished()
{
    if (dropScriptItem)
        QMetaObject::invokeMethod(dropScriptItem.data(), "slot_doAction", Qt::QueuedConnection);
}

} // namespace vq
