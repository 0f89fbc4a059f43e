/*
 * Forwards database calls to a held SQLite driver, which takeOver can detach while it stays open.
 * addConnection builds the pair, and takeOver moves the inner driver out to an owner that may wrap
 * it in a new HandOverDriver. Calls that change state go through follow, which copies the inner
 * driver's open flag and errors to the outer object after the call. With nothing held, calls
 * answer as a closed connection would: false, empty values, a ClosedResult or the base class's
 * text rules.
 */
#include "titledb/HandOverDriver.h"

#include "titledb/SqliteStatement.h"

#include <QPluginLoader>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlDriverPlugin>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

const char sqliteDriverName[] = "QSQLITE";
// Qt's SQLite plugin, found in the plugin folders as Qt finds its own.
const char sqlitePluginName[] = "sqldrivers/qsqlite";

// What queries of a connection whose driver was handed over get: a result
// that runs nothing.
class ClosedResult : public QSqlResult
{
public:
    explicit ClosedResult(const QSqlDriver *driver)
        : QSqlResult(driver)
    {
    }

protected:
    QVariant data(int) override { return QVariant(); }
    bool isNull(int) override { return true; }
    bool reset(const QString &) override
    {
        // With this error set and false returned, running a query reports a connection error, so a
        // caller can tell it from a statement that found no rows.
        setLastError(QSqlError(QStringLiteral("Driver not loaded"), QString(), QSqlError::ConnectionError));
        return false;
    }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
};

} // namespace

void HandOverDriver::DriverClose::operator()(QSqlDriver *driver) const
{
    // The destructor calls this directly with held, which is null after takeOver.
    if (!driver)
        return;
    driver->close();
    delete driver;
}

QSqlDriver *HandOverDriver::newSqliteDriver()
{
    // Looked for once; the plugin stays loaded for the life of the program.
    static const QPointer<QSqlDriverPlugin> plugin = [] {
        QPluginLoader loader{QLatin1String(sqlitePluginName)};
        return QPointer<QSqlDriverPlugin>(qobject_cast<QSqlDriverPlugin *>(loader.instance()));
    }();
    // The QPointer also turns null when the plugin object is destroyed, so a late call gets null
    // instead of a dangling pointer.
    if (!plugin)
        return nullptr;
    QSqlDriver *driver = plugin->create(QLatin1String(sqliteDriverName));
    // Only Qt's own SQLite driver: its handle is what the program reads.
    if (driver && driver->dbmsType() != QSqlDriver::SQLite) {
        delete driver;
        return nullptr;
    }
    return driver;
}

QSqlDatabase HandOverDriver::addConnection(const QString &connectionName)
{
    // The connection takes ownership of the new HandOverDriver, which in turn owns sqlite. On the
    // plain fallback the cast in takeOver fails, so that connection cannot be handed over.
    if (QSqlDriver *sqlite = newSqliteDriver())
        return QSqlDatabase::addDatabase(new HandOverDriver(sqlite), connectionName);
    return QSqlDatabase::addDatabase(QLatin1String(sqliteDriverName), connectionName);
}

HandOverDriver::OpenDriver HandOverDriver::takeOver(const QSqlDatabase &db)
{
    auto *driver = qobject_cast<HandOverDriver *>(db.driver());
    // A closed driver is not given up: it stays held and can still be opened.
    if (!driver || !driver->held || !driver->held->isOpen())
        return OpenDriver();
    // Ownership passes to taken before held is cleared; were held kept, the destructor would close
    // the connection under its new owner.
    OpenDriver taken(driver->held);
    driver->held = nullptr;
    driver->knownHandle = nullptr;
    driver->setOpen(false);
    return taken;
}

const QSqlDriver *HandOverDriver::queryDriver(const QSqlDatabase &db)
{
    // createResult lets the held driver make the results, so those queries name the inner driver,
    // and comparing them with db.driver() would not match.
    const auto *driver = qobject_cast<const HandOverDriver *>(db.driver());
    if (!driver)
        return db.driver();
    return driver->held ? driver->held : driver;
}

