#ifndef VQ_ITEMFILECHANGES_H
#define VQ_ITEMFILECHANGES_H

#include <QString>

class QSqlDatabase;

namespace vq {

class FileItem;
class VarnelFile;

// Marking items whose files differ between two copies of a title (folder A
// and folder B, each given with a trailing "/"): a changed item gets its
// updated_on set through VarnelFile::touchItem. Paths taken from the row are
// resolved inside each folder first; a path that leaves its folder counts as
// a missing file, and a missing file as unchanged.

// Marks the item when both files exist and differ (or cannot be compared).
bool touchItemIfFileChanged(VarnelFile &title, QSqlDatabase *db, int id, QString pathB, QString pathA);
// Compares the row's files (its src, every file of its exercise folder, or
// its preview picture) between the folders; only rows of the logged-in user.
bool touchItemIfFilesChanged(QSqlDatabase *db, const FileItem &row, const QString &folderA,
                             const QString &folderB);
// The row read from the open title, folder A being its folder.
bool touchItemIfChangedInFolder(int id, const QString &folderB);
// The row read from the connection.
bool touchItemIfChangedBetween(QSqlDatabase *db, int id, const QString &folderA, const QString &folderB);

} // namespace vq

#endif
