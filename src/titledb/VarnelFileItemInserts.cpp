// The row builders of page items: one items row per kind of item, written
// from the item's row record. Every value is bound to a statement that is
// prepared once per connection and kind and then reused; the values go to
// the statement's sqlite3 handle directly, this being the path of bulk
// inserts.

#include "titledb/VarnelFile.h"

#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/SqliteStatement.h"
#include "titledb/SyncId.h"
#include "titledb/TitleChanges.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <climits>

#include <sqlite3.h>

namespace vq {

namespace {

// Writes items rows from FileItem records along one table-driven path. Each kind has a layout
// whose column names give both the insert text and the order of binding, so the two cannot drift
// apart. An insert takes the statement kept for its connection and kind, binds and steps it
// through sqlite3, and tries once more with a fresh statement if that fails. The single-row
// methods name their kind themselves, while insertItemRows derives it from the record's type and
// puts the whole batch in one savepoint. The kind's number indexes layouts and statements alike.
enum class ItemRowCol {
    PgId, Type, Left, Top, Width, Height, Region, Src, PrevImg, HighresImg, Layer, ExposeLayer,
    Name, BrushColor, PenColor, PenWidth, PenStyle, LockedBy, Script, Deactivated, IgnoreMove,
    Hidden, CreatedBy, CreatedOn, Angle, Href, Zoom, Home, Measure, KeepAspectRatio, SnapMark,
    SnapTarget, SnapAccept, SnapRevoke, OrtogMove, LeftLimit, RightLimit, TopLimit, BottomLimit,
    ImId, Prop, SyncId, AlbumId
};

// The numbers are array indexes: a new kind goes before ItemRowKindCount, and its layout goes to
// the same position in itemRowLayouts. The last entry is no kind but the size of both the layout
// table and the statement array.
enum ItemRowKind {
    ItemRowImage, ItemRowAnimGif, ItemRowFlash, ItemRowPoint, ItemRowLine, ItemRowRect,
    ItemRowSvg, ItemRowEllipse, ItemRowAudio, ItemRowVideo, ItemRowExtApp, ItemRowNote,
    ItemRowJump, ItemRowScript, ItemRowLink, ItemRowAlbum, ItemRowVQ, ItemRowWeb,
    ItemRowFreeHand, ItemRowMathML, ItemRowTimeLine, ItemRowOCR, ItemRowPoly, ItemRowArc,
    ItemRowTextField, ItemRowSingleChoice, ItemRowGame, ItemRowKindCount
};

// How prev_img is filled. Record writes the record's text, YesNo writes "Y" only for exactly "Y"
// and "N" for anything else, a path or an empty text included, and FixedNo writes "N" whatever the
// record says. Layouts without a prev_img column carry Record too, where it has no effect.
enum class ItemRowPrev { Record, YesNo, FixedNo };

// Bits that overrule the record, combined with |. A point has 1 | 4 = 5, so its size is 0 and it
// is deactivated; a freehand has 4 | 8 | 16 = 28. A bit acts only when the kind's column list
// contains the column, because the binding looks at it there.
enum ItemRowFixed {
    ItemRowFixNone = 0,
    ItemRowFixZeroSize = 1,        // width and height 0
    ItemRowFixZeroPlace = 2,       // left and top 0
    ItemRowFixDeactivated = 4,     // deactivated 1
    ItemRowFixIgnoreMove = 8,      // ignore_move 1
    ItemRowFixZeroAngle = 16       // angle 0
};

// One kind's row. A column that is not listed is left out of the insert altogether and takes the
// table's own default, even if the record has a value for it.
struct ItemRowLayout {
    const char *type;          // null: the record's type
    // Names separated by exactly a comma and one space, since the text is split on that; each must
    // be known to itemRowColumnOf.
    const char *columns;
    // True when src is written with forward slashes; false keeps its backslashes as they are.
    bool srcSlashes;
    ItemRowPrev prev;
    // A combination of ItemRowFixed bits.
    int fixed;
};

// Ends without a separator, so what a layout appends to it has to begin with a comma and a space.
#define VQ_ITEMROW_IMAGE_COLS "pg_id, type, left, top, width, height, region, src, layer, prev_img, " \
    "highres_img, name, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, " \
    "angle, href, home, keep_aspect_ratio, snap_mark, snap_target, snap_accept, snap_revoke, ortog_move, " \
    "left_limit, right_limit, top_limit, bottom_limit"
// Ends with a separator, unlike the image list, so that one more column such as pen_width or
// album_id can be put between head and tail.
#define VQ_ITEMROW_VIDEO_HEAD "pg_id, type, left, top, width, height, src, prev_img, layer, name, " \
    "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, "
#define VQ_ITEMROW_VIDEO_TAIL "ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id"
#define VQ_ITEMROW_VIDEO_COLS VQ_ITEMROW_VIDEO_HEAD VQ_ITEMROW_VIDEO_TAIL

// Indexed by ItemRowKind.
const ItemRowLayout itemRowLayouts[ItemRowKindCount] = {
    {"image", VQ_ITEMROW_IMAGE_COLS ", im_id, prop, sync_id", true, ItemRowPrev::YesNo, ItemRowFixNone},
    {"image", VQ_ITEMROW_IMAGE_COLS ", zoom, im_id, prop, sync_id", true, ItemRowPrev::YesNo, ItemRowFixNone},
    {"flash", "pg_id, type, left, top, width, height, src, layer, name, locked_by, script, deactivated, "
              "ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, left_limit, "
              "right_limit, top_limit, bottom_limit, prop, sync_id", true, ItemRowPrev::Record, ItemRowFixNone},
    {"point", "pg_id, type, left, top, width, height, layer, name, pen_color, locked_by, deactivated, "
              "ignore_move, hidden, created_by, created_on, ortog_move, left_limit, right_limit, "
              "top_limit, bottom_limit, prop, sync_id", false, ItemRowPrev::Record,
     ItemRowFixZeroSize | ItemRowFixDeactivated},
    {"line", "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, pen_width, "
             "pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
             "angle, href, measure, prop, sync_id", false, ItemRowPrev::Record, ItemRowFixNone},
    {"rect", "pg_id, type, left, top, width, height, layer, expose_layer, name, brush_color, pen_color, "
             "pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, "
             "created_on, angle, href, measure, snap_mark, snap_target, snap_accept, snap_revoke, prop, "
             "sync_id", false, ItemRowPrev::Record, ItemRowFixNone},
    {"svg", "pg_id, type, left, top, width, height, src, layer, expose_layer, name, locked_by, script, "
            "deactivated, ignore_move, hidden, created_by, created_on, angle, href, measure, prop, sync_id",
     true, ItemRowPrev::Record, ItemRowFixNone},
    {"ellipse", "pg_id, type, left, top, width, height, layer, expose_layer, name, brush_color, "
                "pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, "
                "created_by, created_on, angle, href, snap_mark, snap_target, snap_accept, snap_revoke, "
                "prop, sync_id", false, ItemRowPrev::Record, ItemRowFixNone},
    {"audio", "pg_id, type, left, top, width, height, src, prev_img, layer, name, locked_by, script, "
              "deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, "
              "left_limit, right_limit, top_limit, bottom_limit, snap_mark, snap_target, snap_accept, "
              "snap_revoke, prop, sync_id", true, ItemRowPrev::Record, ItemRowFixNone},
    {nullptr, VQ_ITEMROW_VIDEO_COLS, true, ItemRowPrev::Record, ItemRowFixNone},
    {"extapp", VQ_ITEMROW_VIDEO_COLS, true, ItemRowPrev::Record, ItemRowFixNone},
    {"note", "pg_id, type, left, top, width, height, src, layer, prev_img, name, locked_by, script, "
             "deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, ortog_move, "
             "left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", false,
     ItemRowPrev::Record, ItemRowFixNone},
    {"jump", VQ_ITEMROW_VIDEO_COLS, false, ItemRowPrev::Record, ItemRowFixNone},
    // Generated script items carry the pen width their generator gives.
    {"script", VQ_ITEMROW_VIDEO_HEAD "pen_width, " VQ_ITEMROW_VIDEO_TAIL, false, ItemRowPrev::Record,
     ItemRowFixNone},
    {"link", VQ_ITEMROW_VIDEO_COLS, false, ItemRowPrev::Record, ItemRowFixNone},
    {"album", VQ_ITEMROW_VIDEO_HEAD "album_id, " VQ_ITEMROW_VIDEO_TAIL, false, ItemRowPrev::Record,
     ItemRowFixNone},
    {"vq", "pg_id, type, left, top, width, height, region, src, prev_img, layer, name, locked_by, "
           "script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, "
           "ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop, sync_id", true,
     ItemRowPrev::Record, ItemRowFixNone},
    {"web", "pg_id, type, left, top, width, height, region, src, layer, locked_by, script, deactivated, "
            "ignore_move, hidden, created_by, created_on, angle, href, name, home, im_id, prop, sync_id",
     true, ItemRowPrev::Record, ItemRowFixNone},
    {"freehand", "pg_id, type, left, top, width, height, src, layer, prev_img, deactivated, ignore_move, "
                 "hidden, home, created_by, created_on, angle, prop, sync_id", true, ItemRowPrev::FixedNo,
     ItemRowFixDeactivated | ItemRowFixIgnoreMove | ItemRowFixZeroAngle},
    {"mathml", "pg_id, type, left, top, width, height, src, layer, name, deactivated, ignore_move, "
               "hidden, created_by, created_on, angle, ortog_move, left_limit, right_limit, top_limit, "
               "bottom_limit, prop, sync_id", false, ItemRowPrev::Record, ItemRowFixZeroAngle},
    {"timeline", "pg_id, type, left, top, width, height, src, layer, prev_img, name, locked_by, script, "
                 "deactivated, ignore_move, hidden, created_by, created_on, angle, href, zoom, home, "
                 "prop, sync_id", true, ItemRowPrev::YesNo, ItemRowFixNone},
    {"ocr", "pg_id, type, left, top, width, height, src, layer, name, brush_color, pen_color, pen_width, "
            "pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
            "angle, href, prop, sync_id", false, ItemRowPrev::Record, ItemRowFixNone},
    {nullptr, "pg_id, type, left, top, width, height, region, layer, expose_layer, name, brush_color, "
              "pen_color, pen_width, pen_style, locked_by, script, deactivated, ignore_move, hidden, "
              "created_by, created_on, angle, href, measure, snap_mark, snap_target, snap_accept, "
              "snap_revoke, prop, sync_id", false, ItemRowPrev::Record,
     ItemRowFixZeroSize | ItemRowFixZeroPlace},
    {"arc", "pg_id, type, left, top, width, height, region, layer, name, pen_color, pen_width, "
            "pen_style, locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
            "angle, href, measure, prop, sync_id", false, ItemRowPrev::Record, ItemRowFixZeroSize},
    {"textfield", "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, "
                  "locked_by, deactivated, ignore_move, hidden, created_by, created_on, angle, "
                  "keep_aspect_ratio, prop, sync_id", false, ItemRowPrev::Record, ItemRowFixNone},
    {"singlechoice", "pg_id, type, left, top, width, height, layer, name, brush_color, pen_color, "
                     "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, "
                     "angle, prop, sync_id", false, ItemRowPrev::Record, ItemRowFixNone},
    {nullptr, "pg_id, type, src, left, top, width, height, layer, name, locked_by, deactivated, "
              "ignore_move, hidden, created_by, created_on, angle, prop, sync_id", false,
     ItemRowPrev::Record, ItemRowFixNone},
};

#undef VQ_ITEMROW_IMAGE_COLS
#undef VQ_ITEMROW_VIDEO_HEAD
#undef VQ_ITEMROW_VIDEO_TAIL
#undef VQ_ITEMROW_VIDEO_COLS

// Gives the column for a name from a layout. An unknown name is not reported: the hash returns the
// value 0, which is PgId, and the page id would be bound to that column. A column added to a
// layout therefore needs its entry here and its case in itemRowBind.
ItemRowCol itemRowColumnOf(const QString &name)
{
    static const QHash<QString, ItemRowCol> names = {
        {QStringLiteral("pg_id"), ItemRowCol::PgId}, {QStringLiteral("type"), ItemRowCol::Type},
        {QStringLiteral("left"), ItemRowCol::Left}, {QStringLiteral("top"), ItemRowCol::Top},
        {QStringLiteral("width"), ItemRowCol::Width}, {QStringLiteral("height"), ItemRowCol::Height},
        {QStringLiteral("region"), ItemRowCol::Region}, {QStringLiteral("src"), ItemRowCol::Src},
        {QStringLiteral("prev_img"), ItemRowCol::PrevImg},
        {QStringLiteral("highres_img"), ItemRowCol::HighresImg},
        {QStringLiteral("layer"), ItemRowCol::Layer},
        {QStringLiteral("expose_layer"), ItemRowCol::ExposeLayer},
        {QStringLiteral("name"), ItemRowCol::Name},
        {QStringLiteral("brush_color"), ItemRowCol::BrushColor},
        {QStringLiteral("pen_color"), ItemRowCol::PenColor},
        {QStringLiteral("pen_width"), ItemRowCol::PenWidth},
        {QStringLiteral("pen_style"), ItemRowCol::PenStyle},
        {QStringLiteral("locked_by"), ItemRowCol::LockedBy},
        {QStringLiteral("script"), ItemRowCol::Script},
        {QStringLiteral("deactivated"), ItemRowCol::Deactivated},
        {QStringLiteral("ignore_move"), ItemRowCol::IgnoreMove},
        {QStringLiteral("hidden"), ItemRowCol::Hidden},
        {QStringLiteral("created_by"), ItemRowCol::CreatedBy},
        {QStringLiteral("created_on"), ItemRowCol::CreatedOn},
        {QStringLiteral("angle"), ItemRowCol::Angle}, {QStringLiteral("href"), ItemRowCol::Href},
        {QStringLiteral("zoom"), ItemRowCol::Zoom}, {QStringLiteral("home"), ItemRowCol::Home},
        {QStringLiteral("measure"), ItemRowCol::Measure},
        {QStringLiteral("keep_aspect_ratio"), ItemRowCol::KeepAspectRatio},
        {QStringLiteral("snap_mark"), ItemRowCol::SnapMark},
        {QStringLiteral("snap_target"), ItemRowCol::SnapTarget},
        {QStringLiteral("snap_accept"), ItemRowCol::SnapAccept},
        {QStringLiteral("snap_revoke"), ItemRowCol::SnapRevoke},
        {QStringLiteral("ortog_move"), ItemRowCol::OrtogMove},
        {QStringLiteral("left_limit"), ItemRowCol::LeftLimit},
        {QStringLiteral("right_limit"), ItemRowCol::RightLimit},
        {QStringLiteral("top_limit"), ItemRowCol::TopLimit},
        {QStringLiteral("bottom_limit"), ItemRowCol::BottomLimit},
        {QStringLiteral("im_id"), ItemRowCol::ImId}, {QStringLiteral("prop"), ItemRowCol::Prop},
        {QStringLiteral("sync_id"), ItemRowCol::SyncId},
        {QStringLiteral("album_id"), ItemRowCol::AlbumId},
    };
    return names.value(name);
}

// The parsed columns and the statement text of one kind.
struct ItemRowStatement {
    // Includes created_on, although that column has no placeholder, so a position here is not
    // always a parameter number.
    QVector<ItemRowCol> columns;   // in statement order
    QString sql;
};

// Builds the statement of a kind at its first use and returns the same object from then on. It
// holds only text and columns, nothing of a connection, so all connections share it.
const ItemRowStatement &itemRowStatement(int kind)
{
    static ItemRowStatement statements[ItemRowKindCount];
    ItemRowStatement &statement = statements[kind];
    // The empty text marks a kind that is not built yet; without this test the columns would be
    // appended again at each call.
    if (statement.sql.isEmpty()) {
        const QStringList names = QString::fromLatin1(itemRowLayouts[kind].columns)
                                      .split(QStringLiteral(", "));
        QStringList values;
        for (const QString &name : names) {
            // Columns and values grow in the same pass, so the n-th name, the n-th column and the
            // n-th value belong together.
            const ItemRowCol column = itemRowColumnOf(name);
            statement.columns.append(column);
            // created_on is the SQL expression of the time of the insert;
            // every other value is bound.
            values << (column == ItemRowCol::CreatedOn ? QStringLiteral("datetime('now')")
                                                       : QStringLiteral("?"));
        }
        statement.sql = QStringLiteral("insert into items(") + names.join(QStringLiteral(", "))
                        + QStringLiteral(")\nvalues(") + values.join(QStringLiteral(", "))
                        + QStringLiteral(");");
    }
    return statement;
}

// Prepared statements, one per connection and kind. A connection that has
// been closed and opened again has a new handle; its statements are made
// again.
struct ItemRowConnectionQueries {
    // Compared by address only, to notice that the connection's sqlite3 handle has changed.
    void *handle = nullptr;
    // Keyed by ItemRowKind.
    QHash<int, QSqlQuery> queries;
};

// A static inside a function, so it is created at the first insert and lives until the program
// ends, with the statements still kept in it.
QHash<QString, ItemRowConnectionQueries> &itemRowQueryCache()
{
    static QHash<QString, ItemRowConnectionQueries> cache;
    return cache;
}

// The sqlite3 handle of a connection, or null when there is no driver or no valid handle. The
// variant holds the pointer itself, so its data is the address of that pointer and is dereferenced
// once.
void *itemRowHandleOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || !handle.data())
        return nullptr;
    return *static_cast<void *const *>(handle.constData());
}

