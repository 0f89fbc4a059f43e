// Pictures on the page: from a file the user chooses, from a file, or from a
// picture at hand, shown as the picture or as an icon.
#include "mainwindow/MainWindow.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "editors/AnimGifCreateDialog.h"
#include "editors/EditImage.h"
#include "items/AnimGifItem.h"
#include "items/ImageItem.h"
#include "mainwindow/InsertRows.h"
#include "scene/NewShapeRow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/InsertCopies.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitleUserFiles.h"
#include "titledb/VarnelFile.h"
#include "util/FileFacts.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "util/NewFileNotes.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QGraphicsView>
#include <QMovie>

#include <memory>

#include <climits>
#include <cmath>

namespace vq {

namespace {

// Rounding to the nearest integer, halves away from zero.
int insertImageRound(double value)
{
    // Plain truncation would pull both signs towards zero: 249.5 becomes 250 here and -249.5
    // becomes -250, where a bare cast gives 249 and -249.
    return int(std::round(value));
}

} // namespace

// Answers 1 for the picture, 2 for an icon and 0 for a cancelled question, so callers must stop on
// 0. With the preference flag off nobody is asked and the answer is 1.
int MainWindow::askImageDisplayMode(QWidget *parent)
{
    if (!prefs.flag(PrefFlag::insImgDialog))
        return 1;
    bool ok = false;
    const QString icon = tr("Ikonu");
    const QString answer = getItem(parent, tr("Zobrazit jako"), tr("Zobrazit jako: "),
                                   QStringList() << tr("Obrázek") << icon, 0, false, &ok);
    if (!ok)
        return 0;
    // The choice comes back as its translated text, so it is compared with the same string that
    // was put into the list.
    return answer == icon ? 2 : 1;
}

// The point (x, y) is the middle of the new item, not its corner. The row is written first and the
// item is built from it afterwards, so a failed write leaves nothing on the scene. Null comes back
// for a null image, no open title, a cancelled question, a row that was not written, or a page
// without a scene.
ImageItem *MainWindow::insertImageItem(QWidget *parent, int mode, const QImage &image, const QString &path,
                                       const QString &script, double x, double y, const QString &name)
{
    if (image.isNull() || !openTitle)
        return nullptr;
    // Any mode but 1 and 2 means "ask the user". Callers that have asked already pass the answer
    // on, and so the question does not come twice.
    if (mode != 1 && mode != 2)
        mode = askImageDisplayMode(parent);
    if (mode == 0)
        return nullptr;
    // The scaled copy is this insert's until its row is saved.
    InsertCopies copies;
    // These are the icon's values; mode 1 replaces all three below.
    int width = 32;
    int height = 32;
    QString prevImg = QStringLiteral("Y");
    if (mode == 1) {
        width = image.width();
        height = image.height();
        // The size has to be final before the row is made, as the corner is worked out from it.
        fitSizeToPage(width, height);
        prevImg = QStringLiteral("N");
    }
    // From the middle to the top left corner: x = 400 with a width of 301 gives 249.5, stored as
    // 250; an icon of 32 at the same point starts at 384.
    FileItem row = newInsertRow(QStringLiteral("image"), insertImageRound(x - width * 0.5),
                                insertImageRound(y - height * 0.5), width, height, QString());
    row.prevImg = prevImg;
    row.name = name;
    row.home = homeMode != 0;
    // The row was made with an empty source. This call is handed row.src and row.highresImg to
    // fill in, so it must come before the row is written and before the item reads highresImg.
    GraphicsFileProxyImageItem::makeLowResImage(
        path, image, QSize(openTitle->activePageWidth(), openTitle->activePageHeight()), row.home, row.src,
        row.highresImg);
    row.script = script;
    bool written = false;
    // With false here the item is created by hand below, since it may start from the image in
    // memory. The callers that pass true add no item of their own.
    insertRowOnPage(row, false, &written);
    if (!written) {
        copies.discard();
        reportUnsavedShape();
        return nullptr;
    }

    FreeHandScene *scene = pageScene();
    // The row is already written at this point, so a null result from here does not mean that the
    // title is unchanged.
    if (!scene)
        return nullptr;
    QGraphicsView *pageViewOfScene = scene->views().isEmpty() ? view() : scene->views().first();
    // An icon shows the owner's symbol; a picture starts from the image in
    // hand, which is the high-resolution one when a scaled copy was saved.
    ImageItem *item = mode == 2
                          ? new ImageItem(pageViewOfScene, row)
                          : new ImageItem(pageViewOfScene, row, image, row.highresImg.isEmpty() ? 0 : 1);
    // The scene takes ownership of the item; the pointer returned is only for the caller's use and
    // must not be deleted while the scene holds it.
    scene->addItem(item);
    PreviewDock::refreshMedia(QStringLiteral("image"));
    return item;
}

ImageItem *MainWindow::insertImageItemAtCenter(QWidget *parent, int mode, const QImage &image,
                                               const QString &path, const QString &script,
                                               const QString &name)
{
    const QPointF centre = viewCenterScenePos();
    return insertImageItem(parent, mode, image, path, script, centre.x(), centre.y(), name);
}

// Copies the file into the title, reads the picture back from that copy and hands both to
// insertImageItem, with the mode already settled as 1 or 2.
ImageItem *MainWindow::insertImageFile(QWidget *parent, int mode, const QString &file, double x, double y)
{
    if (!openTitle || file.isEmpty())
        return nullptr;
    // Asked before anything is copied: a cancel leaves the title as it was.
    if (mode != 1 && mode != 2)
        mode = askImageDisplayMode(parent);
    if (mode == 0)
        return nullptr;
    InsertCopies copies;
    const QString relative = importImageToImages(file);
    if (relative.isEmpty())
        return nullptr;
    // The pixel limit applies to the title's own copy. A copy that yields no picture is of no use
    // to a row and is taken back.
    const QImage image = readLimitedImage(docFolderPath(homeMode != 0) + relative, maxPicturePixels());
    if (image.isNull()) {
        copies.discard();
        return nullptr;
    }
    // A row that is not written takes this copy back with its own.
    return insertImageItem(parent, mode, image, relative, QString(), x, y, QString());
}

ImageItem *MainWindow::insertImageFileAtCenter(QWidget *parent, int mode, const QString &file)
{
    const QPointF centre = viewCenterScenePos();
    return insertImageFile(parent, mode, file, centre.x(), centre.y());
}

ImageItem *MainWindow::insertImageFromDialog(QWidget *parent, int mode)
{
    if (!openTitle)
        return nullptr;
    const QString file = getOpenFileName(parent, tr("Zvol obrázek"), imageFileDialogPath(),
                                         tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    if (file.isEmpty())
        return nullptr;
    // The function returns a reference, so this assignment remembers the folder for the next
    // picture dialog, including those for GIFs and time lines.
    imageFileDialogPath() = QFileInfo(file).absolutePath();
    return insertImageFileAtCenter(parent, mode, file);
}

void MainWindow::on_actionInsImg_triggered()
{
    // Mode 0 leaves the choice between picture and icon to the question.
    insertImageFromDialog(dialogParent(), 0);
}

void MainWindow::on_actionInsAnimGif_triggered()
{
    if (!openTitle)
        return;
    const QString file = getOpenFileName(dialogParent(), tr("Zvol obrázek"), imageFileDialogPath(),
                                         tr("Obrázky (*.gif *.GIF)"));
    if (file.isEmpty())
        return;
    imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The copy goes again when the settings are cancelled or the row is not
    // written.
    InsertCopies copies;
    const QString relative = importUserFileToDocumentsOrTell(file, QStringLiteral("images"));
    if (relative.isEmpty())
        return;
    // The header is read before any frame: an oversized GIF is no movie.
    std::unique_ptr<QMovie> movie(
        AnimGifItem::openLimitedMovie(resolveInside(docFolderPath(homeMode != 0), relative)));
    if (!movie->isValid()) {
        copies.discard();
        return;
    }
    // Starting the movie loads its first frame, without which currentImage() would have no size to
    // read. It is paused right after, so that it does not play on behind the settings dialog.
    movie->start();
    int width = movie->currentImage().width();
    int height = movie->currentImage().height();
    movie->setPaused(true);
    fitToPageSize(width, height);
    const QPointF centre = viewCenterScenePos();
    // Dividing by 2.0 keeps the half pixel: a centre of 400.6 and a width of 301 give 250.1,
    // stored as 250, while integer division would give 250.6 and so 251.
    FileItem row = newInsertRow(QStringLiteral("image"), insertImageRound(centre.x() - width / 2.0),
                                insertImageRound(centre.y() - height / 2.0), width, height, relative);
    row.prevImg = QStringLiteral("N");
    row.home = homeMode != 0;
    std::unique_ptr<AnimGifCreateDialog> dialog(new AnimGifCreateDialog(dialogParent()));
    // The settings are asked for before the row is written, so a cancel has only the copied file
    // to undo.
    if (runDialog(dialog.get()) != QDialog::Accepted) {
        copies.discard();
        return;
    }
    // For an animated GIF the zoom field carries the playback settings as text.
    row.zoom = AnimGifItem::gifSettingsText(dialog->repeatMode(), dialog->repeatCount(), dialog->startMode(),
                                            dialog->clickMode());
    bool written = false;
    insertRowOnPage(row, false, &written);
    if (!written) {
        copies.discard();
        reportUnsavedShape();
    }
    FreeHandScene *scene = pageScene();
    if (!written || !scene)
        return;
    QGraphicsView *pageViewOfScene = scene->views().isEmpty() ? view() : scene->views().first();
    // The item gets the movie that is already open, and release() gives up the local ownership. On
    // every earlier return the unique_ptr still deletes it.
    scene->addItem(new AnimGifItem(pageViewOfScene, row, movie.release()));
    PreviewDock::refreshMedia(row.type);
}

// The picture exists only in memory until the display mode is chosen; only then are the folder and
// the file made, so leaving the editor unsaved or cancelling the question creates nothing.
void MainWindow::on_actionCreateImg_triggered()
{
    if (!openTitle)
        return;
    const QStringList sizes{tr("Malý"), tr("Střední"), tr("Velký")};
    bool ok = false;
    const QString chosen = getItem(dialogParent(), tr("Velikost obrázku"), tr("Velikost obrázku: "), sizes, 1,
                                   false, &ok);
    // The position in this list also picks the entry of pictureSizes, so both must keep the same
    // order and length. The preselected index 1 gives 800 by 600.
    const int index = sizes.indexOf(chosen);
    if (!ok || index < 0)
        return;
    static const QSize pictureSizes[] = {QSize(320, 200), QSize(800, 600), QSize(1600, 1200)};
    QImage blank(pictureSizes[index], QImage::Format_ARGB32);
    blank.fill(Qt::white);
    std::unique_ptr<EditImage> editor(new EditImage(blank, dialogParent(), false));
    runDialog(editor.get());
    if (!editor->isSaved())
        return;
    // The picture is taken out before reset() destroys the editor that holds it.
    const QImage picture = editor->savedImage();
    editor.reset();
    const int mode = askImageDisplayMode(dialogParent());
    if (mode == 0)
        return;
    const QString folder = docFolderPath(homeMode != 0) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return;
    InsertCopies copies;
    const QString file = safeUniqueFilePath(folder + QStringLiteral("/newimage.png"));
    if (!file.isEmpty())
        NewFileNotes::aboutToMake(file);
    // A picture that did not reach its file is not put on the page.
    if (file.isEmpty() || picture.isNull() || !saveTitleImage(picture, file)) {
        critical(dialogParent(), tr("Chyba"),
                 tr("Nepodařilo se vytvořit soubor %1").arg(QDir::toNativeSeparators(file)));
        return;
    }
    // The name is read back from the path because the unique one may differ from newimage.png.
    insertImageItemAtCenter(dialogParent(), mode, picture,
                            QStringLiteral("images/user_images/") + QFileInfo(file).fileName(), QString(),
                            QString());
}

void MainWindow::on_actionInsTimeLine_triggered()
{
    if (!openTitle)
        return;
    const QString file = getOpenFileName(dialogParent(), tr("Zvol obrázek"), imageFileDialogPath(),
                                         tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    if (file.isEmpty())
        return;
    imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The size is checked on the user's own file, so one that is no picture, or has too many
    // pixels, is refused before anything is copied.
    const QSize size = imageFileSize(file);
    if (size.width() < 1 || size.height() < 1) {
        critical(dialogParent(), tr("Neplatný obrázek"),
                 tr("Soubor %1 se nepodařilo otevřít jako obrázek.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    // The product is formed in 64 bits: 50000 by 50000 is 2,500,000,000, which no longer fits an
    // int.
    if (qint64(size.width()) * size.height() > maxPicturePixels()) {
        warning(dialogParent(), tr("Příliš velký obrázek"),
                tr("Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."));
        return;
    }
    const QString titleFolder = docFolderPath(homeMode != 0);
    InsertCopies copies;
    // A strip is as long as it needs: only its pixels in all were limited
    // above, not each side.
    const QString stored = importImageFile(file, QSize(INT_MAX, INT_MAX));
    if (stored.isEmpty())
        return;
    const QString relative = QStringLiteral("images/") + stored;
    const QImage picture = readLimitedImage(resolveInside(titleFolder, relative), maxPicturePixels());
    if (picture.isNull()) {
        copies.discard();
        return;
    }
    int w = picture.width();
    int h = picture.height();
    const QSize page = openTitle->pageSize(openTitle->activePageId());
    // A picture over half the page in both directions is fitted as a whole; otherwise only the
    // side that exceeds the page is cut to it, and the proportions may change. On a page of 1000
    // by 700, 600 by 400 goes to fitToPageSize, 3000 by 200 becomes 1000 by 200, 300 by 900
    // becomes 300 by 700, and 600 by 200 stays.
    if (2 * w > page.width()) {
        if (2 * h > page.height())
            fitToPageSize(w, h);
        else if (w > page.width())
            w = page.width();
    } else if (h > page.height()) {
        h = page.height();
    }
    const QPointF centre = viewCenterScenePos();
    FileItem row = newInsertRow(QStringLiteral("timeline"), insertImageRound(centre.x() - w / 2.0),
                                insertImageRound(centre.y() - h / 2.0), w, h, relative);
    row.home = homeMode != 0;
    bool written = false;
    // Passing true leaves the making of the item to this call, so nothing is added to the scene
    // afterwards.
    insertRowOnPage(row, true, &written);
    if (!written) {
        copies.discard();
        reportUnsavedShape();
    }
}

} // namespace vq
