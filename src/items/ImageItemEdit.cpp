// Conversions of an image item into a text, script or time line in place,
// and the picture editing behind "Upravit obrázek..." and
// "Nastavit průhlednost...".

#include "items/ImageItem.h"

#include "editors/EditImage.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/ImageFunctions.h"
#include "app/Prompts.h"

#include <QAction>
#include <QGraphicsScene>

#include <cmath>

namespace vq {

namespace {

void conversionFailed()
{
    prompts::critical(prompts::dialogParent(), ImageItem::tr("Chyba"),
                         ImageItem::tr("Při převodu došlo k chybě."));
}

// The region is a list of parts separated by "|", and one part starting with "ImageMap:" is
// enough: "a|ImageMap:b" gives true, an empty region false.
bool regionHasImageMap(const QString &region)
{
    const QStringList parts = region.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        if (part.startsWith(QLatin1String("ImageMap:")))
            return true;
    return false;
}

// The picture's display size per pixel; (-1, -1) when unknown.
QPointF editRatio(const QSize &displaySize, const QSize &oldSize)
{
    // A size below 1 on either side would divide by zero or give a useless ratio, so callers get
    // -1 and test the sign of x.
    if (displaySize.width() < 1 || displaySize.height() < 1 || oldSize.width() < 1 || oldSize.height() < 1)
        return QPointF(-1.0, -1.0);
    // A picture of 1600x1200 pixels displayed at 400x300 gives (0.25, 0.25); the axes are kept
    // apart because the display may be stretched.
    return QPointF(double(displaySize.width()) / oldSize.width(),
                   double(displaySize.height()) / oldSize.height());
}

// Keeps the scale of the display after the picture changed its size: with ratio 0.25 a crop to
// 1000x600 is displayed at 250x150. A side that would round to 0 stays 1 pixel. The ratio must be
// positive, which callers check first.
QSize scaledDisplaySize(const QPointF &ratio, const QSize &newSize)
{
    return QSize(qMax(1, int(std::lround(ratio.x() * newSize.width()))),
                 qMax(1, int(std::lround(ratio.y() * newSize.height()))));
}

// Moves the image maps by the crop's shift in display pixels, or tells the
// user why they stay.
void moveMapsByCrop(int id, QList<ImageMapRegion> &regions, QString &region, const QPointF &ratio,
                    const QPoint &shift)
{
    // Without any map there is nothing to move, so an unknown ratio is no reason to bother the
    // user.
    if (regions.isEmpty() && !regionHasImageMap(region))
        return;
    if (ratio.x() < 0) {
        prompts::critical(prompts::dialogParent(), ImageItem::tr("Obrázková mapa neposunuta"),
                             ImageItem::tr("Obrázková mapa zůstane neposunuta, protože se nepodařilo "
                                           "zjistit její výchozí rozměr."));
        return;
    }
    // The shift counts pixels of the edited picture, the maps count display pixels: ratio 0.25
    // turns a shift of (100, 40) into (25, 10).
    const QPoint moved(int(std::lround(ratio.x() * shift.x())), int(std::lround(ratio.y() * shift.y())));
    GraphicsFileItem::shiftImageMaps(id, regions, region, moved);
}

} // namespace

// ---------------------------------------------------------------- conversions

bool ImageItem::ownOrRefuse()
{
    if (isOwnItem())
        return true;
    prompts::critical(prompts::dialogParent(), tr("Nelze měnit"),
                         tr("Položka patří uživateli %1").arg(userDisplayName(createdBy)));
    return false;
}

void ImageItem::switchImageToText()
{
    // The type is looked up by id, not taken from the item's own FileItem::type.
    if (VarnelFile::getItemType(id) == QLatin1String("text")) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Už jde o text s asociovaným náhledem."));
        return;
    }
    if (!openTitle) {
        conversionFailed();
        return;
    }
    // A text shows its preview picture only while the title shows texts as
    // pictures; otherwise the next page build would draw an empty text in
    // the picture's place, and no menu of a text turns it back.
    if (!openTitle->txt2img()) {
        prompts::warning(prompts::dialogParent(), tr("Upozornění"),
                         tr("Obrázek zůstal, jak byl: text s náhledem ukazuje svůj obrázek, jen když titul "
                            "zobrazuje texty jako obrázky, a tento titul je zobrazuje jako text.\n"
                            "Text k obrázku vložíte volbou Vložit › Text..."));
        return;
    }
    // The title is converted first; the item's fields follow only on success, so a failure leaves
    // both the item and its menu as they were.
    if (!openTitle->switchImageToText(id)) {
        conversionFailed();
        return;
    }
    FileItem::type = itemkind::text;
    // The picture's name has to move to prevImg before src is cleared, or it would be lost.
    FileItem::prevImg = src;
    src.clear();
    // The symbol switch belongs to images; addImageMenuEntries() does not add it for a text
    // either.
    if (switchSymbolAction)
        switchSymbolAction->setVisible(false);
    prompts::warning(prompts::dialogParent(), tr("Upozornění"),
                     tr("Náhled bude vyhlazen při příštím vykreslení strany."));
}

