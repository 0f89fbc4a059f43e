#include "titledb/UndoLog.h"

#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/FileItem.h"
#include "titledb/KeptStatement.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleChangeJournal.h"
#include "titledb/TitleChanges.h"

#include <QAction>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

namespace vq {

namespace {

// The columns that undoing an update or a deletion restores, in this order.
const QStringList &undoLogColumns()
{
    static const QStringList columns = QString::fromLatin1(
        "pg_id group_id album_id type left top width height region src src2 prev_img highres_img layer "
        "expose_layer name brush_color pen_color pen_width pen_style locked_by script deactivated ignore_move hidden "
        "created_by angle href zoom home measure keep_aspect_ratio snap_mark snap_accept snap_revoke "
        "snap_target ortog_move left_limit right_limit top_limit bottom_limit prop im_id sync_id created_on updated_on")
        .split(QLatin1Char(' '));
    return columns;
}

// Every trigger the log makes on table items.
const QStringList &undoLogTriggerNames()
{
    static const QStringList names = [] {
        QStringList all = {QStringLiteral("items_ins_trig"), QStringLiteral("items_upd_trig"),
                           QStringLiteral("items_undolog_dt")};
        for (const QString &column : undoLogColumns())
            all << QStringLiteral("items_undo_") + column;
        return all;
    }();
    return names;
}

const char *const undoLogFreehandMarker = "FREEHAND_UNDO";
const char *const undoLogFillMarker = "FILL_UNDO";

// The window that has a refresh coming (none once it has run, or when the
// window went before it could).
QPointer<MainWindow> undoActionsRefreshQueuedFor;

// Every row the log gains or loses may change whether Zpět and Znovu have
// anything to do; the triggers write without telling anyone, so the
// connection's change hook tells the window, once per turn of its loop.
void queueUndoActionsRefresh()
{
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    if (undoActionsRefreshQueuedFor == window)
        return;
    undoActionsRefreshQueuedFor = window;
    QMetaObject::invokeMethod(
        window,
        [window]() {
            undoActionsRefreshQueuedFor = nullptr;
            window->refreshUndoActions();
        },
        Qt::QueuedConnection);
}

void noteUndoLogChange(void *, int, const char *, const char *table, sqlite3_int64)
{
    if (qstrcmp(table, "undolog") == 0)
        queueUndoActionsRefresh();
}

} // namespace

UndoLog::UndoLog(const QSqlDatabase &db)
    : connection(db)
{
    if (sqlite3 *handle = sqliteHandleOf(connection))
        sqlite3_update_hook(handle, &noteUndoLogChange, this);
    queueUndoActionsRefresh();
}

UndoLog::~UndoLog()
{
    // A newer log on the same connection keeps its own hook.
    if (sqlite3 *handle = sqliteHandleOf(connection)) {
        void *previous = sqlite3_update_hook(handle, nullptr, nullptr);
        if (previous != this)
            sqlite3_update_hook(handle, &noteUndoLogChange, previous);
    }
    queueUndoActionsRefresh();
}

std::unique_ptr<UndoLog> UndoLog::createUndoLog(const QSqlDatabase &db, Triggers when, Connection connection)
{
    std::unique_ptr<UndoLog> log(new UndoLog(db));
    if (when == Triggers::Now) {
        log->createTable();
        log->tablesOn = sqliteHandleOf(db);
        log->tablesSchemaVersion = log->temporarySchemaVersion();
        log->createTriggers();
    } else if (connection == Connection::MayHoldLog) {
        // An earlier log on the connection would hand its steps to this one
        // and write into its table before this log made its own.
        log->dropEarlierLog();
    }
    // A new connection holds no tables or triggers of a log: nothing to
    // drop, and its temporary database is not opened for that.
    return log;
}

void UndoLog::makeTablesIfGone()
{
    sqlite3 *handle = sqliteHandleOf(connection);
    if (!handle)
        return;
    if (handle == tablesOn && temporarySchemaVersion() == tablesSchemaVersion)
        return;
    if (!tablesPresent())
        createTable();
    tablesOn = handle;
    tablesSchemaVersion = temporarySchemaVersion();
}

void UndoLog::makeTriggersIfGone()
{
    sqlite3 *handle = sqliteHandleOf(connection);
    if (!handle)
        return;
    if (handle == triggersOn && temporarySchemaVersion() == triggersSchemaVersion)
        return;
    makeTablesIfGone();
    if (!triggersPresent())
        createTriggers();
    triggersOn = handle;
    triggersSchemaVersion = temporarySchemaVersion();
}

int UndoLog::temporarySchemaVersion() const
{
    QSqlQuery *query = KeptStatement::take(QSqlQuery(connection), QStringLiteral("PRAGMA temp.schema_version;"));
    if (!query)
        return -1;
    const int version = query->exec() && query->next() ? query->value(0).toInt() : -1;
    query->finish();
    return version;
}

bool UndoLog::tablesPresent() const
{
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("select count(*) from sqlite_temp_master where type = 'table' "
                                     "and name in ('undolog', 'undolog_changed');"))
        && query.next() && query.value(0).toInt() == 2;
}

