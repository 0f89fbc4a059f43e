#ifndef VQ_SQLITELENGTHLIMIT_H
#define VQ_SQLITELENGTHLIMIT_H

class QSqlDatabase;
struct sqlite3;

namespace vq {

// While it lives, the connection fetches no text or blob longer than the
// limit in bytes: SQLite refuses such a value, and the statement fails,
// before it reads the value into memory. For reading rows of a title whose
// texts may be of any size; the connection's own limit comes back after.
class SqliteLengthLimit
{
public:
    SqliteLengthLimit(const QSqlDatabase &db, int limit);
    ~SqliteLengthLimit();
    SqliteLengthLimit(const SqliteLengthLimit &) = delete;
    SqliteLengthLimit &operator=(const SqliteLengthLimit &) = delete;

    // False when the connection is none of SQLite's: nothing is limited.
    bool isActive() const { return handle != nullptr; }

private:
    sqlite3 *handle = nullptr;
    int previous = 0;
};

} // namespace vq

#endif