// Returns the kept query of the connection and kind, preparing it if there is none or if fresh is
// set; null when preparing fails. The pointer leads into the hash, so it is good only until the
// cache is next changed and must not be stored.
QSqlQuery *itemRowPreparedQuery(const QSqlDatabase &db, int kind, bool fresh)
{
    // The first use of a connection name creates an empty entry with a null handle, which the
    // comparison below then fills in.
    ItemRowConnectionQueries &entry = itemRowQueryCache()[db.connectionName()];
    void *handle = itemRowHandleOf(db);
    if (entry.handle != handle) {
        // Statements belong to the handle they were prepared on, so none of them, of whatever
        // kind, can be used with the new one.
        entry.queries.clear();
        entry.handle = handle;
    }
    auto it = entry.queries.find(kind);
    if (it == entry.queries.end() || fresh) {
        QSqlQuery query(db);
        if (!query.prepare(itemRowStatement(kind).sql)) {
            // With fresh set an old query may still be here; removing it makes the next call
            // prepare again instead of returning it.
            entry.queries.remove(kind);
            return nullptr;
        }
        // Replaces an older query of the same kind. Copies of a QSqlQuery share their result, so
        // the stored one runs the statement prepared above.
        it = entry.queries.insert(kind, query);
    }
    return &it.value();
}