bool UndoLog::triggersPresent() const
{
    // They are made together: the last one made stands for all.
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("select 1 from sqlite_temp_master where type = 'trigger' "
                                     "and name = 'items_undolog_dt';"))
        && query.next();
}

void UndoLog::createTable()
{
    dropTables();
    QSqlQuery query(connection);
    query.exec(QStringLiteral("CREATE TEMP TABLE undolog(\n    id INTEGER PRIMARY KEY,\n"
                              "    statement TEXT NOT NULL,\n    type INTEGER NOT NULL default 0,\n"
                              "    step INTEGER\n);\n"));
    // The old values of the columns that the update of one row changes,
    // gathered by the column triggers before the row is written and made
    // one statement after it; empty between two row updates.
    query.exec(QStringLiteral("CREATE TEMP TABLE undolog_changed(name TEXT PRIMARY KEY, value TEXT);"));
}

void UndoLog::dropTables()
{
    // Straight on the connection, each on its own: they give nothing to read.
    sqlite3 *handle = sqliteHandleOf(connection);
    if (!handle)
        return;
    sqlite3_exec(handle, "DROP TABLE IF EXISTS temp.undolog;", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "DROP TABLE IF EXISTS temp.undolog_changed;", nullptr, nullptr, nullptr);
}

void UndoLog::dropEarlierLog()
{
    dropTriggers();
    dropTables();
}

void UndoLog::dropTriggers()
{
    QSqlQuery query(connection);
    // Only the log's triggers that are there go: a new connection has none.
    QStringList present;
    if (query.exec(QStringLiteral("select name from sqlite_temp_master where type = 'trigger';"))) {
        while (query.next())
            present << query.value(0).toString();
    }
    query.finish();
    for (const QString &name : undoLogTriggerNames()) {
        if (present.contains(name))
            query.exec(QStringLiteral("DROP TRIGGER temp.%1;").arg(name));
    }
}

