#ifndef VQ_EXPORTWRITER_H
#define VQ_EXPORTWRITER_H

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <zip.h>

class QSqlDatabase;
class QWidget;

namespace vq {

// Writes a filtered copy of the open title (exportRowFilter's choices) to a
// file the user picks: a title file, or a ZIP archive with the media of the
// kept items, the title icon when asked, and the database last, named after
// the archive. The copy holds no users, no letter coordinates unless asked,
// and nothing the filter deleted can be read from it; its items' files lie
// beside it, so none of its rows is marked as kept in a home copy (a home
// copy's files come along from there). Nothing is left under
// the chosen name when the export fails. The open title is saved first and
// carries today's date as its version afterwards. 1 written and reported,
// 0 the user cancelled the choice of the file, -1 a failure was shown.
int exportVq(const QMap<QString, QString> &ownerMap, const QList<int> &pageIds, const QSet<QString> &typeSet,
             bool questions, const QDateTime &changedFrom, const QDateTime &changedTo, bool letterCoords,
             bool icon, QWidget *parent);

// Copies the files that the items of db (pageId -1: of every page) name,
// and what comes with them where it is there (TitleMediaList::
// companionFiles: a video's chapters), from sourceFolder into the archive
// zip under their title paths, or, with no archive, into destinationFolder
// (nothing when that is sourceFolder). Both folders end in "/". A path that
// leads out of the source folder is passed over. Empty on success, else the
// error; a named file that is not there is named in it after the others
// have been copied.
QString copyReferencedFiles(QSqlDatabase *db, const QString &sourceFolder, zipFile zip,
                            const QString &destinationFolder, int pageId);
// The same with each file taken from the first of the folders that holds it:
// a title kept in a home copy has its own files in the title's folder.
QString copyReferencedFiles(QSqlDatabase *db, const QStringList &sourceFolders, zipFile zip,
                            const QString &destinationFolder, int pageId);

// A reference written in a file of the folder whose parts (from the title
// folder down) are folderParts, as a path from the title folder: each
// leading "../" climbs one part while there are parts left.
QString resolveRelativePath(const QStringList &folderParts, const QString &reference);

} // namespace vq

#endif