// The values of one row are bound straight to the statement that the query
// prepared: the same types Qt's binding gives (UTF-16 text, int, null), at a
// fraction of its cost per value. The first failing bind is kept.
class ItemRowBinder
{
public:
    // The statement is borrowed: it stays with its query, and one binder serves one row.
    explicit ItemRowBinder(sqlite3_stmt *statement) : stmt(statement) {}

    // A text that is never null: an empty text is stored as ''.
    void text(const QString &value)
    {
        // sqlite3 binds NULL for a null data pointer whatever the length, so an empty text needs
        // the address of a real buffer.
        static const char16_t itemRowEmptyText[] = u"";
        const void *data = value.isEmpty() ? static_cast<const void *>(itemRowEmptyText)
                                           : static_cast<const void *>(value.utf16());
        // The length counts bytes, not characters: "abc" gives 3 * 2 = 6. SQLITE_TRANSIENT has
        // sqlite3 copy the text during the call, which temporary strings such as the converted src
        // depend on, being gone before the step.
        keep(sqlite3_bind_text16(stmt, ++index, data, int(value.size() * sizeof(QChar)),
                                 SQLITE_TRANSIENT));
    }
    // A text that is null when the value is.
    void textOrNull(const QString &value)
    {
        // Only a null value becomes NULL here; an empty one that is not null is still stored as
        // ''.
        if (value.isNull())
            keep(sqlite3_bind_null(stmt, ++index));
        else
            text(value);
    }
    void integer(int value) { keep(sqlite3_bind_int(stmt, ++index, value)); }
    void flag(bool on) { integer(on ? 1 : 0); }
    // Writes NULL when the value equals the number that stands for no value in the record.
    void integerOrNull(int value, int absent)
    {
        if (value == absent)
            keep(sqlite3_bind_null(stmt, ++index));
        else
            integer(value);
    }
    bool ok() const { return rc == SQLITE_OK; }

private:
    // Later binds still run after a failure, but the code of the first one stays and ok() reports
    // it.
    void keep(int result)
    {
        if (rc == SQLITE_OK)
            rc = result;
    }

