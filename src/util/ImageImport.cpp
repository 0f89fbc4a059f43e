/*
 * Pictures are brought into a title by reading their size from the file header first, so that an
 * oversize one can be refused before it is decoded. A picture then stays where it is, is copied as
 * a file, or is decoded, scaled and saved as PNG. Names that are taken are handled in two ways:
 * the folder savers and importFileToFolder reuse a file of identical content, while the "Anew"
 * helpers go straight to a free name. New files in a folder pass imageImportTargetInside and are
 * announced to NewFileNotes before they are written. An empty string means failure, so it is
 * tested before a prefix is joined to a result.
 */
#include "util/ImageImport.h"

#include "titledb/TitleFileWriter.h"
#include "titledb/TitleFolders.h"
#include "util/FileCompare.h"
#include "util/FileFacts.h"
#include "util/PathConfinement.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "util/ImageFunctions.h"
#include "util/NewFileNotes.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace vq {

namespace {

// The same name builds the folder on disk and the relative path that is returned, so the two
// cannot drift apart.
const QString &imageImportUserImages()
{
    static const QString name = QStringLiteral("user_images");
    return name;
}

// A target may only be written when it is an entry of the folder itself and,
// links resolved, still lies inside it.
bool imageImportTargetInside(const QString &target, const QDir &folder)
{
    // The parent comparison refuses a target in a subfolder, which isInsideDir alone would not
    // rule out. The last test refuses a target that cleans to the folder itself, as "/t/a/." does
    // for the folder "/t/a".
    const QFileInfo info(target);
    return isPlainFileName(info.fileName())
           && isSameFolder(info.absolutePath(), folder.absolutePath())
           && isInsideDir(target, folder)
           && QDir::cleanPath(target) != QDir::cleanPath(folder.absolutePath());
}

// The picture's size from its file header, without decoding the picture:
// (-1, -1) when the file cannot be read, (0, 0) when it is no picture.
QSize imageImportHeaderSize(const QString &path)
{
    QImageReader reader(path);
    if (reader.canRead()) {
        // Some formats cannot tell their size without decoding; QImageReader then gives an invalid
        // size and imageFileSize is asked instead.
        const QSize size = reader.size();
        if (size.isValid())
            return size;
    }
    return imageFileSize(path);
}

// Both sides must be positive, so the answers (0, 0) and (-1, -1) of imageImportHeaderSize never
// count as fitting. Such files take the decoding path, where one that cannot be decoded fails.
// With a limit of 800 x 600, a picture of 800 x 600 fits and one of 801 x 10 does not.
bool imageImportFits(const QSize &size, const QSize &limit)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= limit.width()
           && size.height() <= limit.height();
}

// Decodes a picture, but only after its header has shown that it is not
// larger than maxImageSize() (the callers have refused wider or higher ones).
bool imageImportLoad(const QString &path, QPixmap &picture)
{
    // This limit is on the total number of pixels, not on the sides.
    const QImage image = readLimitedImage(path, maxPicturePixels());
    if (image.isNull())
        return false;
    picture = QPixmap::fromImage(image);
    return !picture.isNull();
}

// An empty limit gives a null pixmap, whose width of 0 the callers test for. The mode decides the
// result: 4000 x 3000 into 800 x 800 becomes 800 x 600 with Qt::KeepAspectRatio, but 800 x 800
// with Qt::IgnoreAspectRatio.
QPixmap imageImportScaled(const QPixmap &picture, const QSize &limit, Qt::AspectRatioMode mode)
{
    if (limit.width() <= 0 || limit.height() <= 0)
        return QPixmap();
    return scalePixmap(picture, limit, mode, Qt::SmoothTransformation);
}

// Works for QImage and QPixmap alike, since both can save to a device. A failed encoding is
// cancelled instead of committed, and the result of commit() is passed on, so a failure in the
// last step is reported too.
template <typename Picture>
bool imageImportSavePng(const Picture &picture, const QString &path)
{
    if (picture.isNull())
        return false;
    TitleFileWriter file(path);
    if (!file.open())
        return false;
    if (!picture.save(&file.file(), "PNG")) {
        file.cancel();
        return false;
    }
    return file.commit();
}

