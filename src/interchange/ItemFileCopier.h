#ifndef VQ_ITEMFILECOPIER_H
#define VQ_ITEMFILECOPIER_H

#include <QString>

#include <unzip.h>

class QSqlDatabase;

namespace vq {

class FileItem;
class SourceTitle;

// Copying the files of one item row from the folder of one title (or from a
// ZIP archive holding a title) into the folder of another title. A base
// folder is the absolute folder of a title ending in "/", or the folder
// prefix of the title's entries inside an archive. Every operation returns an
// empty text on success, otherwise the message for the user.
//
// Each relative path is confined to both title folders (resolveInside): a
// path that would lead out of the source or the destination counts as a
// missing file and is never read, copied or written. A destination file of
// other content is never replaced unless overwriting is on: the copy takes a
// numbered safe name beside it and path reports the new name.

// Copies one file. An empty path or a resource (":/...") copies nothing. A
// missing source sets *missing (when given) and is no failure.
QString copyFileFromFolder(QString &path, QString sourceBase, QString destBase, bool overwrite,
                           bool *missing = nullptr);

// Copies one entry (prefix + path) out of an open archive. An entry that is
// not in the archive, or a path that would leave either folder, copies
// nothing and is no failure.
QString copyFileFromZip(QString &path, unzFile zip, QString prefix, QString destBase,
                        bool overwrite);

// Copies the src, prev_img (not for pictures) and high-resolution picture of
// the row and rewrites those paths where a copy took another name. The folder
// of a folder-kind src goes, whole, into the folder of exercisePath when that
// lies in an exercise folder, else into a new exercise folder numbered within
// destDb (the open title's connection when null). zip, when given, is the
// source instead of the folder sourceBase (then the prefix inside it).
QString copyItemFiles(FileItem &row, unzFile zip, const QString &sourceBase,
                      const QString &destBase, QSqlDatabase *destDb,
                      const QString &exercisePath, bool overwrite, bool *missing = nullptr);

// copyItemFiles from the source's archive or base folder (no missing flag).
QString copyItemFilesFromSource(FileItem &row, const SourceTitle &source, const QString &destBase,
                                QSqlDatabase *destDb, const QString &exercisePath, bool overwrite);

// Brings the destination up to date for the files of the row that keep
// their names (the row's paths never change): src (every file and folder
// below a folder-kind src's folder), prev_img (not for pictures) and the
// high-resolution picture. Files missing in the source are passed over, as
// is every path that would leave either folder. Returns 1 as soon as a file
// differs from the one already at the destination (nothing copied), -1 with
// error set on a failure, else 0; with copy set, the files the destination
// lacks are copied first.
int syncItemFiles(QString &error, const FileItem &row, const SourceTitle &source,
                  const QString &destBase, bool copy);

} // namespace vq

#endif
