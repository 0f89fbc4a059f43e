#ifndef VQ_GUARDEDCOPY_H
#define VQ_GUARDEDCOPY_H

#include <QString>

namespace vq {

// Copies through the folder mirror (ProgressDialogMirrorDirectory) that
// refuse impossible combinations and ask first. Each result text is empty
// when copied or nothing was to copy, "-" when the user declined or
// cancelled, otherwise an error message for the caller to show.

// Asks the question (unless both texts are empty or the user switched the
// question off for good); true when the copy must not happen.
bool askCopyConfirmation(const QString &title, const QString &text);
QString copyFileToFolderChecked(const QString &title, const QString &text, const QString &file,
                                const QString &targetFolder);
QString copyFolderToFolderChecked(const QString &title, const QString &text,
                                  const QString &sourceFolder, const QString &targetFolder);

} // namespace vq

#endif
