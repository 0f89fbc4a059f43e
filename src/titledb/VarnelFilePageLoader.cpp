// The page loader: fills a page scene with the rows of one page of the open
// title that the current view lets through, each turned into its object by
// the item factory, and starts fetching the files of the hidden rows.
#include "titledb/VarnelFile.h"

#include "app/UserCredentials.h"
#include "items/ItemGroup.h"
#include "items/LongTextLayoutScope.h"
#include "net/NetUtils.h"
#include "scene/SceneIndexPause.h"
#include "scene/VarnelScene.h"
#include "titledb/DatabaseStamp.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/PageRowsAhead.h"
#include "titledb/PreparedStatements.h"
#include "titledb/SqlText.h"
#include "titledb/SqliteLengthLimit.h"
#include "titledb/SqliteLongValues.h"
#include "titledb/SqliteRow.h"
#include "titledb/SqliteStatement.h"
#include "titledb/WindowState.h"
#include "items/ItemGeometry.h"
#include "util/ScaleCase.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>

#include <sqlite3.h>

namespace vq {

namespace {

// Every column of an items row that a page object needs, in the order the
// record is filled; the tails add the columns of newer titles.
const char pageLoaderSelectList[] =
    "select id, type, left, top, width, height, src, layer, prev_img, name, brush_color, pen_color, "
    "pen_width, locked_by, deactivated, script, ignore_move, group_id, hidden, created_by, angle, href, "
    "zoom, album_id, created_on, updated_on, home, region, expose_layer, measure, keep_aspect_ratio, \n"
    "snap_mark, snap_target, snap_accept, snap_revoke, pen_style, \n"
    "ortog_move, left_limit, right_limit, top_limit, bottom_limit,\n"
    "sync_id";

const char *const pageLoaderColumnTails[] = {", im_id, highres_img, src2, prop", ", im_id, highres_img, src2",
                                             ", im_id, highres_img", ", im_id", ""};

const char *const pageLoaderEventScripts[] = {"onPageLoad", "onPageReload", "onDrag", "onDrop"};

bool pageLoaderIsEventScript(const FileItem &row)
{
    if (row.type != itemkind::script)
        return false;
    for (const char *name : pageLoaderEventScripts) {
        if (row.name == QLatin1String(name))
            return true;
    }
    return false;
}

// The statement texts with each column tail, made once. Each column is
// read as "+name": the same value (SQLite codes the plus as the column
// itself, its default for a row older than the column included), but a
// result that is no bare column has no declared type or origin, which SQLite
// would otherwise copy for every column (four allocations each) whenever a
// connection prepares the statement: about a fifth of its parse.
const QStringList &pageLoaderSelects()
{
    static const QStringList selects = [] {
        QStringList texts;
        for (const char *tail : pageLoaderColumnTails) {
            const QStringList names =
                sqliteSelectColumns(QLatin1String(pageLoaderSelectList) + QLatin1String(tail));
            texts << QStringLiteral("select +") + names.join(QStringLiteral(", +"));
        }
        return texts;
    }();
    return selects;
}

// The rows of one page loader statement, stepped on the statement that Qt's
// driver prepared and kept in the store. The statement is reset (holding no
// lock) when the rows are left, and given back to the store.
class PageLoaderRows
{
public:
    PageLoaderRows(PreparedStatements &store, const QSqlDatabase &db, const QString &rest,
                   const QVariantList &values);
    ~PageLoaderRows();
    // The number of columns read: 42 and those of the tail the title's items
    // table has; 0 when every try failed (there are no rows then).
    int columns() const { return columnCount; }
    // Steps to the next row; false after the last one or on an error, or
    // when the connection was closed meanwhile (an item may run an event
    // loop while the page loads).
    bool next();
    SqliteRow row() const { return SqliteRow(stmt); }
    // Resets the statement and gives it back; the rows are over.
    void finish();
    // True when the rows ended at a row holding a value longer than the
    // connection's length limit (SqliteLengthLimit).
    bool endedAtLongValue() const { return longValue; }
    // True when the rows ended after the last one (not at an error, a long
    // value or a closed connection).
    bool endedAtLast() const { return lastPassed; }
    // The same statement run again with other values, as the constructor
    // runs it; false (the rows are over) when it is not held any more or
    // its first step fails.
    bool runAgain(const QVariantList &values);
    // The current row's value of the column when it is an integer or NULL
    // (null is then true); false for a value of another type.
    bool integerOrNull(int column, qint64 *value, bool *null) const;

private:
    PreparedStatements &statements;
    QSqlQuery query;
    QString sql;
    sqlite3_stmt *stmt = nullptr;
    int columnCount = 0;
    bool firstPending = false;
    bool longValue = false;
    bool lastPassed = false;
};

PageLoaderRows::PageLoaderRows(PreparedStatements &store, const QSqlDatabase &db, const QString &rest,
                               const QVariantList &values)
    : statements(store)
{
    const QStringList &selects = pageLoaderSelects();
    for (int t = 0; t < selects.size(); ++t) {
        sql = selects.at(t) + rest;
        query = store.take(db, sql);
        stmt = query.lastQuery() == sql ? sqliteStatementOf(query) : nullptr;
        if (stmt && runAgain(values))
            return;
        stmt = nullptr;
    }
    sql.clear();
}

bool PageLoaderRows::runAgain(const QVariantList &values)
{
    columnCount = 0;
    firstPending = false;
    longValue = false;
    lastPassed = false;
    // The handle again: closing the connection finalises the statement.
    if (!stmt || sqliteStatementOf(query) != stmt)
        return false;
    sqlite3_reset(stmt);
    const int step = bindSqliteValues(stmt, values) ? sqlite3_step(stmt) : SQLITE_ERROR;
    if (step == SQLITE_ROW || step == SQLITE_DONE || step == SQLITE_TOOBIG) {
        // A long value is no older schema: the columns stand.
        columnCount = sqlite3_column_count(stmt);
        firstPending = step == SQLITE_ROW;
        longValue = step == SQLITE_TOOBIG;
        lastPassed = step == SQLITE_DONE;
        return true;
    }
    sqlite3_reset(stmt);
    return false;
}

PageLoaderRows::~PageLoaderRows()
{
    finish();
}

void PageLoaderRows::finish()
{
    columnCount = 0;
    if (sql.isEmpty())
        return;
    if (sqlite3_stmt *current = sqliteStatementOf(query))
        sqlite3_reset(current);
    statements.giveBack(sql, query);
    sql.clear();
}

bool PageLoaderRows::next()
{
    if (columnCount <= 0 || longValue)
        return false;
    if (firstPending) {
        firstPending = false;
        return true;
    }
    // The handle again: closing the connection finalises the statement.
    if (sqliteStatementOf(query) != stmt)
        return false;
    const int step = sqlite3_step(stmt);
    longValue = step == SQLITE_TOOBIG;
    lastPassed = step == SQLITE_DONE;
    return step == SQLITE_ROW;
}

bool PageLoaderRows::integerOrNull(int column, qint64 *value, bool *null) const
{
    const int type = sqlite3_column_type(stmt, column);
    *null = type == SQLITE_NULL;
    *value = type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, column) : 0;
    return type == SQLITE_INTEGER || type == SQLITE_NULL;
}

bool pageLoaderFlag(const SqliteRow &row, int column)
{
    return row.toInt(column) == 1;
}

// The pen width and the limits as VarnelFile::penWidthValue and
// VarnelFile::intOrDefault read them, without a variant for the integers
// and nulls that titles hold there.
int pageLoaderPenWidth(const SqliteRow &row, int column, const QString &kind)
{
    int width = 0;
    return row.intInRange(column, &width) ? width : VarnelFile::penWidthValue(row.value(column), kind);
}

int pageLoaderLimit(const SqliteRow &row, int column, int unset)
{
    int limit = 0;
    if (row.intInRange(column, &limit))
        return limit;
    return row.isNull(column) ? unset : VarnelFile::intOrDefault(row.value(column), unset);
}

// How many of the rows read before a row are looked at for the texts it
// repeats: a page's rows alternate a few kinds and colours.
constexpr int pageLoaderSharedRows = 4;

// The record of the current row: integers read as their value (0 when the
// column holds none), flags true only for exactly 1, hidden read inverted.
// A text that one of the last rows read before it (the end of before) holds
// in the same field is shared with that row.
FileItem pageLoaderRow(const SqliteRow &cells, int columns, int pageId, const QVector<FileItem> &before = {})
{
    const int shared = std::min(int(before.size()), pageLoaderSharedRows);
    const auto text = [&cells, &before, shared](int column, QString FileItem::*field) {
        const QString *candidates[pageLoaderSharedRows];
        for (int i = 0; i < shared; ++i)
            candidates[i] = &(before.at(before.size() - 1 - i).*field);
        return cells.toString(column, candidates, shared);
    };
    FileItem row;
    row.id = cells.toInt(0);
    row.type = text(1, &FileItem::type);
    row.left = cells.toInt(2);
    row.top = cells.toInt(3);
    row.width = cells.toBoundedSize(4, maxItemExtent);
    row.height = cells.toBoundedSize(5, maxItemExtent);
    row.src = text(6, &FileItem::src);
    row.layer = cells.toInt(7);
    row.prevImg = text(8, &FileItem::prevImg);
    row.name = text(9, &FileItem::name);
    row.brushColor = text(10, &FileItem::brushColor);
    row.penColor = text(11, &FileItem::penColor);
    row.penWidth = pageLoaderPenWidth(cells, 12, row.type);
    row.locked = !cells.toString(13).isEmpty();
    row.deactivated = pageLoaderFlag(cells, 14);
    row.script = text(15, &FileItem::script);
    row.ignoreMove = pageLoaderFlag(cells, 16);
    row.groupId = cells.toInt(17);
    row.visible = !pageLoaderFlag(cells, 18);
    row.createdBy = text(19, &FileItem::createdBy);
    row.angle = cells.toInt(20);
    row.href = text(21, &FileItem::href);
    row.zoom = text(22, &FileItem::zoom);
    row.albumId = cells.toInt(23);
    row.createdOn = text(24, &FileItem::createdOn);
    row.updatedOn = text(25, &FileItem::updatedOn);
    row.home = pageLoaderFlag(cells, 26);
    row.region = text(27, &FileItem::region);
    row.exposeLayer = cells.toInt(28);
    row.measure = pageLoaderFlag(cells, 29);
    row.keepAspectRatio = pageLoaderFlag(cells, 30);
    row.snapMark = cells.toInt(31);
    row.snapTarget = cells.toInt(32);
    row.snapAccept = text(33, &FileItem::snapAccept);
    row.snapRevoke = text(34, &FileItem::snapRevoke);
    row.penStyle = cells.toInt(35);
    row.ortogMove = cells.toInt(36);
    row.leftLimit = pageLoaderLimit(cells, 37, INT_MIN);
    row.rightLimit = pageLoaderLimit(cells, 38, INT_MAX);
    row.topLimit = pageLoaderLimit(cells, 39, INT_MIN);
    row.bottomLimit = pageLoaderLimit(cells, 40, INT_MAX);
    row.syncId = cells.toString(41).toLatin1();
    if (columns > 42)
        row.imId = text(42, &FileItem::imId);
    if (columns > 43)
        row.highresImg = text(43, &FileItem::highresImg);
    if (columns > 44)
        row.src2 = text(44, &FileItem::src2);
    if (columns > 45)
        row.prop = text(45, &FileItem::prop);
    row.pgId = pageId;
    return row;
}

// The names of the columns a loader statement of that many columns reads.
QStringList pageLoaderColumnNames(int columns)
{
    return sqliteSelectColumns(QLatin1String(pageLoaderSelectList) + QLatin1String(pageLoaderColumnTails[0]))
        .mid(0, columns);
}

// The row of that rowid read with every value longer than maxItemTextBytes
// left out (read as NULL); false when it could not be read.
bool pageLoaderShortenedRow(const QSqlDatabase &db, qint64 rowId, int columns, int pageId, FileItem *row)
{
    sqlite3 *handle = sqliteHandleOf(db);
    QStringList names = pageLoaderColumnNames(columns);
    if (!handle || names.size() != columns)
        return false;
    QStringList unread;
    names = sqliteColumnsWithout(db, "items", rowId, names, maxItemTextBytes, &unread);
    const QByteArray sql = (QStringLiteral("select ") + names.join(QStringLiteral(", "))
                            + QStringLiteral("\nfrom items\nwhere rowid = ?;"))
                               .toUtf8();
    sqlite3_stmt *stmt = nullptr;
    bool found = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK
        && sqlite3_bind_int64(stmt, 1, rowId) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
    if (found) {
        *row = pageLoaderRow(SqliteRow(stmt), columns, pageId);
        row->srcUnread = unread.contains(QStringLiteral("src"));
    }
    sqlite3_finalize(stmt);
    return found;
}

// The row ids of a statement tail, its values bound, on a statement kept
// for the next page and stepped by hand (Qt's driver would cache every
// value first); false when the statement fails.
bool pageLoaderRowIds(PreparedStatements &store, const QSqlDatabase &db, const QString &rest,
                      const QVariantList &values, QList<qint64> *rowIds)
{
    const QString sql = QStringLiteral("select rowid") + rest;
    QSqlQuery query = store.take(db, sql);
    sqlite3_stmt *stmt = query.lastQuery() == sql ? sqliteStatementOf(query) : nullptr;
    if (!stmt)
        return false;
    sqlite3_reset(stmt);
    int stepped = bindSqliteValues(stmt, values) ? SQLITE_ROW : SQLITE_ERROR;
    while (stepped == SQLITE_ROW && (stepped = sqlite3_step(stmt)) == SQLITE_ROW)
        rowIds->append(sqlite3_column_int64(stmt, 0));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    store.giveBack(sql, query);
    return stepped == SQLITE_DONE;
}

// Every row of a statement tail, read before any object is made: an item
// may run an event loop in which the connection closes. The order is found
// on the row ids alone and each row is then read by its rowid: sorted whole,
// the rows would pass through SQLite's sorter, which holds several copies of
// a long text at once. No value longer than maxItemTextBytes is read (such a
// title comes from another program): the row that holds one comes without
// it.
PageRowsRead pageLoaderReadRows(PreparedStatements &store, const QSqlDatabase &db, const QString &rest,
                                const QVariantList &values, int pageId)
{
    PageRowsRead read;
    const SqliteLengthLimit bounded(db, maxItemTextBytes);
    QList<qint64> rowIds;
    if (!pageLoaderRowIds(store, db, rest, values, &rowIds))
        return read;
    const QString byRowId = QStringLiteral("\nfrom items\nwhere rowid = ?;");
    if (rowIds.isEmpty()) {
        // No rows, but the columns the title's schema gives.
        PageLoaderRows none(store, db, byRowId, {qint64(0)});
        read.columns = none.columns();
        return read;
    }
    // One statement reads the rows one after another, run again for each;
    // a row it cannot read is tried on a statement made anew.
    std::unique_ptr<PageLoaderRows> one;
    for (const qint64 rowId : qAsConst(rowIds)) {
        if (!one || !one->runAgain({rowId})) {
            one.reset();
            one = std::make_unique<PageLoaderRows>(store, db, byRowId, QVariantList{rowId});
        }
        const int columns = one->columns();
        if (columns > 0)
            read.columns = columns;
        if (one->next()) {
            read.rows.append(pageLoaderRow(one->row(), columns, pageId, read.rows));
            continue;
        }
        const bool longValue = one->endedAtLongValue();
        one->finish();
        FileItem row;
        if (longValue && pageLoaderShortenedRow(db, rowId, columns, pageId, &row))
            read.rows.append(row);
    }
    return read;
}

// Where a row goes in the order "group_id, id" of keys that are integers or
// NULL: NULL before every integer, as SQL sorts them.
struct PageLoaderPlace
{
    bool groupNull = false;
    qint64 group = 0;
    bool idNull = false;
    qint64 id = 0;
    int scanned = 0;

