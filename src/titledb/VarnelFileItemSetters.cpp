// The owner-checked setters of single columns of item rows. Each refuses a
// row of another user (checkItemOwner shows why) and a read-only title, runs
// one update with bound values on the title's connection and records the
// change: before or after the statement, with the item's page where its
// preview shows the column, and tells the main window after a successful
// write on the open title.

#include "titledb/VarnelFile.h"

#include "items/ScriptItem.h"
#include "titledb/FileItem.h"
#include "titledb/KeptStatement.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChangeJournal.h"
#include "titledb/TitleChanges.h"
#include "util/FileNames.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

#include <climits>

namespace vq {

namespace {

// Why the last item update did not run (the GUI thread writes titles).
QString itemUpdateFailure;

} // namespace

bool VarnelFile::execItemUpdate(const QSqlDatabase &connection, int id, const QString &assignments,
                                const QVariantList &values)
{
    if (!connection.isValid() || !connection.isOpen()) {
        itemUpdateFailure = QStringLiteral("no open database");
        return false;
    }
    // The assignments of each kind of change are few and always the same:
    // the statement is kept prepared.
    QSqlQuery *kept = KeptStatement::take(QSqlQuery(connection), itemUpdateSql(assignments));
    bool done = false;
    QSqlError error;
    if (kept) {
        for (const QVariant &value : values)
            kept->addBindValue(value);
        kept->addBindValue(id);
        done = kept->exec();
        error = kept->lastError();
        kept->finish();
    } else {
        // One that does not prepare tells why through a query of its own.
        QSqlQuery fresh(connection);
        done = execBound(fresh, itemUpdateSql(assignments), values + QVariantList{id});
        error = fresh.lastError();
    }
    if (!done) {
        itemUpdateFailure = writeFailureReason(error.nativeErrorCode().toInt(), error.databaseText());
        return false;
    }
    itemUpdateFailure.clear();
    return true;
}

QString VarnelFile::lastItemUpdateFailure()
{
    return itemUpdateFailure;
}

QString VarnelFile::itemUpdateSql(const QString &assignments)
{
    // The assignments are the program's own column names, never row data.
    return QStringLiteral("update items set %1 where id = ?;").arg(assignments);
}

bool VarnelFile::updateItemColumns(int id, const QString &assignments, const QVariantList &values,
                                   QSqlDatabase *db, ItemMark mark, int beforePage)
{
    if (!checkItemOwner(id, db))
        return false;
    if (!db && !checkWritable())
        return false;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    int pageId = -1;
    if (!db && mark == ItemMark::AfterWithPage) {
        // Without the item's page there is no row to write.
        QSqlQuery page(connection);
        if (!execBound(page, QStringLiteral("select pg_id from items where id = ?;"), {id})) {
            // The title cannot even be read until its file can be written.
            const QSqlError error = page.lastError();
            if (!isWriteThatCanWait(error.nativeErrorCode().toInt()))
                return false;
            return keepFailedWrite(itemUpdateSql(ownItemAssignments(assignments)), values + QVariantList{id},
                                   error.nativeErrorCode().toInt(), error.databaseText(), -1);
        }
        if (!page.next())
            return false;
        bool ok = false;
        pageId = page.value(0).toInt(&ok);
        if (!ok)
            pageId = 0;
    }
    if (!db && mark == ItemMark::Before)
        setUnsaved(beforePage);
    if (db)
        return execItemUpdate(connection, id, assignments, values);
    if (!writeOwnItemColumns(id, assignments, values, mark == ItemMark::Before ? beforePage : pageId))
        return false;
    if (mark != ItemMark::Before)
        setUnsaved(pageId);
    return true;
}

bool VarnelFile::writeOwnItemColumns(int id, const QString &assignments, const QVariantList &values, int pageId)
{
    return writeOwnItemRow(itemUpdateSql(ownItemAssignments(assignments)), values + QVariantList{id}, pageId);
}

QString VarnelFile::ownItemAssignments(const QString &assignments)
{
    // The change time is written with the change: the undo log's trigger
    // would otherwise stamp it with an update of its own, which writes the
    // whole row again. "id = id" makes SQLite free the row's old pages
    // before it writes the new ones: a row longer than a page that a change
    // makes longer or shorter (a move from left 100 to 300) would otherwise
    // take pages of its length at the end of the file, and leave its old
    // ones empty in it.
    static const QRegularExpression setsChangeTime(QStringLiteral("(^|,)\\s*updated_on\\s*="));
    QString all = assignments;
    if (!setsChangeTime.match(assignments).hasMatch())
        all += QStringLiteral(", updated_on = datetime('now')");
    return all + QStringLiteral(", id = id");
}

bool VarnelFile::writeOwnItemRow(const QString &sql, const QVariantList &values, int pageId)
{
    const QSqlDatabase connection = connectionFor(nullptr);
    QSqlQuery query(connection);
    bool written = false;
    {
        // The journal of changes keeps only the columns the update sets.
        const TitleChangeJournal::StatementColumns told(sqliteHandle(connection), QByteArrayLiteral("items"));
        written = execBound(query, sql, values);
    }
    if (written)
        return true;
    const QSqlError error = query.lastError();
    if (!isWriteThatCanWait(error.nativeErrorCode().toInt()))
        return false;
    // A full disk or a file that cannot be written: SQLite may have dropped
    // the transaction with the write. The changes before it go back into a
    // new one where they can, and this one waits in the journal for the
    // next save.
    query.finish();
    checkTransaction();
    return keepFailedWrite(sql, values, error.nativeErrorCode().toInt(), error.databaseText(), pageId);
}

bool VarnelFile::setItemName(int id, const QString &name)
{
    if (!updateItemColumns(id, QStringLiteral("name = ?"), {sqlTextValue(name)}, nullptr, ItemMark::After))
        return false;
    emit TitleChanges::instance()->itemNameChanged(id, name);
    return true;
}

bool VarnelFile::setItemScript(int id, const QString &script, QSqlDatabase *db)
{
    return updateItemColumns(id, QStringLiteral("script = ?"), {sqlTextValue(script)}, db, ItemMark::Before);
}

void VarnelFile::setItemHref(int id, const QString &href)
{
    updateItemColumns(id, QStringLiteral("href = ?"), {sqlTextValue(href)}, nullptr, ItemMark::After);
}

bool VarnelFile::touchItem(int id, QSqlDatabase *db)
{
    return updateItemColumns(id, QStringLiteral("updated_on = datetime('now')"), {}, db, ItemMark::Before);
}

bool VarnelFile::touchItemFiles(int id)
{
    if (!updateItemColumns(id, QStringLiteral("updated_on = datetime('now')"), {}, nullptr,
                           ItemMark::AfterWithPage))
        return false;
    // A save draws only the page shown: the stored picture of another page
    // would keep the item as it was, so it goes and the page lists draw
    // the page anew.
    const int pageId = getItem(id).pgId;
    if (pageId > 0 && pageId != activePageId()) {
        deletePagePreview(pageId);
        emit TitleChanges::instance()->pagePreviewsOutdated({pageId});
    }
    return true;
}

void VarnelFile::setItemDeactivated(int id, bool deactivated)
{
    updateItemColumns(id, QStringLiteral("deactivated = ?"), {deactivated ? 1 : 0}, nullptr, ItemMark::Before);
}

void VarnelFile::setItemIgnoreMove(int id, bool ignoreMove)
{
    updateItemColumns(id, QStringLiteral("ignore_move = ?"), {ignoreMove ? 1 : 0}, nullptr, ItemMark::Before);
}

void VarnelFile::setItemSnap(int id, int snapMark, int snapTarget, const QString &snapAccept,
                             const QString &snapRevoke)
{
    updateItemColumns(id, QStringLiteral("snap_mark = ?, snap_target = ?, snap_accept = ?, snap_revoke = ?"),
                      {snapMark, snapTarget, sqlTextValue(snapAccept), sqlTextValue(snapRevoke)}, nullptr,
                      ItemMark::Before);
}

bool VarnelFile::setItemSnapRules(int id, const QString &snapAccept, const QString &snapRevoke,
                                  QSqlDatabase *db)
{
    return updateItemColumns(id, QStringLiteral("snap_accept = ?, snap_revoke = ?"),
                      {sqlTextValue(snapAccept), sqlTextValue(snapRevoke)}, db, ItemMark::Before);
}

void VarnelFile::lockItem(int id)
{
    // The lock names no user: whoever locks, the row says 'anonymous'.
    updateItemColumns(id, QStringLiteral("locked_by = ?"), {QStringLiteral("anonymous")}, nullptr,
                      ItemMark::Before);
}

void VarnelFile::unlockItem(int id)
{
    updateItemColumns(id, QStringLiteral("locked_by = ?"), {sqlTextValue(QString())}, nullptr,
                      ItemMark::Before);
}

void VarnelFile::setItemPos(int id, int left, int top)
{
    if (!updateItemColumns(id, QStringLiteral("left = ?, top = ?"), {left, top}))
        return;
    emit TitleChanges::instance()->itemLeftTopChanged(id, left, top);
}

bool VarnelFile::setItemRegion(int id, const QString &region)
{
    if (!updateItemColumns(id, QStringLiteral("region = ?"), {sqlTextValue(region)}))
        return false;
    emit TitleChanges::instance()->itemRegionChanged(id, region);
    return true;
}

void VarnelFile::setItemPrevImg(int id, bool home, const QString &prevImg, QSqlDatabase *db)
{
    QString path = prevImg;
    normalizeSeparators(path);
    if (!updateItemColumns(id, QStringLiteral("prev_img = ?, home = ?"), {sqlTextValue(path), home ? 1 : 0}, db))
        return;
    if (db)
        return;
    emit TitleChanges::instance()->itemPrevImgChanged(id, home, path);
}

void VarnelFile::setItemLayer(int id, int layer)
{
    updateItemColumns(id, QStringLiteral("layer = ?"), {layer});
}

void VarnelFile::setItemExposeLayer(int id, int layer)
{
    updateItemColumns(id, QStringLiteral("expose_layer = ?"), {layer});
}

void VarnelFile::setItemBrushColor(int id, const QString &color)
{
    if (!updateItemColumns(id, QStringLiteral("brush_color = ?"), {sqlTextValue(color)}))
        return;
    emit TitleChanges::instance()->itemBrushColorChanged(id, color);
}

void VarnelFile::setItemPenColor(int id, const QString &color)
{
    if (!updateItemColumns(id, QStringLiteral("pen_color = ?"), {sqlTextValue(color)}))
        return;
    emit TitleChanges::instance()->itemPenColorChanged(id, color);
}

void VarnelFile::setItemPenWidth(int id, int penWidth)
{
    updateItemColumns(id, QStringLiteral("pen_width = ?"), {penWidth});
}

void VarnelFile::setItemPenStyle(int id, int penStyle)
{
    updateItemColumns(id, QStringLiteral("pen_style = ?"), {penStyle});
}

void VarnelFile::setItemAngle(int id, int angle, QSqlDatabase *db)
{
    updateItemColumns(id, QStringLiteral("angle = ?"), {angle}, db);
}

void VarnelFile::setItemZoom(int id, const QString &zoom)
{
    updateItemColumns(id, QStringLiteral("zoom = ?"), {sqlTextValue(zoom)});
}

void VarnelFile::setItemHidden(int id, bool visible)
{
    if (!updateItemColumns(id, QStringLiteral("hidden = ?"), {visible ? 0 : 1}))
        return;
    emit TitleChanges::instance()->itemVisibilityChanged(id, visible);
}

void VarnelFile::setItemMeasure(int id, bool measure)
{
    updateItemColumns(id, QStringLiteral("measure = ?"), {measure ? 1 : 0});
}

void VarnelFile::setItemKeepAspectRatio(int id, bool keep)
{
    updateItemColumns(id, QStringLiteral("keep_aspect_ratio = ?"), {keep ? 1 : 0});
}

void VarnelFile::setItemProp(int id, const QString &prop)
{
    updateItemColumns(id, QStringLiteral("prop = ?"), {sqlTextValue(prop)});
}

void VarnelFile::setItemMoveLimits(const FileItem &row)
{
    updateItemColumns(row.id, QStringLiteral("ortog_move = ?, left_limit = ?, right_limit = ?, "
                                             "top_limit = ?, bottom_limit = ?"),
                      {row.ortogMove, sqlIntOrNullValue(row.leftLimit, INT_MIN),
                       sqlIntOrNullValue(row.rightLimit, INT_MAX), sqlIntOrNullValue(row.topLimit, INT_MIN),
                       sqlIntOrNullValue(row.bottomLimit, INT_MAX)},
                      nullptr, ItemMark::Before, row.pgId);
}

} // namespace vq
