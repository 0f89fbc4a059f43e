#ifndef VQ_TITLEFILES_H
#define VQ_TITLEFILES_H

#include <QByteArray>
#include <QDir>
#include <QSize>
#include <QString>

namespace vq {

// --- copying files into a title

// Copies a file with a progress dialog (shown only when there is something to
// copy). True when the copy succeeded; a failed or cancelled copy leaves no
// half-written target. A failed copy leaves its message in failure (a full
// disk named as such), a cancelled one "-".
bool copyFileWithProgress(const QString &source, const QString &target, QString *failure = nullptr);

// Brings a file into a folder under the safe form of its name. A file that
// already lies in the folder under a safe name stays where it is; when the
// name is taken by a file of identical content, that file is used, otherwise
// the next free numbered name. The folder is created when missing. Returns the
// file name in the folder, or an empty string on failure.
QString copyFileToFolder(const QString &source, const QDir &folder);

// The path of a file relative to a folder it lies in, the way a reader of a
// row resolves it; empty when the file lies elsewhere or is reached through a
// link out of the folder (such a file is copied in rather than referenced).
QString relativePathInside(const QString &path, const QDir &folder);

// Brings a file of a kind ("audio", "images", "swf", ...) into the title for
// an exercise or game folder and returns the path the folder refers to it by
// ("/"-separated, relative to the folder): a file inside the folder or inside
// the title's kind folder is referenced where it lies; any other is copied
// into the kind folder's "user_" + kind subfolder ("../../audio/user_audio/
// beep.wav"), or into the folder itself when it does not lie in "swf".
// Empty when the file cannot be brought in.
QString importUserFile(const QString &path, const QDir &folderOfUse, const QString &kind);

// --- media limits

// The largest picture accepted for insertion: 6400 x 4800 pixels.
QSize maxImageSize();

// True when the picture is wider or higher than maxImageSize() (each side
// compared on its own); the user has then been warned. A size that could not
// be read (a side of 0 or less) is not rejected here.
bool rejectOversizeImage(const QSize &size);

// Reads a duration given as seconds, minutes:seconds or
// hours:minutes:seconds (seconds may have a fraction) into milliseconds;
// -1 when a part does not convert or lies out of its range.
int parseDurationMs(const QByteArray &text);

// The page number of a page image ("..._page_12.png", also with
// "_without_text" and a numbering "-0001" before ".png"); -1 for any other name.
int pageImageNumber(const QString &path);

} // namespace vq

#endif
