// A connection that changes its name without being opened again: the new
// title is checked on a connection of its own while the old title still
// holds the program's default one, and the very same SQLite connection then
// becomes the default one, its schema read once. Qt keeps a connection's
// driver for the life of its name; this driver only passes every call on
// to the SQLite driver it holds, which it can give up, still open.
#ifndef VQ_HANDOVERDRIVER_H
#define VQ_HANDOVERDRIVER_H

#include <QSqlDriver>

#include <memory>

struct sqlite3;

namespace vq {

class HandOverDriver final : public QSqlDriver
{
    Q_OBJECT

public:
    // Closes and deletes an open SQLite driver that nobody took over.
    struct DriverClose
    {
        void operator()(QSqlDriver *driver) const;
    };
    using OpenDriver = std::unique_ptr<QSqlDriver, DriverClose>;

    // A new SQLite driver of Qt's own plugin, owned by the caller; null
    // when the plugin cannot be loaded that way.
    static QSqlDriver *newSqliteDriver();
    // A connection of the name over a driver that can be handed over, or a
    // plain SQLite connection when no such driver can be made.
    static QSqlDatabase addConnection(const QString &connectionName);
    // The open SQLite driver of the connection, given up by it: the
    // connection is closed as far as it is concerned and may be removed.
    // Null for a connection of another driver or one that is not open.
    static OpenDriver takeOver(const QSqlDatabase &db);
    // The driver the connection's queries belong to (QSqlQuery::driver()):
    // the SQLite driver a connection of this kind holds, itself once it gave
    // that up, and the connection's own driver for any other connection.
    static const QSqlDriver *queryDriver(const QSqlDatabase &db);

    explicit HandOverDriver(QSqlDriver *sqlite, QObject *parent = nullptr);
    ~HandOverDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    bool isOpen() const override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType tableType) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString formatValue(const QSqlField &field, bool trimStrings) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    bool isIdentifierEscaped(const QString &identifier, IdentifierType type) const override;
    QString stripDelimiters(const QString &identifier, IdentifierType type) const override;
    QString sqlStatement(StatementType type, const QString &tableName, const QSqlRecord &rec,
                         bool preparedStatement) const override;
    QVariant handle() const override;
    bool cancelQuery() override;
    // The SQLite connection of the held driver, looked up once while it is
    // open; null when none is held or it is not open.
    sqlite3 *sqliteHandle() const;

private:
    // The state Qt reads of this driver itself follows the held one's.
    bool follow(bool result);

    QSqlDriver *held = nullptr;
    mutable sqlite3 *knownHandle = nullptr;
};

} // namespace vq

#endif