// Saves under the wanted name when it is free. Otherwise it walks the numbered names until one
// holds the same PNG bytes or is free, so saving the same picture twice need not leave two files.
template <typename Picture>
QString imageImportSaveToFolder(const QString &name, const Picture &picture, const QDir &folder)
{
    if (picture.isNull())
        return QString();
    // Only the name counts, never a folder part that came with it.
    const QString base = QFileInfo(name).fileName();
    // The name is made safe first and then given its PNG form; the plain-name test follows because
    // it has to judge the final name.
    const QString candidate = folder.absolutePath() + QDir::separator() + pngFileName(safeFileName(base));
    if (!isPlainFileName(QFileInfo(candidate).fileName()))
        return QString();
    // With a free name there is nothing to compare, so the picture is encoded straight into the
    // file.
    if (!isPathTaken(candidate)) {
        if (!imageImportTargetInside(candidate, folder))
            return QString();
        NewFileNotes::aboutToMake(candidate);
        return imageImportSavePng(picture, candidate) ? candidate : QString();
    }

    // The name is taken: encoding into memory allows a comparison with existing files before
    // anything is written to the folder.
    QByteArray bytes;
    bool encoded = false;
    {
        QBuffer buffer(&bytes);
        encoded = buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG");
    }
    if (encoded) {
        QString current = candidate;
        // A taken name that leads out of the folder is passed over without being opened.
        while (isPathTaken(current)) {
            if (imageImportTargetInside(current, folder)) {
                QFile existing(current);
                if (compareDataWithDevice(bytes, existing) == 0)
                    return current;
            }
            current = nextNumberedName(current);
        }
        // The loop ended on a free name, which it has not tested, so the folder test is made here.
        // The bytes in memory are then written as they are, without a second encoding.
        if (!imageImportTargetInside(current, folder))
            return QString();
        NewFileNotes::aboutToMake(current);
        return writeTitleFile(current, bytes) ? current : QString();
    }

    // Not encodable into memory: save under a free name, then look for an
    // identical file among the numbered ones before it.
    QString saved = candidate;
    uniqueFileName(saved);
    if (!imageImportTargetInside(saved, folder))
        return QString();
    NewFileNotes::aboutToMake(saved);
    if (!imageImportSavePng(picture, saved))
        return QString();
    QString current = candidate;
    // The walk must stop at saved: compared with itself, the new file would match and be removed
    // as its own duplicate.
    while (current != saved && isPathTaken(current)) {
        if (imageImportTargetInside(current, folder)) {
            QString error;
            QFile savedFile(saved);
            QFile existing(current);
            if (compareFiles(error, savedFile, existing) == 0) {
                // An older file holds the same content, so the new one is dropped and the older
                // path is the answer.
                QFile::remove(saved);
                return current;
            }
        }
        current = nextNumberedName(current);
    }
    return saved;
}

} // namespace

// The choice of destination depends on where the folder of use lies: directly under a folder named
// "swf" the picture goes to the title's images, elsewhere into the folder of use itself.
QString importUserImage(const QString &path, const QDir &folderOfUse, const QSize &limit,
                        Qt::AspectRatioMode mode)
{
    if (path.isEmpty())
        return QString();
    const QSize size = imageImportHeaderSize(path);
    if (rejectOversizeImage(size))
        return QString();
    // Only a fitting picture may stay in place; a larger one inside the folder of use is still
    // scaled into a new file.
    if (imageImportFits(size, limit)) {
        const QString relative = relativePathInside(path, folderOfUse);
        if (!relative.isEmpty())
            return relative;
    }
    // cleanPath drops a trailing "/", without which the parent would come out wrong:
    // QFileInfo("/t/swf/ex1/").absolutePath() is "/t/swf/ex1", while for "/t/swf/ex1" it is
    // "/t/swf".
    const QString useFolder = QDir::cleanPath(folderOfUse.absolutePath());
    const QFileInfo holder(QFileInfo(useFolder).absolutePath());
    if (holder.fileName() == QLatin1String("swf")) {
        // An exercise or game folder: the picture goes to the title's images.
        const QString titleFolder = holder.absolutePath();
        // The callee appends "images" directly, so the folder must end with "/"; a root folder
        // already does. Passing the size on saves a second reading of the header.
        const QString stored = importImageToTitleImages(
            path, titleFolder.endsWith(QLatin1Char('/')) ? titleFolder : titleFolder + QLatin1Char('/'),
            limit, mode, size);
        // For the folder "/t/swf/ex1" the two steps up lead to "/t", to which the stored path is
        // relative.
        return stored.isEmpty() ? QString() : QStringLiteral("../../") + stored;
    }
    const QString stored = importImageToFolder(path, folderOfUse, limit, mode, size);
    return stored.isEmpty() ? QString() : QFileInfo(stored).fileName();
}