void UndoLog::createTriggers()
{
    dropTriggers();
    QSqlQuery query(connection);
    const QStringList &columns = undoLogColumns();

    query.exec(QStringLiteral(
        "CREATE TEMP TRIGGER items_ins_trig AFTER INSERT ON items\nBEGIN\n"
        "INSERT INTO undolog(statement) VALUES('DELETE FROM items WHERE rowid=' || new.rowid);\nEND;\n"));

    // An update logs only the columns whose value it changes, each with its
    // old value. A trigger per column fires only for the updates that name
    // that column, and reads the old value from the row before it is
    // written: SQLite then loads no other old value. A trigger that fires
    // on every update and names old.x makes SQLite read the old row's
    // columns for it (all of them for a column past the 32nd), a long text
    // among them. The column names are this program's own, not values.
    for (const QString &column : columns) {
        if (column == QLatin1String("updated_on"))
            continue;
        query.exec(QStringLiteral(
                       "CREATE TEMP TRIGGER items_undo_%1 BEFORE UPDATE OF %1 ON items\nBEGIN\n"
                       "INSERT OR IGNORE INTO undolog_changed(name, value) SELECT '%1', quote(%1) FROM items\n"
                       "WHERE rowid = old.rowid AND (%1 IS NOT new.%1 COLLATE BINARY OR typeof(%1) <> typeof(new.%1));\n"
                       "END;\n")
                       .arg(column));
    }
    // Every update leaves updated_on at the time of the update, and so does
    // its undo and its redo: the inverse statement sets it to the time it
    // runs. An update that sets that time itself (the program's own writes,
    // every undo and redo) is not stamped again, which would write the row a
    // second time; any other update is. "id = id" makes SQLite free the
    // row's old pages before it writes the new ones, so that undoing the
    // change of a long row does not grow the file by the row.
    query.exec(QStringLiteral(
        "CREATE TEMP TRIGGER items_undo_updated_on BEFORE UPDATE ON items\nBEGIN\n"
        "INSERT OR IGNORE INTO undolog_changed(name, value) VALUES('updated_on', 'datetime(''now'')');\nEND;\n"));
    query.exec(QStringLiteral(
        "CREATE TEMP TRIGGER items_upd_trig \nAFTER UPDATE ON items\nBEGIN\n"
        "update items SET updated_on = datetime('now') WHERE id = NEW.id AND NEW.updated_on IS NOT datetime('now');\n"
        "INSERT INTO undolog(statement) SELECT 'UPDATE items SET '"
        " || coalesce(group_concat(name || ' = ' || value || ',\n', ''), '') || 'id = id\nWHERE rowid=' || old.rowid\n"
        "FROM undolog_changed WHERE value IS NOT NULL;\n"
        "DELETE FROM undolog_changed;\nEND;\n"));

    // The column names are this program's own, not values. One printf()
    // with an argument per column writes the same text as a chain of ||,
    // and parses in a fraction of its time on every open.
    QStringList oldValues;
    for (const QString &column : columns)
        oldValues << QStringLiteral("quote(old.") + column + QLatin1Char(')');
    const QString remove = QStringLiteral(
        "CREATE TEMP TRIGGER items_undolog_dt BEFORE DELETE ON items\nBEGIN\n"
        "INSERT INTO undolog(statement) VALUES(printf('INSERT INTO items(rowid, ")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES(%s")
        + QStringLiteral(",%s").repeated(columns.size()) + QStringLiteral(");\n', quote(old.rowid), ")
        + oldValues.join(QStringLiteral(", ")) + QStringLiteral("));\nEND;\n");
    query.exec(remove);
    triggersOn = sqliteHandleOf(connection);
    triggersSchemaVersion = temporarySchemaVersion();
}

qint64 UndoLog::newestRowId() const
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("select max(id) from undolog;")) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

