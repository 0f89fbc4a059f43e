#ifndef VQ_PLAYERCOPY_H
#define VQ_PLAYERCOPY_H

#include <QDir>
#include <QString>

namespace vq {

class FileDocument;
class FileSet;
class MainWindow;

// Empty when the current user may copy the title of that documents row
// (unpublished, or published by the user); otherwise the refusal text.
QString titleCopyOwnerError(MainWindow *window, const FileDocument &document);

// Asks for the folder that gets the copy of the title folder sourceFolder:
// the chosen folder joined with the title folder's name, never the title
// folder itself. Makes it with the media folders. Empty when the user
// cancelled or a folder could not be made (after the message).
QString chooseTitleCopyTarget(const QString &sourceFolder);

// Copies the title file name from sourcePrefix (the source folder with a
// trailing "/") into target, then every file of files that exists inside
// the source folder. Paths leading out of either folder are passed over.
// Reports errors in message boxes; true when everything was copied.
bool copyTitleFiles(const QString &sourcePrefix, const QDir &target, const FileSet &files, const QString &name);

// Copies the published title file titlePath with the files a student's
// player needs into a folder the user chooses.
void createPlayerCopy(MainWindow *window, const QString &titlePath);

} // namespace vq

#endif
