#ifndef VQ_TITLESIDEFILES_H
#define VQ_TITLESIDEFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vq {

// What a path relative to a title's folder names among the files that are
// never a publisher's to replace or remove: the user's own inserts, the
// title and workbook databases, and the files kept beside a title. The
// paths may come from anywhere (a manifest, an archive, a server's list):
// "\" counts as "/", "." and ".." parts are cleaned away
// first, letter case and trailing dots or blanks of the last name never
// matter.

// The folders the program copies a user's inserts into, relative to the
// title folder: "<kind>/user_<kind>".
const QStringList &userItemFolders();

// True when the path is one of the user folders or lies below one. Besides
// the folders listed above, every "<folder>/user_<folder>" counts: a moved
// item's file goes to the "user_" folder of whatever folder it came from.
bool isUserItemFolderPath(const QString &relative);

// True when the last name is a title or workbook database: a ".vq" file
// ("kniha.vq", "kniha_PS.VQ") or a workbook name without its suffix
// ("kniha_PS", "kniha_pl").
bool isTitleOrWorkbookFile(const QString &relative);

// True when the last name is a file SQLite keeps beside a title
// ("<title>.vq-journal", "-wal", "-shm") or the list of pending files that
// older runs of the program kept there ("<title>.vq-files"; an open sets it
// aside unread).
bool isTitleSideFile(const QString &relative);

// The first of the side files SQLite looks for beside a database
// ("<path>-journal", "-wal", "-shm") that is there but no plain file (a
// fifo, a link, a folder, a device), looked at without following links;
// empty when each is a plain file or absent. SQLite opens such a name to
// look for a hot journal, and a fifo there would block the open for ever.
QString unplainDatabaseSideFile(const QString &databasePath);
// The same for a path whose encoded name the caller has already.
QString unplainDatabaseSideFile(const QString &databasePath, const QByteArray &encodedPath);

} // namespace vq

#endif
