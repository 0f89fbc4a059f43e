// The tests that the filters of a title file list share: presence of an
// entry in a local copy, exercise folders and their videos.
#ifndef VQ_TITLEFILELISTMATCH_H
#define VQ_TITLEFILELISTMATCH_H

#include "titles/TitleFileList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vq {

// "swf/<folder>/" for a lower-case exercise folder name.
QString titleExerciseFolderPrefix(const QString &folder);
// True when the lower-cased path lies in the folder of the prefix (at any depth).
bool titleEntryLiesInFolder(const QString &lowerPath, const QString &prefix);
// True for the Flash videos of an exercise folder (".flv", ".f4v").
bool titleEntryIsFolderVideo(const QString &lowerPath);
// True for the flag of an exercise whose every file is used.
bool titleIsWholeFolderFlag(quint8 flag);
// The entries' paths, lower-cased, in list order.
QStringList titleEntryLowerPaths(const QList<TitleFileEntry> &entries);
// True when the map holds, under the entry's lower-cased path, a file that
// is the entry's path once both are cleaned ("a//b", "./a"); letter case counts.
bool titleEntryIsPresent(const TitleLocalFileMap &local, const QString &lowerPath, const QByteArray &path);
// Removes the entries whose mark is set, keeping the order of the others.
void titleRemoveMarkedEntries(QList<TitleFileEntry> &entries, const QVector<bool> &marked);
// Every file of the folder's tree: its relative path with "/", lower-cased,
// to the relative path as found. Linked folders are not entered; a linked
// file counts only when its target lies inside the folder.
TitleLocalFileMap indexFolderFiles(const QString &folder);

} // namespace vq

#endif
