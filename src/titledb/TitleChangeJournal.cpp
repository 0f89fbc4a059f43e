#include "titledb/TitleChangeJournal.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

namespace vq {

namespace {

// The words of a statement's text, upper-cased, up to the first four: enough
// to tell savepoints, rollbacks and schema changes from the rest.
QList<QByteArray> journalLeadingWords(const char *sql)
{
    QList<QByteArray> words;
    const char *p = sql;
    while (*p && words.size() < 4) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        const char *start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ';')
            ++p;
        if (p == start)
            break;
        words.append(QByteArray(start, int(p - start)).toUpper());
        if (*p == ';')
            break;
    }
    return words;
}

// True for a statement that rolls back to a savepoint. Every statement run
// outside a transaction comes here (each BEGIN among them): only one that
// begins with the word is split into words.
bool journalIsRollback(const char *sql)
{
    const char *p = sql;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    if (qstrnicmp(p, "ROLLBACK", 8) != 0)
        return false;
    const QList<QByteArray> words = journalLeadingWords(sql);
    return words.size() >= 2 && words.at(0) == "ROLLBACK" && words.contains("TO");
}

// A savepoint name as the statement gives it, without quotes.
QByteArray journalSavepointName(QByteArray word)
{
    if (word.size() >= 2 && (word.startsWith('"') || word.startsWith('\'') || word.startsWith('['))
        && (word.endsWith('"') || word.endsWith('\'') || word.endsWith(']')))
        word = word.mid(1, word.size() - 2);
    return word;
}

QByteArray journalIdentifier(const QByteArray &name)
{
    QByteArray quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

int journalBindVariant(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
    }
}

// The journal of each watched connection.
QHash<sqlite3 *, TitleChangeJournal *> &journalsByConnection()
{
    static QHash<sqlite3 *, TitleChangeJournal *> journals;
    return journals;
}

} // namespace

void TitleChangeJournal::ValueFree::operator()(sqlite3_value *value) const
{
    sqlite3_value_free(value);
}

TitleChangeJournal::TitleChangeJournal(sqlite3 *connection)
    : handle(connection)
{
    if (!handle)
        return;
    sqlite3_preupdate_hook(handle, &TitleChangeJournal::onPreupdate, this);
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &TitleChangeJournal::onTrace, this);
    // It allows everything; it only listens while a statement is told.
    sqlite3_set_authorizer(handle, &TitleChangeJournal::onAuthorize, this);
    journalsByConnection().insert(handle, this);
}

TitleChangeJournal::~TitleChangeJournal()
{
    if (!handle)
        return;
    sqlite3_preupdate_hook(handle, nullptr, nullptr);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    sqlite3_set_authorizer(handle, nullptr, nullptr);
    forgetConnection();
}

void TitleChangeJournal::forgetConnection()
{
    const auto found = journalsByConnection().constFind(handle);
    if (found != journalsByConnection().constEnd() && found.value() == this)
        journalsByConnection().erase(found);
    handle = nullptr;
}

TitleChangeJournal *TitleChangeJournal::watching(sqlite3 *handle)
{
    return handle ? journalsByConnection().value(handle) : nullptr;
}