QString importImageToTitleImages(const QString &path, const QString &titleFolder, const QSize &limit,
                                 Qt::AspectRatioMode mode, const QSize &knownSize)
{
    if (path.isEmpty() || titleFolder.isEmpty())
        return QString();
    // A negative side asks for the header to be read here. A known (0, 0) is taken as it is and
    // leads to the decoding path.
    const QSize size = (knownSize.width() < 0 || knownSize.height() < 0) ? imageImportHeaderSize(path)
                                                                          : knownSize;
    if (rejectOversizeImage(size))
        return QString();
    const QString imagesFolder = titleFolder + QStringLiteral("images");
    const QString userFolder = imagesFolder + QLatin1Char('/') + imageImportUserImages();
    const QString prefix = QStringLiteral("images/") + imageImportUserImages() + QLatin1Char('/');

    if (imageImportFits(size, limit)) {
        // A fitting picture anywhere below "images" is kept, not only one in the user folder.
        const QString relative = relativePathInside(path, QDir(imagesFolder));
        if (!relative.isEmpty())
            return QStringLiteral("images/") + relative;
        // The folder test comes before makePath, so that no folder is created outside the title.
        if (!isInsideDir(userFolder, QDir(titleFolder)) || !makePath(userFolder))
            return QString();
        const QString stored = importFileToFolder(path, QDir(userFolder));
        return stored.isEmpty() ? QString() : prefix + QFileInfo(stored).fileName();
    }

    // Reached for pictures that are too large or whose size is unknown. The folder is made only
    // after loading and scaling have worked, so a failed import does not leave a new, empty folder
    // behind.
    QPixmap picture;
    if (!imageImportLoad(path, picture))
        return QString();
    const QPixmap scaled = imageImportScaled(picture, limit, mode);
    if (scaled.width() <= 0 || scaled.height() <= 0)
        return QString();
    if (!isInsideDir(userFolder, QDir(titleFolder)) || !makePath(userFolder))
        return QString();
    const QString stored = savePixmapToFolder(QFileInfo(path).fileName(), scaled, QDir(userFolder));
    return stored.isEmpty() ? QString() : prefix + QFileInfo(stored).fileName();
}

QString importImageToFolder(const QString &path, const QDir &folder, const QSize &limit,
                            Qt::AspectRatioMode mode, const QSize &knownSize)
{
    if (path.isEmpty())
        return QString();
    const QSize size = (knownSize.width() < 0 || knownSize.height() < 0) ? imageImportHeaderSize(path)
                                                                          : knownSize;
    if (rejectOversizeImage(size))
        return QString();
    // A fitting picture is copied as a file, which keeps its format and bytes. The folder is not
    // created here, unlike in importImageToTitleImages.
    if (imageImportFits(size, limit))
        return importFileToFolder(path, folder);
    QPixmap picture;
    if (!imageImportLoad(path, picture))
        return QString();
    const QPixmap scaled = imageImportScaled(picture, limit, mode);
    if (scaled.width() <= 0 || scaled.height() <= 0)
        return QString();
    return savePixmapToFolder(QFileInfo(path).fileName(), scaled, folder);
}