int UndoLog::undoRedo(int kind, bool onlyFreehand)
{
    if (kind == 1 && redoCount == 0)
        return 0;
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral(
            "SELECT id, statement, type, step FROM undolog WHERE id = (select max(id) from undolog);"))
        || !query.next())
        return 0;
    qint64 id = query.value(0).toLongLong();
    QString statement = query.value(1).toString();
    const int type = query.value(2).toInt();
    QVariant step = query.value(3);
    query.finish();

    if (redoCount > 0 && type == 0 && id != lastRedoRowId) {
        // A change since the last undo or redo ends the redo chain.
        redoCount = 0;
        query.exec(QStringLiteral("DELETE FROM undolog WHERE type = 1;"));
        if (kind == 1)
            return 0;
    }
    if (kind != type) {
        QSqlQuery pick(connection);
        pick.prepare(QStringLiteral("SELECT id, statement, step FROM undolog WHERE type = ? ORDER BY id DESC;"));
        pick.addBindValue(kind);
        if (!pick.exec() || !pick.next())
            return 0;
        id = pick.value(0).toLongLong();
        statement = pick.value(1).toString();
        step = pick.value(2);
    }
    if (onlyFreehand && statement != QLatin1String(undoLogFreehandMarker))
        return 0;

    // The rows of one step, newest first: undone in the reverse order of
    // their writing, which their counterparts then keep for the redo.
    QList<QPair<qint64, QString>> rows;
    if (!step.isNull()) {
        QSqlQuery members(connection);
        members.prepare(QStringLiteral("SELECT id, statement FROM undolog WHERE type = ? AND step = ? ORDER BY id DESC;"));
        members.addBindValue(kind);
        members.addBindValue(step);
        if (members.exec())
            while (members.next())
                rows.append(qMakePair(members.value(0).toLongLong(), members.value(1).toString()));
    }
    if (rows.isEmpty())
        rows.append(qMakePair(id, statement));

    if (rows.size() == 1) {
        QSqlQuery remove(connection);
        remove.prepare(QStringLiteral("DELETE FROM undolog WHERE id = ?;"));
        remove.addBindValue(id);
        remove.exec();

        // Markers belong to the page scene (free-hand strokes) and the fill
        // tool; they are consumed here and leave no redo step. Redo steps
        // taken back before them would now come back without the strokes,
        // in a state the page never had: the redo chain ends here.
        const bool marker = statement == QLatin1String(undoLogFreehandMarker)
                            || statement == QLatin1String(undoLogFillMarker);
        if (marker && redoCount > 0) {
            redoCount = 0;
            lastRedoRowId = 0;
            QSqlQuery drop(connection);
            drop.exec(QStringLiteral("DELETE FROM undolog WHERE type = 1;"));
        }
        if (statement == QLatin1String(undoLogFreehandMarker)) {
            pushedRowIds.remove(id);
            if (MainWindow::exists()) {
                if (FreeHandScene *scene = shownpage::scene())
                    scene->undoFreeHand();
            }
            return 0;
        }
        if (statement == QLatin1String(undoLogFillMarker)) {
            pushedRowIds.remove(id);
            if (MainWindow::exists())
                MainWindow::instance()->undoFill();
            return 0;
        }
    }

    QList<qint64> written;
    QStringList ran;
    for (const auto &row : qAsConst(rows)) {
        if (rows.size() > 1) {
            QSqlQuery remove(connection);
            remove.prepare(QStringLiteral("DELETE FROM undolog WHERE id = ?;"));
            remove.addBindValue(row.first);
            remove.exec();
        }
        const qint64 counterpart = runLoggedStatement(row.first, row.second);
        if (counterpart > 0) {
            written.append(counterpart);
            ran.append(row.second);
        }
    }
    if (written.isEmpty())
        return 0;

    QSqlQuery after(connection);
    if (kind == 0) {
        ++redoCount;
        lastRedoRowId = 0;
        for (qint64 rowId : qAsConst(written)) {
            after.prepare(QStringLiteral("UPDATE undolog set type = 1 where id = ?;"));
            after.addBindValue(rowId);
            after.exec();
        }
    } else {
        --redoCount;
        if (redoCount > 0)
            lastRedoRowId = *std::max_element(written.cbegin(), written.cend());
    }
    joinRows(written);
    // Inside a step the rows just written are no part of it.
    if (stepDepth > 0)
        stepStartId = newestRowId();
    for (const QString &done : qAsConst(ran))
        tellItemBookkeeping(kind, done);
    emit TitleChanges::instance()->itemListsChanged();
    return 2;
}