    sqlite3_stmt *stmt;
    // Parameters count from 1, hence the increment before each bind. Every bind uses up one
    // number, failed or not, so exactly one bind per placeholder keeps the rest in step.
    int index = 0;
    int rc = SQLITE_OK;
};

// Binds the values in the order of the kind's columns. Page id, creator and sync id come from the
// arguments, not from the record, so a copied record takes its new page. False when one of the
// binds failed; the row must not be stepped then.
bool itemRowBind(sqlite3_stmt *stmt, int kind, const FileItem &item, int pageId,
                 const QString &createdBy, const QString &syncId)
{
    const ItemRowLayout &layout = itemRowLayouts[kind];
    const ItemRowStatement &statement = itemRowStatement(kind);
    const int fixed = layout.fixed;
    ItemRowBinder bind(stmt);
    for (const ItemRowCol column : statement.columns) {
        switch (column) {
        // Skipped without touching the parameter number. In a point row created_by is parameter
        // 14, created_on has none, and ortog_move, the 16th column, is parameter 15.
        case ItemRowCol::CreatedOn:
            continue;   // not a bound value
        case ItemRowCol::PgId: bind.integer(pageId); break;
        case ItemRowCol::Type:
            // A null layout type marks kinds that cover several types: poly and polyline share one
            // layout and are told apart only by the record's text.
            if (layout.type)
                bind.text(QString::fromLatin1(layout.type));
            else
                bind.text(item.type);
            break;
        // The bit test binds tighter than the conditional: with the bit set 0 is written,
        // otherwise the record's value.
        case ItemRowCol::Left: bind.integer(fixed & ItemRowFixZeroPlace ? 0 : item.left); break;
        case ItemRowCol::Top: bind.integer(fixed & ItemRowFixZeroPlace ? 0 : item.top); break;
        case ItemRowCol::Width: bind.integer(fixed & ItemRowFixZeroSize ? 0 : item.width); break;
        case ItemRowCol::Height: bind.integer(fixed & ItemRowFixZeroSize ? 0 : item.height); break;
        case ItemRowCol::Region: bind.text(item.region); break;
        case ItemRowCol::Src:
            // The record is const, so the slashes are changed in a copy, made only when there is a
            // backslash: "img\a.png" is stored as "img/a.png".
            if (layout.srcSlashes && item.src.contains(QLatin1Char('\\'))) {
                QString src = item.src;
                src.replace(QLatin1Char('\\'), QLatin1Char('/'));
                bind.text(src);
            } else {
                bind.text(item.src);
            }
            break;
        case ItemRowCol::PrevImg:
            switch (layout.prev) {
            case ItemRowPrev::Record: bind.text(item.prevImg); break;
            case ItemRowPrev::YesNo:
                bind.text(item.prevImg == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
                break;
            case ItemRowPrev::FixedNo: bind.text(QStringLiteral("N")); break;
            }
            break;
        case ItemRowCol::HighresImg: bind.text(item.highresImg); break;
        case ItemRowCol::Layer: bind.integer(item.layer); break;
        case ItemRowCol::ExposeLayer: bind.integer(item.exposeLayer); break;
        case ItemRowCol::Name: bind.text(item.name); break;
        case ItemRowCol::BrushColor: bind.text(item.brushColor); break;
        case ItemRowCol::PenColor: bind.text(item.penColor); break;
        case ItemRowCol::PenWidth: bind.integer(item.penWidth); break;
        case ItemRowCol::PenStyle: bind.integer(item.penStyle); break;
        case ItemRowCol::LockedBy:
            // A null QString goes through text(), so an unlocked item gets '' and not NULL.
            bind.text(item.locked ? QStringLiteral("anonymous") : QString());
            break;
        case ItemRowCol::Script: bind.text(item.script); break;
        // The bit can only switch the flag on; without it the record decides.
        case ItemRowCol::Deactivated: bind.flag((fixed & ItemRowFixDeactivated) || item.deactivated); break;
        case ItemRowCol::IgnoreMove: bind.flag((fixed & ItemRowFixIgnoreMove) || item.ignoreMove); break;
        // The column has the opposite sense of the record's field: visible true is stored as
        // hidden 0.
        case ItemRowCol::Hidden: bind.flag(!item.visible); break;
        case ItemRowCol::CreatedBy: bind.text(createdBy); break;
        case ItemRowCol::Angle: bind.integer(fixed & ItemRowFixZeroAngle ? 0 : item.angle); break;
        case ItemRowCol::Href: bind.text(item.href); break;
        case ItemRowCol::Zoom: bind.text(item.zoom); break;
        case ItemRowCol::Home: bind.flag(item.home); break;
        case ItemRowCol::Measure: bind.flag(item.measure); break;
        case ItemRowCol::KeepAspectRatio: bind.flag(item.keepAspectRatio); break;
        case ItemRowCol::SnapMark: bind.integer(item.snapMark); break;
        case ItemRowCol::SnapTarget: bind.integer(item.snapTarget); break;
        case ItemRowCol::SnapAccept: bind.text(item.snapAccept); break;
        case ItemRowCol::SnapRevoke: bind.text(item.snapRevoke); break;
        case ItemRowCol::OrtogMove: bind.integer(item.ortogMove); break;
        // A lower limit uses INT_MIN for none and an upper one INT_MAX, so an unlimited item has
        // NULL in these columns, while a limit of 0 is stored as 0.
        case ItemRowCol::LeftLimit: bind.integerOrNull(item.leftLimit, INT_MIN); break;
        case ItemRowCol::RightLimit: bind.integerOrNull(item.rightLimit, INT_MAX); break;
        case ItemRowCol::TopLimit: bind.integerOrNull(item.topLimit, INT_MIN); break;
        case ItemRowCol::BottomLimit: bind.integerOrNull(item.bottomLimit, INT_MAX); break;
        case ItemRowCol::ImId: bind.text(item.imId); break;
        case ItemRowCol::Prop: bind.text(item.prop); break;
        // The one text here that may become NULL, so that a row without a sync id is distinct from
        // one with an empty text.
        case ItemRowCol::SyncId: bind.textOrNull(syncId); break;
        case ItemRowCol::AlbumId: bind.integer(item.albumId); break;
        }
    }
    return bind.ok();
}

// Runs the kept statement once for the row; the new row's id, or -1 when
// the statement is gone or the row was not written.
int itemRowRun(QSqlQuery &query, int kind, const FileItem &item, int pageId,
               const QString &createdBy, const QString &syncId, int *errorCode, QString *errorText)
{
    // Returning here leaves the error arguments as the caller set them.
    sqlite3_stmt *stmt = sqliteStatementOf(query);
    if (!stmt)
        return -1;
    // sqlite3 refuses to bind to a statement that has been stepped and not reset, so a reused one
    // is reset before the binding.
    sqlite3_reset(stmt);
    int id = -1;
    // An insert returns no rows, so SQLITE_DONE is its only success. A failed bind skips the step,
    // and no half-bound row is written.
    if (itemRowBind(stmt, kind, item, pageId, createdBy, syncId) && sqlite3_step(stmt) == SQLITE_DONE) {
        // The last row id belongs to the connection, so it is read right after the step, before
        // another insert there can replace it.
        id = int(sqlite3_last_insert_rowid(sqlite3_db_handle(stmt)));
    } else {
        *errorCode = sqlite3_extended_errcode(sqlite3_db_handle(stmt));
        *errorText = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    }
    sqlite3_reset(stmt);
    // A reset keeps the bound values; clearing them lets go of the copied texts and leaves nothing
    // of this row for the next.
    sqlite3_clear_bindings(stmt);
    return id;
}

// Writes one row of the kind; the change mark on the title's own connection
// comes first, so that it stays whatever the insert does.
int itemRowInsert(VarnelFile *file, int kind, const FileItem &item, int pageId,
                  QSqlDatabase *db, const QByteArray &syncId)
{
    // The false keeps Qt from opening the default connection by this lookup; a closed one is met
    // by the check below.
    QSqlDatabase connection = db ? *db : QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db)
        file->setUnsaved(pageId);
    // A closed connection gives 0 without a call to insertFailed, unlike a row that could not be
    // written.
    if (!connection.isOpen())
        return 0;
    const QString createdBy = file->currentUser();
    const QString syncText = syncIdValue(syncId);

    // The starting value is what gets reported when no statement could be prepared, since
    // itemRowRun fills in the error only after a bind or step has failed.
    int errorCode = SQLITE_ERROR;
    QString errorText;
    QSqlQuery *query = itemRowPreparedQuery(connection, kind, false);
    int id = query ? itemRowRun(*query, kind, item, pageId, createdBy, syncText, &errorCode, &errorText) : -1;
    if (id < 0) {
        // A kept statement may have been finalised under us (the
        // connection was closed and opened again): make it afresh once.
        query = itemRowPreparedQuery(connection, kind, true);
        // The second try follows every kind of failure. A row that breaks a constraint is thus
        // refused twice, and the error of the second run is the one kept.
        id = query ? itemRowRun(*query, kind, item, pageId, createdBy, syncText, &errorCode, &errorText) : -1;
    }
    if (id > 0)
        return id;
    // Only the title's own connection records the error; a caller with its own db learns of the
    // failure by the 0 alone.
    if (!db)
        file->insertFailed(errorCode, errorText);
    return 0;
}