TitleChangeJournal::StatementColumns::StatementColumns(sqlite3 *handle, const QByteArray &table)
    : connection(handle)
{
    TitleChangeJournal *journal = watching(handle);
    if (!journal)
        return;
    const QByteArray sql = "PRAGMA main.table_info(" + journalIdentifier(table) + ");";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return;
    QList<QByteArray> names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.append(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    if (names.isEmpty())
        return;
    journal->toldTable = table;
    journal->toldTableColumns = names;
    journal->toldColumns.clear();
}

TitleChangeJournal::StatementColumns::~StatementColumns()
{
    // Looked up again: the title may have made a new journal meanwhile.
    if (TitleChangeJournal *journal = watching(connection)) {
        journal->toldTable.clear();
        journal->toldTableColumns.clear();
        journal->toldColumns.clear();
    }
}

int TitleChangeJournal::onAuthorize(void *self, int action, const char *table, const char *column,
                                    const char *schema, const char *trigger)
{
    auto *journal = static_cast<TitleChangeJournal *>(self);
    // Only the statement's own columns: those of its triggers are named
    // with the trigger.
    if (action != SQLITE_UPDATE || trigger || journal->toldTable.isEmpty() || !table || !column || !schema)
        return SQLITE_OK;
    if (qstricmp(schema, "main") != 0 || qstricmp(table, journal->toldTable.constData()) != 0)
        return SQLITE_OK;
    int place = -1;
    for (int i = 0; i < journal->toldTableColumns.size() && place < 0; ++i) {
        if (qstricmp(journal->toldTableColumns.at(i).constData(), column) == 0)
            place = i;
    }
    // A column it cannot place (the rowid by that name) leaves the row whole.
    if (std::find(journal->toldColumns.cbegin(), journal->toldColumns.cend(), place) == journal->toldColumns.cend())
        journal->toldColumns.push_back(place);
    return SQLITE_OK;
}

void TitleChangeJournal::clear()
{
    changes.clear();
    savepoints.clear();
    statementStart = 0;
    pending = false;
    schemaChanged = false;
}

void TitleChangeJournal::truncate(std::size_t size)
{
    if (size < changes.size())
        changes.erase(changes.begin() + std::ptrdiff_t(size), changes.end());
    if (statementStart > changes.size())
        statementStart = changes.size();
}

void TitleChangeJournal::dropUnfinishedStatement()
{
    truncate(statementStart);
}

void TitleChangeJournal::keepFailedStatement(const QString &sql, const QVariantList &values)
{
    truncate(statementStart);
    Change kept;
    kept.sql = sql;
    kept.bound = values;
    changes.push_back(std::move(kept));
    statementStart = changes.size();
    pending = true;
}

void TitleChangeJournal::moveTo(TitleChangeJournal &other)
{
    other.changes = std::move(changes);
    other.pending = !other.changes.empty();
    other.schemaChanged = schemaChanged;
    other.statementStart = other.changes.size();
    other.columnCache.clear();
    clear();
}

void TitleChangeJournal::onPreupdate(void *self, sqlite3 *db, int op, const char *schema, const char *table,
                                     qint64 oldKey, qint64 newKey)
{
    auto *journal = static_cast<TitleChangeJournal *>(self);
    // A write outside the transaction is turned into a rollback by the
    // title's commit hook: it never reaches the file.
    if (journal->replaying || journal->paused || sqlite3_get_autocommit(db) != 0)
        return;
    Change change;
    change.op = op;
    change.schema = schema;
    change.table = table;
    change.oldKey = oldKey;
    change.newKey = newKey;
    if (op != SQLITE_DELETE) {
        // An update that the statement itself makes of a row of the table
        // told keeps only the columns it sets.
        const bool told = op == SQLITE_UPDATE && !journal->toldColumns.empty() && sqlite3_preupdate_depth(db) == 0
                          && qstrcmp(schema, "main") == 0 && qstricmp(table, journal->toldTable.constData()) == 0
                          && std::find(journal->toldColumns.cbegin(), journal->toldColumns.cend(), -1)
                                 == journal->toldColumns.cend();
        if (told)
            change.columns = journal->toldColumns;
        if (!keepValues(db, change)) {
            journal->schemaChanged = true;   // a row it cannot keep
            return;
        }
    }
    journal->changes.push_back(std::move(change));
}

bool TitleChangeJournal::keepValues(sqlite3 *db, Change &change)
{
    const int count = sqlite3_preupdate_count(db);
    const std::size_t kept = change.columns.empty() ? std::size_t(count) : change.columns.size();
    change.values.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        const int column = change.columns.empty() ? int(i) : change.columns[i];
        sqlite3_value *value = nullptr;
        if (column >= count || sqlite3_preupdate_new(db, column, &value) != SQLITE_OK || !value)
            return false;
        change.values.emplace_back(sqlite3_value_dup(value));
    }
    return true;
}

int TitleChangeJournal::onTrace(unsigned type, void *self, void *statement, void *text)
{
    auto *journal = static_cast<TitleChangeJournal *>(self);
    if (type != SQLITE_TRACE_STMT || journal->replaying || journal->paused || !statement || !text)
        return 0;
    const char *sql = static_cast<const char *>(text);
    // Statements of triggers come as comments; they belong to their statement.
    if (sql[0] == '-' && sql[1] == '-')
        return 0;
    // Outside a transaction only a rollback to a savepoint matters: SQLite
    // dropped the transaction under an operation of several statements, and
    // what that operation wrote must not come back with the rest.
    if (sqlite3_get_autocommit(journal->handle) != 0 && !journalIsRollback(sql))
        return 0;
    journal->noteStatement(sql);
    return 0;
}

