// The free-hand branch of a synchronisation: a user's changed drawing is
// painted into his drawing on the target page, so that the strokes of both
// copies of the title stay.

#include "interchange/FreehandUnion.h"
#include "interchange/PageMerge.h"
#include "interchange/PageMergeItemsRun.h"
#include "interchange/SourceTitle.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleFileWriter.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"
#include "util/ZipFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace vq {

namespace {

// Looks messages up in the same "vq::PageMerge" context as the rest of the merge, so the literal
// passed in is the key and editing it detaches its translation.
QString freehandMergeText(const char *text)
{
    return QCoreApplication::translate("vq::PageMerge", text);
}

QString freehandSlashes(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// A path inside an archive that stays below its base folder.
bool freehandEntryInside(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    return !path.isEmpty() && !QDir::isAbsolutePath(clean) && clean != QLatin1String("..")
           && !clean.startsWith(QLatin1String("../"));
}

// Both inputs of the union go through this test: a null picture is how a refused path, an
// unreadable file or a failed decode arrives here.
bool usableFreehand(const QImage &picture)
{
    return !picture.isNull() && picture.width() > 0 && picture.height() > 0;
}

// Writes the picture as PNG, whole or not at all.
bool saveFreehandPng(const QImage &picture, const QString &path)
{
    return saveTitleImage(picture, path, "PNG");
}

} // namespace

QImage PageMerge::readSourceFreehand(const QString &src) const
{
    const QString path = freehandSlashes(src);
    // A null source means the open title itself, which a default SourceTitle stands for. It is a
    // local declared before the reference, so it lives as long as the reference needs it.
    const SourceTitle openTitleSource;
    const SourceTitle &from = source ? *source : openTitleSource;
    if (from.archive) {
        QByteArray bytes;
        if (!freehandEntryInside(path) || !readZipEntry(from.archive, from.folder() + path, bytes))
            return QImage();
        return readLimitedImage(bytes, maxPicturePixels());
    }
    // An empty result means the path does not resolve inside the title's folder; the caller then
    // gets a null image, just as for an archive entry that is refused.
    const QString file = resolveInside(from.folder(), path);
    return file.isEmpty() ? QImage() : readLimitedImage(file, maxPicturePixels());
}

QString PageMerge::mergeFreehand(ItemsRun &run, FileItem &item, int counterpart, int &chosen,
                                 FreehandWrite &write)
{
    // Both outputs are set before any return. Insert with chosen -1 stays the answer when the page
    // has no drawing to paint into.
    chosen = -1;
    write = FreehandWrite::Insert;
    if (counterpart >= 0 && run.targetItems.at(counterpart).type == itemkind::freehand) {
        chosen = counterpart;
    } else {
        // A copy goes beside a row of another kind: it needs a key of its own.
        if (counterpart >= 0)
            item.syncId.clear();
        // Falls back to the last drawing on the page with exactly the same createdBy text; the
        // user map is not consulted here.
        for (int n = run.targetItems.size() - 1; n >= 0 && chosen < 0; --n) {
            const FileItem &candidate = run.targetItems.at(n);
            if (candidate.type == itemkind::freehand && candidate.createdBy == item.createdBy)
                chosen = n;
        }
    }
    if (chosen < 0)
        return QString();
    const FileItem &drawing = run.targetItems.at(chosen);

    // From here on the default is to leave the target drawing alone, so each early return without
    // an error writes neither a file nor a row.
    write = FreehandWrite::Skip;
    const QImage sourcePicture = readSourceFreehand(item.src);
    if (!usableFreehand(sourcePicture))
        return QString();
    const QString targetRelative = freehandSlashes(drawing.src);
    const QString targetPath = resolveInside(targetFolder, targetRelative);
    if (targetPath.isEmpty())
        return QString();
    const QImage targetPicture = readLimitedImage(targetPath, maxPicturePixels());
    if (!usableFreehand(targetPicture)) {
        // Nothing to paint into: the source drawing takes its place.
        write = FreehandWrite::UpdateCopyingFiles;
        return QString();
    }

    // Each picture comes with its own position on the page, so strokes are lined up by page
    // coordinates and not by picture corners.
    const FreehandUnion united =
        uniteFreehand(targetPicture, drawing.left, drawing.top, sourcePicture, item.left, item.top);
    if (!united.error.isEmpty())
        return united.error;
    // An unchanged union means the source adds nothing, so no new file is made.
    if (!united.changed)
        return QString();

    // Keeps the target drawing's own subfolder: for "a/b/pic.png" the slash is at 3 and left(4)
    // gives "a/b/". Without a slash the part is empty.
    const int slash = targetRelative.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = slash >= 0 ? targetRelative.left(slash + 1) : QString();
    const QString name = pngFileName(safeFileName(QFileInfo(targetRelative).fileName()));
    QString newPath = resolveInside(targetFolder, folderPart + name);
    if (newPath.isEmpty())
        return QString();
    // The old drawing normally still holds this name, so the union gets a free one and the
    // existing file is not overwritten.
    if (QFileInfo::exists(newPath))
        uniqueFileName(newPath);
    if (!saveFreehandPng(united.picture, newPath))
        return freehandMergeText("Nepodařilo se zapsat soubor ") + QDir::toNativeSeparators(newPath);

    // The item now describes the union, with its new file and larger or shifted frame. The caller
    // writes these values to the chosen row and must not copy the source's file over them.
    item.src = folderPart + QFileInfo(newPath).fileName();
    item.left = int(united.left);
    item.top = int(united.top);
    item.width = int(united.width);
    item.height = int(united.height);
    write = FreehandWrite::Update;
    return QString();
}

} // namespace vq
