#ifndef VQ_FILEDOCUMENT_H
#define VQ_FILEDOCUMENT_H

#include <QString>

class QSqlDatabase;

namespace vq {

// The row record of table documents: the title itself.
class FileDocument
{
public:
    int id = -1;
    QString name;
    QString desc;
    bool dblPg = false;
    int width = 800;
    int height = 600;
    bool txt2img = false;
    int startPage = 1;
    QString createdBy;
    QString styles;
    QString assocVqFile;
    QString createdOn;
    QString updatedOn;
    QString bgcol1;

    // The documents row of that id on the connection; the empty record
    // (id -1, 800 by 600) when there is no such row.
    static FileDocument load(const QSqlDatabase &db, int documentId);
};

} // namespace vq

#endif