// Each turn of the loop returns or moves on to the next numbered name. Only the copy is given
// failure; the other empty results leave it untouched.
QString importFileToFolder(const QString &path, const QDir &folder, QString *failure)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!isPlainFileName(name))
        return QString();
    const QString safe = safeFileName(name);
    // A file in the folder under an unsafe name does not stop here: it is copied to its safe name
    // beside the original.
    if (name == safe && isSameFolder(info.absolutePath(), folder.absolutePath()))
        return path;
    QString candidate = folder.absolutePath() + QDir::separator() + safe;
    for (;;) {
        const bool inside = imageImportTargetInside(candidate, folder);
        if (!isPathTaken(candidate)) {
            if (!inside)
                return QString();
            NewFileNotes::aboutToMake(candidate);
            return copyFileWithProgress(path, candidate, failure) ? candidate : QString();
        }
        // A taken name is reused only for identical content, and never when
        // it is a link that leads out of the folder.
        if (inside) {
            QString error;
            QFile source(path);
            QFile existing(candidate);
            if (compareFiles(error, source, existing) == 0)
                return candidate;
        }
        candidate = nextNumberedName(candidate);
    }
}

QString savePixmapToFolder(const QString &name, const QPixmap &pixmap, const QDir &folder)
{
    return imageImportSaveToFolder(name, pixmap, folder);
}

// Takes the path as given: no safe name, no folder test and no note to NewFileNotes, which are
// left to the caller.
bool savePngFile(const QImage &picture, const QString &path)
{
    return imageImportSavePng(picture, path);
}

QString saveImageToFolder(const QString &name, const QImage &image, const QDir &folder)
{
    return imageImportSaveToFolder(name, image, folder);
}

namespace {

// The first name of the numbering that nothing takes, starting with the
// name itself; empty when that name would leave the folder.
QString imageImportFreeName(const QString &name, const QDir &folder)
{
    QString candidate = folder.absolutePath() + QDir::separator() + name;
    if (!isPlainFileName(QFileInfo(candidate).fileName()))
        return QString();
    if (isPathTaken(candidate))
        uniqueFileName(candidate);
    if (!imageImportTargetInside(candidate, folder))
        return QString();
    // The note is made before the file exists, as at the other places that create one, so a caller
    // should write the returned name straight away.
    NewFileNotes::aboutToMake(candidate);
    return candidate;
}

// A file of its own for every import: two entries that show the same
// picture never share a file that an edit of one of them would change.
QString imageImportCopyAnew(const QString &path, const QDir &folder)
{
    // The copy keeps the extension of its source, because the bytes are not encoded again.
    const QString target = imageImportFreeName(safeFileName(QFileInfo(path).fileName()), folder);
    return !target.isEmpty() && copyFileWithProgress(path, target) ? target : QString();
}

QString imageImportSaveAnew(const QString &name, const QPixmap &picture, const QDir &folder)
{
    const QString target = imageImportFreeName(pngFileName(safeFileName(QFileInfo(name).fileName())), folder);
    return !target.isEmpty() && imageImportSavePng(picture, target) ? target : QString();
}

} // namespace

QString importUserImageScaled(const QString &path, const QSize &limit, Qt::AspectRatioMode mode)
{
    if (path.isEmpty())
        return QString();
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return QString();
    const QString imagesFolder = titleFolder + QStringLiteral("images");
    const QString name = QFileInfo(path).fileName();
    // A picture already below "images" under a safe name is returned before any size test, so it
    // stays unscaled even when it is larger than the limit.
    if (isPlainFileName(name) && safeFileName(name) == name) {
        const QString relative = relativePathInside(path, QDir(imagesFolder));
        if (!relative.isEmpty())
            return relative;
    }
    if (rejectOversizeImage(imageImportHeaderSize(path)))
        return QString();
    QPixmap picture;
    if (!imageImportLoad(path, picture))
        return QString();
    const QString userFolder = imagesFolder + QLatin1Char('/') + imageImportUserImages();
    if (!isInsideDir(userFolder, QDir(titleFolder)) || !makePath(userFolder))
        return QString();
    QString stored;
    // The decoded size decides here, not the one from the header. Decoding first also means that a
    // file which is no picture is never copied into the title.
    if (picture.width() <= limit.width() && picture.height() <= limit.height()) {
        stored = imageImportCopyAnew(path, QDir(userFolder));
    } else {
        const QPixmap scaled = imageImportScaled(picture, limit, mode);
        if (scaled.width() <= 0 || scaled.height() <= 0)
            return QString();
        stored = imageImportSaveAnew(name, scaled, QDir(userFolder));
    }
    return stored.isEmpty() ? QString()
                            : imageImportUserImages() + QLatin1Char('/') + QFileInfo(stored).fileName();
}

