#ifndef VQ_TITLESCHEMA_H
#define VQ_TITLESCHEMA_H

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

// The statements that make the schema of a title database. Both a new title
// (VarnelFile::createTables) and the upgrade of an older one use them, so the
// objects they make are the same.

// The CREATE TABLE statements of those tables, in the same order.
QStringList titleTableStatements();
// The reference statements (ADD CONSTRAINT ... FOREIGN KEY): SQLite refuses
// them, they only document the references that the program keeps itself.
QStringList titleReferenceStatements();
QString titleReferenceStatement(const QString &constraint, const QString &table,
                                const QString &column, const QString &refTable);
// The four indexes.
QStringList titleIndexStatements();
// The tables whose created_on and updated_on are stamped by triggers.
QStringList titleStampedTables();
// The trigger that stamps updated_on (update) or created_on (insert) of a table.
QString titleStampTrigger(const QString &table, bool update);
// The default page categories, ids 1 to 6 in this order.
QStringList titleDefaultCategories();
// The write test of an open title database: true when its page_previews
// cannot be written for another reason than a read-only file or a title that
// another connection holds. Nothing it writes stays.
bool titleDatabaseDamaged(QSqlDatabase &db);

} // namespace vq

#endif
