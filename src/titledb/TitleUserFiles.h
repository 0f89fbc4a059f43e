#ifndef VQ_TITLEUSERFILES_H
#define VQ_TITLEUSERFILES_H

#include <QString>

namespace vq {

// Brings a file into the open title's folder of a kind ("images", "audio",
// "video", ...): a file that already lies in that folder under a safe name is
// referenced where it is; any other goes to the subfolder "user_" + kind.
// Returns the path relative to the title's folder (such as
// "images/user_images/Zaba.png"), or an empty string on failure; a copy
// that failed leaves its message in failure (see copyFileWithProgress).
QString importUserFileToDocuments(const QString &source, const QString &kind, QString *failure = nullptr);
// The same for an insert of the user's: a copy that failed (a full disk) is
// told in a box with its message; a cancelled one is not.
QString importUserFileToDocumentsOrTell(const QString &source, const QString &kind);

} // namespace vq

#endif