// What the window is told of a new row on the open title: a jump joins the
// category lists, an album icon its album.
void itemRowAnnounce(int kind, int id, const FileItem &item)
{
    // Other kinds send nothing from here. The album signal names the new row and the album id of
    // its record.
    if (kind == ItemRowJump)
        emit TitleChanges::instance()->itemListsChanged();
    else if (kind == ItemRowAlbum)
        emit TitleChanges::instance()->itemStateChanged(id, item.albumId);
}

// A row of the kind, announced when it went into the open title.
int itemRowInsertAnnounced(VarnelFile *file, int kind, const FileItem &item, int pageId,
                           QSqlDatabase *db, const QByteArray &syncId)
{
    const int id = itemRowInsert(file, kind, item, pageId, db, syncId);
    // Neither a failed insert nor one into a db of the caller's is announced.
    if (id > 0 && !db)
        itemRowAnnounce(kind, id, item);
    return id;
}

// The row builder for a record's type, in the order in which the types are
// compared; -1 for a type that none of these builders writes.
int itemRowKindOf(const FileItem &item)
{
    const QString &type = item.type;
    // Only the ending of src decides, and case counts: "a.gif" becomes ItemRowAnimGif, "a.GIF"
    // becomes ItemRowImage. Both are stored with the type "image".
    if (type == itemkind::image)
        return item.src.endsWith(QLatin1String("gif")) ? ItemRowAnimGif : ItemRowImage;
    static const QHash<QString, int> kinds = {
        {QStringLiteral("note"), ItemRowNote}, {QStringLiteral("flash"), ItemRowFlash},
        {QStringLiteral("point"), ItemRowPoint}, {QStringLiteral("line"), ItemRowLine},
        {QStringLiteral("rect"), ItemRowRect}, {QStringLiteral("svg"), ItemRowSvg},
        {QStringLiteral("ellipse"), ItemRowEllipse}, {QStringLiteral("audio"), ItemRowAudio},
        {QStringLiteral("extapp"), ItemRowExtApp}, {QStringLiteral("jump"), ItemRowJump},
        {QStringLiteral("script"), ItemRowScript}, {QStringLiteral("link"), ItemRowLink},
        {QStringLiteral("album"), ItemRowAlbum}, {QStringLiteral("vq"), ItemRowVQ},
        {QStringLiteral("web"), ItemRowWeb}, {QStringLiteral("freehand"), ItemRowFreeHand},
        {QStringLiteral("mathml"), ItemRowMathML}, {QStringLiteral("timeline"), ItemRowTimeLine},
        {QStringLiteral("ocr"), ItemRowOCR}, {QStringLiteral("poly"), ItemRowPoly},
        {QStringLiteral("polyline"), ItemRowPoly}, {QStringLiteral("arc"), ItemRowArc},
        {QStringLiteral("textfield"), ItemRowTextField},
        {QStringLiteral("singlechoice"), ItemRowSingleChoice}, {QStringLiteral("game"), ItemRowGame},
    };
    // A prefix test, so every type beginning with "video" takes this layout, and its full text is
    // stored because the layout has no type of its own.
    if (type.startsWith(QLatin1String("video")))
        return ItemRowVideo;
    return kinds.value(type, -1);
}

} // namespace