void TitleChangeJournal::noteStatement(const char *sql)
{
    statementStart = changes.size();
    // Most statements read or write rows: only the few that begin with a
    // savepoint, rollback or schema word are looked at closer.
    const char *p = sql;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    bool watched = false;
    for (const char *word : {"SAVEPOINT", "RELEASE", "ROLLBACK", "CREATE", "DROP", "ALTER"}) {
        if (qstrnicmp(p, word, uint(qstrlen(word))) == 0)
            watched = true;
    }
    if (!watched)
        return;
    const QList<QByteArray> words = journalLeadingWords(p);
    if (words.isEmpty())
        return;
    const QByteArray &first = words.first();
    if (first == "SAVEPOINT" && words.size() >= 2) {
        savepoints.append(qMakePair(journalSavepointName(words.at(1)), changes.size()));
    } else if (first == "RELEASE" && words.size() >= 2) {
        const QByteArray name =
            journalSavepointName(words.at(1) == "SAVEPOINT" && words.size() >= 3 ? words.at(2) : words.at(1));
        for (int i = savepoints.size() - 1; i >= 0; --i) {
            if (savepoints.at(i).first == name) {
                savepoints.erase(savepoints.begin() + i, savepoints.end());
                break;
            }
        }
    } else if (first == "ROLLBACK") {
        int at = 1;
        if (at < words.size() && words.at(at) == "TRANSACTION")
            ++at;
        if (at < words.size() && words.at(at) == "TO") {
            ++at;
            if (at < words.size() && words.at(at) == "SAVEPOINT")
                ++at;
            const QByteArray name = at < words.size() ? journalSavepointName(words.at(at)) : QByteArray();
            for (int i = savepoints.size() - 1; i >= 0; --i) {
                if (savepoints.at(i).first == name) {
                    // The savepoint stays open; what was written inside it goes.
                    truncate(savepoints.at(i).second);
                    savepoints.erase(savepoints.begin() + i + 1, savepoints.end());
                    break;
                }
            }
        }
        // A ROLLBACK of the whole transaction is the title's own (discarding
        // the changes, which empties the journal); SQLite's own rollback
        // after a failed write runs no statement.
    } else if (first == "CREATE" || first == "DROP" || first == "ALTER") {
        schemaChanged = true;
    }
}

bool TitleChangeJournal::columnsOf(const Change &change, TableColumns &columns)
{
    const QByteArray key = change.schema + '.' + change.table;
    const auto cached = columnCache.constFind(key);
    if (cached != columnCache.constEnd()) {
        columns = cached.value();
        return true;
    }
    const QByteArray sql = "PRAGMA " + journalIdentifier(change.schema) + ".table_info("
                           + journalIdentifier(change.table) + ");";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    TableColumns found;
    int keyColumns = 0;
    bool integerKey = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        found.names.append(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
        if (sqlite3_column_int(statement, 5) > 0) {
            ++keyColumns;
            integerKey = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)), "INTEGER") == 0;
        }
    }
    sqlite3_finalize(statement);
    if (found.names.isEmpty())
        return false;
    found.rowidColumn = keyColumns == 1 && integerKey;
    columnCache.insert(key, found);
    columns = found;
    return true;
}

