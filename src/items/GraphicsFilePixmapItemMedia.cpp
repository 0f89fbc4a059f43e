// The property dialog of the icon items that stand for one media file of the
// title (sound, video, external file): the family's dialog with the source
// file, and the rule that keeps an item's files together in the per-user
// home copy of the title.
#include "items/GraphicsFilePixmapItem.h"
#include "items/ShapeItemParts.h"

#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitleUserFiles.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

// The folder follows from whether the item's file counts as being in the home copy, and the path
// is then resolved inside that folder. An empty result of resolveInside() is passed on, so callers
// have to test for it.
QString GraphicsFilePixmapItem::titleMediaPath(bool home, const QString &relative, const QString &createdBy)
{
    QString path = relative;
    const bool inHome = NetUtils::isItemFileInHome(home, path, createdBy);
    return resolveInside(titlecontext::docFolderPath(inHome), path);
}

namespace {

// The row's current picture brought into the home copy's user pictures;
// the relative and full path of the copy, false when none was made.
bool copyPictureHome(const FileItem &row, QString &relative, QString &full)
{
    // The subfolder is appended without a separator, so docFolderPath() has to return a path that
    // ends with one.
    const QString target = titlecontext::docFolderPath(true) + QStringLiteral("images/user_images");
    const QString fileName = QFileInfo(row.prevImg).fileName();
    QString name;
    // A picture held by the main window wins over the file. It is looked up with home as false
    // although editMediaRecord() has already set row.home, because row.prevImg still names the
    // picture in the title folder.
    const QPixmap edited = MainWindow::exists() ? MainWindow::instance()->pixmapOfItem(row.id, false, row.prevImg)
                                                : QPixmap();
    if (!edited.isNull()) {
        if (!isPlainFileName(fileName) || !makePath(target))
            return false;
        const QString saved = safeUniqueFilePath(target + QLatin1Char('/') + fileName);
        if (saved.isEmpty() || !saveTitleImage(edited.toImage(), saved))
            return false;
        // The saved name can differ from the wanted one when that is taken, so it is read back
        // from the saved path.
        name = QFileInfo(saved).fileName();
    } else {
        QString picture = row.prevImg;
        picture.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The source is looked for in the title folder, not in the home copy. A path written as
        // images\a.png has become images/a.png by now.
        const QString source = resolveInside(titlecontext::docFolderPath(false), picture);
        if (source.isEmpty())
            return false;
        name = copyFileToFolder(source, QDir(target));
    }
    if (name.isEmpty())
        return false;
    relative = QStringLiteral("images/user_images/") + name;
    full = target + QLatin1Char('/') + name;
    return true;
}

} // namespace

// Edits row in place and returns true only when the dialog ends with 1. item may be null: the row
// is then edited without an item to update.
bool GraphicsFilePixmapItem::editMediaRecord(FileItem &row, GraphicsFilePixmapItem *item, const MediaEdit &edit)
{
    auto *dialog = new ItemProp(row.id, edit.subfolder, edit.lastFolder, edit.filter);
    showGeometry(*dialog, row);
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    if (edit.snapping)
        dialog->setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    const QString current = edit.resolve(row.home, row.src, row.createdBy);
    // A file of the title shows its bare name, and the subfolder is put back when a new one is
    // accepted: a.mp3 with the subfolder sound becomes sound/a.mp3. An external file shows its
    // whole path.
    const QString shown = edit.external ? row.src : QFileInfo(row.src).fileName();
    dialog->setSrc(shown, edit.external ? 2 : 0, current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
    dialog->setSrcVisible(true);
    dialog->enableHeight();

    const int result = item ? item->execDialog(dialog) : prompts::runDialog(dialog);
    const bool accepted = result == 1;
    if (accepted) {
        takeGeometry(*dialog, row);
        row.refPoint = edit.fixedRefPoint >= 0 ? edit.fixedRefPoint : dialog->refPoint();
        if (edit.snapping)
            takeSnapChoice(*dialog, row, item);
        QString relative;
        QString full;
        // Zero leaves the picture as it is and applyPictureChoice() is skipped, unless the home
        // step below changes r. A negative value makes that step run.
        int r = dialog->prevImg(&relative, &full);
        const bool homeMode = titlecontext::homeMode != 0;
        QString newSource;
        bool good = false;
        if (dialog->isSrcChanged()) {
            newSource = edit.external ? dialog->src() : edit.subfolder + QLatin1Char('/') + dialog->src();
            const QString newFull = edit.external ? edit.resolve(homeMode, newSource, row.createdBy)
                                                  : resolveInside(titlecontext::docFolderPath(homeMode), newSource);
            good = !newFull.isEmpty() && QFileInfo(newFull).isFile();
        }
        // The row moves to the home copy as a whole: when its new source or its new picture takes
        // it there, the other file is copied after it.
        if (homeMode && !row.home && (good || r < 0)) {
            row.home = true;
            QString picture = row.prevImg;
            if (good) {
                // Empty paths, built-in resources and absent files are not copied. A successful
                // copy sets r to -1, so that applyPictureChoice() below runs with the new path.
                if (r == 0 && !row.prevImg.isEmpty() && !row.prevImg.startsWith(QLatin1String(":/"))
                    && !NetUtils::isFileMissing(picture, row.createdBy) && copyPictureHome(row, relative, full))
                    r = -1;
            } else {
                QString media = row.src;
                media.replace(QLatin1Char('\\'), QLatin1Char('/'));
                // A file outside the title stays where it is.
                const bool inTitle = !edit.external || media.startsWith(QLatin1String("ext/"));
                QString probe = media;
                if (inTitle && !NetUtils::isFileMissing(probe, row.createdBy)) {
                    const QString source = resolveInside(titlecontext::docFolderPath(false), media);
                    if (!source.isEmpty())
                        newSource = importUserFileToDocuments(source, edit.subfolder);
                    good = !newSource.isEmpty();
                }
            }
        }
        // Has to follow the home step, which can still change r and fill relative and full.
        if (r != 0)
            applyPictureChoice(row, item, relative, full, edit.plainIcon);
        if (good) {
            row.src = newSource;
            if (openTitle)
                openTitle->setItemSrc(row.id, row.home, newSource);
            if (item) {
                item->home = row.home;
                item->src = row.src;
            }
        }
        // Runs last, when the geometry, picture, source and home flag of the row are settled.
        edit.apply(row, true);
    }
    delete dialog;
    return accepted;
}

} // namespace vq