// Writes a plain image row whatever src ends with; the test for "gif" is made only in
// itemRowKindOf. Like the other builders it returns the new id, or 0 when nothing was written.
int VarnelFile::insertImageRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowImage, item, pageId, db, syncId);
}

// Differs from the plain image by the zoom column alone; the stored type is "image" as well.
int VarnelFile::insertAnimGifRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowAnimGif, item, pageId, db, syncId);
}

// The layout has no prev_img, so a preview in the record is not stored.
int VarnelFile::insertFlashRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowFlash, item, pageId, db, syncId);
}

// Stores size 0 and deactivated 1 regardless of the record; angle, script and href are not
// written.
int VarnelFile::insertPointRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowPoint, item, pageId, db, syncId);
}

// Writes neither ortog_move nor the four limits, so limits set in the record do not reach the row.
int VarnelFile::insertLineRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowLine, item, pageId, db, syncId);
}

// Adds expose_layer and the four snap columns to what a line writes.
int VarnelFile::insertRectRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowRect, item, pageId, db, syncId);
}

// Has a src with converted slashes, but no pen or brush columns.
int VarnelFile::insertSvgRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowSvg, item, pageId, db, syncId);
}

// Like the rectangle, but without measure.
int VarnelFile::insertEllipseRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowEllipse, item, pageId, db, syncId);
}