void ImageItem::switchTextToImage()
{
    // A copy of the row from before the conversion: its prevImg names the picture that becomes src
    // below.
    const FileItem row = VarnelFile::getItem(id);
    if (row.type != itemkind::text) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Nejde o text s asociovaným náhledem."));
        return;
    }
    if (!openTitle || !openTitle->switchTextToImage(id)) {
        conversionFailed();
        return;
    }
    FileItem::type = itemkind::image;
    src = row.prevImg;
    // Any value but "Y" makes prevImg() return the picture's name, so the item shows its picture
    // and not the symbol.
    FileItem::prevImg = QStringLiteral("N");
    // The action is null while no menu has been built, and also when the menu was built while the
    // item was a text.
    if (switchSymbolAction) {
        switchSymbolAction->setText(tr("Změnit na symbol"));
        switchSymbolAction->setVisible(true);
    }
}

void ImageItem::switchImageToScript()
{
    if (!openTitle || !openTitle->switchImageToScript(id)) {
        conversionFailed();
        return;
    }
    PreviewDock::refreshMedia(QStringLiteral("image"));
    // The page is built again after this call: the row now makes a script
    // item, and this item goes with the old page.
    QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
}

void ImageItem::switchImageToTimeLine()
{
    if (!ownOrRefuse())
        return;
    // A text shown as a picture is also an ImageItem, so it gets a message of its own before the
    // general type test.
    if (FileItem::type == itemkind::text) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Pro text s asociovaným náhledem není implementováno."));
        return;
    }
    if (FileItem::type != itemkind::image) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"), tr("Implementováno pouze pro obrázky."));
        return;
    }
    if (!openTitle || !openTitle->switchImageToTimeLine(id)) {
        conversionFailed();
        return;
    }
    // Read again after the conversion, so that the new scene item is created from the converted
    // row and not from this item's old values.
    const FileItem row = VarnelFile::getItem(id);
    // With a main window the new item goes to the shown page's scene, otherwise to the scene this
    // item is in.
    QGraphicsScene *target = MainWindow::exists() ? shownpage::scene() : scene();
    if (target && row.id > 0)
        openTitle->createSceneItem(target, row);
    // Deletion waits for the event loop, because this slot can be running from a menu action
    // connected to this very item.
    deleteLater();
}

// ---------------------------------------------------------------- picture editing