qint64 UndoLog::runLoggedStatement(qint64 id, const QString &statement)
{
    // Only what the triggers wrote is ever executed: a text pushed from
    // outside, or one of another form, is dropped without running.
    const bool pushed = pushedRowIds.remove(id);
    if (pushed || !isTriggerStatement(statement))
        return 0;
    // The statement must write exactly one new row through the triggers; a
    // statement that failed or changed no row writes none, and then no older
    // row may be taken for its counterpart.
    const qint64 before = newestRowId();
    QSqlQuery run(connection);
    {
        // An update gives back only the columns it names: the journal of
        // changes keeps no more of the row.
        const TitleChangeJournal::StatementColumns told(sqliteHandleOf(connection), QByteArrayLiteral("items"));
        if (!run.exec(statement))
            return 0;
    }
    const qint64 written = newestRowId();
    return written > before ? written : 0;
}

void UndoLog::joinRows(const QList<qint64> &ids)
{
    if (ids.size() < 2)
        return;
    const qint64 step = *std::min_element(ids.cbegin(), ids.cend());
    QSqlQuery query(connection);
    for (qint64 rowId : ids) {
        query.prepare(QStringLiteral("UPDATE undolog SET step = ? WHERE id = ?;"));
        query.addBindValue(step);
        query.addBindValue(rowId);
        query.exec();
    }
}

void UndoLog::joinRowsAfter(qint64 after, int type)
{
    // Markers stay steps of their own: their owners count them one by one.
    const QString rowsOfStep = QStringLiteral(
        "id > ? AND type = ? AND step IS NULL AND statement <> 'FREEHAND_UNDO' AND statement <> 'FILL_UNDO'");
    QSqlQuery first(connection);
    first.prepare(QStringLiteral("SELECT min(id), count(*) FROM undolog WHERE ") + rowsOfStep + QLatin1Char(';'));
    first.addBindValue(after);
    first.addBindValue(type);
    if (!first.exec() || !first.next() || first.value(1).toInt() < 2)
        return;
    const qint64 step = first.value(0).toLongLong();
    first.finish();
    QSqlQuery join(connection);
    join.prepare(QStringLiteral("UPDATE undolog SET step = ? WHERE ") + rowsOfStep + QLatin1Char(';'));
    join.addBindValue(step);
    join.addBindValue(after);
    join.addBindValue(type);
    join.exec();
}

void UndoLog::beginStep()
{
    if (stepDepth++ == 0)
        stepStartId = newestRowId();
}

void UndoLog::endStep()
{
    if (stepDepth == 0 || --stepDepth > 0)
        return;
    if (newestRowId() > stepStartId)
        joinRowsAfter(stepStartId, 0);
}

bool UndoLog::canUndo() const
{
    // A log whose table was never made on the connection has no step.
    if (sqliteHandleOf(connection) != tablesOn)
        return false;
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("SELECT 1 FROM undolog WHERE type = 0 LIMIT 1;")) && query.next();
}

bool UndoLog::canRedo() const
{
    if (redoCount == 0 || sqliteHandleOf(connection) != tablesOn)
        return false;
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("SELECT id, type FROM undolog WHERE id = (select max(id) from undolog);"))
        || !query.next())
        return false;
    // A change since the last undo or redo has ended the redo chain.
    if (query.value(1).toInt() == 0 && query.value(0).toLongLong() != lastRedoRowId)
        return false;
    query.finish();
    return query.exec(QStringLiteral("SELECT 1 FROM undolog WHERE type = 1 LIMIT 1;")) && query.next();
}

bool UndoLog::isTriggerStatement(const QString &statement)
{
    static const QRegularExpression deleteForm(QStringLiteral("^DELETE FROM items WHERE rowid=-?\\d+$"));
    if (deleteForm.match(statement).hasMatch())
        return true;
    if (statement.startsWith(QLatin1String("INSERT INTO items(rowid, pg_id, ")))
        return true;
    // An update names the columns it gives back, in any order, and ends
    // with the row's key set to itself.
    const QLatin1String update("UPDATE items SET ");
    if (!statement.startsWith(update))
        return false;
    const int end = statement.indexOf(QLatin1String(" = "), update.size());
    if (end < 0)
        return false;
    const QString first = statement.mid(update.size(), end - update.size());
    return first == QLatin1String("id") || undoLogColumns().contains(first);
}