int VarnelFile::insertAudioRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowAudio, item, pageId, db, syncId);
}

// The type is taken from the record without a check, so the caller has to set it; an empty one
// would be stored as ''.
int VarnelFile::insertVideoRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowVideo, item, pageId, db, syncId);
}

// The same columns as a video, but the type is always "extapp".
int VarnelFile::insertExtAppRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowExtApp, item, pageId, db, syncId);
}

// The src is stored unchanged, backslashes included, and prev_img is the record's own text.
int VarnelFile::insertNoteRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowNote, item, pageId, db, syncId);
}

// Announced at once, so for a batch insertItemRows is the one to use: it tells of its rows only
// after the savepoint is released.
int VarnelFile::insertJumpRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsertAnnounced(this, ItemRowJump, item, pageId, db, syncId);
}

// The src keeps its backslashes, which in a script can be escapes and not path separators.
int VarnelFile::insertScriptRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowScript, item, pageId, db, syncId);
}

int VarnelFile::insertLinkRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowLink, item, pageId, db, syncId);
}

// Stores album_id and, on the open title, passes the same id on in the signal.
int VarnelFile::insertAlbumRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsertAnnounced(this, ItemRowAlbum, item, pageId, db, syncId);
}

int VarnelFile::insertVQRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowVQ, item, pageId, db, syncId);
}