void ImageItem::edit(bool autoSave, bool store)
{
    // With store false the result stays on the item, so the owner is not asked about.
    if (store && !ownOrRefuse())
        return;
    if (VarnelFile::getItemType(id) == QLatin1String("text")) {
        const int answer = prompts::warning(
            prompts::dialogParent(), tr("Informace"),
            tr("Jde o text s asociovaným obrázkem.\nPřejete si zahození textu a převod na obrázek?"),
            QMessageBox::Yes | QMessageBox::No);
        // Editing costs the text, so anything but Yes ends here with nothing changed. The
        // conversion has to come before the picture's name is asked for, as it changes src and
        // prevImg.
        if (answer != QMessageBox::Yes)
            return;
        switchTextToImage();
    }
    const QString name = editableImagePath();
    if (name.isEmpty())
        return;
    // The size handed to the editor; the ratio and the test for a changed size below both refer to
    // it.
    const QSize oldSize = image.size();
    QPoint shift;
    QImage edited;
    {
        // The block ends the editor's life before the result is used. When the user does not save,
        // edited stays null and the size test after the block leaves the item untouched.
        EditImage editor(image, nullptr, autoSave);
        execDialog(&editor);
        if (editor.isSaved())
            edited = editor.savedImage(&shift);
    }
    if (edited.width() < 1 || edited.height() < 1)
        return;

    // Stays -1 for a low-resolution copy (negative variant), whose pixels say nothing about the
    // display size.
    QPointF ratio(-1.0, -1.0);
    // Here image is the high-resolution picture and imageSize the size it is displayed at, read
    // from src when still unknown.
    if (imageVariant > 0) {
        if (imageSize.width() < 1 || imageSize.height() < 1) {
            bool pending = false;
            imageSize = imageFileSize(src, id, home, createdBy, nullptr, pending);
        }
        // The ratio must be taken before imageSize is overwritten. Example: 1600x1200 displayed at
        // 400x300 gives 0.25; cropped to 800x600 the picture is then displayed at 200x150, so its
        // details keep their size on the page.
        ratio = editRatio(imageSize, oldSize);
        if (ratio.x() > 0 && edited.size() != oldSize)
            imageSize = scaledDisplaySize(ratio, edited.size());
    } else if (imageVariant == 0) {
        // The displayed picture itself was edited: one picture pixel is one display pixel, so the
        // new size is taken as it is.
        imageSize = edited.size();
        ratio = QPointF(1.0, 1.0);
    }
    image = edited;
    if (store) {
        if (MainWindow::exists())
            MainWindow::instance()->pushFillUndo(image, imageSize, id, name, createdBy, FileItem::type, src,
                                                 highresImg, FileItem::prevImg, home);
        PreviewDock::refreshMedia(FileItem::type);
        // A null shift means the top left corner stayed, so map coordinates still fit. The region
        // is fetched by id again before it is moved.
        if (!shift.isNull() && imageVariant >= 0) {
            region = VarnelFile::getItemRegion(id);
            moveMapsByCrop(id, imageMaps, region, ratio, shift);
        }
    }
    // While the symbol is shown, the edit changes nothing that is drawn.
    if (FileItem::prevImg != QLatin1String("Y")) {
        postprocess();
        updateRacks();
    }
}