HandOverDriver::HandOverDriver(QSqlDriver *sqlite, QObject *parent)
    : QSqlDriver(parent)
    , held(sqlite)
{
    // A driver may come open already (a connection taken over before).
    follow(true);
}

HandOverDriver::~HandOverDriver()
{
    DriverClose()(held);
}

// The argument is evaluated before the body runs, so in follow(held && held->open(...)) the state
// copied here is the one after the call. result is only passed through.
bool HandOverDriver::follow(bool result)
{
    // Whatever opened or closed, the handle is looked up again.
    knownHandle = nullptr;
    setOpen(held && held->isOpen());
    setOpenError(held && held->isOpenError());
    setLastError(held ? held->lastError() : QSqlError());
    return result;
}

bool HandOverDriver::hasFeature(DriverFeature feature) const
{
    return held && held->hasFeature(feature);
}

bool HandOverDriver::open(const QString &db, const QString &user, const QString &password, const QString &host,
                          int port, const QString &options)
{
    // Once the driver was given up this fails for good, as held is not set again after
    // construction.
    return follow(held && held->open(db, user, password, host, port, options));
}

void HandOverDriver::close()
{
    if (held)
        held->close();
    follow(true);
}

bool HandOverDriver::isOpen() const
{
    return held && held->isOpen();
}

QSqlResult *HandOverDriver::createResult() const
{
    // A driver given up answers as a closed one does: every query fails.
    return held ? held->createResult() : new ClosedResult(this);
}

bool HandOverDriver::beginTransaction()
{
    // Going through follow brings a failed begin's error to this driver, where
    // QSqlDatabase::lastError reads it.
    return follow(held && held->beginTransaction());
}

bool HandOverDriver::commitTransaction()
{
    return follow(held && held->commitTransaction());
}

bool HandOverDriver::rollbackTransaction()
{
    return follow(held && held->rollbackTransaction());
}

QStringList HandOverDriver::tables(QSql::TableType tableType) const
{
    return held ? held->tables(tableType) : QStringList();
}

QSqlIndex HandOverDriver::primaryIndex(const QString &tableName) const
{
    return held ? held->primaryIndex(tableName) : QSqlIndex();
}

QSqlRecord HandOverDriver::record(const QString &tableName) const
{
    return held ? held->record(tableName) : QSqlRecord();
}

QString HandOverDriver::formatValue(const QSqlField &field, bool trimStrings) const
{
    return held ? held->formatValue(field, trimStrings) : QSqlDriver::formatValue(field, trimStrings);
}

QString HandOverDriver::escapeIdentifier(const QString &identifier, IdentifierType type) const
{
    return held ? held->escapeIdentifier(identifier, type) : QSqlDriver::escapeIdentifier(identifier, type);
}

bool HandOverDriver::isIdentifierEscaped(const QString &identifier, IdentifierType type) const
{
    return held ? held->isIdentifierEscaped(identifier, type) : QSqlDriver::isIdentifierEscaped(identifier, type);
}

QString HandOverDriver::stripDelimiters(const QString &identifier, IdentifierType type) const
{
    return held ? held->stripDelimiters(identifier, type) : QSqlDriver::stripDelimiters(identifier, type);
}

QString HandOverDriver::sqlStatement(StatementType type, const QString &tableName, const QSqlRecord &rec,
                                     bool preparedStatement) const
{
    return held ? held->sqlStatement(type, tableName, rec, preparedStatement)
                : QSqlDriver::sqlStatement(type, tableName, rec, preparedStatement);
}

QVariant HandOverDriver::handle() const
{
    return held ? held->handle() : QVariant();
}

sqlite3 *HandOverDriver::sqliteHandle() const
{
    // Only a found handle is remembered; a null one is looked up again on the next call. follow
    // and takeOver clear it, so it does not outlast a close or a hand-over made through this
    // class.
    if (!knownHandle && held && held->isOpen())
        knownHandle = sqliteHandleOfDriver(held);
    return knownHandle;
}

bool HandOverDriver::cancelQuery()
{
    return held && held->cancelQuery();
}

} // namespace vq
