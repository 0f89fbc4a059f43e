// The rows of the pages beside the one shown, read while the program waits
// for the user, so that turning to one of them finds its rows ready. A kept
// page serves only a load with the same statement and values on a database
// that has not changed since it was read; anything else reads anew.
#ifndef VQ_PAGEROWSAHEAD_H
#define VQ_PAGEROWSAHEAD_H

#include "titledb/DatabaseStamp.h"
#include "titledb/FileItem.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace vq {

// The rows one page load reads, in the loader's order, and how many
// columns the title's items table gave.
struct PageRowsRead
{
    QVector<FileItem> rows;
    int columns = 0;
};

class PageRowsAhead
{
public:
    // Keeps what was read for the page; replaces an older copy of it and
    // drops the oldest page beyond the few kept.
    void keep(int pageId, const QString &statement, const QVariantList &values, const DatabaseStamp &stamp,
              PageRowsRead read);
    // Hands out the kept rows of the page when they were read by the same
    // statement with the same values and the stamp is still the same; the
    // page is no longer kept either way.
    bool take(int pageId, const QString &statement, const QVariantList &values, const DatabaseStamp &now,
              PageRowsRead *read);
    bool holds(int pageId) const;
    void clear() { pages.clear(); }
    // The stamp of db now, through a statement kept here.
    DatabaseStamp stamp(const QSqlDatabase &db) { return DatabaseStamp::of(db, schemaQuery); }

    static const int keptPages = 4;

private:
    struct KeptPage
    {
        int pageId = 0;
        QString statement;
        QVariantList values;
        DatabaseStamp stamp;
        PageRowsRead read;
    };
    int indexOf(int pageId) const;

    QVector<KeptPage> pages;
    QSqlQuery schemaQuery;
};

} // namespace vq

#endif
