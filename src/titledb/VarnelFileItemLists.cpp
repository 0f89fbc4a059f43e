// Item rows of a title read into records: lists by their filters, the first
// row of a fixed condition (by id, by snap mark on a page, by image-map
// binding), and the clipboard text naming the items of a page. Every value
// of a condition is bound; the conditions themselves are fixed texts of
// this file. No value longer than maxItemTextBytes is read (a title written
// by another program may hold one): a row holding one comes without it.
#include "titledb/VarnelFile.h"

#include "titledb/BoundedItemRows.h"
#include "titledb/JumpSources.h"
#include "titledb/ObjectListItems.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteLengthLimit.h"
#include "titledb/SqliteRow.h"
#include "titledb/SqliteStatement.h"
#include "util/TitleLimits.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <climits>

#include <sqlite3.h>

namespace vq {

namespace {

// The columns of a record, in the order itemListFill reads them.
const char itemListSelect[] =
    "select id, pg_id, type, left, top, width, height, src, prev_img, layer, name, brush_color, "
    "pen_color, locked_by, script, deactivated, pen_width, ignore_move, group_id, hidden, created_by, "
    "angle, href, zoom, home, album_id, created_on, updated_on, region, expose_layer, measure, "
    "keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, pen_style, ortog_move, "
    "left_limit, right_limit, top_limit, bottom_limit, sync_id";

// The four newest columns of table items in the order the schema upgrade
// added them; older titles lack the later ones, so each read tries the
// fullest list first and drops them from the end.
const char *const itemListTails[] = {", im_id, highres_img, src2, prop", ", im_id, highres_img, src2",
                                     ", im_id, highres_img", ", im_id", ""};
constexpr int itemListBaseColumns = 43;

// Conversions of the columns: a value that is no integer reads as 0, a flag
// is set only by the integer 1, a null text reads as an empty one.
int itemListInt(const QVariant &value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok ? v : 0;
}

bool itemListFlag(const QVariant &value)
{
    const int t = value.userType();
    if (t != QMetaType::Int && t != QMetaType::LongLong && t != QMetaType::UInt
        && t != QMetaType::ULongLong)
        return false;
    return value.toLongLong() == 1;
}

QString itemListText(const QVariant &value)
{
    const QString text = value.toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// The number of tail columns the title's items table has, -1 when it lacks
// one of the others: the select list with each tail in turn, reading no
// row. Not remembered: the next read asks again.
int itemListTailColumns(const QSqlDatabase &db)
{
    int tailColumns = 4;
    for (const char *tail : itemListTails) {
        QSqlQuery probe(db);
        probe.setForwardOnly(true);
        if (execBound(probe,
                      QLatin1String(itemListSelect) + QLatin1String(tail) + QLatin1String("\nfrom items\nlimit 0")))
            return tailColumns;
        --tailColumns;
    }
    return -1;
}

// The names of the columns of the select list with that many tail columns.
QStringList itemListColumns(int tailColumns)
{
    return sqliteSelectColumns(QLatin1String(itemListSelect) + QLatin1String(itemListTails[4 - tailColumns]));
}

// Fills every field that has a column from the current row; the tail
// fields that the statement did not name become empty texts.
void itemListFill(FileItem &row, const QSqlQuery &query, int tailColumns)
{
    row.id = itemListInt(query.value(0));
    row.pgId = itemListInt(query.value(1));
    row.type = itemListText(query.value(2));
    row.left = itemListInt(query.value(3));
    row.top = itemListInt(query.value(4));
    // Sizes are bounded as everywhere a title is read.
    row.width = boundedSizeColumn(query.value(5), maxItemExtent);
    row.height = boundedSizeColumn(query.value(6), maxItemExtent);
    row.src = itemListText(query.value(7));
    row.prevImg = itemListText(query.value(8));
    row.layer = itemListInt(query.value(9));
    row.name = itemListText(query.value(10));
    row.brushColor = itemListText(query.value(11));
    row.penColor = itemListText(query.value(12));
    row.locked = !query.value(13).toString().isEmpty();
    row.script = itemListText(query.value(14));
    row.deactivated = itemListFlag(query.value(15));
    row.penWidth = VarnelFile::penWidthValue(query.value(16), row.type);
    row.ignoreMove = itemListFlag(query.value(17));
    row.groupId = itemListInt(query.value(18));
    row.visible = !itemListFlag(query.value(19));
    row.createdBy = itemListText(query.value(20));
    row.angle = itemListInt(query.value(21));
    row.href = itemListText(query.value(22));
    row.zoom = itemListText(query.value(23));
    row.home = itemListFlag(query.value(24));
    row.albumId = itemListInt(query.value(25));
    row.createdOn = itemListText(query.value(26));
    row.updatedOn = itemListText(query.value(27));
    row.region = itemListText(query.value(28));
    row.exposeLayer = itemListInt(query.value(29));
    row.measure = itemListFlag(query.value(30));
    row.keepAspectRatio = itemListFlag(query.value(31));
    row.snapMark = itemListInt(query.value(32));
    row.snapTarget = itemListInt(query.value(33));
    row.snapAccept = itemListText(query.value(34));
    row.snapRevoke = itemListText(query.value(35));
    row.penStyle = itemListInt(query.value(36));
    row.ortogMove = itemListInt(query.value(37));
    row.leftLimit = VarnelFile::intOrDefault(query.value(38), INT_MIN);
    row.rightLimit = VarnelFile::intOrDefault(query.value(39), INT_MAX);
    row.topLimit = VarnelFile::intOrDefault(query.value(40), INT_MIN);
    row.bottomLimit = VarnelFile::intOrDefault(query.value(41), INT_MAX);
    row.syncId = query.value(42).toByteArray();
    QString *const tail[] = {&row.imId, &row.highresImg, &row.src2, &row.prop};
    for (int i = 0; i < 4; ++i)
        *tail[i] = i < tailColumns ? itemListText(query.value(itemListBaseColumns + i))
                                   : QString(QLatin1String(""));
}

// The records of the condition, each as itemListFill reads it; false when
// the title's items could not be read.
bool itemListRecords(const QSqlDatabase &db, const QString &condition, const QVariantList &values,
                     QList<FileItem> *rows)
{
    const int tailColumns = itemListTailColumns(db);
    if (tailColumns < 0)
        return false;
    return readBoundedItemRows(db, itemListColumns(tailColumns), condition, values, rows,
                               [tailColumns](const QSqlQuery &query, const QStringList &unread) {
                                   FileItem row;
                                   itemListFill(row, query, tailColumns);
                                   row.srcUnread = unread.contains(QStringLiteral("src"));
                                   return row;
                               });
}

} // namespace

QList<FileItem> VarnelFile::readItems(int id, int pageId, const QString &type, const QString &namePattern,
                                      const QString &srcPattern, QSqlDatabase *db)
{
    QList<FileItem> rows;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return rows;
    // A negative number or an empty text switches its filter off. The LIKE
    // patterns keep the caller's wildcards and are bound like every value.
    QString condition = QStringLiteral("\nfrom items\nwhere 1=1");
    QVariantList values;
    if (id >= 0) {
        condition += QStringLiteral(" and id = ?");
        values << id;
    }
    if (pageId >= 0) {
        condition += QStringLiteral(" and pg_id = ?");
        values << pageId;
    }
    if (!type.isEmpty()) {
        condition += QStringLiteral(" and type = ?");
        values << type;
    }
    if (!namePattern.isEmpty()) {
        condition += QStringLiteral(" and name like ?");
        values << namePattern;
    }
    if (!srcPattern.isEmpty()) {
        condition += QStringLiteral(" and src like ?");
        values << srcPattern;
    }
    condition += QStringLiteral(" order by id");
    if (!itemListRecords(connection, condition, values, &rows))
        rows.clear();
    return rows;
}

// Only the two columns the jump lists read: the whole record of every jump
// cost far more than the lists themselves.
QList<JumpSource> readJumpSources(int pageId, QSqlDatabase *db)
{
    QList<JumpSource> jumps;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return jumps;
    QString condition = QStringLiteral("\nfrom items\nwhere type = ?");
    QVariantList values{QStringLiteral("jump")};
    if (pageId >= 0) {
        condition += QStringLiteral(" and pg_id = ?");
        values << pageId;
    }
    condition += QStringLiteral(" order by id");
    if (!readBoundedItemRows(connection, {QStringLiteral("pg_id"), QStringLiteral("src")}, condition, values, &jumps,
                             [](const QSqlQuery &query, const QStringList &) {
                                 return JumpSource{itemListInt(query.value(0)), itemListText(query.value(1))};
                             }))
        jumps.clear();
    return jumps;
}

// The object manager reads every item of the title on each load: the whole
// records cost more than all the rest of the load. Reading no rows of the
// full column list still tells which tail columns the title has, and that
// it has every other one.
QList<FileItem> readObjectListItems(int pageId, const QString &type, QSqlDatabase *db)
{
    QList<FileItem> rows;
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return rows;
    const int tailColumns = itemListTailColumns(connection);
    if (tailColumns < 0)
        return rows;
    const bool highres = tailColumns >= 2;
    QStringList columns{QStringLiteral("id"),      QStringLiteral("pg_id"),    QStringLiteral("type"),
                        QStringLiteral("left"),    QStringLiteral("top"),      QStringLiteral("src"),
                        QStringLiteral("prev_img"), QStringLiteral("name"),    QStringLiteral("hidden"),
                        QStringLiteral("created_by"), QStringLiteral("home"), QStringLiteral("album_id"),
                        QStringLiteral("region")};
    if (highres)
        columns << QStringLiteral("highres_img");
    QString condition = QStringLiteral("\nfrom items\nwhere 1=1");
    QVariantList values;
    if (pageId >= 0) {
        condition += QStringLiteral(" and pg_id = ?");
        values << pageId;
    }
    if (!type.isEmpty()) {
        condition += QStringLiteral(" and type = ?");
        values << type;
    }
    condition += QStringLiteral(" order by id");
    const auto make = [highres](const QSqlQuery &query, const QStringList &unread) {
        FileItem row;
        row.id = itemListInt(query.value(0));
        row.pgId = itemListInt(query.value(1));
        row.type = itemListText(query.value(2));
        row.left = itemListInt(query.value(3));
        row.top = itemListInt(query.value(4));
        row.src = itemListText(query.value(5));
        row.prevImg = itemListText(query.value(6));
        row.name = itemListText(query.value(7));
        row.visible = !itemListFlag(query.value(8));
        row.createdBy = itemListText(query.value(9));
        row.home = itemListFlag(query.value(10));
        row.albumId = itemListInt(query.value(11));
        row.region = itemListText(query.value(12));
        row.highresImg = highres ? itemListText(query.value(13)) : QString(QLatin1String(""));
        row.srcUnread = unread.contains(QStringLiteral("src"));
        return row;
    };
    if (!readBoundedItemRows(connection, columns, condition, values, &rows, make))
        rows.clear();
    return rows;
}

FileItem VarnelFile::readItemWhere(const char *condition, const QVariantList &values, QSqlDatabase *db)
{
    FileItem row;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return row;
    // The first row only, as the condition orders them.
    QList<FileItem> rows;
    if (itemListRecords(connection, QStringLiteral("\nfrom items\nwhere ") + QLatin1String(condition)
                                        + QStringLiteral("\nlimit 1"),
                        values, &rows)
        && !rows.isEmpty())
        row = rows.first();
    return row;
}

FileItem VarnelFile::getItem(int id, QSqlDatabase *db)
{
    return readItemWhere("id = ?", {id}, db);
}

FileItem VarnelFile::getItemPlace(int id)
{
    FileItem row;
    const QSqlDatabase connection = connectionFor(nullptr);
    if (!connection.isValid() || !connection.isOpen())
        return row;
    const QStringList columns{QStringLiteral("id"),    QStringLiteral("type"),   QStringLiteral("left"),
                              QStringLiteral("top"),   QStringLiteral("width"),  QStringLiteral("height"),
                              QStringLiteral("layer"), QStringLiteral("region")};
    const auto make = [](const QSqlQuery &query, const QStringList &) {
        FileItem place;
        place.id = itemListInt(query.value(0));
        place.type = itemListText(query.value(1));
        place.left = itemListInt(query.value(2));
        place.top = itemListInt(query.value(3));
        place.width = boundedSizeColumn(query.value(4), maxItemExtent);
        place.height = boundedSizeColumn(query.value(5), maxItemExtent);
        place.layer = itemListInt(query.value(6));
        place.region = itemListText(query.value(7));
        return place;
    };
    QList<FileItem> rows;
    if (readBoundedItemRows(connection, columns, QStringLiteral("\nfrom items\nwhere id = ?"), {id}, &rows, make)
        && !rows.isEmpty())
        row = rows.first();
    return row;
}

QList<FileItem> VarnelFile::readItemsByIds(const QList<int> &ids, QSqlDatabase *db)
{
    QList<FileItem> rows;
    const QSqlDatabase connection = connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return rows;
    // In runs that stay below the bound variables SQLite allows.
    const int run = 500;
    for (int from = 0; from < ids.size(); from += run) {
        const QList<int> part = ids.mid(from, run);
        QStringList marks;
        QVariantList values;
        for (const int id : part) {
            marks << QStringLiteral("?");
            values << id;
        }
        QList<FileItem> read;
        const QString condition =
            QStringLiteral("\nfrom items\nwhere id in (%1)\norder by id").arg(marks.join(QLatin1Char(',')));
        if (!itemListRecords(connection, condition, values, &read))
            return QList<FileItem>();
        rows += read;
    }
    std::sort(rows.begin(), rows.end(), [](const FileItem &a, const FileItem &b) { return a.id < b.id; });
    return rows;
}

FileItem VarnelFile::getItemBySnapMark(int snapMark, int pageId) const
{
    const int page = pageId < 0 ? activePageId() : pageId;
    return readItemWhere("snap_mark = ? and pg_id = ? order by id", {snapMark, page}, nullptr);
}

FileItem VarnelFile::getItemByImId(int imageMapId)
{
    // im_id is a text column: the number matches the text '7' only, not
    // '7#...' nor ' 7'.
    return readItemWhere("im_id = ? order by id", {imageMapId}, nullptr);
}

QString VarnelFile::pageItemsText(int pageId) const
{
    QString text = fileName() + QLatin1Char('\n');
    // No page names no items (a negative page would read the whole title).
    if (pageId < 0)
        return text;
    const QList<FileItem> rows = readItems(-1, pageId);
    for (const FileItem &row : rows)
        text += row.clipboardLine();
    return text;
}

QString VarnelFile::activePageItemsText() const
{
    return pageItemsText(activePageId());
}

QString VarnelFile::storedItemSrc(int id)
{
    // Stepped by hand: the driver would hold SQLite's UTF-16 form of a long
    // text beside the string made from it.
    const QSqlDatabase connection = connectionFor(nullptr);
    sqlite3 *handle = sqliteHandleOf(connection);
    if (!handle || !connection.isOpen())
        return QString();
    const SqliteLengthLimit bounded(connection, maxItemTextBytes);
    static const char sql[] = "select src from items where id = ?;";
    sqlite3_stmt *stmt = nullptr;
    QString text;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_bind_int(stmt, 1, id) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        text = SqliteRow(stmt).toString(0);
    sqlite3_finalize(stmt);
    return text;
}

QString VarnelFile::wholeItemSrc(const FileItem &row)
{
    return row.keepsSrcInTitle() ? storedItemSrc(row.id) : row.src;
}

bool VarnelFile::storesItemSrc(int id, const QString &src)
{
    const QSqlDatabase connection = connectionFor(nullptr);
    sqlite3 *handle = sqliteHandleOf(connection);
    if (!handle || !connection.isOpen() || src.isNull())
        return false;
    // Compared by SQLite in the title's own encoding, byte by byte; the text
    // is bound where it lies.
    static const char sql[] = "select 1 from items where id = ? and src = ? collate binary;";
    sqlite3_stmt *stmt = nullptr;
    const bool same = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_bind_int(stmt, 1, id) == SQLITE_OK
        && sqlite3_bind_text16(stmt, 2, src.utf16(), int(src.size() * 2), SQLITE_STATIC) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return same;
}

} // namespace vq
