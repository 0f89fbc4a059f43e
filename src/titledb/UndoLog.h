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
// table undolog. An undo executes the newest such statement; what the
// triggers write while it runs becomes the matching redo step. Marker rows
// ("FREEHAND_UNDO", "FILL_UNDO") stand for changes that live outside the
// database. Rows written on other connections pass no trigger.
class UndoLog
{
public:
    // Binds a new log to the connection and creates its table and triggers
    // there (replacing those of an earlier log on it).
    static std::unique_ptr<UndoLog> createUndoLog(const QSqlDatabase &db);

    // One undo (kind 0) or redo (kind 1) step: 2 when a row statement was
    // executed, 0 otherwise. onlyFreehand limits an undo to a free-hand marker.
    int undoRedo(int kind, bool onlyFreehand);
    int redo() { return undoRedo(1, false); }
    // Appends a marker as the newest undo step; ends the redo chain.
    void pushUndoStatement(const QString &marker);
    // Deletes the newest "FREEHAND_UNDO" undo row.
    void dropFreehandMarker();
    // Empties the log; the redo count becomes 0.
    void clearUndoLog();

    int redoSteps() const { return redoCount; }

private:
    explicit UndoLog(const QSqlDatabase &db);
    void createTable();
    void createTriggers();
    qint64 newestRowId() const;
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
};

} // namespace vq

#endif