    bool operator<(const PageLoaderPlace &other) const
    {
        if (groupNull != other.groupNull)
            return groupNull;
        if (group != other.group)
            return group < other.group;
        if (idNull != other.idNull)
            return idNull;
        return id < other.id;
    }
};

// The rows of a statement tail without its order (a filter of the items
// table), its values bound, read in one pass of one statement and put in the
// order "group_id, id" here, as SQL orders keys that are integers or NULL: no
// sorter of SQLite's holds a row, and no statement of row ids is needed.
// False when the pass cannot give the rows so: a row holding a value longer
// than maxItemTextBytes, a key of another type (SQL orders texts by their
// collation) or a failed step; the rows are read by their row ids then.
bool pageLoaderScanRows(PreparedStatements &store, const QSqlDatabase &db, const QString &filter,
                        const QVariantList &values, int pageId, PageRowsRead *read)
{
    const SqliteLengthLimit bounded(db, maxItemTextBytes);
    PageLoaderRows rows(store, db, filter + QLatin1Char(';'), values);
    const int columns = rows.columns();
    if (columns <= 0)
        return false;
    QVector<PageLoaderPlace> places;
    QVector<FileItem> scanned;
    while (rows.next()) {
        PageLoaderPlace place;
        if (!rows.integerOrNull(17, &place.group, &place.groupNull)
            || !rows.integerOrNull(0, &place.id, &place.idNull))
            return false;
        place.scanned = scanned.size();
        places.append(place);
        scanned.append(pageLoaderRow(rows.row(), columns, pageId, scanned));
    }
    if (!rows.endedAtLast())
        return false;
    rows.finish();
    // Rows of equal keys stay in the order the pass met them.
    std::stable_sort(places.begin(), places.end());
    read->rows.reserve(scanned.size());
    for (const PageLoaderPlace &place : qAsConst(places))
        read->rows.append(std::move(scanned[place.scanned]));
    read->columns = columns;
    return true;
}

QGraphicsView *pageLoaderView(const QGraphicsScene *scene)
{
    const QList<QGraphicsView *> views = scene->views();
    return views.isEmpty() ? nullptr : views.first();
}

void pageLoaderJoinGroup(QGraphicsItem *object, ItemGroup *group)
{
    setTransformOriginKeepPos(object, QPointF(0, 0));
    group->addToGroup(object);
}

// The statement tail and its values for the rows of a page that the current
// view lets through, with the owners whose notes the page may show.
struct PageLoaderQuery
{
    // The tail: the filter, then its order.
    QString rest;
    QString filter;
    QVariantList values;
    QStringList allowedOwners;
    bool notesUnfiltered = false;
};

PageLoaderQuery pageLoaderQuery(const QString &titleOwner, const QString &webUser, int pageId)
{
    // Whose rows the view lets through. Owner names are bound values, never
    // pasted into the statement. A row without an owner (NULL, as older
    // titles and other tools leave it) is an anonymous row, like one of ''.
    PageLoaderQuery query;
    const bool anonymousShown = windowstate::isAnonymousLayerShown();
    const QString owner = QStringLiteral("ifnull(created_by, '')");
    QString ownerFilter;
    QVariantList ownerValues;
    if (windowstate::isPageScreensShown()) {
        ownerFilter = QStringLiteral("    and %1 = 'page_screens'\n").arg(owner);
    } else if (!titleOwner.isEmpty()) {
        ownerFilter = QStringLiteral("    and (%1 = ?").arg(owner);
        ownerValues << sqlTextValue(titleOwner);
        query.allowedOwners << titleOwner;
        if (anonymousShown)
            ownerFilter += QStringLiteral(" or %1 = ''").arg(owner);
        const QList<QAction *> layers = windowstate::contextActions();
        for (const QAction *action : layers) {
            if (!action->isChecked())
                continue;
            const QString login = action->property("u").toString();
            ownerFilter += QStringLiteral(" or %1 = ?").arg(owner);
            ownerValues << sqlTextValue(login);
            query.allowedOwners << login;
        }
        ownerFilter += QStringLiteral(")\n");
    } else {
        ownerFilter = QStringLiteral("    and %1 <> 'page_screens'\n").arg(owner);
        if (!anonymousShown)
            ownerFilter += QStringLiteral("    and %1 <> ''\n").arg(owner);
        query.notesUnfiltered = true;
    }
    // The web-service user's own rows come from the service, not the title;
    // anonymous rows stay while their layer is shown. Without a web user
    // and with that layer shown no row is left out, and with one an
    // anonymous row is not hers: the test is made only where it can leave a
    // row out, in its one comparison (each term is a good part of the
    // statement's preparation on the title's new connection).
    const bool excludesWebUser = !(anonymousShown && webUser.isEmpty());
    const QString exclusion = excludesWebUser ? QStringLiteral("    and %1 <> ?\n").arg(owner) : QString();

    // (Bound texts are never null: a comparison with NULL lets no row through.)
    query.values << pageId;
    if (excludesWebUser)
        query.values << sqlTextValue(webUser);
    query.values += ownerValues;
    query.filter = QStringLiteral("\nfrom items\nwhere pg_id = ?\n") + exclusion + ownerFilter;
    query.rest = query.filter + QStringLiteral(" order by group_id, id;");
    return query;
}

PageRowsRead pageLoaderRead(PreparedStatements &store, const QSqlDatabase &db, const PageLoaderQuery &query,
                            int pageId)
{
    PageRowsRead read;
    if (pageLoaderScanRows(store, db, query.filter, query.values, pageId, &read))
        return read;
    return pageLoaderReadRows(store, db, query.rest, query.values, pageId);
}

QEvent::Type pageReadAheadEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

void VarnelFile::loadPage(VarnelScene *scene, int pageId, int gridType)
{
    if (!scene)
        return;
    ++pageLoadCounter;
    const QString webUser = vq::currentUser().login;

    if (scene->answersOverlay) {
        delete scene->answersOverlay.data();
        scene->answersOverlay.clear();
    }
    const QSize size = pageSize(pageId);
    scene->setupPage(size.width(), size.height(), gridType, document_.bgcol1, pageId);
    scene->dropSettledPageDrawing(webUser, pageId);
    scene->showMarker();
    scene->showRuler();
    scene->showTrigRuler();
    scene->showProtractor();
    scene->showCompass();

    const QString titleOwner = document_.createdBy;
    const PageLoaderQuery query = pageLoaderQuery(titleOwner, webUser, pageId);
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    PageRowsRead read;
    if (rowsAhead && rowsAhead->holds(pageId)
        && rowsAhead->take(pageId, query.rest, query.values, rowsAhead->stamp(db), &read)) {
        ++pageLoadsReadAhead;
    } else {
        if (!pageStatements)
            pageStatements = std::make_unique<PreparedStatements>();
        read = pageLoaderRead(*pageStatements, db, query, pageId);
    }

    // Only a page of many items is filled with the scene's index paused: an
    // item whose box changes once it is on the scene is looked for in the
    // list of items waiting for the index, which grows with the page; for a
    // few items the pause and the index made again cost more.
    std::optional<SceneIndexPause> unindexed;
    if (read.rows.size() > sceneIndexPauseMinItems)
        unindexed.emplace(scene);
    ItemGroup *group = nullptr;
    int groupId = -1;
    QMap<QString, QList<int>> wantedFiles;
    QGraphicsView *view = pageLoaderView(scene);
    // The long texts are laid out once their rows are gone (below).
    LongTextLayoutScope longTexts;
    for (FileItem &row : read.rows) {
        if (row.visible || pageLoaderIsEventScript(row)) {
            // The record is the loader's own: the factory may change it.
            const int rowGroupId = row.groupId;
            QGraphicsItem *object = createItem(scene, row);
            if (object && rowGroupId > 0) {
                if (!group || rowGroupId != groupId) {
                    group = new ItemGroup(view, rowGroupId);
                    groupId = rowGroupId;
                    scene->addItem(group);
                }
                pageLoaderJoinGroup(object, group);
            }
            continue;
        }
        // A hidden row: its files are fetched now, so that they are there
        // when a script or the user shows it. Their arrival does not load
        // the shown page again (that would stop its sounds).
        if (row.createdBy != titleOwner || row.home)
            continue;
        const int kind = row.srcKind();
        if (kind < 0 && !row.src.isEmpty()) {
            if (kind == -2) {
                QString path = row.src;
                if (NetUtils *net = windowstate::netUtils())
                    net->downloadWebFiles(path, titleOwner, row.id, 0, 0,
                                          row.type == itemkind::web && row.isJarisPlayerSrc(), false);
            } else {
                wantedFiles[row.src].append(row.id);
            }
        }
        if (!row.prevImg.isEmpty() && !FileItemCache::isImageType(row.type))
            wantedFiles[row.prevImg].append(row.id);
    }
    read = PageRowsRead();
    longTexts.layOut();
    if (NetUtils *net = windowstate::netUtils()) {
        for (auto it = wantedFiles.cbegin(); it != wantedFiles.cend(); ++it) {
            QString path = it.key();
            net->ensureFileAvailable(path, titleOwner, &it.value());
        }
    }

    addServerNotes(scene, pageId, query.allowedOwners, query.notesUnfiltered);
    addTeacherBlocks(scene, pageId);
}

void VarnelFile::scheduleReadPagesAhead()
{
    if (readAheadPosted)
        return;
    readAheadPosted = true;
    // Below the priority of the paint requests: the page shown is drawn
    // before anything is read for the next one.
    QCoreApplication::postEvent(this, new QEvent(pageReadAheadEventType()), Qt::LowEventPriority - 1);
}

void VarnelFile::customEvent(QEvent *event)
{
    if (event->type() != pageReadAheadEventType()) {
        QObject::customEvent(event);
        return;
    }
    // The pictures of the page shown are drawn at their final size first;
    // the next page's rows wait for them.
    if (ScaleCase::pendingJobs() > 0) {
        ScaleCase::afterPendingJobs(this, [this] {
            readAheadPosted = false;
            scheduleReadPagesAhead();
        });
        return;
    }
    readAheadPosted = false;
    // The neighbours are known only from every page row: those the open
    // left are read after its page is shown, and the read-ahead follows
    // them, once the window has had a turn at its input.
    if (!pagesComplete()) {
        readAheadAfterPages = true;
        return;
    }
    readPagesAhead();
}

void VarnelFile::readPagesAhead()
{
    if (!database || !windowstate::exists() || !hasPages())
        return;
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isOpen())
        return;
    QList<int> neighbours;
    for (int id : {nextPageId(false), nextPageId(true), prevPageId(false), prevPageId(true)}) {
        if (id >= 0 && id != activePageId_ && !neighbours.contains(id))
            neighbours << id;
    }
    if (neighbours.isEmpty())
        return;
    const QString webUser = vq::currentUser().login;
    if (!pageStatements)
        pageStatements = std::make_unique<PreparedStatements>();
    if (!rowsAhead)
        rowsAhead = std::make_unique<PageRowsAhead>();
    // Reading changes nothing: one stamp serves every page read here.
    const DatabaseStamp stamp = rowsAhead->stamp(db);
    if (!stamp.isValid())
        return;
    for (int id : neighbours) {
        const PageLoaderQuery query = pageLoaderQuery(document_.createdBy, webUser, id);
        PageRowsRead read = pageLoaderRead(*pageStatements, db, query, id);
        if (read.columns > 0)
            rowsAhead->keep(id, query.rest, query.values, stamp, std::move(read));
    }
}

void VarnelFile::loadPageToScene(VarnelScene *scene, int pageId)
{
    const FilePage *page = pageById(pageId);
    if (page)
        loadPage(scene, pageId, page->gridType);
}

void VarnelFile::loadPageByOrd(VarnelScene *scene, int ord)
{
    for (auto it = pagesCache().cbegin(); it != pagesCache().cend(); ++it) {
        if (it.value()->ord == ord) {
            loadPage(scene, it.key(), it.value()->gridType);
            return;
        }
    }
}

ItemGroup *VarnelFile::loadGroupItems(QGraphicsScene *scene, int groupId)
{
    if (!scene)
        return nullptr;
    auto *group = new ItemGroup(pageLoaderView(scene), groupId);
    scene->addItem(group);
    if (!pageStatements)
        pageStatements = std::make_unique<PreparedStatements>();
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    PageRowsRead read = pageLoaderReadRows(*pageStatements, db,
                                           QStringLiteral("\nfrom items\nwhere group_id = ? order by id;"),
                                           QVariantList{groupId}, activePageId_);
    for (FileItem &row : read.rows) {
        QGraphicsItem *object = createItem(scene, row);
        if (object)
            pageLoaderJoinGroup(object, group);
    }
    return group;
}

} // namespace vq
