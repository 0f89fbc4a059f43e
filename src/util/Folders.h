#ifndef VQ_FOLDERS_H
#define VQ_FOLDERS_H

#include "util/FolderInside.h"
#include "util/PathConfinement.h"
#include "util/SortTreeData.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// Creates that one folder (its parent must exist); relative to the working folder.
bool makeDir(const QString &path);
// Creates the folder with all missing parents; true when it exists afterwards.
bool makePath(const QString &path);
// As makePath; a failure is shown to the user ("Chyba") and gives false.
bool makePathOrWarn(const QString &path);
// Tells the user that the folder at path could not be made, as
// makePathOrWarn does.
void warnFolderNotMade(const QString &path);
// Tells the user why makeFolderInside did not make its folder: a refusal
// in its own words (FolderMaking::message), a failure as the overload
// above tells it.
void warnFolderNotMade(const FolderMaking &made);

// Copies a folder tree. Existing target files are kept. A symbolic link is
// copied as a link and never followed; the target folder is never copied into
// itself. False with an error text when the source is no folder, the target
// cannot be created, or any entry could not be copied.
bool copyDirRecursive(const QString &source, const QString &target, QString &error);
// Copies a folder tree over an existing one: files already in the target are
// replaced (write-protected ones too). Symbolic links of the source are
// recreated as links, never followed; a link in the target where the copy
// goes is removed first, so nothing is written through it. False only when
// the source is no folder or the target folder cannot be created; failures of
// single entries do not change the answer.
bool copyDirOverwrite(const QString &source, const QString &target);
// Deletes every file of the folder and of its subfolders, then the folders
// and the folder itself (FolderRemoval.cpp). A symbolic link is removed as a
// link and never followed. True when the folder is gone (or never existed).
bool removeDirRecursive(const QString &folder);
// Empties a title folder except the one file keepName directly inside it:
// every other file, link and subfolder goes. Links are removed as links and
// never followed; nothing outside the folder is touched (FolderRemoval.cpp).
void clearFolderExcept(const QString &folder, const QString &keepName);

// Appends prefix + the "/"-separated relative path of every entry of the tree
// that matches filter; a folder's own entries before those of its subfolders.
void listFilesRecursive(QStringList &list, const QString &folder, const QString &prefix,
                        QDir::Filters filter);
// As listFilesRecursive, but appends folder + separator + name paths.
void appendEntriesRecursive(QStringList &list, const QString &folder, QDir::Filters filter);
// Appends the absolute paths of all files of the tree and of all its folders,
// folders deepest first, so that deleting the files and then the folders in
// list order empties the tree. A linked folder counts as a file (the link is
// listed, never followed).
void collectFolderTree(const QString &folder, QStringList &folders, QStringList &files);
// Appends one size record (size, folder, name) per matching entry of the tree.
void scanFolderFileSizes(QList<BalancedSortTreeInt64DirString> &records, const QString &folder,
                         QDir::Filters filter);
// The names of the title files ("*.vq") of the folder, without the temporary
// file of the title upgrade.
QStringList listTitleFiles(const QDir &folder, QDir::Filters filter);

} // namespace vq

#endif
