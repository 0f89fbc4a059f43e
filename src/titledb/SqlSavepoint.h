#ifndef VQ_SQLSAVEPOINT_H
#define VQ_SQLSAVEPOINT_H

#include <QString>

class QSqlQuery;

namespace vq {

// Makes the statements run between its creation and release() one step that
// stays whole or not at all. A savepoint nests inside the transaction that
// the open title keeps (or makes one on a connection without). Unless
// released, the destructor rolls every change since the creation back.
// The control statements run on the query handed in, so its result set is
// gone after each of them.
class SqlSavepoint
{
public:
    explicit SqlSavepoint(QSqlQuery &query);
    ~SqlSavepoint();
    SqlSavepoint(const SqlSavepoint &) = delete;
    SqlSavepoint &operator=(const SqlSavepoint &) = delete;

    // False when the savepoint could not be made: nothing may be written.
    bool isOpen() const { return open; }
    // Keeps the changes; false (and nothing kept) when the release failed.
    bool release();
    // Takes the changes back now.
    void rollback();

private:
    QSqlQuery &query;
    QString name;
    bool open = false;
};

} // namespace vq

#endif
