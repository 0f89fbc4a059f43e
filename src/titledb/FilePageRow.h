#ifndef VQ_FILEPAGEROW_H
#define VQ_FILEPAGEROW_H

#include "titledb/AuditItems.h"

#include <QString>

class QSqlQuery;
class QSqlRecord;

namespace vq {

// One full row of table pages as the static page readers return it: the page
// fields, the audit fields and the document id. A default record has id -1.
class FilePageRow : public AuditItems
{
public:
    // The columns of the page readers' select, in order.
    static QString columnList();
    // Fills the record from a row selected with columnList(): null integers
    // read as 0, null texts as empty, a width or height above 9999 as -1.
    static FilePageRow fromRecord(const QSqlRecord &record);
    // The same for the current row of a query that selected columnList().
    static FilePageRow fromQuery(const QSqlQuery &query);

    int ord = 0;
    int masterId = 0;
    bool hidden = false;
    QString sub;
    QString name;
    int catId = 0;
    int gridType = 0;
    bool exc = false;
    QString icon;
    QString scale;
    QString unit;
    int width = -1;
    int height = -1;
    int fitHeight = 0;
    int docId = 0;
};

} // namespace vq

#endif