namespace {

// Loads the picture, scales it down into the limit and saves it as PNG into
// the title's "images/user_images"; the result is relative to "images".
QString imageImportStoreAsPng(const QString &path, const QString &titleFolder, const QSize &limit)
{
    const QString imagesFolder = titleFolder + QStringLiteral("images");
    const QString name = QFileInfo(path).fileName();
    QPixmap picture;
    if (!imageImportLoad(path, picture))
        return QString();
    // Only the scaling is conditional: a picture within the limit is still saved again as PNG.
    if (picture.width() > limit.width() || picture.height() > limit.height()) {
        picture = imageImportScaled(picture, limit, Qt::KeepAspectRatio);
        if (picture.width() <= 0 || picture.height() <= 0)
            return QString();
    }
    const QString userFolder = imagesFolder + QLatin1Char('/') + imageImportUserImages();
    if (!isInsideDir(userFolder, QDir(titleFolder)) || !makePathOrWarn(userFolder))
        return QString();
    // savePixmapToFolder answers with an existing file when its bytes are the same, so repeated
    // imports can end at one file.
    const QString stored = savePixmapToFolder(name, picture, QDir(userFolder));
    return stored.isEmpty() ? QString()
                            : imageImportUserImages() + QLatin1Char('/') + QFileInfo(stored).fileName();
}

// The picture's path relative to the title's "images" folder when it already
// lies there under a name that passes the test.
QString imageImportKeptPath(const QString &path, const QString &titleFolder, bool pngOnly)
{
    // With pngOnly, a name that pngFileName would change is not kept, so the picture is converted
    // instead.
    const QString name = QFileInfo(path).fileName();
    const QString safe = pngOnly ? pngFileName(safeFileName(name)) : safeFileName(name);
    if (!isPlainFileName(name) || safe != name)
        return QString();
    return relativePathInside(path, QDir(titleFolder + QStringLiteral("images")));
}

} // namespace

QString importImageAsPng(const QString &path, const QSize &limit)
{
    if (path.isEmpty())
        return QString();
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return QString();
    // The kept path is looked for before the size test, so a PNG already in place is accepted
    // without measuring it.
    const QString kept = imageImportKeptPath(path, titleFolder, true);
    if (!kept.isEmpty())
        return kept;
    if (rejectOversizeImage(imageImportHeaderSize(path)))
        return QString();
    return imageImportStoreAsPng(path, titleFolder, limit);
}

QString importImageFile(const QString &path, const QSize &limit)
{
    if (path.isEmpty())
        return QString();
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return QString();
    const QString kept = imageImportKeptPath(path, titleFolder, false);
    if (!kept.isEmpty())
        return kept;
    // No header test comes before this, so only the pixel limit in imageImportLoad bounds what is
    // decoded.
    return imageImportStoreAsPng(path, titleFolder, limit);
}

QString importImageToImages(const QString &path)
{
    // The size is tested first even for a picture already in "images", which importImageAsPng
    // alone would accept unmeasured.
    if (path.isEmpty() || isImageOversized(path))
        return QString();
    const QString stored = importImageAsPng(path, maxImageSize());
    return stored.isEmpty() ? QString() : QStringLiteral("images/") + stored;
}

bool isImageOversized(const QString &path)
{
    return rejectOversizeImage(imageImportHeaderSize(path));
}

} // namespace vq
