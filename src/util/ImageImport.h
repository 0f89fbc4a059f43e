#ifndef VQ_IMAGEIMPORT_H
#define VQ_IMAGEIMPORT_H

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vq {

// Bringing pictures into a title. A picture that already lies in the right
// part of the title's tree and fits the caller's size limit stays where it
// is; any other is copied (or, when larger than the limit, scaled and saved as
// PNG) into the title's "images/user_images" folder or the given folder under
// a safe, unique name. Pictures larger than maxImageSize() are refused with a
// warning; their size is read from the file header, before any decoding.
// Every function answers an empty string when the picture cannot be brought
// in. A known size with a negative side means "not known".

// For exercise and game folders: the result is relative to the folder of use
// ("../../images/user_images/a.png" for a folder directly under "swf", or a
// plain file name).
QString importUserImage(const QString &path, const QDir &folderOfUse, const QSize &limit,
                        Qt::AspectRatioMode mode);

// Into a title folder (given with a trailing "/"); the result begins with
// "images/".
QString importImageToTitleImages(const QString &path, const QString &titleFolder, const QSize &limit,
                                 Qt::AspectRatioMode mode, const QSize &knownSize = QSize(-1, -1));

// Into a folder; the result is the full path of the file there.
QString importImageToFolder(const QString &path, const QDir &folder, const QSize &limit,
                            Qt::AspectRatioMode mode, const QSize &knownSize = QSize(-1, -1));

// Copies a file into a folder under its safe name; a file of that name with
// identical content is reused, a different one leads to the next numbered
// name. A file already in the folder under a safe name is returned as it is.
// The result is the full path of the file in the folder.
// A copy that failed leaves its message in failure (see copyFileWithProgress).
QString importFileToFolder(const QString &path, const QDir &folder, QString *failure = nullptr);

// Saves a picture as PNG into a folder under the PNG form of the safe name;
// an existing file with the same bytes is reused. The result is the full path.
QString savePixmapToFolder(const QString &name, const QPixmap &pixmap, const QDir &folder);
QString saveImageToFolder(const QString &name, const QImage &image, const QDir &folder);

// Writes the picture to the path as PNG in one piece; false, with no file
// left, when it could not be written.
bool savePngFile(const QImage &picture, const QString &path);

// Into the open title's "images" folder; the result is relative to that folder
// ("user_images/a.png"). A picture from elsewhere gets a file of its own at
// every call, under the next numbered name when its name is taken, even when
// an earlier call stored the same picture.
QString importUserImageScaled(const QString &path, const QSize &limit, Qt::AspectRatioMode mode);
QString importImageAsPng(const QString &path, const QSize &limit);

// Into the open title's "images" folder without the size warning: a picture
// already there under a safe name stays; any other is loaded (no larger than
// maxPicturePixels() in all), scaled down into the limit and saved as PNG in
// "user_images". The result is relative to that folder ("user_images/a.png").
QString importImageFile(const QString &path, const QSize &limit);

// Into the open title's "images" folder as PNG, scaled down to maxImageSize();
// the result is relative to the title folder ("images/user_images/a.png").
QString importImageToImages(const QString &path);

// True when the picture is larger than maxImageSize(); the user has then been
// warned.
bool isImageOversized(const QString &path);

} // namespace vq

#endif
