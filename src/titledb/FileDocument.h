#ifndef VQ_FILEDOCUMENT_H
#define VQ_FILEDOCUMENT_H

#include <QString>

class QSqlDatabase;

namespace vq {

class SqliteRow;

// The row record of table documents: the title itself.
class FileDocument
{
public:
    FileDocument() = default;
    FileDocument(int id, const QString &name, const QString &desc, int width, int height,
                 bool dblPg, bool txt2img, int startPage, const QString &createdBy,
                 const QString &styles, const QString &assocVqFile, const QString &createdOn,
                 const QString &updatedOn, const QString &bgcol1);

    // An updatedOn that sorts before createdOn becomes null.
    void normalizeTimestamps();

    // The printed number of the sheet (of its left page for double pages).
    int pageNumber(int ord) const;
    // The sheet's label: its number, or "left, right" for double pages.
    QString pageLabel(int ord) const;

    // The documents row of that id on the connection; the default record
    // (id -1, 800 by 600) when there is no such row.
    static FileDocument load(const QSqlDatabase &db, int documentId);
    // The same without the column bgcol1 (titles of older versions).
    static FileDocument loadWithoutBgcol1(const QSqlDatabase &db, int documentId);
    // The columns load reads, in its order, for a statement that selects
    // them first and may select more after them (each through a "+": the
    // same values, no declared types).
    static const char *columnList();
    // The record of the row of that id from such a statement's current row.
    static FileDocument fromRow(const SqliteRow &row, int documentId);

    int id = -1;
    QString name;
    QString desc;
    bool dblPg = false;         // every sheet shows two pages
    int width = 800;
    int height = 600;
    bool txt2img = false;       // text items shown as their preview pictures
    int startPage = 1;          // number printed on the first page
    QString createdBy;
    QString styles;
    QString assocVqFile;        // associated titles, ":"-separated paths
    QString createdOn;
    QString updatedOn;
    QString bgcol1;
};

} // namespace vq

#endif