bool TitleChangeJournal::replayChange(const Change &change)
{
    if (change.op == 0)
        return replayStatement(change);
    TableColumns columns;
    if (!columnsOf(change, columns)) {
        lastCode = SQLITE_SCHEMA;
        lastText = QStringLiteral("no table %1").arg(QString::fromUtf8(change.table));
        return false;
    }
    const bool fitting = change.columns.empty()
        ? int(change.values.size()) == columns.names.size()
        : change.values.size() == change.columns.size()
              && *std::max_element(change.columns.cbegin(), change.columns.cend()) < columns.names.size();
    if (change.op != SQLITE_DELETE && !fitting) {
        lastCode = SQLITE_SCHEMA;
        lastText = QStringLiteral("table %1 changed").arg(QString::fromUtf8(change.table));
        return false;
    }
    const QByteArray table = journalIdentifier(change.schema) + '.' + journalIdentifier(change.table);
    // A table whose key is not the rowid gets the rowid written too, so that
    // later changes find their row under the same key.
    const bool withRowid = !columns.rowidColumn;
    QByteArray sql;
    if (change.op == SQLITE_INSERT) {
        QByteArray names = withRowid ? QByteArray("rowid") : QByteArray();
        QByteArray marks = withRowid ? QByteArray("?") : QByteArray();
        for (const QByteArray &name : columns.names) {
            names += (names.isEmpty() ? "" : ", ") + journalIdentifier(name);
            marks += marks.isEmpty() ? "?" : ", ?";
        }
        // The temporary tables (the undo log) may keep their rows when SQLite
        // drops the transaction of the title's file: the row is replaced.
        const QByteArray verb = change.schema == "temp" ? "INSERT OR REPLACE INTO " : "INSERT INTO ";
        sql = verb + table + '(' + names + ") VALUES(" + marks + ");";
    } else if (change.op == SQLITE_UPDATE) {
        QByteArray sets = withRowid ? QByteArray("rowid = ?") : QByteArray();
        if (change.columns.empty()) {
            for (const QByteArray &name : columns.names)
                sets += (sets.isEmpty() ? "" : ", ") + journalIdentifier(name) + " = ?";
        } else {
            for (const int column : change.columns)
                sets += (sets.isEmpty() ? "" : ", ") + journalIdentifier(columns.names.at(column)) + " = ?";
        }
        sql = "UPDATE " + table + " SET " + sets + " WHERE rowid = ?;";
    } else {
        sql = "DELETE FROM " + table + " WHERE rowid = ?;";
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        lastCode = sqlite3_extended_errcode(handle);
        lastText = QString::fromUtf8(sqlite3_errmsg(handle));
        return false;
    }
    int index = 1;
    if (change.op != SQLITE_DELETE) {
        if (withRowid)
            sqlite3_bind_int64(statement, index++, change.newKey);
        for (const Value &value : change.values)
            sqlite3_bind_value(statement, index++, value.get());
    }
    if (change.op != SQLITE_INSERT)
        sqlite3_bind_int64(statement, index++, change.oldKey);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        lastCode = sqlite3_extended_errcode(handle);
        lastText = QString::fromUtf8(sqlite3_errmsg(handle));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

bool TitleChangeJournal::replayStatement(const Change &change)
{
    const QByteArray sql = change.sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        lastCode = sqlite3_extended_errcode(handle);
        lastText = QString::fromUtf8(sqlite3_errmsg(handle));
        return false;
    }
    for (int i = 0; i < change.bound.size(); ++i)
        journalBindVariant(statement, i + 1, change.bound.at(i));
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        lastCode = sqlite3_extended_errcode(handle);
        lastText = QString::fromUtf8(sqlite3_errmsg(handle));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

QList<QPair<QByteArray, QByteArray>> TitleChangeJournal::temporaryTriggers()
{
    QList<QPair<QByteArray, QByteArray>> found;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, "select name, sql from temp.sqlite_master where type = 'trigger';", -1,
                           &statement, nullptr) != SQLITE_OK)
        return found;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite keeps the text of a temporary trigger without its TEMP:
        // made again from it as it stands, it would be one of the file's.
        QByteArray sql(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
        const QByteArray plain("CREATE TRIGGER ");
        if (qstrnicmp(sql.constData(), plain.constData(), uint(plain.size())) == 0)
            sql = "CREATE TEMP TRIGGER " + sql.mid(plain.size());
        found.append(qMakePair(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))), sql));
    }
    sqlite3_finalize(statement);
    return found;
}

bool TitleChangeJournal::runSql(const QByteArray &sql)
{
    if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    lastCode = sqlite3_extended_errcode(handle);
    lastText = QString::fromUtf8(sqlite3_errmsg(handle));
    return false;
}

bool TitleChangeJournal::replay(int *errorCode, QString *errorText)
{
    lastCode = 0;
    lastText.clear();
    bool ok = !schemaChanged && handle;
    if (!ok) {
        lastCode = SQLITE_SCHEMA;
        lastText = QStringLiteral("the schema was changed");
    }
    if (ok) {
        replaying = true;
        // The rows triggers wrote are in the journal: no trigger fires while
        // it is written again. The setting stops the triggers of the file;
        // temporary ones (the undo log's) still fire, so they are taken away
        // meanwhile and made again from their own text afterwards, inside
        // the same transaction.
        int triggersWere = 1;
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &triggersWere);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        const QList<QPair<QByteArray, QByteArray>> temporary = temporaryTriggers();
        for (const auto &trigger : temporary)
            ok = ok && runSql("DROP TRIGGER temp." + journalIdentifier(trigger.first) + ';');
        for (std::size_t i = 0; ok && i < changes.size(); ++i)
            ok = replayChange(changes[i]);
        const int failedCode = lastCode;
        const QString failedText = lastText;
        bool remade = true;
        for (const auto &trigger : temporary)
            remade = runSql(trigger.second) && remade;
        if (!ok) {
            lastCode = failedCode;
            lastText = failedText;
        }
        ok = ok && remade;
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, triggersWere, nullptr);
        replaying = false;
    }
    if (ok)
        pending = false;
    statementStart = changes.size();
    if (errorCode)
        *errorCode = lastCode;
    if (errorText)
        *errorText = lastText;
    return ok;
}

} // namespace vq
