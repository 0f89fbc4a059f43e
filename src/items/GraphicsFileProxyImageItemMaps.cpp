// What a picture item does with its image map and its picture file: a click
// or a drop runs the regions' actions, the image-map editor opens on the
// picture, editors get the file of the best picture, and the fill tool
// colours the picture.

#include "items/GraphicsFileProxyImageItem.h"

#include "imagemap/ImageMapDialog.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/VarnelFile.h"
#include "net/BrowserWindows.h"
#include "items/ShapePainting.h"
#include "app/Prompts.h"

#include <QGraphicsSceneMouseEvent>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace vq {

namespace {

// A release no farther than this from its press, in screen pixels on each
// axis, is a click.
const int mapsClickSlop = 9;

MainWindow *mapsMainWindow()
{
    return MainWindow::existing();
}

// Each axis is tested by itself: a release 9 pixels right and 9 down of the press is still a
// click, 10 pixels on one axis is not. Screen positions are used, so the zoom of the view does not
// change the limit.
bool mapsIsClick(QGraphicsSceneMouseEvent *event)
{
    const QPoint press = event->buttonDownScreenPos(Qt::LeftButton);
    const QPoint release = event->screenPos();
    return std::abs(release.x() - press.x()) <= mapsClickSlop
        && std::abs(release.y() - press.y()) <= mapsClickSlop;
}

} // namespace

void GraphicsFileProxyImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The count is read before the click runs. Once it has changed, no member may be touched, not
    // even clickState.
    const int loads = VarnelFile::pageLoadCount();
    if (clickState > 0 && event->button() == Qt::LeftButton && mapsIsClick(event)) {
        runClick(event->pos());
        // The click may have loaded another page and deleted this item.
        if (VarnelFile::pageLoadCount() != loads)
            return;
    }
    // A release that gets this far ends the click, after a drag or with another button too.
    // itemMouseRelease comes last because it reads the clickKind that runClick may have set.
    clickState = 0;
    itemMouseRelease(event);
}

// Chooses one response to a click: the image map first, then the script, then the link, then the
// default action.
void GraphicsFileProxyImageItem::runClick(const QPointF &itemPoint)
{
    if (!isPrevImgEmpty() && !imageMaps.isEmpty()) {
        // The first region's type decides for the whole map. Type 0 runs the region actions at the
        // clicked point; with another type the item's own script runs, if it has one.
        if (imageMaps.first().actionType() == 0) {
            if (MainWindow *window = mapsMainWindow())
                window->runImageMapActions(0, imageMaps, mapPointAt(itemPoint));
        } else if (!script.isEmpty()) {
            runClickScript();
        }
        // Returns even when nothing ran, so a picture with regions does not follow its href.
        return;
    }
    // With neither script nor link, clickKind 1 makes the release that follows call
    // doAction(false), provided the press did not turn into a move.
    if (!script.isEmpty())
        runClickScript();
    else if (!href.isEmpty())
        openLinkAddress(href);
    else
        clickKind = 1;
}

void GraphicsFileProxyImageItem::runClickScript()
{
    // The handles go before the script starts, while the item surely exists; the script may load
    // another page.
    if (clickState == 2)
        removeRacks();
    runScript(script);
}

// Takes a scene point, unlike runClick, and so maps it into the item first. The leading 1 marks a
// drop where a click passes 0. False means that there is no picture or window, or that the window
// reported false.
bool GraphicsFileProxyImageItem::imageMapDropAt(const QPointF &scenePoint)
{
    if (isPrevImgEmpty())
        return false;
    MainWindow *window = mapsMainWindow();
    if (!window)
        return false;
    return window->runImageMapActions(1, imageMaps, mapPointAt(mapFromScene(scenePoint)));
}

// ---- editing the picture

QString GraphicsFileProxyImageItem::editableImagePath()
{
    bool pending = false;
    // Called for what it leaves in image and pending; the returned picture is not used.
    itemImage(INT_MAX, INT_MAX, 0, true, pending);
    if (pending)
        ensurePictureFile(highresImg.isEmpty() ? FileItemCache::displayImage() : highresImg,
                          createdBy, {id});
    const QString waitTitle = tr("Nyní ještě nelze");
    // A picture can be present while pending is still set; then a smaller one is loaded and the
    // larger is on its way, which is no basis for editing. An empty result means that the user has
    // already been told why, so callers return without a message.
    if (image.width() > 0 && image.height() > 0) {
        if (!pending)
            return loadedImagePath();
        prompts::warning(prompts::dialogParent(), waitTitle,
                            tr("Obrázek ve vyšším rozlišení ještě není stažen. Zkuste to později."));
    } else if (pending) {
        prompts::warning(prompts::dialogParent(), waitTitle,
                            tr("Obrázek ještě není stažen. Zkuste to později."));
    } else {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Obrázek se nepodařilo načíst."));
    }
    return QString();
}

