#ifndef VQ_UNDOLOG_H
#define VQ_UNDOLOG_H

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <memory>

struct sqlite3;

namespace vq {

// The undo log of the open title, kept inside the title's own connection:
// temporary triggers on table items write, for every inserted, updated or
// deleted row, the statement that reverses the change into the temporary
// table undolog; that of an update sets only the columns it changed (and
// the change time) back. An undo executes the newest such statement; what the
// triggers write while it runs becomes the matching redo step. Marker rows
// ("FREEHAND_UNDO", "FILL_UNDO") stand for changes that live outside the
// database. Rows written on other connections pass no trigger.
//
// One user action may write several rows (a resize writes the place and the
// size): the rows written between beginStep and the matching endStep share
// a step number and are undone and redone together. Rows written outside a
// step are a step each.
//
// The log's tables and triggers may wait for the first write: a title that
// is only read never makes them. Whoever writes then calls
// makeTriggersIfGone first, which also makes them again when a rollback took
// them; a marker pushed makes the tables by itself. Until then the log reads
// as empty.
class UndoLog
{
public:
    enum class Triggers { Now, BeforeFirstWrite };
    // Whether an earlier log may have made its triggers on the connection,
    // or the connection is new to every log (opened for the title or its check).
    enum class Connection { MayHoldLog, New };

    // Binds a new log to the connection, replacing an earlier log on it, and
    // makes its tables and triggers there now or before the first write. A
    // log that waits for the first write on a new connection runs no
    // statement now.
    static std::unique_ptr<UndoLog> createUndoLog(const QSqlDatabase &db, Triggers when = Triggers::Now,
                                                  Connection connection = Connection::MayHoldLog);
    ~UndoLog();

    // The triggers are made when the connection has none of them yet or
    // lost them since (a rollback of the transaction they were made in);
    // when they are there this costs one read of the temporary schema's
    // version.
    void makeTriggersIfGone();
    // The tables alone, made when the connection has none of them yet or
    // lost them since; one read of the temporary schema's version otherwise.
    void makeTablesIfGone();

    // One undo (kind 0) or redo (kind 1) step: 2 when a row statement was
    // executed, 0 otherwise. onlyFreehand limits an undo to a free-hand marker.
    int undoRedo(int kind, bool onlyFreehand);
    int redo() { return undoRedo(1, false); }
    // Appends a marker as the newest undo step; ends the redo chain.
    void pushUndoStatement(const QString &marker);
    // Deletes the newest "FREEHAND_UNDO" undo row.
    void dropFreehandMarker();
    // Empties the log; the redo count becomes 0. The window's Zpět and Znovu
    // are set at once, or, for a log that goes with its title right after,
    // by the refresh its end queues.
    enum class UndoActions { RefreshNow, RefreshWhenLogGoes };
    void clearUndoLog(UndoActions actions = UndoActions::RefreshNow);

    int redoSteps() const { return redoCount; }
    // Whether an undo or a redo would find a step to take.
    bool canUndo() const;
    bool canRedo() const;

    // The rows written until the matching endStep form one step; steps
    // nest, the outermost one decides.
    void beginStep();
    void endStep();

private:
    explicit UndoLog(const QSqlDatabase &db);
    void createTable();
    bool tablesPresent() const;
    void dropTables();
    // The tables and triggers of an earlier log on the connection dropped.
    void dropEarlierLog();
    void createTriggers();
    void dropTriggers();
    // The version of the connection's temporary schema, or -1.
    int temporarySchemaVersion() const;
    bool triggersPresent() const;
    qint64 newestRowId() const;
    // Executes one row's statement when it is the triggers' own; the id of
    // the row it wrote, or 0.
    qint64 runLoggedStatement(qint64 id, const QString &statement);
    // The rows after the id that belong to no step yet, made one step.
    void joinRowsAfter(qint64 after, int type);
    void joinRows(const QList<qint64> &ids);
    // True for the three forms the triggers write.
    static bool isTriggerStatement(const QString &statement);
    // Tells the main window which item the executed step concerned.
    void tellItemBookkeeping(int kind, const QString &statement);

    QSqlDatabase connection;
    int redoCount = 0;
    qint64 lastRedoRowId = 0;
    // The rows written by pushUndoStatement: they are markers, never run.
    QSet<qint64> pushedRowIds;
    // The connection's change count right after the log was last emptied
    // there (none: not emptied yet, or the emptying failed).
    sqlite3 *emptiedOn = nullptr;
    qint64 changesWhenEmptied = -1;
    int stepDepth = 0;
    qint64 stepStartId = 0;
    // The connection and temporary schema version the triggers were last
    // seen on: while both are the same they are there still.
    sqlite3 *triggersOn = nullptr;
    int triggersSchemaVersion = -1;
    // The same for the tables.
    sqlite3 *tablesOn = nullptr;
    int tablesSchemaVersion = -1;
};

} // namespace vq

#endif
