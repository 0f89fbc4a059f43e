// The page-script calls on pictures: new image items drawn in the raster
// editor or copied from another image item, mirrored pictures and one
// picture cut into strips over several image items.
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "app/Prompts.h"
#include "editors/EditImage.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"
#include "titledb/TitleContext.h"

#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QSet>

#include <climits>
#include <memory>

namespace vq {

namespace {

// Makes new image items from a blank sheet, a chosen file or another item's picture, and changes
// existing pictures by mirroring or by cutting one into strips. Both ways of making an item end in
// the same insertion step, which optionally runs the editor, writes a PNG into the title's folder
// and only then creates the item and stores its place and size. The copying calls read pictures
// through their title rows, so source and targets need not be on the shown page. Mirroring works
// on the page item alone.
const QString scriptImagesType = QStringLiteral("image");

// The folder of the open title, in the user's home documents when the title
// is edited there.
QString scriptImagesTitleFolder()
{
    return titlecontext::docFolderPath(titlecontext::homeMode != 0);
}

// The picture of an image row at full size: from its item on the page when
// it is there, else from its file. pending: its file is being downloaded.
QImage scriptImagesFullPicture(const FileItem &row, bool &pending)
{
    pending = false;
    signed char variant = 0;
    return GraphicsFileProxyImageItem::imageById(INT_MAX, INT_MAX, 0, row.id, row.home, row.src, row.highresImg,
                                                 row.getCreatedBy(), pending, variant);
}

bool scriptImagesIsImageRow(const FileItem &row, int id)
{
    // The id comparison turns away a row that is not the asked one, and the first test turns away
    // zero and negative ids.
    return id > 0 && row.id == id && row.type == scriptImagesType;
}

} // namespace

// A size over the limit in either direction is reported to the user, while a size below 1 is
// refused silently. The upper limit is tested first, so a width that is too large with a height of
// 0 still brings the message.
bool ScriptFunc::newImageSizeAccepted(int width, int height)
{
    const QSize largest = maxImageSize();
    if (width > largest.width() || height > largest.height()) {
        prompts::critical(prompts::dialogParent(), tr("Příliš velký obrázek"), tr("Vytvářený obrázek je moc velký."));
        return false;
    }
    return width >= 1 && height >= 1;
}

void ScriptFunc::newImg(int x, int y, int width, int height, bool fileDialog, bool edit)
{
    // The item gets the asked size also around a chosen file.
    if (!MainWindow::exists() || !openTitle || !newImageSizeAccepted(width, height))
        return;
    QImage picture;
    if (fileDialog) {
        const QString file = prompts::getOpenFileName(
            prompts::dialogParent(), tr("Zvol obrázek"), scriptImagesTitleFolder() + QStringLiteral("images"),
            tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
        // An empty name means that the user cancelled. The size is tested before the file is read,
        // so an oversized picture is not decoded.
        if (file.isEmpty() || isImageOversized(file))
            return;
        picture = readLimitedImage(file, maxPicturePixels());
        if (picture.isNull())
            return;
    } else {
        picture = QImage(width, height, QImage::Format_ARGB32);
        if (picture.isNull())
            return;
        picture.fill(Qt::white);
    }
    // The fileDialog flag also serves as autoSave: a chosen file is kept even if the editor is
    // closed without saving, a blank sheet is not.
    insertNewImage(x, y, width, height, picture, fileDialog, QString(), edit);
}

// Returns the id of the new item, or -1 when nothing was made.
int ScriptFunc::copyNewImg(int id, int x, int y, int width, int height, bool autoSave, const QString &script,
                           bool edit)
{
    if (!MainWindow::exists() || !openTitle || !newImageSizeAccepted(width, height))
        return -1;
    const FileItem row = VarnelFile::getItem(id);
    if (!scriptImagesIsImageRow(row, id))
        return -1;
    bool pending = false;
    QImage picture = scriptImagesFullPicture(row, pending);
    // A missing picture is replaced only while its download is pending; otherwise the copy fails
    // below.
    if (picture.isNull() && pending) {
        // The stand-in for a picture still on its way has the asked size,
        // but never more pixels than the largest picture of a title.
        const QSize side = boundedPixelSize(width, height, maxPicturePixels());
        picture = checkerboardImage(side.width(), side.height());
    }
    if (picture.isNull())
        return -1;
    return insertNewImage(x, y, width, height, picture, autoSave, script, edit);
}

// The order matters: edit, write the file, create the item, then set its place and size. Each
// failure before the item exists returns -1 and leaves the page and the title rows as they were.
int ScriptFunc::insertNewImage(int x, int y, int width, int height, const QImage &picture, bool autoSave,
                               const QString &script, bool edit)
{
    if (!MainWindow::exists() || !openTitle || width < 1 || height < 1)
        return -1;
    MainWindow *window = MainWindow::instance();
    QImage result = picture;
    if (edit) {
        // The editor has no parent, so the unique pointer owns it and deletes it on each way out.
        // It must live until its picture has been fetched.
        std::unique_ptr<EditImage> editor(new EditImage(picture, nullptr, autoSave));
        prompts::runDialog(editor.get());
        // Closing the editor without saving drops the new image, unless autoSave is set.
        if (!editor->isSaved() && !autoSave)
            return -1;
        result = editor->savedImage();
    }
    if (result.isNull())
        return -1;
    const QString titleFolder = scriptImagesTitleFolder();
    // An empty result means that the folder does not resolve inside the title folder; then nothing
    // is written.
    const QString folder = resolveInside(titleFolder, QStringLiteral("images/user_images"));
    if (folder.isEmpty() || !makePathOrWarn(folder))
        return -1;
    const QString file = safeUniqueFilePath(folder + QStringLiteral("/newimage.png"));
    // An item whose file is missing would show nothing and be lost with the
    // next save: without its file no item is made.
    if (file.isEmpty() || resolveInside(folder, QFileInfo(file).fileName()).isEmpty() || !savePngFile(result, file))
        return -1;
    // The row gets the path relative to the title folder, while the file was written under its
    // full path.
    ImageItem *item = window->insertImageItemAtCenter(prompts::dialogParent(), 0, result,
                                                      QStringLiteral("images/user_images/")
                                                          + QFileInfo(file).fileName(),
                                                      script, QString());
    if (!item)
        return -1;
    // The item arrives centred, so its place is set three times over: on the drawn item, in its
    // own fields and in the title.
    item->setPos(x, y);
    item->left = x;
    item->top = y;
    openTitle->setItemPos(item->id, x, y);
    item->width = width;
    item->height = height;
    item->resizeToWidth(width);
    // Set again after resizeToWidth, so that the fields hold the asked size whatever that call
    // leaves in them. The title then gets the same numbers.
    item->width = width;
    item->height = height;
    openTitle->setItemSize(item->id, width, height);
    return item->id;
}

void ScriptFunc::flipImg(int id, bool horizontal, bool vertical)
{
    FreeHandScene *scene = shownpage::scene();
    if (!scene)
        return;
    auto *item = dynamic_cast<ImageItem *>(scene->getFileItemById(id));
    if (!item)
        return;
    // The picture already held by the item is preferred; only without one is it loaded, with no
    // bound on its size.
    QImage current = item->cachedImage();
    if (current.isNull()) {
        bool pending = false;
        current = item->itemImage(INT_MAX, INT_MAX, 0, true, pending);
    }
    if (current.isNull())
        return;
    // With both flags set the picture is turned by half a circle; with neither it stays the same.
    // No file is written here.
    item->setImage(current.mirrored(horizontal, vertical));
}

namespace {

// Copies the columns [offset, offset + cols) of the source into the columns
// [0, cols) of the target, rows [0, rows); true when a pixel changed.
bool scriptImagesCopyStrip(const QImage &source, QImage &target, int offset, int cols, int rows)
{
    // Both pictures must have 32 bits per pixel, since the lines are read as QRgb, and the caller
    // must keep offset + cols within the source and cols within the target.
    bool changed = false;
    for (int r = rows - 1; r >= 0; --r) {
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(r)) + offset;
        QRgb *to = reinterpret_cast<QRgb *>(target.scanLine(r));
        for (int c = cols - 1; c >= 0; --c) {
            if (from[c] != to[c]) {
                to[c] = from[c];
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

// Lays the source from left to right over the targets, each taking as many columns as it is wide.
// A source 300 wide over targets of 100, 150 and 100 gives columns 0 to 99, 100 to 249 and 250 to
// 299; the last 50 columns of the third target stay unchanged.
void ScriptFunc::mapImg(int sourceId, int targetId1, int targetId2, int targetId3)
{
    if (!MainWindow::exists() || !openTitle)
        return;
    MainWindow *window = MainWindow::instance();
    const FileItem sourceRow = VarnelFile::getItem(sourceId);
    if (!scriptImagesIsImageRow(sourceRow, sourceId))
        return;
    bool pending = false;
    // Converting a null picture gives a null one, which the size test below catches.
    const QImage source = scriptImagesFullPicture(sourceRow, pending).convertToFormat(QImage::Format_ARGB32);
    if (source.width() <= 0 || source.height() <= 0)
        return;
    QList<int> targets{targetId1, targetId2};
    if (targetId3 != 0)
        targets << targetId3;
    int remaining = source.width();
    int offset = 0;
    QSet<int> changed;
    const QString me = window->currentUserLogin();
    for (int targetId : targets) {
        const FileItem row = VarnelFile::getItem(targetId);
        // A target that is no image row takes no share: the next target continues at the same
        // column.
        if (!scriptImagesIsImageRow(row, targetId))
            continue;
        const QImage loaded = scriptImagesFullPicture(row, pending);
        const int w = loaded.width();
        const QString owner = row.getCreatedBy();
        // Only pictures without an owner or owned by the current user are changed. The others
        // still use up their columns below, so the strips after them stay in place.
        if ((owner.isEmpty() || owner == me) && remaining > 0 && !loaded.isNull()) {
            QImage target = loaded.convertToFormat(QImage::Format_ARGB32);
            const int cols = qMin(w, remaining);
            const int rows = qMin(source.height(), target.height());
            // A strip that equals what is already there counts as no change: it makes no undo step
            // and no reload.
            if (scriptImagesCopyStrip(source, target, offset, cols, rows)) {
                changed.insert(targetId);
                window->pushFillUndo(target, target.size(), targetId,
                                     row.highresImg.isEmpty() ? row.src : row.highresImg, owner, row.type,
                                     row.src, row.highresImg, row.prevImg, row.home);
            }
        }
        // A picture that could not be loaded is counted with the width from its row, to keep the
        // later strips aligned.
        const int step = w > 0 ? w : row.width;
        remaining -= step;
        offset += step;
    }
    FreeHandScene *scene = window->pageScene();
    if (!scene || changed.isEmpty())
        return;
    // Page items are refreshed after all strips are done. A target that is not on the page matches
    // neither cast and is skipped.
    for (int id : changed) {
        GraphicsFileItem *item = scene->getFileItemById(id);
        if (auto *pixmap = dynamic_cast<GraphicsFilePixmapItem *>(item))
            pixmap->resetPixmap();
        else if (auto *proxy = dynamic_cast<GraphicsFileProxyImageItem *>(item))
            proxy->resetImage();
    }
}

} // namespace vq
