#ifndef VQ_TITLECHANGEJOURNAL_H
#define VQ_TITLECHANGEJOURNAL_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace vq {

// Every row change made on the open title's connection since the last save,
// kept in memory in the order SQLite made it: the rows a statement inserted,
// changed or deleted (triggers' rows too, the undo log's temporary rows
// among them) with their new values. SQLite drops the whole transaction when
// a write meets a full disk or a file it can no longer write; the journal
// then writes every change again into a new transaction, so that the user's
// work stays and a later save commits it. A rolled-back savepoint takes its
// rows out again; the title empties the journal when it saves or discards.
class TitleChangeJournal
{
public:
    // Watches the connection (its preupdate and trace hooks) until destroyed.
    explicit TitleChangeJournal(sqlite3 *handle);
    ~TitleChangeJournal();
    TitleChangeJournal(const TitleChangeJournal &) = delete;
    TitleChangeJournal &operator=(const TitleChangeJournal &) = delete;

    // The connection watched; null for a journal that only keeps changes.
    sqlite3 *connection() const { return handle; }
    // The connection was closed under the journal: its hooks went with it.
    void forgetConnection();

    // The title was saved or its changes discarded: nothing to keep.
    void clear();
    bool isEmpty() const { return changes.empty(); }
    // The rows of the statement during which SQLite dropped the transaction
    // never were: they go.
    void dropUnfinishedStatement();
    // A write that failed on the way to the file and is to be written again
    // with the rest: the statement's own rows go, the statement and its
    // values stay in their place.
    void keepFailedStatement(const QString &sql, const QVariantList &values);
    // Writes every change again, in order, inside the transaction the
    // caller has begun, without firing triggers (their rows are in the
    // journal). False at the first write that fails, with SQLite's code and
    // text; the caller rolls the transaction back.
    bool replay(int *errorCode, QString *errorText);
    // Another journal takes the changes over (one without a connection
    // keeps them while the title is closed; the journal of a copy of the
    // title writes them there by replay).
    void moveTo(TitleChangeJournal &other);

    // While one lives, the statements that the connection prepares tell
    // the journal the columns of the table they update (SQLite names them
    // as it prepares a statement): for the rows the statement itself
    // updates, only the new values of those columns are kept, and the
    // rest of the row (a long text that a move leaves as it was) is not
    // copied. Rows that triggers update are kept whole. For one statement
    // at a time, prepared and run while it lives.
    class StatementColumns
    {
    public:
        StatementColumns(sqlite3 *handle, const QByteArray &table);
        ~StatementColumns();
        StatementColumns(const StatementColumns &) = delete;
        StatementColumns &operator=(const StatementColumns &) = delete;

    private:
        sqlite3 *connection = nullptr;
    };

    // True while the transaction does not hold every change of the journal
    // (a write failed, or SQLite dropped the transaction and it could not be
    // written again yet).
    bool pending = false;
    // True when the transaction changed the schema: such changes cannot be
    // written again.
    bool schemaChanged = false;
    // While set, statements of the title's own housekeeping (the rollback
    // and begin around a replay) are not taken for the user's.
    bool paused = false;

private:
    struct ValueFree
    {
        void operator()(sqlite3_value *value) const;
    };
    using Value = std::unique_ptr<sqlite3_value, ValueFree>;
    struct Change
    {
        int op = 0;             // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE; 0 a kept statement
        QByteArray schema;      // "main" or "temp"
        QByteArray table;
        qint64 oldKey = 0;
        qint64 newKey = 0;
        std::vector<Value> values;
        // The columns the values belong to, for an update that set only
        // these; empty when values holds the whole row.
        std::vector<int> columns;
        QString sql;            // a kept statement and its values
        QVariantList bound;
    };
    struct TableColumns
    {
        QList<QByteArray> names;
        bool rowidColumn = false;   // one INTEGER PRIMARY KEY names the rowid
    };

    static void onPreupdate(void *self, sqlite3 *db, int op, const char *schema, const char *table,
                            qint64 oldKey, qint64 newKey);
    static int onTrace(unsigned type, void *self, void *statement, void *text);
    static int onAuthorize(void *self, int action, const char *table, const char *column, const char *schema,
                           const char *trigger);
    // The journal that watches the connection, or null.
    static TitleChangeJournal *watching(sqlite3 *handle);
    // The new values of the row the hook is called for (of change.columns
    // only, when it names any); false when SQLite gives one no value.
    static bool keepValues(sqlite3 *db, Change &change);
    void noteStatement(const char *sql);
    void truncate(std::size_t size);
    bool columnsOf(const Change &change, TableColumns &columns);
    bool replayChange(const Change &change);
    bool replayStatement(const Change &change);
    // Name and text of every temporary trigger.
    QList<QPair<QByteArray, QByteArray>> temporaryTriggers();
    bool runSql(const QByteArray &sql);

    sqlite3 *handle = nullptr;
    std::vector<Change> changes;
    // Savepoint names with the journal's length when each began.
    QList<QPair<QByteArray, std::size_t>> savepoints;
    std::size_t statementStart = 0;
    bool replaying = false;
    QHash<QByteArray, TableColumns> columnCache;
    // The table whose statement's own updated columns are being told, with
    // every column's name in the table's order, and the columns told so
    // far by their place in the row (StatementColumns).
    QByteArray toldTable;
    QList<QByteArray> toldTableColumns;
    std::vector<int> toldColumns;
    int lastCode = 0;
    QString lastText;
};

} // namespace vq

#endif
