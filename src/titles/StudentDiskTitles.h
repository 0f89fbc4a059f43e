#ifndef VQ_STUDENTDISKTITLES_H
#define VQ_STUDENTDISKTITLES_H

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

class CommonDocIndexData;
class StudentDocIndexData;

// The titles that lie in the pupil's documents folder: what the pupil can
// open when the server's list cannot be had or does not name a title
// downloaded earlier (from the catalogue, for instance).
class StudentDiskTitles
{
public:
    // One record per readable title file ("folder/name.vq") of the documents
    // folder whose key none of the listed records has; each is marked as not
    // assigned and left out of the new-version check. Files that cannot be
    // read as a title, workbooks and paths that leave the folder are skipped.
    static QList<CommonDocIndexData *> unlisted(const QString &documentsPath,
                                                const QList<CommonDocIndexData *> &listed);
    // The status of a title the server's list does not name.
    static QString unassignedText();
    static bool anyUnassigned(const QList<CommonDocIndexData *> &records);

private:
    // The documents-relative paths of the workbooks a title names.
    static QStringList workbookPaths(const QString &assocFiles);
    static StudentDocIndexData *readTitle(const QString &documentsPath, const QString &folder,
                                          const QString &fileName);
};

} // namespace vq

#endif