// Has region and im_id but no prev_img and no move limits.
int VarnelFile::insertWebRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowWeb, item, pageId, db, syncId);
}

// Angle, deactivated, ignore_move and prev_img are fixed, and name, script and href are not
// written at all.
int VarnelFile::insertFreeHandRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowFreeHand, item, pageId, db, syncId);
}

// The angle is always 0 and src keeps its backslashes; a lock, script or href in the record is not
// stored.
int VarnelFile::insertMathMLRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowMathML, item, pageId, db, syncId);
}

// Keeps zoom, and reduces prev_img to "Y" or "N" as for images.
int VarnelFile::insertTimeLineRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowTimeLine, item, pageId, db, syncId);
}

// Holds src along with the brush and pen columns; src is stored unchanged.
int VarnelFile::insertOCRRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowOCR, item, pageId, db, syncId);
}

// Left, top, width and height are all stored as 0, while region comes from the record. The caller
// sets the type, "poly" or "polyline".
int VarnelFile::insertPolyRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowPoly, item, pageId, db, syncId);
}

// Only the size is stored as 0; left and top come from the record, unlike for a polygon.
int VarnelFile::insertArcRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowArc, item, pageId, db, syncId);
}

// Stores keep_aspect_ratio but no script, so a script in the record is dropped.
int VarnelFile::insertTextFieldRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowTextField, item, pageId, db, syncId);
}

// Stores the script, but neither href nor keep_aspect_ratio.
int VarnelFile::insertSingleChoiceRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowSingleChoice, item, pageId, db, syncId);
}

// The type comes from the record here too, so a direct caller must have set it.
int VarnelFile::insertGameRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    return itemRowInsert(this, ItemRowGame, item, pageId, db, syncId);
}

// Inserts a batch as a whole: the result has one id per item in the same order, or is empty when
// anything failed. An empty input gives an empty result as well, so a caller has to tell the two
// apart by its own list.
QList<int> VarnelFile::insertItemRows(const QList<FileItem> &items, int pageId, QSqlDatabase *db)
{
    QSqlDatabase connection = db ? *db : QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    QList<int> ids;
    if (!connection.isOpen())
        return ids;
    if (!db) {
        insertFailure.clear();
        // Called before the savepoint, which is then the inner level of whatever transaction is
        // open.
        if (!readOnly)
            checkTransaction();
    }
    // A savepoint nests inside the title's open transaction (or makes one on
    // a connection without): either every row stays or none does.
    QSqlQuery savepoint(connection);
    if (!savepoint.exec(QStringLiteral("SAVEPOINT vq_item_rows;")))
        return ids;
    bool ok = true;
    for (const FileItem &item : items) {
        const int kind = itemRowKindOf(item);
        // A type without a builder counts as a failed row and undoes the whole batch; insertFailed
        // is not called for it.
        const int id = kind < 0 ? 0 : itemRowInsert(this, kind, item, pageId, db, item.syncId);
        if (id <= 0) {
            ok = false;
            break;
        }
        ids.append(id);
    }
    if (!ok) {
        // The savepoint itself survives a ROLLBACK TO, so the RELEASE below is needed on this path
        // too. On a connection with no transaction around it, that release is what commits.
        savepoint.exec(QStringLiteral("ROLLBACK TO vq_item_rows;"));
        ids.clear();
    }
    savepoint.exec(QStringLiteral("RELEASE vq_item_rows;"));
    // Told only of rows that stayed.
    if (!db) {
        // After a failure ids is empty and the loop does nothing; otherwise both lists have the
        // same length, and one index fits both.
        for (int i = 0; i < ids.size(); ++i)
            itemRowAnnounce(itemRowKindOf(items.at(i)), ids.at(i), items.at(i));
    }
    return ids;
}

} // namespace vq