void GraphicsFileProxyImageItem::openImageMapDialog(bool exerciseMap)
{
    // The path serves only as a check here; the call also brings image up to date for the dialog.
    const QString path = editableImagePath();
    if (path.isEmpty())
        return;
    const QString errorTitle = tr("Chyba");
    const QString highFailed = tr("Nepodařilo se načíst obrázek s vysokým rozlišením.");
    // The regions are edited on the display picture's pixels; the larger
    // pictures are only the backdrop, and a missing one stops the editor.
    if (imageVariant == -1) {
        prompts::critical(prompts::dialogParent(), errorTitle,
                             highresImg.isEmpty()
                                 ? tr("Nepodařilo se načíst obrázek s plným rozlišením.")
                                 : highFailed);
        return;
    }
    // editImageProp sets variant 1 for a picture with a high-resolution file and 0 for one
    // without. Variant 0 beside a named file therefore means that the larger picture is not the
    // one loaded.
    if (imageVariant == 0 && !highresImg.isEmpty()) {
        prompts::critical(prompts::dialogParent(), errorTitle, highFailed);
        return;
    }
    // The size is worked out only when it is still unknown, then tested again, since the dialog
    // needs it as the coordinate space of the regions.
    if (imageSize.width() < 1 || imageSize.height() < 1) {
        bool pending = false;
        updateMapScale(&pending, true);
        if (imageSize.width() < 1 || imageSize.height() < 1) {
            if (pending)
                prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                    tr("Obrázek definující výchozí rozměr obrázkové mapy ještě "
                                       "není stažen. Zkuste to později."));
            else
                prompts::critical(prompts::dialogParent(), errorTitle,
                                     tr("Nepodařilo se zjistit výchozí rozměr obrázkové mapy."));
            return;
        }
    }
    const int pageId = pgId;
    // Both forms get a pointer to the item's own region list, so the list must stay in place until
    // the dialog is deleted.
    ImageMapDialog *dialog = exerciseMap
        ? new ImageMapDialog(id, pageId, image, imageSize, QString(), &imageMaps)
        : new ImageMapDialog(id, pageId, script, &imageMaps,
                             highresImg.isEmpty() ? FileItemCache::displayImage() : highresImg,
                             image, imageSize, sceneTransform(), size().toSize(), QString());
    execDialog(dialog);
    const bool changed = dialog->isChanged();
    delete dialog;
    if (changed)
        if (MainWindow *window = mapsMainWindow())
            window->refreshLists();
}

void GraphicsFileProxyImageItem::fillAt(const QColor &color, double x, double y)
{
    // An empty area ends the call here, which also keeps the divisions below from dividing by
    // zero.
    const QRect area = pictureRect();
    if (area.width() < 1 || area.height() < 1)
        return;
    QImage picture;
    QString path;
    // Without a picture file of its own the item fills the stored or owner's image, and path stays
    // empty; that later keeps image from being replaced.
    if (isPrevImgEmpty()) {
        picture = storedOrOwnerImage();
    } else {
        bool pending = false;
        picture = itemImage(INT_MAX, INT_MAX, 0, true, pending);
        path = loadedImagePath();
    }
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    // Scales the point from the shown area to picture pixels: with an area 200 wide, a picture 800
    // wide and x = 50, the fill starts at column 800 * 50 / 200 = 200.
    const QPoint start(int(std::lround(picture.width() * x / area.width())),
                       int(std::lround(picture.height() * y / area.height())));
    // When nothing was filled, no undo step is pushed and nothing is redrawn.
    if (!floodFill(picture, color, start))
        return;
    if (MainWindow *window = mapsMainWindow())
        window->pushFillUndo(picture, imageSize, id, path, createdBy, FileItem::type, src,
                             highresImg, FileItem::prevImg, home);
    PreviewDock::refreshMedia(FileItem::type);
    if (!path.isEmpty())
        image = picture;
    postprocess();
}

int GraphicsFileProxyImageItem::askCutOutUpdate()
{
    // propMayCutOuts goes on only for Ok, so every other answer counts as a refusal.
    return prompts::warning(prompts::dialogParent(), tr("Aktualizace výseků"),
                               tr("Obrázek s vysokým rozlišením není definován,\n"
                                  "vysekané obrázky nebudou kvalitní."),
                               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
}

} // namespace vq
