#ifndef VQ_TITLECONTEXT_H
#define VQ_TITLECONTEXT_H

#include <QString>
#include <QStringList>

class QDir;

namespace vq {

// The folders of the program and of the open title, and whether the open
// title may be written: process-wide values that the window sets when it is
// made and when a title is opened, created or saved under a new name.
namespace titlecontext {

// The application folder, stored when the window is made.
extern QString appFolder;
// The documents folder beside the program and the per-user home documents
// folder (with a trailing "/"), set when the window is made; a documents
// folder set before that is kept.
QString documentsDir();
void setDocumentsDir(const QString &folder);
QString homeDocumentsDir();
void setHomeDocumentsDir(const QString &folder);
// The folder of the open title as set when it was opened, created or saved
// under a new name.
QString docFolder();
// The open title's folder, or its home copy, with a trailing "/".
QString docFolderPath(bool home);
// The home copy of a title folder: the folder of the same name under the
// per-user home documents folder.
QString homeFolderFor(const QString &folder);
// Where a file of the open title lies: the path (empty when it is in none of
// the title's folders) and whether that is the home copy.
struct TitleFileSpot
{
    QString path;
    bool inHome = false;
    bool found() const { return !path.isEmpty(); }
};
// The folders that hold the open title's files, each with a trailing "/", in
// the order a file is looked for: in home mode the home copy (what the user
// inserted) and then the title's own folder (what the author made), whatever
// date either copy carries; otherwise the title's folder alone.
QStringList titleFileFolders();
// The first of titleFileFolders that holds the title-relative path ("\" is
// taken for "/"); the path is confined to each folder before it is looked at.
TitleFileSpot locateTitleFile(const QString &relative);
// When the file dialogs' folders follow a new title folder: at once, or
// later (before any of them is asked for; prompts::settleFileDialogFollow).
enum class FileDialogsFollow { Now, Later };
// Sets the open title's folder and home mode; the file dialogs follow.
void setDocFolder(const QString &folder, int mode, FileDialogsFollow follow = FileDialogsFollow::Now);
// How the open title is kept: 0 in its own folder, else a home copy (the
// sign and -2 tell whose copy it is).
extern int homeMode;
// 0 outside home mode, else 1 or -1 by the home mode.
int homeModeSign();
// The path of the file relative to the folder; empty when it lies outside.
QString relativeFilePath(const QString &filePath, const QDir &folder);
// The open title's path relative to the documents folder (the home
// documents folder in home mode); empty without a title or outside.
QString docRelativePath();
// The data root relative to the documents folder, and the pictures folder's
// name inside a title folder.
QString dataRootPath();
QString imagesFolderName();
// True when the open title's file could be opened for writing.
bool titleWritable();
void setTitleWritable(bool writable);
// True when the open title is the file at the path and open for writing:
// choosing that file again has nothing new to ask. A title open read-only
// is opened again instead, since what kept it so (another running copy
// holding it, a file that could not be written) may have gone since.
bool isOpenForWriting(const QString &path);

} // namespace titlecontext

} // namespace vq

#endif
