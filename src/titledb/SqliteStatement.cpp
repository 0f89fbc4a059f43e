/*
 * Reaches under Qt's SQL classes to the raw SQLite statement and connection, and runs small jobs
 * on them directly. The lookups check the kind of driver or the type name of the handle before
 * casting, and give null when neither fits. A lookup from a database goes through the one from its
 * driver. Binding a list sends each value through a choice by type, with text as the fallback.
 */
#include "titledb/SqliteStatement.h"

#include "titledb/HandOverDriver.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace vq {

// The pointer is borrowed: the query still owns the statement, so a caller must not finalise it.
sqlite3_stmt *sqliteStatementOf(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    // The variant stores the pointer itself, so its data is the address of a pointer and is read
    // through one more level.
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

sqlite3 *sqliteHandleOfDriver(const QSqlDriver *driver)
{
    // A connection that can be handed over keeps the handle of its open
    // driver. The class has no subclasses: its meta-object alone tells it.
    if (driver && driver->metaObject() == &HandOverDriver::staticMetaObject)
        return static_cast<const HandOverDriver *>(driver)->sqliteHandle();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Qt's plugin registers the handle's type as it runs: once its name has
    // matched, its number is what is compared.
    static QAtomicInt handleType(QMetaType::UnknownType);
    // A null driver gives an invalid variant, whose type is UnknownType, and so ends in null here.
    const int type = handle.userType();
    if (type == QMetaType::UnknownType)
        return nullptr;
    if (type != handleType.loadRelaxed()) {
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return nullptr;
        handleType.storeRelaxed(type);
    }
    return *static_cast<sqlite3 *const *>(handle.constData());
}

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    return db.isValid() ? sqliteHandleOfDriver(db.driver()) : nullptr;
}

bool sqliteDataVersion(sqlite3 *connection, unsigned int *version)
{
    return connection && sqlite3_file_control(connection, "main", SQLITE_FCNTL_DATA_VERSION, version) == SQLITE_OK;
}

int sqliteIntOf(sqlite3 *connection, const char *sql, int absent)
{
    sqlite3_stmt *stmt = nullptr;
    if (!connection || sqlite3_prepare_v2(connection, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return absent;
    // The value is read before the finalize below, which ends the row. An SQL null counts as
    // absent, where sqlite3_column_int would make it 0.
    const int value = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL
        ? sqlite3_column_int(stmt, 0)
        : absent;
    sqlite3_finalize(stmt);
    return value;
}

namespace {

int sqliteBindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    // SQLite binds NULL for a null data pointer; this address with a length of 0 binds '' instead.
    static const char16_t sqliteEmptyText[] = u"";
    const void *data = text.isEmpty() ? static_cast<const void *>(sqliteEmptyText)
                                      : static_cast<const void *>(text.utf16());
    // The length is in bytes, so "abc" passes 6. SQLITE_TRANSIENT has SQLite copy the text, which
    // may be gone before the statement runs.
    return sqlite3_bind_text16(stmt, index, data, int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

int sqliteBindOne(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // Tested before the type: a null variant of type int would otherwise be bound as 0.
    if (value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    // An unsigned int needs the 64-bit bind: 3000000000 does not fit an int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    default:
        return sqliteBindText(stmt, index, value.toString());
    }
}

} // namespace

bool bindSqliteValues(sqlite3_stmt *stmt, const QVariantList &values)
{
    if (!stmt || sqlite3_bind_parameter_count(stmt) != values.size())
        return false;
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0. A failure leaves the values before it
        // bound.
        if (sqliteBindOne(stmt, i + 1, values.at(i)) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace vq