void UndoLog::tellItemBookkeeping(int kind, const QString &statement)
{
    if (!MainWindow::exists() || statement.isEmpty())
        return;
    MainWindow *window = MainWindow::instance();
    const QChar first = statement.at(0);
    bool ok = false;
    int itemId = 0;
    if (first == QLatin1Char('U') || first == QLatin1Char('D')) {
        itemId = statement.mid(statement.lastIndexOf(QLatin1Char('=')) + 1).trimmed().toInt(&ok);
    } else if (first == QLatin1Char('I')) {
        const int from = statement.indexOf(QLatin1String("VALUES("));
        if (from >= 0) {
            const int start = from + 7;
            const int comma = statement.indexOf(QLatin1Char(','), start);
            if (comma > start)
                itemId = statement.mid(start, comma - start).trimmed().toInt(&ok);
        }
    }
    if (!ok)
        return;
    if (first == QLatin1Char('U')) {
        FileItem row;
        row.id = itemId;
        window->itemChanged(row);
    } else if (first == QLatin1Char('I')) {
        if (kind == 0)
            window->itemUndeleted(itemId);
        else
            window->itemCreationRedone(itemId);
    } else {
        if (kind == 0)
            window->itemCreationUndone(itemId);
        else
            window->itemRemoved(itemId);
    }
}

void UndoLog::pushUndoStatement(const QString &marker)
{
    makeTablesIfGone();
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("INSERT INTO undolog(statement)\nVALUES(?);\n"));
    query.addBindValue(marker.isNull() ? QString(QLatin1String("")) : marker);
    if (query.exec())
        pushedRowIds.insert(query.lastInsertId().toLongLong());
    if (redoCount > 0) {
        redoCount = 0;
        query.exec(QStringLiteral("DELETE FROM undolog WHERE type = 1;"));
    }
}

void UndoLog::dropFreehandMarker()
{
    QSqlQuery query(connection);
    query.exec(QStringLiteral("DELETE FROM undolog WHERE id = (SELECT MAX(id) FROM undolog "
                              "WHERE statement = 'FREEHAND_UNDO' AND type = 0);"));
}

void UndoLog::clearUndoLog(UndoActions actions)
{
    // Every page turn empties the log: the statement is kept prepared. The
    // log is a temporary table of this connection, and each row written on
    // the connection counts as a change: with no change since the log was
    // last emptied it is empty still.
    sqlite3 *handle = sqliteHandleOf(connection);
    const qint64 changes = handle ? sqlite3_total_changes64(handle) : -1;
    // A log whose table was never made on the connection has nothing in it.
    if (handle && handle != tablesOn) {
        emptiedOn = nullptr;
    } else if (changes < 0 || handle != emptiedOn || changes != changesWhenEmptied) {
        emptiedOn = nullptr;
        if (QSqlQuery *query = KeptStatement::take(QSqlQuery(connection), QStringLiteral("DELETE FROM undolog;"))) {
            if (query->exec() && handle) {
                emptiedOn = handle;
                changesWhenEmptied = sqlite3_total_changes64(handle);
            }
            query->finish();
        }
    }
    redoCount = 0;
    lastRedoRowId = 0;
    pushedRowIds.clear();
    stepStartId = 0;
    if (MainWindow::exists()) {
        MainWindow *window = MainWindow::instance();
        if (actions == UndoActions::RefreshNow)
            window->refreshUndoActions();
        window->resetFillUndo();
        if (FreeHandScene *scene = window->pageScene())
            scene->resetFreeHandUndo();
    }
}

} // namespace vq