void ImageItem::editImage(int id, const QString &createdBy, const QString &type, const QString &src,
                          const QString &highresImg, const QString &prevImg, bool home, bool autoSave,
                          bool store)
{
    MainWindow *window = MainWindow::existing();
    // An item on the shown page edits itself, so that its picture, size and handles follow the
    // edit; the rest of this function serves an item that is not there and works on row values
    // alone.
    if (window && window->pageScene()) {
        for (QGraphicsItem *each : window->pageScene()->items()) {
            auto *item = dynamic_cast<ImageItem *>(each);
            if (item && item->id == id) {
                item->edit(autoSave, store);
                return;
            }
        }
    }
    const QString waitTitle = tr("Nyní ještě nelze");
    bool pending = false;
    QImage picture;
    QString name;
    QSize displaySize(-1, -1);
    bool highEdited = false;
    if (!highresImg.isEmpty()) {
        picture = loadImage(highresImg, id, home, createdBy, window, pending);
        // Pending means the picture may still arrive, so the user is told to wait. A
        // high-resolution picture that is missing for good falls through to the ordinary one.
        if (picture.isNull() && pending) {
            prompts::warning(prompts::dialogParent(), waitTitle,
                                tr("Obrázek ve vysokém rozlišení ještě není stažen. Zkuste to později."));
            return;
        }
        if (!picture.isNull()) {
            name = highresImg;
            highEdited = true;
            bool sizePending = false;
            // The page displays the picture at the size of src, so that size is needed beside the
            // high-resolution pixels. If it stays unknown, editRatio() gives -1 and the maps are
            // not moved.
            displaySize = imageFileSize(src, id, home, createdBy, window, sizePending);
        }
    }
    // For a text shown as a picture the name is in prevImg; its src holds the text.
    const QString shown = type == itemkind::image ? src : prevImg;
    if (picture.isNull()) {
        pending = false;
        picture = loadImage(shown, id, home, createdBy, window, pending);
        if (picture.isNull() && pending) {
            prompts::warning(prompts::dialogParent(), waitTitle,
                                tr("Obrázek ještě není stažen. Zkuste to později."));
            return;
        }
        name = shown;
        displaySize = picture.size();
    }
    // Catches a picture that neither loaded nor is on its way.
    if (picture.width() < 1 || picture.height() < 1) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"), tr("Obrázek se nepodařilo načíst."));
        return;
    }
    QPoint shift;
    QImage edited;
    {
        EditImage editor(picture, nullptr, autoSave);
        prompts::runDialog(&editor);
        if (editor.isSaved())
            edited = editor.savedImage(&shift);
    }
    // Without store the result is dropped: there is no item here that could show it.
    if (!store || edited.width() < 1 || edited.height() < 1)
        return;
    QList<ImageMapRegion> regions;
    QString region;
    bool mapsMove = false;
    // The maps are read only when the crop moved the top left corner; mapsMove then spares the
    // later call for an item without maps.
    if (!shift.isNull()) {
        regions = VarnelFile::readImageMap(id);
        region = VarnelFile::getItemRegion(id);
        mapsMove = !regions.isEmpty() || regionHasImageMap(region);
    }
    QPointF ratio(1.0, 1.0);
    if (highEdited) {
        // Same rule as in edit(): the ratio comes from the sizes before the edit, then the display
        // size is scaled by it. An unknown ratio leaves displaySize alone.
        ratio = editRatio(displaySize, picture.size());
        if (ratio.x() > 0 && edited.size() != picture.size())
            displaySize = scaledDisplaySize(ratio, edited.size());
    } else {
        displaySize = edited.size();
    }
    if (window)
        window->pushFillUndo(edited, displaySize, id, name, createdBy, type, src, highresImg, prevImg, home);
    PreviewDock::refreshMedia(type);
    if (mapsMove)
        moveMapsByCrop(id, regions, region, ratio, shift);
}

void ImageItem::setAlpha()
{
    // Storing the picture changes the title: only one's own item.
    if (!ownOrRefuse())
        return;
    const QString name = editableImagePath();
    if (name.isEmpty())
        return;
    bool ok = false;
    // The user enters transparency: 0 is opaque, 255 invisible.
    const int value = prompts::getInt(prompts::dialogParent(), tr("Průhlednost"),
                                         tr("Zadej průhlednost 0-255:"), 0, 0, 255, 1, &ok);
    if (!ok)
        return;
    // The alpha values need a format with an alpha channel; a picture loaded without one could not
    // hold them.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // The function takes opacity, the reverse of the number entered: 55 becomes a cap of 200, and
    // 0 becomes 255, the top of the range.
    capImageAlpha(image, 255 - value);
    // The size is passed on unchanged, since only the alpha differs, and no map has to move.
    if (MainWindow::exists())
        MainWindow::instance()->pushFillUndo(image, imageSize, id, name, createdBy, FileItem::type, src,
                                             highresImg, FileItem::prevImg, home);
    if (FileItem::prevImg != QLatin1String("Y"))
        postprocess();
}

} // namespace vq
