#ifndef VQ_COPYPAGEFILES_H
#define VQ_COPYPAGEFILES_H

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

// Copies the files that the items of a page use from one title folder to the
// same places under another: every src that names a file of the title (a
// folder source takes its whole folder along), every preview picture of the
// kinds that do not show src, and every high-resolution picture. Resources
// (":/...") and addresses stay where they are. Each name is confined to its
// folder on both sides (resolveInside): a name that leads out of either
// folder is passed over like a missing file, which is no failure either.
// With a file list, the files of the list are copied instead of the page's.
// Nothing is copied when both folders are the same and no list is given.
// A target file of identical content is kept; one of other content is never
// replaced nor copied beside under another name: the copy stops with the
// collision message. Empty on success, else the message of the first
// failure. created, when given, receives every file and folder that the
// call made, in the order made, so that a caller can take them back.
QString copyPageFiles(QSqlDatabase &db, const QString &sourceFolder, const QStringList *files,
                      const QString &targetFolder, int pageId, QStringList *created = nullptr);
// The same with each file taken from the first of the source folders that
// holds it (a title kept in a home copy has its own files in its folder).
QString copyPageFiles(QSqlDatabase &db, const QStringList &sourceFolders, const QStringList *files,
                      const QString &targetFolder, int pageId, QStringList *created = nullptr);

// Removes the files and folders that a copy listed as made, the last first;
// a folder goes only when it is empty by then.
void removeCopiedPaths(const QStringList &created);

} // namespace vq

#endif
